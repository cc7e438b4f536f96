#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::frame {

// `GetOwnAdress`: the own-firm addresses (`adr_leigen`) with their postal block (`ans_mans`) and
// the text of the address folder they are filed in (`kat_ctext`), one row per address, into the
// named cursor. With a business unit selected (`nwerid` > 0) and rows found, only those filed in
// a folder of that unit, even when none is.
db::Cursor& GetOwnAdress(db::DataSession& session, const QString& cursorName = QStringLiteral("curOwnAdress"),
                         qint64 nwerid = 0);

}  // namespace mivo::frame
