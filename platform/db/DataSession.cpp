#include "platform/db/DataSession.h"

#include "platform/db/CommitRunner.h"
#include "platform/db/StatementTexts.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"

#include <QSqlField>
#include <QSqlRecord>

namespace mivo::db {

namespace {
FieldType typeOfColumn(QMetaType::Type t) {
    switch (t) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Double;
    case QMetaType::Bool:
        return FieldType::Logical;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::General;
    default:
        return FieldType::Memo;  // no width: nothing is cut
    }
}
}  // namespace

namespace {
std::function<void(DataSession&)>& sessionSetup() {
    static std::function<void(DataSession&)> setup;
    return setup;
}
}  // namespace

void DataSession::setSessionSetup(std::function<void(DataSession&)> setup) { sessionSetup() = std::move(setup); }

namespace {
const hooks::Declaration kHooks("db::DataSession", {{"sessionSetup", [] { return static_cast<bool>(sessionSetup()); }}});
}  // namespace

DataSession::DataSession(Database& database, const Catalog* catalog) : db_(&database), catalog_(catalog) {
    if (sessionSetup())
        sessionSetup()(*this);
}

DataSession::~DataSession() = default;

const Catalog* DataSession::catalog() const { return catalog_ ? catalog_ : db_->catalog(); }

const TableMeta& DataSession::tableMeta(const QString& table) const {
    const Catalog* c = catalog();
    const TableMeta* t = c ? c->table(table) : nullptr;
    if (!t)
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 ist nicht bekannt.").arg(table));
    return *t;
}

Cursor& DataSession::insertCursor(std::unique_ptr<Cursor> cursor) {
    const QString key = cursor->alias().toLower();
    Cursor& ref = *cursor;
    if (cursors_.find(key) == cursors_.end())
        order_.push_back(key);
    cursors_[key] = std::move(cursor);
    return ref;
}

Cursor& DataSession::openTable(const QString& table, const QString& alias, const OpenSpec& spec) {
    const QString a = alias.isEmpty() ? table : alias;
    if (Cursor* open = cursor(a))
        return *open;
    const TableMeta& t = tableMeta(table);
    std::vector<FieldMeta> fields = t.fields;
    std::unique_ptr<Cursor> c(new Cursor(*this, a, CursorKind::Table, &t, std::move(fields)));
    if (!t.keyField.isEmpty() && c->keyIndex_ < 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Das Schlüsselfeld %1 fehlt in %2.").arg(t.keyField, t.name));
    c->spec_ = spec;
    c->readOnly_ = t.readOnly || spec.readOnly;
    if (!spec.order.isEmpty())
        c->order_ = spec.order;
    c->adopt(c->tableRows(spec));
    return insertCursor(std::move(c));
}

void DataSession::refuseReplacingPending(const QString& alias) const {
    if (Cursor* open = cursor(alias); open && open->kind() == CursorKind::Table && open->hasPendingChanges())
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("%1 hat ungespeicherte Änderungen und wird nicht ersetzt.").arg(alias));
}

Cursor& DataSession::select(const QString& alias, const QString& sql, const QVariantList& params) {
    refuseReplacingPending(alias);
    QSqlQuery& q = db_->execCached(sql, params, Database::Fetch::Drained);
    std::vector<FieldMeta> fields;
    const QSqlRecord rec = q.record();
    const Catalog* cat = catalog();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toLower();
        // A column named like a known field takes that field's type, width and decimals.
        if (const FieldMeta* known = cat ? cat->findField(name) : nullptr) {
            fields.push_back(*known);
            fields.back().name = name;
            fields.back().defaultValue = QVariant();
            continue;
        }
        FieldMeta f;
        f.name = name;
        f.type = typeOfColumn(QMetaType::Type(rec.field(i).metaType().id()));
        fields.push_back(f);
    }
    // Read before the open cursor is reshaped: a failing read leaves it as it was.
    std::vector<CursorRow> rows = Cursor::readRows(q, CursorKind::Query, fields, db_->engine());
    Cursor* c = cursor(alias);
    if (c)
        c->reshape(CursorKind::Query, nullptr, std::move(fields));
    else
        c = &insertCursor(std::unique_ptr<Cursor>(new Cursor(*this, alias, CursorKind::Query, nullptr, std::move(fields))));
    c->spec_.where = sql;
    c->spec_.params = params;
    c->adopt(std::move(rows));
    return *c;
}

