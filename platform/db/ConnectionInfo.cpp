/*
 * Builds the settings for reaching a SQLite file or a PostgreSQL database and renders them as text
 * without the password. The two factories set just the fields their engine uses; the environment
 * variant gathers its values and passes them through postgres().
 */
#include "platform/db/ConnectionInfo.h"

#include <QProcessEnvironment>

namespace mivo::db {

ConnectionInfo ConnectionInfo::sqlite(const QString& file) {
    ConnectionInfo info;
    info.engine = Engine::SQLite;
    info.path = file;
    return info;
}

ConnectionInfo ConnectionInfo::postgres(const QString& host, int port, const QString& database,
                                        const QString& user, const QString& password) {
    ConnectionInfo info;
    info.engine = Engine::PostgreSQL;
    info.host = host;
    info.port = port;
    info.database = database;
    info.user = user;
    info.password = password;
    return info;
}

std::optional<ConnectionInfo> ConnectionInfo::postgresFromEnvironment() {
    const auto env = QProcessEnvironment::systemEnvironment();
    // PGHOST or PGDATABASE must exist, even if empty, for PostgreSQL to count as configured;
    // PGUSER or PGPORT alone gives nullopt.
    if (!env.contains("PGHOST") && !env.contains("PGDATABASE"))
        return std::nullopt;
    return postgres(env.value("PGHOST", "localhost"), env.value("PGPORT", "5432").toInt(),
                    env.value("PGDATABASE", "postgres"), env.value("PGUSER"),
                    env.value("PGPASSWORD"));
}

namespace {
// Names come from configuration files; a damaged one must not swamp the message naming it.
QString shown(const QString& text) {
    constexpr int kLongest = 48;
    // The ellipsis counts towards the limit: 60 characters become 47 plus the ellipsis, 48 in all.
    return text.size() <= kLongest ? text : text.left(kLongest - 1) + QChar(0x2026);
}
}  // namespace

QString ConnectionInfo::describe() const {
    if (engine == Engine::SQLite)
        return QStringLiteral("SQLite %1").arg(path);
    return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(shown(user), shown(host)).arg(port).arg(shown(database));
}

}  // namespace mivo::db
