#include "tests/support/TestDatabases.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <stdexcept>

namespace mivo::test {

namespace {
QAtomicInt scratchCounter;

db::ConnectionInfo adminInfo() {
    auto info = db::ConnectionInfo::postgresFromEnvironment();
    if (!info)
        throw std::runtime_error("PostgreSQL expected but PGHOST/PGDATABASE are not set");
    return *info;
}
}  // namespace

bool postgresExpected() {
    return QProcessEnvironment::systemEnvironment().value("MIVO_TEST_PG") == QLatin1String("1");
}

std::vector<db::Engine> engines() {
    std::vector<db::Engine> result{db::Engine::SQLite};
    if (postgresExpected())
        result.push_back(db::Engine::PostgreSQL);
    return result;
}

std::string engineName(db::Engine engine) {
    return engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

ScratchDatabase::ScratchDatabase(db::Engine engine) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create temporary folder");
    if (engine == db::Engine::SQLite) {
        info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("mivo.db")));
        return;
    }
    const db::ConnectionInfo admin = adminInfo();
    pgName_ = QStringLiteral("mivo_t_%1_%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(scratchCounter.fetchAndAddRelaxed(1));
    {
        auto db = db::Database::open(admin);
        db->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(pgName_)));
    }
    info_ = admin;
    info_.database = pgName_;
}

ScratchDatabase::~ScratchDatabase() {
    if (pgName_.isEmpty())
        return;
    try {
        auto db = db::Database::open(adminInfo());
        db->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                     .arg(db::Database::quote(pgName_)));
    } catch (...) {
        // A leftover scratch database dies with the throw-away cluster.
    }
}

std::unique_ptr<db::Database> ScratchDatabase::connect() const { return db::Database::open(info_); }

QString odbcString(const db::ConnectionInfo& info) {
    if (info.engine == db::Engine::SQLite)
        return QStringLiteral("Driver=SQLite3;Database=%1;").arg(info.path);
    return QStringLiteral("Driver=PostgreSQL Unicode;Servername=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5;")
        .arg(info.host.isEmpty() ? QStringLiteral("localhost") : info.host)
        .arg(info.port)
        .arg(info.database, info.user, info.password);
}

bool writeServerConfig(const QString& folder, const db::ConnectionInfo& info) {
    if (!QDir().mkpath(folder))
        return false;
    QFile cfg(QDir(folder).filePath(QStringLiteral("mivosql.cfg")));
    if (!cfg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = QStringLiteral("[Connection]\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser=%4\r\n")
                                .arg(info.host.isEmpty() ? QStringLiteral("localhost") : info.host)
                                .arg(info.port)
                                .arg(info.database, info.user)
                                .toUtf8();
    return cfg.write(text) == text.size();
}

}  // namespace mivo::test
