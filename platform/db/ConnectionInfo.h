#pragma once

#include <QString>
#include <optional>

namespace mivo::db {

enum class Engine { SQLite, PostgreSQL };

// Where a tenant's database lives: one SQLite file, or one PostgreSQL database.
struct ConnectionInfo {
    Engine engine = Engine::SQLite;
    QString path;  // SQLite: the database file
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    static ConnectionInfo sqlite(const QString& file);
    static ConnectionInfo postgres(const QString& host, int port, const QString& database,
                                   const QString& user, const QString& password);
    // PostgreSQL from the libpq variables PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD.
    static std::optional<ConnectionInfo> postgresFromEnvironment();

    // Readable description without the password, for logs and messages.
    QString describe() const;
};

}  // namespace mivo::db
