#pragma once

#include "platform/db/Database.h"

#include <QDate>

namespace mivo::db {
class Cursor;
}

namespace mivo::masters {

// The date of an address's last turnover: its latest invoice that is not cancelled; invalid
// (the empty date) when it has none.
QDate letzterUmsatz(db::Database& db, qint64 adrId);

// LetztenUmsatzAktualisieren: sets adr_dlumsatz of the current row of an address cursor to
// that date when it differs; the row's owner saves it.
void letztenUmsatzAktualisieren(db::Cursor& adresse);

}  // namespace mivo::masters
