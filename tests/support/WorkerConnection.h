#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace mivo::test {

// The database a workstation process is given on its command line: "sqlite <file>" or
// "postgres <database>" on the server the PG* variables name; nothing without such a server.
inline std::optional<db::ConnectionInfo> workerConnection(const QString& engine, const QString& target) {
    if (engine == QLatin1String("sqlite"))
        return db::ConnectionInfo::sqlite(target);
    std::optional<db::ConnectionInfo> pg = db::ConnectionInfo::postgresFromEnvironment();
    if (pg)
        pg->database = target;
    return pg;
}

}  // namespace mivo::test
