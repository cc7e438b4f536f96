// A second workstation saving a day plan through the day-plan entry, in a process of its own:
//   tagplan_worker sqlite|postgres <target> <day plan> <worker> <minutes> <delivery date yyyy-MM-dd>
// Opens the day plan, gives it the worker with the minutes and its position the delivery date,
// prints "bereit", waits for a line on stdin, presses OK and prints "gespeichert",
// "busy" (the engine's lock wait ran out) or "error <text>".
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "production/dayplan/Tagplanform.h"
#include "schema/Fields.h"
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
        std::fprintf(stderr, "usage: tagplan_worker sqlite|postgres <target> <day plan> <worker> <minutes> <yyyy-MM-dd>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    QTextStream out(stdout);
    frame::HeadlessMessageService antworten;
    frame::setMessageService(&antworten);
    namespace T = mivo::fields::tagplan;
    try {
        auto database = db::Database::open(*connection);
        database->setCatalog(&schema::Registry::instance());
        frame::ScopedAppContext context;
        context.context().tenant.database = database.get();
        context.context().user.nuserlogin = 8;
        db::DataSession session(*database);
        frame::attachStandardHooks(session, 8);
        production::dayplan::Tagplanform::Aufruf aufruf;
        aufruf.nid = args[3].toLongLong();
        auto form = production::dayplan::Tagplanform::oeffnen(session, aufruf, QDate::currentDate());
        if (!form) {
            out << "error nicht geöffnet\n";
            return 1;
        }
        form->tagplan().setValue(QString::fromUtf8(T::tag_nperid1), db::Value(args[4].toLongLong()));
        form->tagplan().setValue(QString::fromUtf8(T::tag_nsoll2), db::Value::numeric(args[5].toDouble(), 2));
        form->lieferdatum = QDate::fromString(args[6], Qt::ISODate);
        out << "bereit\n";
        out.flush();
        std::string zeile;
        std::getline(std::cin, zeile);
        try {
            out << (form->ok() ? QStringLiteral("gespeichert") : QStringLiteral("error nicht gespeichert")) << '\n';
        } catch (const db::DbError& e) {
            out << (e.kind() == db::DbErrorKind::Lock ? QStringLiteral("busy") : QStringLiteral("error ") + e.message().simplified()) << '\n';
        }
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    return 0;
}