Cursor& DataSession::createCursor(const QString& alias, std::vector<FieldMeta> fields) {
    refuseReplacingPending(alias);
    if (Cursor* c = cursor(alias)) {
        c->reshape(CursorKind::Local, nullptr, std::move(fields));
        return *c;
    }
    return insertCursor(std::unique_ptr<Cursor>(new Cursor(*this, alias, CursorKind::Local, nullptr, std::move(fields))));
}

Cursor* DataSession::cursor(const QString& alias) const {
    // Aliases are mostly written in lower case: found without a lower-case copy.
    auto it = cursors_.find(alias);
    if (it == cursors_.end())
        it = cursors_.find(alias.toLower());
    return it == cursors_.end() ? nullptr : it->second.get();
}

QStringList DataSession::aliases() const {
    QStringList out;
    for (const QString& key : order_)
        out << cursors_.at(key)->alias();
    return out;
}

void DataSession::close(const QString& alias) {
    const QString key = alias.toLower();
    cursors_.erase(key);
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
}

bool DataSession::hasPendingChanges() const {
    for (const auto& [key, c] : cursors_)
        if (c->kind() == CursorKind::Table && c->hasPendingChanges())
            return true;
    return false;
}

void DataSession::revertAll() {
    for (auto& [key, c] : cursors_)
        c->revert(CommitScope::AllRows);
}

CommitResult DataSession::commitAll(const CommitOptions& options) {
    std::vector<std::pair<Cursor*, std::vector<int>>> work;
    for (const QString& key : order_) {
        Cursor* c = cursors_.at(key).get();
        if (c->kind() != CursorKind::Table) {
            continue;
        }
        std::vector<int> rows = c->modifiedRows();
        if (!rows.empty())
            work.emplace_back(c, std::move(rows));
    }
    if (work.empty())
        return {};
    CommitRunner runner(*this, options);
    return runner.commitRows(work);
}

CommitResult DataSession::commit(Cursor& cursor, CommitScope scope, const CommitOptions& options) {
    if (cursor.kind() != CursorKind::Table) {
        // Nothing to write: the cursor's edits become its state.
        if (scope == CommitScope::CurrentRow) {
            if (cursor.position() >= 0 && cursor.position() < cursor.rowCount())
                cursor.acceptRow(cursor.position());
        } else {
            for (int i = 0; i < cursor.rowCount(); ++i)
                cursor.acceptRow(i);
        }
        return {};
    }
    std::vector<int> rows;
    if (scope == CommitScope::CurrentRow) {
        const int p = cursor.position();
        if (p >= 0 && p < cursor.rowCount() && cursor.rowHasChanges(p))
            rows.push_back(p);
    } else {
        rows = cursor.modifiedRows();
    }
    if (rows.empty())
        return {};
    CommitRunner runner(*this, options);
    return runner.commitRows({{&cursor, rows}});
}

int DataSession::updateWhere(const QString& table, const QVariantMap& values, const QString& where,
                             const QVariantList& params) {
    CommitRunner runner(*this, {});
    return runner.writeWhere(table, RowChangeKind::Updated, where, params, &values);
}

int DataSession::incrementWhere(const QString& table, const QVariantMap& amounts, const QString& where,
                                const QVariantList& params, const QVariantMap& values) {
    CommitRunner runner(*this, {});
    return runner.writeWhere(table, RowChangeKind::Updated, where, params, values.isEmpty() ? nullptr : &values,
                             &amounts);
}

qint64 DataSession::insertRow(const QString& table, const QVariantMap& values, const CommitOptions& options) {
    CommitRunner runner(*this, options);
    return runner.appendRow(table, values);
}

int DataSession::deleteWhere(const QString& table, const QString& where, const QVariantList& params) {
    CommitRunner runner(*this, {});
    return runner.writeWhere(table, RowChangeKind::Deleted, where, params);
}

int DataSession::restoreWhere(const QString& table, const QString& where, const QVariantList& params) {
    CommitRunner runner(*this, {});
    return runner.writeWhere(table, RowChangeKind::Restored, where, params);
}

QDateTime DataSession::serverTime() const { return fixedTime_.isValid() ? fixedTime_ : db_->serverTime(); }

DataSession::ServerTimeScope::ServerTimeScope(DataSession& s) : s_(s) {
    if (s_.fixedTimeScopes_++ == 0)
        s_.fixedTime_ = s_.db_->serverTime();
}

DataSession::ServerTimeScope::~ServerTimeScope() {
    if (--s_.fixedTimeScopes_ == 0)
        s_.fixedTime_ = QDateTime();
}

}  // namespace mivo::db
