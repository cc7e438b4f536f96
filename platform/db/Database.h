#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace mivo::db {

// One connection to one tenant database. Every statement goes through exec() with bound
// parameters; failures throw DbError with the engine's code mapped to a DbErrorKind.
// Not thread-safe: one Database per thread (the program is single-threaded).
class Database {
public:
    enum class TxMode { Deferred, Immediate };

    static std::unique_ptr<Database> open(const ConnectionInfo& info);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return info_.engine; }
    const ConnectionInfo& connectionInfo() const { return info_; }
    QSqlDatabase& handle() { return db_; }

    // Runs one statement; positional '?' placeholders take params in order.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions nest: only the outermost begin/commit reach the engine; an inner
    // rollback marks the whole transaction for rollback.
    void begin(TxMode mode = TxMode::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }

    bool tableExists(const QString& table);

    // Double-quoted identifier, safe for any name (umlauts, reserved words).
    static QString quote(const QString& identifier);

private:
    Database(const ConnectionInfo& info, QSqlDatabase db, QString name);
    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql);

    ConnectionInfo info_;
    QSqlDatabase db_;
    QString connectionName_;
    int txDepth_ = 0;
    bool rollbackOnly_ = false;
};

// Commits on commit(), rolls back when left without it (exception or early return).
class Transaction {
public:
    explicit Transaction(Database& db, Database::TxMode mode = Database::TxMode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// Maps an engine error code (SQLite extended result code or PostgreSQL SQLSTATE) to a kind.
DbErrorKind classifyError(Engine engine, const QString& nativeCode, const QString& text);

}  // namespace mivo::db
