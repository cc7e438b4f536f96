/*
 * Keeps report rows in memory and fills them from a database list, a registered row source or JSON
 * test data. Reading the current row takes two steps: resolve turns a column name into a handle,
 * then value or peek fetches by that handle. For a row source, readRowSource looks up the name,
 * translates the condition to SQL and has rowsFromList copy the result. Readers that can fail
 * return nullopt or false and put a German message in `error`.
 */
#include "platform/report/Rows.h"

#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/expr/Expression.h"
#include "platform/hooks/HookCatalog.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <map>

namespace mivo::report {

Rows::Rows(Rows&& other) noexcept
    : alias_(std::move(other.alias_)), columns_(std::move(other.columns_)), rows_(std::move(other.rows_)),
      current_(other.current_) {}

Rows& Rows::operator=(Rows&& other) noexcept {
    alias_ = std::move(other.alias_);
    columns_ = std::move(other.columns_);
    rows_ = std::move(other.rows_);
    current_ = other.current_;
    // Counted up rather than taken from `other`, so the number changes each time the rows are
    // replaced.
    ++generation_;
    return *this;
}

// Gives the row exactly one value per column, so that a handle from resolve fits it: with three
// columns, a row of two values gets an empty third, and a fourth value would be dropped.
void Rows::addRow(std::vector<expr::Value> values) {
    values.resize(std::size_t(columns_.size()));
    rows_.push_back(std::move(values));
}

// The handle is the column's index; names compare without case and the first match wins. An empty
// qualifier is accepted like the alias. -1 means not found and must not be passed on to value or
// peek, which expect a valid column.
int Rows::resolve(const QString& qualifier, const QString& name, bool memvarOnly) const {
    if (memvarOnly)
        return -1;
    if (!qualifier.isEmpty() && qualifier.compare(alias_, Qt::CaseInsensitive) != 0)
        return -1;
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

expr::Value Rows::value(int handle) const {
    const expr::Value* v = peek(handle);
    return v ? *v : expr::Value();
}

// Null when there is no current row, which value() turns into an empty Value.
const expr::Value* Rows::peek(int handle) const {
    if (current_ < 0 || current_ >= count())
        return nullptr;
    return &rows_[std::size_t(current_)][std::size_t(handle)];
}

Rows rowsFromList(db::ListCursor& list) {
    list.fetchAll();
    QStringList columns;
    for (int c = 0; c < list.columnCount(); ++c)
        columns << list.column(c).name;
    Rows rows(list.table().name, columns);
    for (int r = 0; r < list.rowCount(); ++r) {
        std::vector<expr::Value> values;
        values.reserve(std::size_t(columns.size()));
        for (int c = 0; c < list.columnCount(); ++c)
            values.push_back(expr::Value::fromDb(list.value(r, c)));
        rows.addRow(std::move(values));
    }
    return rows;
}

expr::Value valueFromJson(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Bool:
        return expr::Value(v.toBool());
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers below 1e15 in size become integers, so 5.0 reads as 5, while 2.5 stays
        // floating point.
        if (d == double(qint64(d)) && qAbs(d) < 1e15)
            return expr::Value(qint64(d));
        return expr::Value(d);
    }
    case QJsonValue::String:
        return expr::Value(v.toString());
    case QJsonValue::Object: {
        // JSON has no dates or exact decimals, so objects stand for them: {"number": "12.30"} is
        // parsed from its text, not by way of a double. An object with none of these keys, or with
        // a number that can't be parsed, gives an empty value.
        const QJsonObject o = v.toObject();
        if (o.contains(QLatin1String("date")))
            return expr::Value(QDate::fromString(o.value(QLatin1String("date")).toString(), Qt::ISODate));
        if (o.contains(QLatin1String("datetime")))
            return expr::Value(QDateTime::fromString(o.value(QLatin1String("datetime")).toString(), Qt::ISODate));
        if (o.contains(QLatin1String("number")))
            if (auto d = db::Decimal::parse(o.value(QLatin1String("number")).toString()))
                return expr::Value(*d);
        return {};
    }
    default:
        return {};
    }
}

