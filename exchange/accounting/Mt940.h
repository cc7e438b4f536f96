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
    QString auszug;           // the :28C: (statement/page number) the entry stands under
    bool mitInfo = false;     // an :86: followed
    QString zweck;            // purpose subfields, each followed by a carriage return
    QString zweckFlach;       // the same subfields joined without breaks (numbers cut across subfields)
    bool gutschrift() const { return kennung == QLatin1String("C"); }
};

// One statement: its first page (:60F:) and the pages that continue it (:60M: after a :62M: of the
// same account), each page from a :20: to the "-" that closes it (or the next :20:).
struct Mt940Auszug {
    QString blz, konto, nummer, waehrung;  // nummer: the :28C: of the first page
    QDate datum;  // date of the opening balance
    db::Decimal anfangssaldo, endsaldo;  // of the first page and of the last page read
    std::vector<Mt940Umsatz> umsaetze;
};

struct Mt940Datei {
    std::vector<Mt940Auszug> auszuege;
    QString fehler;  // German, naming the line; set: nothing of the file is to be used
};

// Reads a statement file by the field grammar: any line end, continuation lines, the optional
// entry date and funds code of :61:, structured and free :86: texts, statements over several
// pages. Refused, naming the line: a page whose opening balance and entries do not give its
// closing balance, a continued page that does not start at the balance the page before ended
// with, a file that ends inside a page without its closing balance.
Mt940Datei mt940Lesen(const QString& text);
// The same from a file, line by line: refused above the shared size limit, for a line far longer
// than the format's, and for a file that is no 8-bit or UTF-8 text.
Mt940Datei mt940LesenAusDatei(const QString& pfad);

}  // namespace mivo::exchange::accounting
