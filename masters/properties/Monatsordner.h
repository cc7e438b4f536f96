#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters::properties {

// "Monatsordner": twelve copies of the folder below it, captioned with the months' names, keyed
// by the folder's key and the month (the month's digits repeated while a key beginning with it is
// taken), at the month's position; saved at once in one commit. The German reason when it failed
// (nothing saved), else empty.
QString monatsordnerAnlegen(db::Database& db, qint64 folderId, int user);

}  // namespace mivo::masters::properties
