// A workstation saving the shared rows through the save routine for a while, in a process of
// its own:   save_worker sqlite|postgres <target> <worker> <seconds>
// In turns it counts its own field up, counts the shared field up (both by a buffered edit
// and the save routine) and adds to the other shared field in SQL. At the end it prints what
// was acknowledged, one line each: "own|shared|added <row id> <count>", and every refused
// save: "conflict own|shared <fields or -> <row gone 0|1>", "busy" (the engine's lock wait ran out on
// an overloaded machine: the save was refused and wrote nothing) or "error <text>".
#include "frame/data/SaveRoutine.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/frame/data/worker/SaveWorkerTable.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <map>

using namespace mivo;
namespace sw = mivo::test::saveworker;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: save_worker sqlite|postgres <target> <worker> <seconds>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    const db::ConnectionInfo info = *connection;
    const int worker = args[3].toInt();
    const qint64 millis = args[4].toLongLong() * 1000;
    db::MemoryCatalog catalog;
    catalog.add(sw::table());
    QTextStream out(stdout);
    try {
        auto database = db::Database::open(info);
        database->setCatalog(&catalog);
        db::DataSession session(*database);
        frame::attachStandardHooks(session, worker + 1);
        db::Cursor& c = session.openTable(sw::kTable);
        std::map<qint64, int> own, shared, added;
        frame::SaveContext context;
        context.changedReally = true;
        context.showMessages = false;
        QElapsedTimer clock;
        clock.start();
        for (int step = 0; clock.elapsed() < millis; ++step) {
            const int row = step % sw::kRows;
            const int turn = (step / sw::kRows) % 3;
            try {
                c.go(row);
                const qint64 id = c.id();
                if (turn == 2) {
                    if (session.incrementWhere(sw::kTable, {{sw::kAdded, 1}}, QStringLiteral("\"wst_nid\" = ?"), {id}) == 1)
                        ++added[id];
                    continue;
                }
                const QString field = turn == 0 ? sw::ownField(worker) : sw::kShared;
                c.setValue(field, db::Value(c.value(field).toInt() + 1));
                db::CommitResult result;
                if (frame::mivo_tblupdate(session, sw::kTable, false, false, context, &result)) {
                    ++(turn == 0 ? own : shared)[id];
                    continue;
                }
                for (const db::Conflict& conflict : result.conflicts) {
                    const QString fields = conflict.fieldNames().join(QLatin1Char(','));
                    out << "conflict " << (turn == 0 ? "own " : "shared ") << (fields.isEmpty() ? QStringLiteral("-") : fields)
                        << ' ' << (conflict.rowGone ? 1 : 0) << '\n';
                }
                if (result.conflicts.empty() && result.errorKind == db::DbErrorKind::Lock)
                    out << "busy\n";  // the write lock was not had in time: refused, nothing written
                else if (result.conflicts.empty())
                    out << "error " << result.error.simplified() << '\n';
            } catch (const db::DbError& e) {
                out << (e.kind() == db::DbErrorKind::Lock ? QStringLiteral("busy")
                                                          : QStringLiteral("error ") + e.message().simplified())
                    << '\n';
            } catch (const std::exception& e) {
                out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
            }
            // start again from the rows as stored
            c.revert();
            try {
                c.requery();
            } catch (const db::DbError& e) {
                if (e.kind() != db::DbErrorKind::Lock)
                    throw;
                out << "busy\n";  // read again at the next step
            }
        }
        for (const auto& [name, counts] : {std::pair{"own", &own}, std::pair{"shared", &shared}, std::pair{"added", &added}})
            for (const auto& [id, n] : *counts)
                out << name << ' ' << id << ' ' << n << '\n';
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
