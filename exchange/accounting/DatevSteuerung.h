#pragma once

#include <QString>

namespace mivo::exchange::accounting {

// The DATEV control as the two hand-over dialogs use it. Order within one dialog: the seven
// text properties from `verzeichnis` to `version` are read as field defaults when it opens;
// `buchungsJahr`, `datumvon`, `datumbis` are set whenever the list is built; at the start of a
// run the seven text properties are set; then `kunden_erstellen("debitoren.txt")`,
// `kunden_erstellen("kreditoren.txt")` and `buchungen_erstellen("buchungen.txt")`, each
// followed by a test of `nError` (0 success). A bare file name is resolved against
// `programmordner`; the output lands in `verzeichnis` as files whose names begin with "E".
class DatevSteuerung {
public:
    virtual ~DatevSteuerung() = default;

    QString verzeichnis;  // always ends in a separator once set for a run
    QString Berater, Mandant, PNSeite, datentraegerNr, Passwort, version;
    QString buchungsJahr, datumvon, datumbis;  // yyyy, ddmmyy, ddmmyy
    int nError = 0;
    QString programmordner;

    virtual void kunden_erstellen(const QString& datei) = 0;
    virtual void buchungen_erstellen(const QString& datei) = 0;
};

}  // namespace mivo::exchange::accounting
