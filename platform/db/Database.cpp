#include "platform/db/Database.h"

#include <QAtomicInt>
#include <QSqlError>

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
    } else {
        result->exec(QStringLiteral("SET client_min_messages = WARNING"));
        result->exec(QStringLiteral("SET lock_timeout = '10s'"));
    }
    return result;
}

Database::Database(const ConnectionInfo& info, QSqlDatabase db, QString name)
    : info_(info), db_(std::move(db)), connectionName_(std::move(name)) {}

Database::~Database() {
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
        q.addBindValue(p);
    if (!q.exec())
        fail(q, sql);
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
        exec(QStringLiteral("ROLLBACK"));
        rollbackOnly_ = false;
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Die Transaktion wurde zurückgesetzt."));
    }
    exec(QStringLiteral("COMMIT"));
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

QString Database::quote(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void Database::fail(const QSqlQuery& q, const QString& sql) {
    const QSqlError err = q.lastError();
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
