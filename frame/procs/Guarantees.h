#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::frame {

// Sets a milestone flag of the guarantees of a sales document (`nbrgid` 0) or of one guarantee.
// False when the field name is empty or no logical field of `bürgschaft`.
bool setMeilenStein(db::DataSession& session, const QString& field, qint64 naufid, qint64 nbrgid, bool value);
// Label of a milestone field number: the short label, or the caption (always with `captionOnly`).
QString getBuergKz(db::Database& db, int nfeld, bool captionOnly = false);
// Short name of a bank code, or 50 blanks when the code is empty or unknown.
QString bank(db::Database& db, const QString& blz);

}  // namespace mivo::frame
