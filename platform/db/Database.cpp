#include "platform/db/Database.h"
#include "platform/db/SqliteFolding.h"

#include <QAtomicInt>
#include <QSqlError>
#include <algorithm>

namespace mivo::db {

namespace {
QAtomicInt connectionCounter;

QString nextConnectionName() {
    return QStringLiteral("mivo_db_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}
}  // namespace

std::unique_ptr<Database> Database::open(const ConnectionInfo& info) {
    const QString name = nextConnectionName();
    QSqlDatabase db;
    if (info.engine == Engine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(info.path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(info.host);
        db.setPort(info.port);
        db.setDatabaseName(info.database);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        const QSqlError err = db.lastError();
        const QString text = err.text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(DbErrorKind::Connection,
                      QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2")
                          .arg(info.describe(), text),
                      err.nativeErrorCode());
    }
    std::unique_ptr<Database> result(new Database(info, db, name));
    if (info.engine == Engine::SQLite) {
        result->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        result->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        result->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        registerSqliteFunctions(result->handle());
    } else {
        result->exec(QStringLiteral("SET client_min_messages = WARNING"));
        result->exec(QStringLiteral("SET lock_timeout = '10s'"));
        result->exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"));
    }
    return result;
}

Database::Database(const ConnectionInfo& info, QSqlDatabase db, QString name)
    : info_(info), db_(std::move(db)), connectionName_(std::move(name)) {}

Database::~Database() {
    cache_.clear();
    idConnection_.reset();
    if (txDepth_ > 0) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            fail(q, sql);
        return q;
    }
    if (!q.prepare(sql))
        fail(q, sql);
    for (const QVariant& p : params)
        q.addBindValue(bindable(p));
    if (!q.exec())
        fail(q, sql);
    return q;
}

QVariant Database::bindable(const QVariant& v) {
    // Qt binds a null QString (QString(), text of an invalid date) as NULL; every column
    // is NOT NULL with '' as its empty text, so a text parameter means the text, empty or not.
    if (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
        return QString(QLatin1String(""));
    return v;
}

QSqlQuery& Database::execCached(const QString& sql, const QVariantList& params) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        if (cache_.size() >= 256)
            cache_.clear();  // many different texts: keep the cache (and the server's) small
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            fail(q, sql);
        it = cache_.emplace(sql, std::move(q));
    }
    QSqlQuery& q = it.value();
    q.finish();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i)));
    if (!q.exec()) {
        const QSqlError err = q.lastError();
        cache_.erase(it);
        failWith(err, sql);
    }
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

void Database::begin(TxMode mode) {
    if (txDepth_ == 0) {
        rollbackOnly_ = false;
        if (info_.engine == Engine::SQLite)
            exec(mode == TxMode::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                           : QStringLiteral("BEGIN"));
        else
            exec(QStringLiteral("BEGIN"));
    }
    ++txDepth_;
}

void Database::commit() {
    if (txDepth_ == 0)
        throw DbError(DbErrorKind::Other, QStringLiteral("Keine offene Transaktion."));
    if (--txDepth_ > 0)
        return;
    if (rollbackOnly_) {
        rollbackOnly_ = false;
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        runRollbackActions();
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Die Transaktion wurde zurückgesetzt."));
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A failed COMMIT may leave the engine's transaction open (SQLite when busy).
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        runRollbackActions();
        throw;
    }
    rollbackActions_.clear();
}

void Database::onRollback(std::function<void()> action) {
    if (txDepth_ > 0)
        rollbackActions_.push_back(std::move(action));
}

void Database::runRollbackActions() {
    std::vector<std::function<void()>> actions;
    actions.swap(rollbackActions_);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
}

void Database::rollback() {
    if (txDepth_ == 0)
        return;
    if (--txDepth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    runRollbackActions();
}

bool Database::tableExists(const QString& table) {
    if (info_.engine == Engine::SQLite)
        return exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                    {table})
            .next();
    return exec(QStringLiteral("SELECT 1 FROM information_schema.tables "
                               "WHERE table_schema = current_schema() AND table_name = ?"),
                {table})
        .next();
}

QString Database::falseLiteral() const {
    return info_.engine == Engine::SQLite ? QStringLiteral("0") : QStringLiteral("false");
}

QString Database::trueLiteral() const {
    return info_.engine == Engine::SQLite ? QStringLiteral("1") : QStringLiteral("true");
}