std::optional<Rows> rowsFromJson(const QJsonValue& value, const QString& alias, QString& error) {
    if (!value.isArray()) {
        error = QStringLiteral("Die Testdaten enthalten keine Liste „rows“.");
        return std::nullopt;
    }
    const QJsonArray array = value.toArray();
    QStringList columns;
    // Columns are gathered over all rows before any row is added, because addRow cuts each row to
    // the known columns. Rows {"a": 1} and {"b": 2} give columns a and b, with one empty value in
    // each row. An empty list is no error.
    for (const QJsonValue& r : array) {
        if (!r.isObject()) {
            error = QStringLiteral("Eine Zeile der Testdaten ist kein Objekt.");
            return std::nullopt;
        }
        for (const QString& key : r.toObject().keys())
            if (!columns.contains(key, Qt::CaseInsensitive))
                columns << key;
    }
    Rows rows(alias, columns);
    for (const QJsonValue& r : array) {
        const QJsonObject o = r.toObject();
        std::vector<expr::Value> values;
        for (const QString& c : columns)
            values.push_back(o.contains(c) ? valueFromJson(o.value(c)) : expr::Value());
        rows.addRow(std::move(values));
    }
    return rows;
}

bool variablesFromJson(const QJsonValue& object, expr::Variables& into, QString& error) {
    // A missing entry is allowed and sets nothing; an explicit null is rejected below.
    if (object.isUndefined())
        return true;
    if (!object.isObject()) {
        error = QStringLiteral("„variables“ der Testdaten ist kein Objekt.");
        return false;
    }
    const QJsonObject o = object.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        into.set(it.key(), valueFromJson(it.value()));
    return true;
}

namespace {
// Built on first use, so static objects in other source files can register sources whatever the
// order of initialisation.
std::map<QString, RowSource>& sources() {
    static std::map<QString, RowSource> s;
    return s;
}
}  // namespace

void registerRowSource(const QString& name, RowSource source) { sources()[name.toLower()] = std::move(source); }
void unregisterRowSource(const QString& name) { sources().erase(name.toLower()); }
// Hands out a copy, which stays usable after the source is unregistered.
std::optional<RowSource> rowSource(const QString& name) {
    auto it = sources().find(name.toLower());
    if (it == sources().end())
        return std::nullopt;
    return it->second;
}

namespace {
// The name is looked up when the check is called, so sources registered after this object was made
// count too.
const hooks::Declaration kSources("report::rowSource", [](const QString& name) { return rowSource(name).has_value(); });
}  // namespace

// A blank condition or a lone 0 means no filter, with or without spaces around it; "0.0" counts as
// a real condition.
bool meansAllRecords(const QString& condition) {
    const QString c = condition.trimmed();
    return c.isEmpty() || c == QLatin1String("0");
}

std::optional<Rows> readRowSource(db::Database& db, const QString& name, const QString& condition,
                                  const expr::Scope* variables, QString& error) {
    const auto source = rowSource(name);
    if (!source) {
        error = QStringLiteral("Die Datenquelle „%1“ des Berichts ist nicht vorhanden.").arg(name);
        return std::nullopt;
    }
    const db::TableMeta* meta = db.catalog() ? db.catalog()->table(source->table) : nullptr;
    if (!meta) {
        error = QStringLiteral("Die Tabelle „%1“ der Datenquelle „%2“ ist unbekannt.").arg(source->table, name);
        return std::nullopt;
    }
    db::ListSpec spec;
    spec.table = source->table;
    spec.columns = source->columns;
    for (const QString& f : source->order)
        spec.order.push_back({f, false});
    if (!meansAllRecords(condition)) {
        try {
            expr::SqlTarget target;
            target.engine = db.engine();
            target.table = meta;
            // Lets the condition qualify columns with the source's name.
            target.aliases = {name};
            target.variables = variables;
            const expr::SqlCondition sql = expr::Expression::compile(condition).toSql(target);
            spec.where = sql.sql;
            spec.params = sql.params;
        } catch (const std::exception& e) {
            error = QStringLiteral("Die Bedingung „%1“ kann nicht verwendet werden: %2").arg(condition, QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    }
    try {
        // The cursor lives only inside this block; rowsFromList has copied all values out before
        // it goes.
        db::ListCursor list(db, spec);
        return rowsFromList(list);
    } catch (const std::exception& e) {
        error = QStringLiteral("Die Daten der Quelle „%1“ können nicht gelesen werden: %2").arg(name, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

}  // namespace mivo::report
