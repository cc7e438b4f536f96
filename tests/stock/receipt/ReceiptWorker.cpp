// A workstation receiving a purchase order, in a process of its own:
//   receipt_worker sqlite|postgres <target> <document> <quantity> <user>
// Builds the receipt list, types the quantity into the new row of every position, prints
// "bereit", waits for a line and saves; prints "ok" or "refused <text>" after its retries.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Registry.h"
#include "stock/Registration.h"
#include "stock/receipt/EingangSpeichern.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;
using namespace mivo::stock::receipt;

namespace {

std::unique_ptr<EingangListe> liste(db::Database& database, qint64 besid, const db::Decimal& menge, int user) {
    EingangKopf kopf;
    kopf.lsnr = QStringLiteral("LS-%1").arg(user);
    kopfLagerort(database, kopf);
    auto l = std::make_unique<EingangListe>(database, listeAufbauen(database, besid, kopf, false, user), user, QStringLiteral("Platz"));
    l->kopf = kopf;
    qint64 zuletzt = 0;
    for (std::size_t i = 0; i < l->zeilen().size(); ++i) {
        const EingangZeile& z = l->zeilen()[i];
        if (z.bdtid != zuletzt && !z.lieferZeile() && !z.uebernahme && z.liefermenge.isZero()) {
            zuletzt = z.bdtid;
            l->mengeGeaendert(int(i), menge, true);
        }
    }
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: receipt_worker sqlite|postgres <target> <document> <quantity> <user>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    QTemporaryDir daten;
    frame::appContext().paths.cdatapath = daten.path();
    stock::registerStockServices();
    sales::registerDocumentServices();
    purchase::registerPurchaseServices();
    frame::ScriptedMessageService messages;
    auto database = db::Database::open(*connection);
    database->setCatalog(&schema::Registry::instance());
    const qint64 besid = args[3].toLongLong();
    const db::Decimal menge = *db::Decimal::parse(args[4]);
    const int user = args[5].toInt();
    const std::optional<EingangBeleg> beleg = belegLesen(*database, besid);
    if (!beleg)
        return 4;
    auto l = liste(*database, besid, menge, user);
    std::printf("bereit\n");
    std::fflush(stdout);
    std::string zeile;
    std::getline(std::cin, zeile);
    stock::StockContext ctx;
    ctx.database = database.get();
    ctx.userId = user;
    SpeicherErgebnis r;
    for (int versuch = 0; versuch < 40; ++versuch) {
        r = wareneingangSpeichern(ctx, *beleg, *l, {});
        if (r.gespeichert)
            break;
        QThread::msleep(50);
    }
    if (r.gespeichert && r.abgelehnt.isEmpty())
        std::printf("ok\n");
    else
        std::printf("refused %s\n", qPrintable((r.fehler + r.abgelehnt.join(u' ')).simplified()));
    return 0;
}
