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

// The value stores as the field's empty default does; told without converting it, since most
// fields of a wide new row are empty.
bool storesEmpty(const FieldMeta& f, const Value& v) {
    if (v.isNull() || v.type() != f.type)
        return false;
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return v.toString().isEmpty();
    case FieldType::Integer:
        return v.toInt() == 0;
    case FieldType::Numeric:
    case FieldType::Currency:
        return v.toDecimal().isZero();  // zero at any scale stores as zero at the field's
    case FieldType::Double: {
        const double d = v.toDouble();
        return d == 0.0 && !std::signbit(d);
    }
    case FieldType::Logical:
        return !v.toBool();
    case FieldType::Date:
        return !v.toDate().isValid();
    case FieldType::DateTime:
        return !v.toDateTime().isValid();
    case FieldType::General:
        return v.toBytes().isEmpty();
    }
    return false;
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
    entry.allColumns = text(db, t, QByteArray(qsizetype(t.fields.size()), '1'));
    return tables_.insert(&t, std::move(entry)).value();
}

QString InsertStatements::text(const Database& db, const TableMeta& t, const QByteArray& named) {
    QString cols, marks;
    for (std::size_t i = 0; i < t.fields.size(); ++i)
        if (named[qsizetype(i)] == '1') {
            cols += Database::quote(t.fields[i].name) + QStringLiteral(", ");
            marks += QStringLiteral("?, ");
        }
    // The version and the deletion mark of a new row are constants: written into the text, they
    // cost no bound value per row.
    return QStringLiteral("INSERT INTO %1 (%2\"row_version\", \"row_deleted\") VALUES (%3 0, %4)")
        .arg(Database::quote(t.name), cols, marks, db.falseLiteral());
}

InsertStatements::Statement InsertStatements::build(Database& db, const TableMeta& t, const std::vector<Value>& values) {
    Table& entry = table(db, t);
    const Engine engine = db.engine();
    const std::size_t n = t.fields.size();
    Statement st;
    QByteArray named(qsizetype(n), '1');
    for (std::size_t i = 0; i < n; ++i) {
        const QVariant& empty = entry.emptyStored[i];
        if (empty.isValid() && storesEmpty(t.fields[i], values[i])) {
            named[qsizetype(i)] = '0';
            continue;
        }
        QVariant stored = toStorage(engine, t.fields[i], values[i]);
        if (empty.isValid() && storesAlike(stored, empty))
            named[qsizetype(i)] = '0';
        else
            st.params << std::move(stored);
    }
    if (st.params.size() == qsizetype(n)) {
        st.sql = entry.allColumns;
        return st;
    }
    auto it = entry.texts.find(named);
    if (it == entry.texts.end() && entry.texts.size() < kMaxColumnSets)
        it = entry.texts.insert(named, text(db, t, named));
    if (it != entry.texts.end()) {
        st.sql = it.value();
        return st;
    }
    // Out of texts for this table: every column named, the left-out ones with what their
    // default stores.
    st.sql = entry.allColumns;
    QVariantList all;
    all.reserve(qsizetype(n));
    qsizetype next = 0;
    for (std::size_t i = 0; i < n; ++i)
        all << (named[qsizetype(i)] == '1' ? std::move(st.params[next++]) : entry.emptyStored[i]);
    st.params = std::move(all);
    return st;
}

}  // namespace mivo::db
