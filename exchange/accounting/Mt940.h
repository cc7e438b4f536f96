#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::exchange::accounting {

// One entry (:61: with its :86:) of a statement.
struct Mt940Umsatz {
    int zeile = 0;            // line of the :61: in the file, from 1
    QDate valuta;
    QString kennung;          // "C", "D", "RC" or "RD"
    db::Decimal betrag;
    db::Decimal betragOrg;    // /OCMT/ instructed amount, 0 without one
    bool mitInfo = false;     // an :86: followed
    QString zweck;            // purpose subfields, one per line
    QString zweckFlach;       // the same subfields joined without breaks (numbers cut across subfields)
    bool gutschrift() const { return kennung == QLatin1String("C"); }
};

// One statement: from a :20: to the "-" that closes it (or the end of the file).
struct Mt940Auszug {
    QString blz, konto, nummer, waehrung;
    QDate datum;  // date of the opening balance
    db::Decimal anfangssaldo, endsaldo;
    std::vector<Mt940Umsatz> umsaetze;
};

struct Mt940Datei {
    std::vector<Mt940Auszug> auszuege;
    QString fehler;  // German, naming the line; set: nothing of the file is to be used
};

// Reads a statement file by the field grammar: any line end, continuation lines, the optional
// entry date and funds code of :61:, structured and free :86: texts.
Mt940Datei mt940Lesen(const QString& text);

}  // namespace mivo::exchange::accounting
