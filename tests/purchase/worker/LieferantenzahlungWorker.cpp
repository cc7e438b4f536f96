// A second workstation booking a supplier payment, in a process of its own:
//   lieferantenzahlung_worker sqlite|postgres <target> <invoice> <amount>
// Prints "bereit", waits for a line on stdin, books the amount (0: the full settlement) and
// prints "gebucht", "abgelehnt", "busy" (the engine's lock wait ran out, nothing written) or
// "error <text>".
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "purchase/Lieferantenzahlung.h"
#include "schema/Registry.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: lieferantenzahlung_worker sqlite|postgres <target> <invoice> <amount>\n");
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
        const purchase::Lieferantenzahlung z{args[3].toLongLong(), QDate(2026, 4, 10), {}, {}, *db::Decimal::parse(args[4]), 0, std::nullopt};
        out << "bereit\n";
        out.flush();
        std::string zeile;
        std::getline(std::cin, zeile);
        try {
            out << (purchase::lieferantenzahlungBuchen(session, z) == purchase::Zahlungsausgang::Gebucht ? "gebucht" : "abgelehnt") << '\n';
        } catch (const db::DbError& e) {
            out << (e.kind() == db::DbErrorKind::Lock ? QStringLiteral("busy") : QStringLiteral("error ") + e.message().simplified()) << '\n';
        }
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    return 0;
}
