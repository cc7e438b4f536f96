// A second workstation running `plan` for one position, in a process of its own:
//   wochenplan_worker sqlite|postgres <target> <position> <week> <year> <group>
// Prints "bereit", waits for a line on stdin, plans the position in auto mode and prints
// "eingeplant <n>", "busy" (the engine's lock wait ran out) or "error <text>".
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "production/weekplan/Einplanen.h"
#include "schema/Registry.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: wochenplan_worker sqlite|postgres <target> <position> <week> <year> <group>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    QTextStream out(stdout);
    frame::HeadlessMessageService antworten;
    frame::setMessageService(&antworten);
    try {
        auto database = db::Database::open(*connection);
        database->setCatalog(&schema::Registry::instance());
        frame::ScopedAppContext context;
        context.context().tenant.database = database.get();
        context.context().user.nuserlogin = 7;
        db::DataSession session(*database);
        frame::attachStandardHooks(session, 7);
        const production::weekplan::PlanVorgabe v{args[4].toInt(), args[5].toInt(), args[6].toLongLong(), true};
        const std::vector<production::weekplan::MarkiertePosition> markiert{{args[3].toLongLong(), 0, 2, 10.0, QStringLiteral("A/1")}};
        out << "bereit\n";
        out.flush();
        std::string zeile;
        std::getline(std::cin, zeile);
        try {
            out << "eingeplant " << production::weekplan::einplanen(session, v, markiert).eingeplant << '\n';
        } catch (const db::DbError& e) {
            out << (e.kind() == db::DbErrorKind::Lock ? QStringLiteral("busy") : QStringLiteral("error ") + e.message().simplified()) << '\n';
        }
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    return 0;
}
