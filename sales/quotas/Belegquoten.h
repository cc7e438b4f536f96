#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::quotas {

// The document quotas of an order on its page "Quoten", in the form's cursor `auftragquoten`
// (filtered to the order's rows without position): what "Hinzufügen", a typed value and
// "Löschen" do. The rows stay in the form's buffer until its OK, which checks them first.

// Appends the next quota month (see naechsteBelegquote). When the rows shown already pass
// 100 %, says "Quotierung überschreitet 100%" and adds nothing: a row below 0 % would only
// hide the excess. False when nothing was added.
bool belegquoteHinzufuegen(db::Cursor& quoten, qint64 aufnid, const db::Decimal& auftragswert, const QDate& auftragsdatum);

// After the user typed into `feld` of the row: the amount follows a percentage, the
// percentage an amount (the order value not 0).
void belegquoteBearbeitet(db::Cursor& quoten, int row, const QString& feld, const db::Decimal& auftragswert);

// A month or year typed into a quota or plan row outside its range is refused: the message
// ("ungültiger Monat", "ungültiges Jahr") and the value before. True when the entry stands.
bool monatJahrPruefen(db::Cursor& zeilen, int row, const QString& feld, const char* monat, const char* jahr);

// "Löschen": asks "Wirklich löschen"; on yes deletes the row and commits that deletion at once.
// False when the user said no or the commit failed (the row stays then).
bool quoteLoeschen(db::DataSession& session, db::Cursor& zeilen, int row);

}  // namespace mivo::sales::quotas
