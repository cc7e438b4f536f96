// A second workstation taking an order over into an invoice, in a process of its own:
//   uebernahme_worker sqlite|postgres <target> <program folder> <order>
// Opens the take-over dialog with every row as offered, prints "bereit", waits for a line on
// stdin and presses OK; a refused OK is pressed once more, as a user would. Prints "ok" or
// "nein" per OK on one line. "Ist der Auftrag damit erledigt?" is answered No, every other
// message OK.
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "sales/followup/TakeOver.h"
#include "schema/Registry.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;

namespace {

class Antworten : public frame::HeadlessMessageService {
public:
    int messageBox(const frame::MessageBoxRequest& r) override {
        return (r.type & 0xf) == frame::ButtonsYesNo ? frame::ResultNo : frame::ResultOk;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: uebernahme_worker sqlite|postgres <target> <program folder> <order>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    const db::ConnectionInfo info = *connection;
    QTextStream out(stdout);
    Antworten antworten;
    frame::setMessageService(&antworten);
    try {
        auto database = db::Database::open(info);
        database->setCatalog(&schema::Registry::instance());
        frame::ScopedAppContext context;
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = database.get();
        ctx.user.nuserlogin = 7;
        ctx.paths.capplication = QStringLiteral("mivo");
        ctx.paths.cdatapath = args[3];
        ctx.paths.cdefpath = args[3];
        const auto settings =
            frame::LocalSettings::open(QDir(args[3]).filePath(QStringLiteral("settings%1.db").arg(QCoreApplication::applicationPid())));
        ctx.services.localSettings = settings.get();
        frame::invalidateRights();
        sales::followup::TakeOverDienste dienste;
        dienste.gettext = [](int, const QString&, qint64, int, int) { return QString(); };
        dienste.copycalculation = [](db::DataSession&, qint64, qint64, qint64, qint64, bool) { return 0; };
        sales::followup::setTakeOverDienste(dienste);
        sales::followup::TakeOver t(*database);
        sales::followup::Aufruf a;
        a.nid = args[4].toLongLong();
        a.nstatus = 13;
        a.ddatum = QDate(2026, 3, 10);
        if (!t.starten(a)) {
            out << "error starten\n";
            return 1;
        }
        out << "bereit\n";
        out.flush();
        std::string zeile;
        std::getline(std::cin, zeile);
        QStringList ergebnisse;
        for (int versuch = 0; versuch < 2; ++versuch) {
            const bool ok = t.ok().ok;
            ergebnisse << (ok ? QStringLiteral("ok") : QStringLiteral("nein"));
            if (ok)
                break;
        }
        out << ergebnisse.join(u' ') << '\n';
        sales::followup::setTakeOverDienste({});
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    return 0;
}
