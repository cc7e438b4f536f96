#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The accounting import files "import/import1.csv" and "import/import2.csv" of the program
// folder: cp1252 text, fields separated by ";", each optionally in double quotes ("" inside
// quotes is one quote), 18 columns of which the order key, text, account, cost type and amount
// are used. Blank lines are passed over; a shorter line has empty trailing fields.
namespace mivo::production::costing::quellen {

struct Importzeile {
    int zeile = 0;  // line in its file, from 1
    QString auftrag, text, konto, art, betrag;
};

// Appends the rows of one file; false with a German reason naming the line when a line has an
// open quote or a filled field past the 18th (nothing of that file is appended then).
bool importLesen(const QByteArray& inhalt, std::vector<Importzeile>& zeilen, QString& fehler);

// A row with an empty order key belongs to the last key above it that begins with "R".
void auftragAuffuellen(std::vector<Importzeile>& zeilen);

// An amount as the accounting writes it: "." groups thousands, "," is the decimal comma
// ("1.234,56" is 1234.56); a blank amount is 0; nullopt for anything else.
std::optional<db::Decimal> importBetrag(const QString& text);

}  // namespace mivo::production::costing::quellen
