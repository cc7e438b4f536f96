#include "platform/db/InsertStatements.h"

#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"

#include <cmath>

namespace mivo::db {

namespace {

// Bound values store alike: the same type and value, and for a double the same sign (-0.0
// binds as itself on PostgreSQL).
bool storesAlike(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    return a == b;
}

}  // namespace

InsertStatements::Table& InsertStatements::table(Database& db, const TableMeta& t) {
    auto it = tables_.find(&t);
    if (it != tables_.end())
        return it.value();
    Table entry;
    const QHash<QString, QString>& defaults = db.columnDefaults(t.name);
    entry.emptyStored.reserve(t.fields.size());
    for (const FieldMeta& f : t.fields) {
        const auto d = defaults.constFind(f.name.toLower());
        const bool defaulted = f.name.compare(t.keyField, Qt::CaseInsensitive) != 0 && d != defaults.constEnd() &&
                               isEmptyDefault(db.engine(), f, d.value());
        entry.emptyStored.push_back(defaulted ? toStorage(db.engine(), f, Value::empty(f.type)) : QVariant());
    }
    entry.allColumns = text(t, QByteArray(qsizetype(t.fields.size()), '1'));
    return tables_.insert(&t, std::move(entry)).value();
}

QString InsertStatements::text(const TableMeta& t, const QByteArray& named) {
    QString cols, marks;
    for (std::size_t i = 0; i < t.fields.size(); ++i)
        if (named[qsizetype(i)] == '1') {
            cols += Database::quote(t.fields[i].name) + QStringLiteral(", ");
            marks += QStringLiteral("?, ");
        }
    return QStringLiteral("INSERT INTO %1 (%2\"row_version\", \"row_deleted\") VALUES (%3?, ?)")
        .arg(Database::quote(t.name), cols, marks);
}

InsertStatements::Statement InsertStatements::build(Database& db, const TableMeta& t, const std::vector<Value>& values) {
    Table& entry = table(db, t);
    const Engine engine = db.engine();
    const std::size_t n = t.fields.size();
    std::vector<QVariant> stored;
    stored.reserve(n);
    QByteArray named(qsizetype(n), '1');
    qsizetype left = 0;
    for (std::size_t i = 0; i < n; ++i) {
        stored.push_back(toStorage(engine, t.fields[i], values[i]));
        const QVariant& empty = entry.emptyStored[i];
        if (empty.isValid() && storesAlike(stored.back(), empty)) {
            named[qsizetype(i)] = '0';
            ++left;
        }
    }
    Statement st;
    if (left == 0) {
        st.sql = entry.allColumns;
    } else {
        auto it = entry.texts.find(named);
        if (it == entry.texts.end() && entry.texts.size() < kMaxColumnSets)
            it = entry.texts.insert(named, text(t, named));
        if (it != entry.texts.end()) {
            st.sql = it.value();
        } else {
            st.sql = entry.allColumns;
            named.fill('1');
        }
    }
    st.params.reserve(qsizetype(n) - left + 2);
    for (std::size_t i = 0; i < n; ++i)
        if (named[qsizetype(i)] == '1')
            st.params << std::move(stored[i]);
    st.params << qint64(0) << (engine == Engine::SQLite ? QVariant(0) : QVariant(false));
    return st;
}

}  // namespace mivo::db
