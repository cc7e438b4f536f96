// Stands in for a program on another workstation: registers its online row, claims one
// record and then waits until it is killed (or its input closes).
//   mivo_login_test_holder <sqlite|pg> <file or database> <workstation> <user> <table> <record id>
// PostgreSQL connection values other than the database come from the PG* variables.

#include "frame/locks/RecordLocks.h"
#include "frame/login/OnlineUsers.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7) {
        std::fprintf(stderr, "usage: %s engine target workstation user table id\n", argv[0]);
        return 2;
    }
    using namespace mivo;
    db::ConnectionInfo info;
    if (a[1] == QLatin1String("pg")) {
        info = db::ConnectionInfo::postgresFromEnvironment().value_or(db::ConnectionInfo{});
        info.database = a[2];
    } else {
        info = db::ConnectionInfo::sqlite(a[2]);
    }
    try {
        auto db = db::Database::open(info);
        auto locks = db::RecordLockService::open(info);
        auto online = frame::OnlineInstance::registerInstance(*db, *locks, a[4].toInt(), a[3],
                                                              QDateTime::currentDateTime());
        frame::RecordLocks records(*db, *locks);
        const auto claim = records.claim(a[5], a[6].toLongLong(), a[4].toInt(), QDateTime::currentDateTime());
        if (!online || claim.status != frame::RecordLocks::Status::Held) {
            std::printf("FAILED\n");
            return 1;
        }
        std::printf("READY %lld\n", static_cast<long long>(online->rowId()));
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);  // killed before this returns
    } catch (const std::exception& e) {
        std::printf("ERROR %s\n", e.what());
        return 1;
    }
    return 0;
}
