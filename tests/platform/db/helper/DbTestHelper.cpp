// A second workstation for the data-engine tests, started as its own process.
//   ids <sqlite-file | pg:<database>> <table> <key field> <count>   prints the drawn ids
//   lock <sqlite-file | pg:<database>> <class> <id>      takes the lock, prints "locked", waits
//   recordlock <sqlite-file | pg:<database>> <table> <id>  the same for the record's lock
// PostgreSQL connects through the PG* variables with the database given.
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace mivo;

static db::ConnectionInfo connection(const QString& arg) {
    if (arg.startsWith(QLatin1String("pg:"))) {
        db::ConnectionInfo info = *db::ConnectionInfo::postgresFromEnvironment();
        info.database = arg.mid(3);
        return info;
    }
    return db::ConnectionInfo::sqlite(arg);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const db::ConnectionInfo info = connection(args[2]);
    if (args[1] == QLatin1String("ids")) {
        auto db = db::Database::open(info);
        const int count = args.value(5).toInt();
        for (int i = 0; i < count; ++i)
            std::printf("%lld\n", static_cast<long long>(db->nextId(args[3], args[4])));
        std::fflush(stdout);
        return 0;
    }
    if (args[1] == QLatin1String("lock") || args[1] == QLatin1String("recordlock")) {
        auto locks = db::RecordLockService::open(info);
        const bool record = args[1] == QLatin1String("recordlock");
        const int lockClass = record ? db::RecordLockService::RecordLock : args[3].toInt();
        const qint64 id = record ? db::RecordLockService::recordLockId(args[3], args[4].toLongLong()) : args[4].toLongLong();
        if (!locks->tryLock(lockClass, id)) {
            std::printf("busy\n");
            std::fflush(stdout);
            return 1;
        }
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);  // until killed
    }
    return 2;
}
