#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <functional>
#include <optional>

#include <QStringList>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
struct TableMeta;
}  // namespace mivo::db

namespace mivo::masters::catalogues {

// A mapping's constant source: a number ("5", "-1.25"), a text in single or double quotes
// (without them), or .T. / .F. (any case). Anything else (a function call, a name) is none.
std::optional<db::Value> feldzuordnungKonstante(const QString& quelle);

// The value a mapping's source gives for the confirmed row: the column of that name, else the
// constant; nullopt when it is neither (the mapping is passed over).
std::optional<db::Value> feldzuordnungWert(const QString& quelle, const db::Cursor& zeile);

// The view's columns in column order, as the source list of the mapping form offers them: an
// outside view through the program's reader, else the database's own view of that name.
// Throws db::DbError when the view cannot be opened (no such view, outside database away).
QStringList ansichtSpalten(db::Database& db, const QString& view);

// The program's outside views (a stored query read over its connection): the columns of the
// outside view of that name, nullopt when there is none; throws db::DbError with the reason
// when it cannot be read.
using Aussenansichtspalten = std::function<std::optional<QStringList>(db::Database& db, const QString& view)>;
void setAussenansichtspalten(Aussenansichtspalten leser);

// A target field of the entry type's table: "caption (name)" as shown, and the name it stands for.
struct Zielfeld {
    QString anzeige;
    QString name;
};
// Every field of the table but its id field.
std::vector<Zielfeld> zielfelder(const db::TableMeta& table);

}  // namespace mivo::masters::catalogues
