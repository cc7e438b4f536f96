#pragma once

#include "masters/AdressWiedervorlage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// A mail handed to the mail composer `email1`. A list print fills only the first five.
struct Mailentwurf {
    QString empfaenger, betreff, text, html;
    QString anhaenge;     // file paths, one per line
    bool sofort = false;  // send at once
    QString nachricht;    // message file
    qint64 nid = 0;
    int typ = 0;
    qint64 adrid = 0;
};

// One row of the certificate choice (`curAuswahlZeugnisse`, `curErgebnis`).
struct Zeugnisdatei {
    bool auswahl = false;
    QString nr, art, datei;
    qint64 zeuId = 0, bdtId = 0;
};

// What the fax dialog `fax` answers: the number to dial and the recipient's name.
struct Faxziel {
    QString nummer, name;
};

// The subsystems the after-print actions hand over to. Each is registered by its subsystem; an
// unset one shows "<name> nicht verfügbar" and writes or sends nothing.
struct Nachdruckdienste {
    // True when the mail was handed over; false when it failed or the user cancelled it.
    std::function<bool(const Mailentwurf&)> email1;
    // The follow-up dialog in mode 1 (subject editable); nullopt = cancelled.
    std::function<std::optional<masters::Wiedervorlage>(const masters::Wiedervorlage&)> wiedervorlage;
    // Copies a file into the archive: (document, file, 0 sales | 1 purchase, kind text, 0, status2).
    std::function<bool(qint64 id, const QString& datei, int art, const QString& artText, int, int status2, QString* fehler)> eloablage;
    // Issues the stock of the printed supplied-material note; false: nothing posted, the note stays open.
    std::function<bool(db::DataSession&, qint64 besid)> buchbeistell;
    std::function<void(qint64 eintrag, const QString& titel)> addReport;
    // The down-payment schedule of an order, modal.
    std::function<void(db::DataSession&, qint64 auftrag)> abschlaege;
    // The error list form over the given lines.
    std::function<void(const QStringList& zeilen)> fehlermeldungen;
    // The result list with a tick column under a caption; false when not confirmed.
    std::function<bool(const QString& caption, std::vector<Zeugnisdatei>& zeilen)> ergebnis;
    std::function<QString(const QString& nummer)> faxnummer;
    std::function<std::optional<Faxziel>(qint64 adrid, const QString& nummer)> fax;
};
Nachdruckdienste& nachdruckdienste();

// "<name> nicht verfügbar" for a service that is not registered.
void dienstFehlt(const char* name);
// The same for a service that only adds to a print (filing, follow-up, activity): the print
// goes on and the status line says it once.
void dienstAusgelassen(const char* name);

// The documented default of a global setting the print run reads ("0" unless listed).
QString druckVorgabe(const QString& key);

}  // namespace mivo::sales::print
