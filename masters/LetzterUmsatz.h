#pragma once

#include "platform/db/Database.h"

#include <QDate>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::masters {

// The date of an address's last turnover: its latest invoice that is not cancelled; invalid
// (the empty date) when it has none.
QDate letzterUmsatz(db::Database& db, qint64 adrId);

// LetztenUmsatzAktualisieren: sets adr_dlumsatz of the current row of an address cursor to
// that date when it differs; the row's owner saves it.
void letztenUmsatzAktualisieren(db::Cursor& adresse);

// The same for the stored address, written at once through the session's pipeline (inside the
// caller's transaction) when it differs. A set write: it locks the address's row, so two saves
// for one customer queue instead of conflicting over the same field. No address (0): nothing.
void letztenUmsatzSpeichern(db::DataSession& session, qint64 adrId);

}  // namespace mivo::masters
