#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase {

// `versandkostenfrei()`: the notice for the supplier's free-shipping threshold
// ("Versandkostenfrei ab einem Bestellwert von 500,00 €"); empty (hidden) without supplier or
// threshold. Read from the stored address.
QString versandkostenfreiText(db::Database& database, qint64 supplier);

// `kontoprüfen([clear account])`: 1 when the expense account's tax kind (not 0) differs from
// the VAT kind of the document's rate, with the message; `kontoLeeren` then clears the account.
// 0 without account, for an account without tax kind or not found, and for matching kinds.
int kontoPruefen(db::Database& database, db::Cursor& bestell, bool kontoLeeren = false);

// `getartnr(article id)`: the article's internal number, 30 characters; 30 blanks for 0 or a
// missing article.
QString getartnr(db::Database& database, qint64 article);

// `getvpename`: the packing unit as the column "VPE" shows it, e.g. "10 Karton" or "10 x 5 Karton";
// empty without a packing quantity.
QString getvpename(db::Database& database, const db::Decimal& menge, const db::Decimal& menge2, qint64 einheit, qint64 article);

}  // namespace mivo::purchase
