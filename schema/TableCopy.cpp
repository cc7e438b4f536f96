/*
 * Moves rows between two tenant databases, which may run on different engines. Each value takes
 * three steps: programValue() turns what the source stored into the program's type, unhaltbar()
 * checks that it can arrive unchanged, and storageValue() turns it into what the target stores.
 * importTable() does this for one table in one transaction of the target; copyTenant() brings the
 * target to the registry and then calls it table by table. A value that does not fit ends the copy
 * with an exception.
 */
#include "schema/TableCopy.h"

#include "schema/Introspection.h"
#include "schema/TableStep.h"
#include "schema/UpdateRun.h"

#include "platform/db/DbError.h"
#include "platform/db/TextMatch.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

namespace mivo::schema {

using db::Database;
using db::FieldType;

QVariant programValue(db::Engine engine, FieldType type, const QVariant& stored) {
    // Only SQLite needs the conversion. A NULL stays NULL instead of turning into false or an
    // invalid date.
    if (stored.isNull() || engine != db::Engine::SQLite)
        return stored;
    switch (type) {
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    case FieldType::Date:
        // The first ten characters are the date, so "2024-05-01 00:00:00" still reads as
        // 2024-05-01.
        return QDate::fromString(stored.toString().left(10), Qt::ISODate);
    case FieldType::DateTime: {
        const QString text = stored.toString();
        const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Text without a time, such as "2024-05-01", does not match the full pattern and becomes
        // midnight of that day. If the date part does not parse either, the result is invalid,
        // which unhaltbar() reports for text that is not blank.
        return t.isValid() ? t : QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    }
    default:
        return stored;
    }
}

namespace {

// Why a stored value cannot arrive as it is (German), or empty: a text longer than its field,
// a date or time that reads as none, a year outside 1 to 9999.
QString unhaltbar(FieldType type, int width, const QVariant& stored, const QVariant& value) {
    if (stored.isNull())
        return {};
    if (type == FieldType::Character && width > 0) {
        // The length is taken after trimming on the right: with width 5, "abc" and four blanks
        // counts as 3 and passes. A width of 0 sets no limit.
        const qsizetype laenge = db::rightTrimmed(stored.toString()).size();
        if (laenge > width)
            return QStringLiteral("der Text ist %1 Zeichen lang, das Feld fasst %2").arg(laenge).arg(width);
    }
    if (type != FieldType::Date && type != FieldType::DateTime)
        return {};
    const QString text = stored.toString().trimmed();
    const QDate tag = type == FieldType::Date ? value.toDate() : value.toDateTime().date();
    // Blank text counts as no date and passes; only text that says something and gives no date is
    // refused.
    if (!text.isEmpty() && !tag.isValid() && stored.typeId() == QMetaType::QString)
        return QStringLiteral("\"%1\" ist kein Datum").arg(text);
    if (tag.isValid() && (tag.year() < 1 || tag.year() > 9999))
        return QStringLiteral("das Jahr %1 liegt nicht zwischen 1 und 9999").arg(tag.year());
    return {};
}

}  // namespace

qint64 importTable(Database& from, Database& to, const QString& table, const Registry& registry) {
    const TableSpec* spec = registry.spec(table);
    if (!spec)
        throw std::runtime_error(QStringLiteral("Tabelle %1 ist unbekannt").arg(table).toStdString());
    const auto source = tableColumns(from, spec->name);
    const auto target = tableColumns(to, spec->name);
    if (source.empty() || target.empty())
        throw std::runtime_error(QStringLiteral("Tabelle %1 fehlt in %2").arg(spec->name, source.empty() ? from.connectionInfo().describe()
                                                                                                         : to.connectionInfo().describe())
                                     .toStdString());
    struct Column {
        QString name;
        FieldType type;
        int width = 0;
    };
    std::vector<Column> cols;
    // Position of the key in cols, which is also its position in the SELECT. It stays -1 for a
    // table without a key, or when one side lacks the column.
    int schluessel = -1;
    for (const FieldSpec& f : spec->fields)
        if (!f.remove && findColumn(source, f.meta.name) && findColumn(target, f.meta.name)) {
            if (f.meta.name == spec->keyField)
                schluessel = int(cols.size());
            cols.push_back({f.meta.name, f.meta.type, f.meta.width});
        }
    // These two are not among the registry's fields, so they are added here. Both databases must
    // have them, as they are not looked up first.
    cols.push_back({QStringLiteral("row_version"), FieldType::Integer});
    cols.push_back({QStringLiteral("row_deleted"), FieldType::Logical});
    QStringList names, marks;
    for (const Column& c : cols) {
        names << Database::quote(c.name);
        marks << QStringLiteral("?");
    }
    const QString order = spec->keyField.isEmpty() ? QString() : QStringLiteral(" ORDER BY %1").arg(Database::quote(spec->keyField));
    QSqlQuery rows = from.exec(QStringLiteral("SELECT %1 FROM %2%3").arg(names.join(QStringLiteral(", ")), Database::quote(spec->name), order));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Database::quote(spec->name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Opened before the DELETE and committed after the last row, so that the old rows go only if
    // all the new ones arrive.
    db::Transaction tx(to, Database::TxMode::Immediate);
    to.exec(QStringLiteral("DELETE FROM %1").arg(Database::quote(spec->name)));
    qint64 n = 0;
    // A row that cannot arrive stops the copy, naming table, row and field: a copy that left
    // it out or cut it would no longer be the tenant.
    const auto zeile = [&] {
        // n counts the rows already inserted, so the row at hand is n + 1: without a key, the row
        // after four good ones is called "Datensatz 5".
        return schluessel >= 0 ? QStringLiteral("Datensatz %1 = %2").arg(spec->keyField, rows.value(schluessel).toString())
                               : QStringLiteral("Datensatz %1").arg(n + 1);
    };
    while (rows.next()) {
        QVariantList params;
        for (int i = 0; i < int(cols.size()); ++i) {
            const QVariant wert = programValue(from.engine(), cols[i].type, rows.value(i));
            if (const QString grund = unhaltbar(cols[i].type, cols[i].width, rows.value(i), wert); !grund.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("Tabelle %1, %2, Feld %3: %4.").arg(spec->name, zeile(), cols[i].name, grund).toStdString());
            params << storageValue(to.engine(), cols[i].type, wert);
        }
        try {
            to.exec(insert, params);
        } catch (const db::DbError& e) {
            throw std::runtime_error(QStringLiteral("Tabelle %1, %2: %3").arg(spec->name, zeile(), e.message()).toStdString());
        }
        ++n;
    }
    tx.commit();
    return n;
}

qint64 copyTenant(Database& from, Database& to, const Registry& registry) {
    // Has to come before the copying, as importTable() throws when the target lacks the table.
    // Default rows that this puts into a table are deleted again when the source's rows replace
    // them.
    const UpdateResult r = UpdateRun(to, registry).run();
    if (!r.ok())
        throw std::runtime_error(r.text().toStdString());
    qint64 n = 0;
    // Each table is committed on its own, so a failure leaves the tables before it copied. A table
    // the source lacks is passed over and keeps what the target holds.
    for (const TableSpec& t : registry.tables())
        if (from.tableExists(t.name))
            n += importTable(from, to, t.name, registry);
    return n;
}

}  // namespace mivo::schema
