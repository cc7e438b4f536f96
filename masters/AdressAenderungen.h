#pragma once

#include <QtGlobal>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters {

// What the history window `historie` lists for an address: its change records (those of its
// own row and those other rows noted for it), newest first, into "curhistorie": dupdated,
// cuser (the user's short code), ctable, changes, crechner.
db::Cursor& adressAenderungen(db::DataSession& session, qint64 adresse);

}  // namespace mivo::masters
