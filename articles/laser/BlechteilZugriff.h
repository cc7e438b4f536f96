#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

// Small readers and writers the laser costing's files share.
namespace mivo::articles::laser::zugriff {

using db::Decimal;

inline QString n(const char* s) { return QString::fromUtf8(s); }

// The current row's field; 0 / empty when the cursor has no row or no such field.
Decimal zahlFeld(const db::Cursor& c, const char* feld);
qint64 id(const db::Cursor& c, const char* feld);
QString text(const db::Cursor& c, const char* feld);
bool logisch(const db::Cursor& c, const char* feld);
// A number into the current row with the field's decimals.
void setzeZahl(db::Cursor& c, const char* feld, const Decimal& wert);
void setze(db::Cursor& c, const char* feld, const db::Value& wert);
// Whether a number fits the field's width.
bool passt(const db::Cursor& c, const char* feld, const Decimal& wert);

// One live row by key: the fields asked for, or an invalid query position when there is none.
QSqlQuery zeile(db::Database& db, const char* tabelle, const char* schluessel, qint64 wert, const QStringList& felder);
Decimal dez(const QVariant& v);

}  // namespace mivo::articles::laser::zugriff
