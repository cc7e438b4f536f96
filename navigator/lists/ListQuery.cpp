/*
 * Collects the parts of a list's SELECT and renders them as one statement with bound values. Joins
 * have to be added before fields that use their alias, since names are checked against the schema
 * registry at once and a wrong one throws ListError. render() writes either the full list or,
 * given ids, the same columns for those entries alone. The result layout is fixed: two constant
 * columns, the case's columns, the bin columns in the bin view, then the id. resultNames(),
 * resultKinds() and idColumn() describe that layout and have to change together with render().
 */
#include "navigator/lists/ListQuery.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListError.h"

namespace mivo::navigator::lists {

namespace {
// Names of the lookups render() adds itself; a case must not use them for its own.
const QString kBin = QStringLiteral("papierkorb_letzt");
const QString kFiled = QStringLiteral("ordner_eintraege");
}

ColumnKind kindOf(const db::FieldMeta& f) {
    using db::FieldType;
    switch (f.type) {
    case FieldType::Integer:
        return ColumnKind::Integer;
    case FieldType::Numeric:
        // A numeric field without decimals counts as a whole number.
        return f.decimals == 0 ? ColumnKind::Integer : ColumnKind::Number;
    case FieldType::Currency:
    case FieldType::Double:
        return ColumnKind::Number;
    case FieldType::Logical:
        return ColumnKind::Logical;
    case FieldType::Date:
        return ColumnKind::Date;
    case FieldType::DateTime:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Text;
    }
}

// Question marks are matched by position, so text and values have to grow in the same step.
void append(Sql& out, const Sql& part) {
    out.text += part.text;
    out.params += part.params;
}

Sql sql(const QString& text, QVariantList params) { return Sql{text, std::move(params)}; }

// The listed table is the first alias, under its own name. An id field that is given is checked
// right away, so a wrong one fails here and not when the query runs.
ListQuery::ListQuery(db::Engine engine, const QString& table, const QString& idField)
    : engine_(engine), table_(table), idField_(idField) {
    meta_ = schema::Registry::instance().table(table);
    if (!meta_)
        throw ListError(QStringLiteral("Die Tabelle \"%1\" ist nicht bekannt.").arg(table));
    aliases_.push_back({table, table, meta_});
    if (!idField.isEmpty())
        (void)fieldOf(table, idField);
}

// The pointer leads into a vector that join() and joinLookup() extend, so use it before adding a
// join.
const ListQuery::Alias* ListQuery::alias(const QString& name) const {
    for (const Alias& a : aliases_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

bool ListQuery::hasAlias(const QString& name) const { return alias(name) != nullptr; }

QString ListQuery::tableOf(const QString& name) const {
    const Alias* a = alias(name);
    return a ? a->table : QString();
}

// A lookup alias has no schema entry, so asking for one of its fields throws. Its columns have to
// be added with column() and a written expression.
const db::FieldMeta& ListQuery::fieldOf(const QString& aliasName, const QString& field) const {
    const Alias* a = alias(aliasName);
    const db::FieldMeta* f = a && a->meta ? a->meta->field(field) : nullptr;
    if (!f)
        throw ListError(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht bekannt.").arg(field, aliasName));
    return *f;
}

// Uses the spelling stored with the alias and the schema, because quoted names are case-sensitive
// on PostgreSQL.
QString ListQuery::ref(const QString& aliasName, const QString& field) const {
    const db::FieldMeta& f = fieldOf(aliasName, field);
    return db::Database::quote(alias(aliasName)->name) + u'.' + db::Database::quote(f.name);
}

std::vector<std::pair<QString, const db::TableMeta*>> ListQuery::schemaTables() const {
    std::vector<std::pair<QString, const db::TableMeta*>> out;
    for (const Alias& a : aliases_)
        if (a.meta)
            out.emplace_back(a.name, a.meta);
    return out;
}

void ListQuery::join(bool inner, const QString& table, const QString& aliasName, Sql on) {
    const QString name = aliasName.isEmpty() ? table : aliasName;
    const db::TableMeta* meta = schema::Registry::instance().table(table);
    if (!meta)
        throw ListError(QStringLiteral("Die Tabelle \"%1\" ist nicht bekannt.").arg(table));
    if (hasAlias(name))
        throw ListError(QStringLiteral("Der Name \"%1\" ist in der Abfrage doppelt.").arg(name));
    aliases_.push_back({name, meta->name, meta});
    joins_.push_back({inner, meta->name, name, std::move(on)});
}

// The empty table name tells render() to join the lookup by its own name and to leave out the
// deleted-row condition.
void ListQuery::joinLookup(bool inner, const QString& name, Sql on) {
    aliases_.push_back({name, {}, nullptr});
    joins_.push_back({inner, {}, name, std::move(on)});
}

// Bodies are written in the order added, so one that uses another belongs after it.
void ListQuery::with(const QString& name, Sql body) { ctes_.emplace_back(name, std::move(body)); }

void ListQuery::field(const QString& aliasName, const QString& fieldName, const QString& name) {
    const db::FieldMeta& f = fieldOf(aliasName, fieldName);
    columns_.push_back({name.isEmpty() ? f.name : name, sql(ref(aliasName, fieldName)), kindOf(f)});
}

void ListQuery::column(const QString& name, Sql expr, ColumnKind kind) { columns_.push_back({name, std::move(expr), kind}); }

void ListQuery::allFields() {
    for (const db::FieldMeta& f : meta_->fields)
        field(table_, f.name);
}

bool ListQuery::hasColumn(const QString& name) const {
    for (const QueryColumn& c : columns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Both vectors grow together, as render() pairs them by index. The per-entry form replaces the
// predicate when single entries are read; left empty, the predicate serves both.
void ListQuery::where(Sql predicate, Sql perEntry) {
    if (predicate.text.trimmed().isEmpty())
        return;
    predicates_.push_back(std::move(predicate));
    perEntry_.push_back(std::move(perEntry));
}

void ListQuery::whereFiled(const QString& entryRef, Sql predicate, Sql perEntry, Sql ids, Sql rest) {
    // The size is the index the predicate gets in where() below, and the same blank test guards
    // both, so the index always meets its predicate. Only the first filing is kept for the join;
    // later ones act as plain predicates.
    if (!filed_ && !ids.text.isEmpty() && !predicate.text.trimmed().isEmpty())
        filed_ = Filed{entryRef, std::move(ids), predicates_.size(), std::move(rest)};
    where(std::move(predicate), std::move(perEntry));
}

QString ListQuery::boolLiteral(bool value) const {
    if (engine_ == db::Engine::PostgreSQL)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

Sql ListQuery::isTrue(const QString& r) const { return sql(r + QStringLiteral(" = ") + boolLiteral(true)); }
Sql ListQuery::isFalse(const QString& r) const { return sql(r + QStringLiteral(" = ") + boolLiteral(false)); }
QString ListQuery::notEmptyText(const QString& r) const { return QStringLiteral("(%1 <> '')").arg(r); }

QString ListQuery::firstLine(const QString& r) const {
    if (engine_ == db::Engine::PostgreSQL)
        return QStringLiteral("split_part(%1, E'\\n', 1)").arg(r);
    // For "ab", a line feed and "cd", instr gives 3 and substr takes the first 2 characters. Text
    // without a line feed is returned whole.
    return QStringLiteral("(CASE WHEN instr(%1, char(10)) > 0 THEN substr(%1, 1, instr(%1, char(10)) - 1) ELSE %1 END)").arg(r);
}

QString ListQuery::liveCondition(const QString& aliasName) const {
    return db::Database::quote(aliasName) + QStringLiteral(".\"row_deleted\" = ") + boolLiteral(false);
}

// ListCache compares these names to decide whether stored rows can be reused, so a changed column
// set leads to a full read.
QStringList ListQuery::resultNames() const {
    QStringList names{QStringLiteral("auswahl"), QStringLiteral("interne_lnummer")};
    for (const QueryColumn& c : columns_)
        names << c.name;
    if (deletedView_)
        names << QStringLiteral("gelöscht_von") << QStringLiteral("gelöscht_am");
    if (!noId_)
        names << QStringLiteral("interne_id");
    return names;
}

std::vector<ColumnKind> ListQuery::resultKinds() const {
    std::vector<ColumnKind> kinds{ColumnKind::Logical, ColumnKind::Logical};
    for (const QueryColumn& c : columns_)
        kinds.push_back(c.kind);
    if (deletedView_) {
        kinds.push_back(ColumnKind::Integer);
        kinds.push_back(ColumnKind::DateTime);
    }
    if (!noId_)
        kinds.push_back(ColumnKind::Integer);
    return kinds;
}

// Counts from zero: with three case columns outside the bin view there are six names, and the id
// is at 5.
int ListQuery::idColumn() const { return noId_ ? -1 : int(resultNames().size()) - 1; }

// Parts are appended strictly in the order they appear in the statement, since that order also
// lines up the bound values.
Sql ListQuery::render(const std::vector<qint64>* ids) const {
    using db::Database;
    Sql out;
    // A copy, so the bin lookup can be added without changing the query.
    std::vector<std::pair<QString, Sql>> ctes = ctes_;
    if (deletedView_) {
        namespace B = mivo::fields::papierkorb;
        const QString p = QStringLiteral("\"p\"."), p2 = QStringLiteral("\"p2\".");
        // Picks the newest bin record per entry by its highest id: of records 7 and 12 for one
        // entry, 12 is used. One record per entry keeps the join below from doubling rows. The
        // braces take field names first, then the numbered markers take prefixes and the literal.
        ctes.emplace_back(kBin, sql(db::sqlText(u"SELECT %1{} AS \"loeid\", %1{} AS \"nuser\", %1{} AS \"ddate\" FROM {} \"p\" "
                                                u"WHERE upper(%1{}) = upper(?) AND %1\"row_deleted\" = %3 "
                                                u"AND %1{} = (SELECT MAX(%2{}) FROM {} \"p2\" "
                                                u"WHERE %2{} = %1{} AND %2{} = %1{} AND %2\"row_deleted\" = %3)",
                                                B::pap_nloeid, B::pap_nuser, B::pap_ddate, B::kTable, B::pap_ctable, B::pap_nid,
                                                B::pap_nid, B::kTable, B::pap_ctable, B::pap_ctable, B::pap_nloeid, B::pap_nloeid)
                                        .arg(p, p2, boolLiteral(false)),
                                    {table_}));
    }
    // The folder's filings as an inner join: unlike the semi-join, the planner may join them to
    // the entries before the side tables (a materialised one would also force it for large
    // folders, where scanning the entries is cheaper).
    const Filed* filed = !ids && filed_ && engine_ == db::Engine::PostgreSQL ? &*filed_ : nullptr;
    if (!ctes.empty() || filed) {
        out.text += QStringLiteral("WITH ");
        for (std::size_t i = 0; i < ctes.size(); ++i) {
            if (i)
                out.text += QStringLiteral(", ");
            out.text += Database::quote(ctes[i].first) + QStringLiteral(" AS (");
            append(out, ctes[i].second);
            out.text += u')';
        }
        if (filed) {
            if (!ctes.empty())
                out.text += QStringLiteral(", ");
            out.text += Database::quote(kFiled) + QStringLiteral(" AS (");
            append(out, filed->ids);
            out.text += u')';
        }
        out.text += u' ';
    }
    out.text += QStringLiteral("SELECT %1 AS \"auswahl\", %1 AS \"interne_lnummer\"").arg(boolLiteral(false));
    for (const QueryColumn& c : columns_) {
        out.text += QStringLiteral(", ");
        append(out, c.expr);
        out.text += QStringLiteral(" AS ") + Database::quote(c.name);
    }
    // An entry without a bin record still appears, with user 0 and no date.
    if (deletedView_)
        out.text += QStringLiteral(", COALESCE(\"%1\".\"nuser\", 0) AS \"gelöscht_von\", \"%1\".\"ddate\" AS \"gelöscht_am\"").arg(kBin);
    if (!noId_)
        out.text += QStringLiteral(", ") + idRef() + QStringLiteral(" AS \"interne_id\"");
    out.text += QStringLiteral(" FROM ");
    if (filed)
        out.text += Database::quote(kFiled) + QStringLiteral(" INNER JOIN ") + Database::quote(table_) + QStringLiteral(" ON ") +
                    filed->entryRef + QStringLiteral(" = ") + Database::quote(kFiled) + db::sqlText(u".{}", mivo::fields::katzuordnung::akt_nzuord);
    else
        out.text += Database::quote(table_);
    for (const QueryJoin& j : joins_) {
        out.text += j.inner ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ");
        out.text += j.table.isEmpty() ? Database::quote(j.alias)
                                      : Database::quote(j.table) + u' ' + Database::quote(j.alias);
        // The brackets keep an OR inside the condition from swallowing the deleted-row test that
        // follows.
        out.text += QStringLiteral(" ON (");
        append(out, j.on);
        out.text += u')';
        // The test belongs to the join, not to WHERE: with a left join, a deleted partner then
        // leaves its columns null and the listed entry stays.
        if (!j.table.isEmpty())
            out.text += QStringLiteral(" AND ") + liveCondition(j.alias);
    }
    if (deletedView_)
        out.text += QStringLiteral(" LEFT JOIN \"%1\" ON \"%1\".\"loeid\" = %2").arg(kBin, idRef());
    // The bin view lists deleted rows and the normal view live ones. This first condition is
    // always present, so everything after it can start with AND.
    out.text += QStringLiteral(" WHERE ") + Database::quote(table_) + QStringLiteral(".\"row_deleted\" = ") +
                boolLiteral(deletedView_);
    for (std::size_t i = 0; i < predicates_.size(); ++i) {
        // When the filings are joined, that join covers the folder condition and only `rest`
        // remains, which may be empty. When ids are given, the per-entry form is taken if there is
        // one.
        const Sql& p = filed && i == filed->predicate ? filed->rest : ids && !perEntry_[i].text.isEmpty() ? perEntry_[i] : predicates_[i];
        if (p.text.isEmpty())
            continue;
        out.text += QStringLiteral(" AND (");
        append(out, p);
        out.text += u')';
    }
    if (ids) {
        out.text += QStringLiteral(" AND ") + idRef() + QStringLiteral(" IN (");
        for (std::size_t i = 0; i < ids->size(); ++i) {
            out.text += i ? QStringLiteral(", ?") : QStringLiteral("?");
            out.params << (*ids)[i];
        }
        if (ids->empty())
            out.text += QStringLiteral("NULL");
        out.text += u')';
    }
    // The added rows belong to the full list alone. They have to supply the same columns in the
    // same order, and the sorting below covers both halves.
    if (!ids && !deletedView_ && !union_.text.isEmpty()) {
        out.text += QStringLiteral(" UNION ALL ");
        append(out, union_);
    }
    if (!order_.isEmpty()) {
        out.text += QStringLiteral(" ORDER BY ") + order_.join(QStringLiteral(", "));
    } else if (!columns_.empty()) {
        // The first column of the case, then the id: a stable order on both engines (empty
        // values first, as SQLite puts them).
        out.text += QStringLiteral(" ORDER BY 3");
        if (engine_ == db::Engine::PostgreSQL)
            out.text += QStringLiteral(" NULLS FIRST");
        // SQL positions start at 1 and idColumn() at 0, so id index 5 is sorted as position 6.
        if (!noId_)
            out.text += QStringLiteral(", %1").arg(idColumn() + 1);
    }
    return out;
}

}  // namespace mivo::navigator::lists
