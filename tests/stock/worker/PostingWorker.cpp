// A workstation posting stock, in a process of its own:
//   posting_worker sqlite|postgres <target> <worker> <postings> <place> <standard> <fifo>
// Posts, in turns, a receipt of 3 and an issue of 2 of the standard article on the place, and a
// receipt of 2 (receipt dates over five days) and an issue of 3 of the FIFO article, which drains
// its parcels. Prints "ok <article> <quantity>" for every posting that went through and
// "refused <text>" for one that still failed after its retries (a busy engine).
//   posting_worker sqlite|postgres <target> hang <place> <fifo>
// Issues 7 of the FIFO article and stops inside the posting, after the parcels were drained,
// having printed "inside": the test kills it there.
//   posting_worker sqlite|postgres <target> document <document> <times>
// Posts the stock issue of the sales document `times` times, as printing it again does; prints
// "ok" for every run that went through and "refused <text>" for one that still failed after its
// retries.
#include "platform/db/Database.h"
#include "stock/BelegBuchung.h"
#include "stock/LagBuchen.h"
#include "stock/UnitWeight.h"
#include "sales/documents/Registration.h"
#include "schema/Registry.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace mivo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool hang = args.size() == 6 && args[3] == QLatin1String("hang");
    const bool document = args.size() == 6 && args[3] == QLatin1String("document");
    if (!hang && !document && args.size() != 8) {
        std::fprintf(stderr, "usage: posting_worker sqlite|postgres <target> <worker> <postings> <place> <standard> <fifo>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    const db::ConnectionInfo info = *connection;
    try {
        auto database = db::Database::open(info);
        database->setCatalog(&schema::Registry::instance());
        stock::StockContext ctx;
        ctx.database = database.get();
        if (document) {
            sales::registerDocumentServices();
            ctx.userId = 99;
            ctx.settings.kalkulationInLagbuchen = true;
            for (int i = 0; i < args[5].toInt(); ++i) {
                stock::BelegBuchungErgebnis r;
                for (int attempt = 0; attempt < 40; ++attempt) {
                    r = stock::lagbuchen_auftrag(ctx, args[4].toLongLong(), -1);
                    if (r.ok())
                        break;
                    QThread::msleep(20);
                }
                if (r.ok())
                    std::printf("ok\n");
                else
                    std::printf("refused %s\n", qPrintable(r.fehler.join(u' ').simplified()));
            }
            return 0;
        }
        if (hang) {
            stock::setUnitWeight([](const stock::UnitWeightQuery&) -> std::optional<db::Decimal> {
                std::printf("inside\n");
                std::fflush(stdout);
                QThread::sleep(120);
                return std::nullopt;
            });
            ctx.userId = 99;
            stock::Buchung b;
            b.nartid = args[5].toLongLong();
            b.nplaid = args[4].toLongLong();
            b.nmenge = db::Decimal(-7);
            stock::lagbuchen(ctx, b);
            return 0;
        }
        const int worker = args[3].toInt();
        const int postings = args[4].toInt();
        const qint64 place = args[5].toLongLong(), standard = args[6].toLongLong(), fifo = args[7].toLongLong();
        ctx.userId = worker + 1;
        ctx.settings.kalkulationInLagbuchen = true;
        const QDate first(2026, 3, 1);
        for (int i = 0; i < postings; ++i) {
            stock::Buchung b;
            b.nplaid = place;
            switch (i % 4) {
            case 0: b.nartid = standard; b.nmenge = db::Decimal(3); break;
            case 1: b.nartid = standard; b.nmenge = db::Decimal(-2); break;
            case 2: b.nartid = fifo; b.nmenge = db::Decimal(2); b.ddatum = first.addDays((i / 4) % 5); break;
            default: b.nartid = fifo; b.nmenge = db::Decimal(-3); break;
            }
            b.clsnr = QStringLiteral("W%1-%2").arg(worker).arg(i);
            stock::PostingResult r;
            for (int attempt = 0; attempt < 40; ++attempt) {
                r = stock::lagbuchen(ctx, b);
                if (r.wentThrough())
                    break;
                QThread::msleep(20);
            }
            if (r.wentThrough())
                std::printf("ok %lld %s\n", b.nartid, qPrintable(b.nmenge.toString()));
            else
                std::printf("refused %s\n", qPrintable(r.cerror.simplified()));
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error %s\n", e.what());
        return 1;
    }
}
