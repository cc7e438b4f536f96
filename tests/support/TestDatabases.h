#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mivo::test {

// The engines every database test runs on. SQLite always; PostgreSQL when the test run
// started a cluster (MIVO_TEST_PG=1, as scripts/test.sh does). Then an unreachable server
// fails the test instead of skipping it.
std::vector<db::Engine> engines();
std::string engineName(db::Engine engine);
bool postgresExpected();

// A fresh, empty database for one test: a file in a temporary folder, or a new PostgreSQL
// database that is dropped again at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(db::Engine engine);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const db::ConnectionInfo& info() const { return info_; }
    // A further connection to the same database, standing in for a second workstation.
    std::unique_ptr<db::Database> connect() const;
    // Folder that belongs to this scratch database (tenant folder for SQLite tests).
    QString folder() const { return dir_.path(); }

private:
    db::ConnectionInfo info_;
    QTemporaryDir dir_;
    QString pgName_;
};

// Name printer for INSTANTIATE_TEST_SUITE_P(..., ValuesIn(engines()), EngineParamName).
struct EngineParamName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const { return engineName(info.param); }
};

// The ODBC connection string of a scratch database: the SQLite ODBC driver on its file, the
// PostgreSQL ODBC driver on the test server.
QString odbcString(const db::ConnectionInfo& info);

// Writes the tenant folder's server file (mivosql.cfg, section [Connection]) naming the
// server database `info`, without a password (the client's password file supplies it); the
// folder is made when missing. False when the file cannot be written.
bool writeServerConfig(const QString& folder, const db::ConnectionInfo& info);

}  // namespace mivo::test

namespace mivo::db {
// Readable engine names in test output.
inline void PrintTo(Engine engine, std::ostream* os) { *os << mivo::test::engineName(engine); }
}  // namespace mivo::db
