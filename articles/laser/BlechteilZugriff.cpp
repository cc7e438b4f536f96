/*
 * Reads and writes single fields by name and fetches single rows by key for the laser costing.
 * Cursor access goes through the same two tests, whether there is a current row and whether the
 * field exists; if one fails, a read gives an empty value and a write does nothing. A caller
 * therefore cannot tell a missing field from a stored zero. Database rows come back as a query
 * already placed on its row, whose columns dez() turns into numbers.
 */
#include "articles/laser/BlechteilZugriff.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

namespace mivo::articles::laser::zugriff {

namespace {
bool hatZeile(const db::Cursor& c) { return !c.eof() && !c.bof(); }
}  // namespace

Decimal zahlFeld(const db::Cursor& c, const char* feld) {
    return hatZeile(c) && c.hasField(n(feld)) ? c.value(n(feld)).toDecimal() : Decimal();
}
qint64 id(const db::Cursor& c, const char* feld) {
    return hatZeile(c) && c.hasField(n(feld)) ? c.value(n(feld)).toInt() : 0;
}
QString text(const db::Cursor& c, const char* feld) {
    return hatZeile(c) && c.hasField(n(feld)) ? c.value(n(feld)).toString().trimmed() : QString();
}
bool logisch(const db::Cursor& c, const char* feld) {
    return hatZeile(c) && c.hasField(n(feld)) && c.value(n(feld)).toBool();
}

void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (hatZeile(c) && c.hasField(n(feld)))
        c.setValue(n(feld), wert);
}

void setzeZahl(db::Cursor& c, const char* feld, const Decimal& wert) {
    const int i = c.fieldIndex(n(feld));
    if (i < 0 || !hatZeile(c))
        return;
    const db::FieldMeta& f = c.fields()[std::size_t(i)];
    // An integer field gets the number rescaled to no decimals; if it cannot be converted, 0 is
    // stored.
    if (f.type == db::FieldType::Integer) {
        c.setValue(n(feld), db::Value(qint64(wert.rescaled(0).value_or(Decimal()).toInt64().value_or(0))));
        return;
    }
    c.setValue(n(feld), db::Value::numeric(wert, f.decimals));
}

// Needs only the field's description, not a current row. An unknown field counts as not fitting.
bool passt(const db::Cursor& c, const char* feld, const Decimal& wert) {
    const int i = c.fieldIndex(n(feld));
    if (i < 0)
        return false;
    const db::FieldMeta& f = c.fields()[std::size_t(i)];
    return db::fitsNumericWidth(wert, f.width, f.decimals);
}

QSqlQuery zeile(db::Database& db, const char* tabelle, const char* schluessel, qint64 wert, const QStringList& felder) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND row_deleted = %4")
                              .arg(felder.join(QStringLiteral(", ")), db::Database::quote(n(tabelle)), n(schluessel),
                                   db.falseLiteral()),
                          {wert});
    // The step to the row is done here, so callers test isValid() and read the columns by their
    // place in felder; another next() would leave the row.
    q.next();
    return q;
}

Decimal dez(const QVariant& v) { return v.isNull() ? Decimal() : db::fromVariant(v).toDecimal(); }

}  // namespace mivo::articles::laser::zugriff
