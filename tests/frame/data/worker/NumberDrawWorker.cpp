// Draws numbers of one range in a process of its own and prints them, one per line:
//   number_draw_worker sqlite <file> <key> <count>
//   number_draw_worker postgres <database> <key> <count>   (server from the PG* variables)
#include "frame/data/NumberRanges.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: number_draw_worker sqlite|postgres <target> <key> <count>\n");
        return 2;
    }
    mivo::db::ConnectionInfo info;
    if (args[1] == QLatin1String("sqlite")) {
        info = mivo::db::ConnectionInfo::sqlite(args[2]);
    } else {
        const auto pg = mivo::db::ConnectionInfo::postgresFromEnvironment();
        if (!pg)
            return 3;
        info = *pg;
        info.database = args[2];
    }
    try {
        auto db = mivo::db::Database::open(info);
        QTextStream out(stdout);
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i) {
            mivo::frame::NeueNummer draw;
            draw.ckey = args[3];
            draw.lentguelt = true;
            out << mivo::frame::neue_nummer(*db, draw) << '\n';
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
