#pragma once

#include "sales/documents/editor/UstSatzWahl.h"

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales {

// What a new document is created with (the opening's arguments after normalising the kind).
struct NeuerBeleg {
    int art = 0;
    qint64 kunde = 0;
    QString sparte;           // division asked for a mask with "x"; empty when not asked
    bool leiharbeit = false;  // type code 9013
    bool produktion = false;  // type code 2011
    UstWahl ust;
};

// The defaults of a new document, in their order, into the current (new) row of `beleg`.
void vorgabenSetzen(db::Database& database, db::Cursor& beleg, const NeuerBeleg& neu, const QString& ordnerKey);

// The technical contact's line: salutation, first name and name, trimmed, one blank apart,
// at most 50 characters.
QString ansprechText(const QString& anrede, const QString& vorname, const QString& name);

}  // namespace mivo::sales
