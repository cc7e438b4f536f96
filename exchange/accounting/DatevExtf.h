#pragma once

#include "exchange/accounting/DatevSteuerung.h"

#include <QDateTime>
#include <QStringList>

namespace mivo::exchange::accounting {

// The control's stand-in: turns the tagged files into DATEV-format CSV files (cp1252, ';',
// CR LF) in the exchange folder: "EXTF_Buchungsstapel.csv" (category 21, "Buchungsstapel")
// from the booking file and "EXTF_Debitoren.csv" / "EXTF_Kreditoren.csv" (category 16,
// "Debitoren/Kreditoren") from the master files. Each file carries every column of its format
// version (125 of booking batch version 13, 254 of master version 5) under the format's titles,
// empty where the tagged file has no value. `nError`: 0, 1 file unreadable, 2 a line not
// in the tagged format, 3 the output not written, 4 a text not in cp1252, 5 no exchange folder.
class DatevExtf : public DatevSteuerung {
public:
    DatevExtf();
    void kunden_erstellen(const QString& datei) override;
    void buchungen_erstellen(const QString& datei) override;

    QDateTime erzeugtAm;  // the header's creation stamp; now when not set
    QString fehlertext;   // German detail of the last failure

    // The two header lines of a file of the given category.
    QStringList kopf(int kategorie, const QString& formatname, int formatversion, const QStringList& spalten) const;

private:
    void schreiben(const QString& name, const QStringList& zeilen);
};

}  // namespace mivo::exchange::accounting
