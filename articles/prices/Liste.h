#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <variant>
#include <vector>

namespace mivo::articles::prices {

// One cell of a read-only price list: text, date (invalid: empty) or number.
using Zelle = std::variant<QString, QDate, db::Decimal>;

// A read-only list of purchase positions as the price dialogs show it: the captions, the rows
// and, per row, the position it stands for.
struct Liste {
    std::vector<QString> titel;
    std::vector<std::vector<Zelle>> zeilen;
    std::vector<qint64> positionen;  // bdt_nid of each row
};

// The rows in which any text column contains `text` (trailing blanks removed, letter case
// ignored, taken literally); every row for an empty text. Dates and numbers are not searched.
std::vector<int> suchen(const Liste& liste, QString text);

// Sorts the rows (with their positions) by one column, ascending or descending; equal values
// keep their order, empty dates come first ascending.
void sortieren(Liste& liste, int spalte, bool absteigend);

// The order of the rows by two date columns, the latest first and empty dates last; rows alike
// in both go by their positions when `nachPosition`, else keep their order.
std::vector<std::size_t> neuesteZuerst(const Liste& liste, int spalte, int dann, bool nachPosition);

// Puts the rows, their positions in step, in the given order (indexes of the rows as they stand).
void umstellen(Liste& liste, const std::vector<std::size_t>& folge);

// What a cell shows: a date as dd.MM.yyyy, a number with a decimal comma and the decimals it holds.
QString anzeige(const Zelle& zelle);

}  // namespace mivo::articles::prices