QDateTime Database::serverTime() {
    if (info_.engine == Engine::PostgreSQL) {
        const QString text =
            scalar(QStringLiteral("SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')")).toString();
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

namespace {
const QString kIdTable = QStringLiteral("mivo_ids");
}

QString Database::idCounterFile(const QString& databaseFile) { return databaseFile + QStringLiteral(".ids"); }

qint64 Database::drawIds(Database& counter, const QString& table, const QString& keyField, qint64 count) {
    const QString key = table.toLower();
    const QString update = QStringLiteral("UPDATE %1 SET \"next_id\" = \"next_id\" + ? WHERE \"tbl\" = ? "
                                          "RETURNING \"next_id\"")
                               .arg(quote(kIdTable));
    QVariant last = counter.scalar(update, {count, key});
    if (!last.isValid()) {
        // The counter starts above the largest key present, so tables filled before the
        // counter existed (imports, copies) get no clashing keys.
        // SQLite reads the tenant file (the counters live in their own); PostgreSQL reads on
        // the counter connection, which never sits in a failed transaction of the caller.
        Database& data = info_.engine == Engine::SQLite ? *this : counter;
        qint64 max = 0;
        if (!keyField.isEmpty() && data.tableExists(table))
            max = data.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(quote(keyField), quote(table))).toLongLong();
        counter.exec(QStringLiteral("INSERT INTO %1 (\"tbl\", \"next_id\") VALUES (?, ?) ON CONFLICT DO NOTHING")
                         .arg(quote(kIdTable)),
                     {key, std::max<qint64>(max, 0)});
        last = counter.scalar(update, {count, key});
    }
    return last.toLongLong() - count + 1;  // first id of the block
}

qint64 Database::nextId(const QString& table, const QString& keyField) {
    const QString key = table.toLower();
    IdBlock& block = idBlocks_[key];
    if (block.next > 0 && block.next < block.end)
        return block.next++;
    // The counter has its own connection and its own short transactions, so a rollback here
    // never takes a drawn id back. SQLite keeps it in a companion file: a second connection
    // to the tenant file would wait for this one's write transaction.
    if (!idConnection_) {
        idConnection_ = open(info_.engine == Engine::SQLite ? ConnectionInfo::sqlite(idCounterFile(info_.path))
                                                            : info_);
        idConnection_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"tbl\" VARCHAR(128) NOT NULL "
                                           "PRIMARY KEY, \"next_id\" BIGINT NOT NULL)")
                                .arg(quote(kIdTable)));
    }
    block.size = block.size == 0 ? 1 : std::min<qint64>(block.size * 2, 256);
    qint64 first = 0;
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(*idConnection_, TxMode::Immediate);
            first = drawIds(*idConnection_, table, keyField, block.size);
            tx.commit();
            break;
        } catch (const DbError& e) {
            // Two first draws may race on the counter row; the loser tries again.
            if (attempt >= 2 || e.kind() == DbErrorKind::Connection)
                throw;
        }
    }
    block.next = first + 1;
    block.end = first + block.size;
    return first;
}

QString Database::quote(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void Database::fail(const QSqlQuery& q, const QString& sql) { failWith(q.lastError(), sql); }

void Database::failWith(const QSqlError& err, const QString& sql) {
    const QString code = err.nativeErrorCode();
    const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
    throw DbError(classifyError(info_.engine, code, text), text, code, sql);
}

DbErrorKind classifyError(Engine engine, const QString& nativeCode, const QString& text) {
    if (engine == Engine::SQLite) {
        // Extended result codes keep the primary code in the low byte.
        const int code = nativeCode.toInt() & 0xff;
        switch (code) {
        case 5:   // SQLITE_BUSY
        case 6:   // SQLITE_LOCKED
            return DbErrorKind::Lock;
        case 19:  // SQLITE_CONSTRAINT
            return DbErrorKind::Constraint;
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
        case 26:  // SQLITE_NOTADB
            return DbErrorKind::Connection;
        default:
            break;
        }
        if (text.contains(QLatin1String("database is locked")))
            return DbErrorKind::Lock;
        return DbErrorKind::Other;
    }
    if (nativeCode == QLatin1String("55P03") || nativeCode == QLatin1String("40P01") ||
        nativeCode == QLatin1String("40001"))
        return DbErrorKind::Lock;
    if (nativeCode.startsWith(QLatin1String("23")))
        return DbErrorKind::Constraint;
    if (nativeCode.startsWith(QLatin1String("08")) || nativeCode == QLatin1String("57P01"))
        return DbErrorKind::Connection;
    return DbErrorKind::Other;
}

Transaction::Transaction(Database& db, Database::TxMode mode) : db_(db) { db_.begin(mode); }

Transaction::~Transaction() {
    if (!done_)
        db_.rollback();
}

void Transaction::commit() {
    done_ = true;
    db_.commit();
}

}  // namespace mivo::db
