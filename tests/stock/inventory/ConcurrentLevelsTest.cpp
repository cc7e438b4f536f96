// The levels grid corrects a parcel again and again while another workstation, in a process of
// its own, posts receipts and issues on it: every correction's movement is measured under the
// article's lock, so the parcel stays its opening stock plus its live movements and the stock on
// hand a fresh recompute, whatever the interleaving.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockInvariants.h"
#include "stock/inventory/Bestandskorrektur.h"
#include "tests/stock/inventory/InventoryFixture.h"

#include <QProcess>

using namespace mivo;
using namespace mivo::test;
namespace F = mivo::fields;

TEST_P(InventoryTest, LevelsGridAndAConcurrentPostingKeepTheRecordsTrue) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 place = f.place(QStringLiteral("A"));
    const qint64 standard = f.article(QStringLiteral("Schraube"));
    const qint64 fifo = f.article(QStringLiteral("Blech"), 2);
    const qint64 parcel = f.parcel(standard, place, "100");
    f.parcel(fifo, place, "5", QDate(2026, 2, 1));
    const QStringList ziel = GetParam() == db::Engine::SQLite ? QStringList{QStringLiteral("sqlite"), tenant.scratch().info().path}
                                                              : QStringList{QStringLiteral("postgres"), tenant.scratch().info().database};
    QProcess worker;
    worker.start(QStringLiteral(MIVO_POSTING_WORKER), ziel + QStringList{QStringLiteral("0"), QStringLiteral("300"), QString::number(place),
                                                                          QString::number(standard), QString::number(fifo)});
    ASSERT_TRUE(worker.waitForStarted());
    int korrigiert = 0;
    for (int i = 0; i < 60 && worker.state() != QProcess::NotRunning; ++i) {
        std::vector<stock::inventory::Bestandszeile> zeilen = stock::inventory::bestandszeilenLaden(tenant.db(), {parcel});
        ASSERT_EQ(zeilen.size(), 1u);
        zeilen[0].bestand = db::Decimal(50 + i % 7);
        zeilen[0].geaendert = true;
        // a busy engine refuses a correction as a whole; the next one tries again
        if (stock::inventory::bestaendeSpeichern(ctx, zeilen).ok)
            ++korrigiert;
    }
    ASSERT_TRUE(worker.waitForFinished(280 * 1000));
    ASSERT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
    EXPECT_GT(korrigiert, 0);
    for (qint64 article : {standard, fifo})
        EXPECT_EQ(stock::checkStockInvariants(tenant.db(), article).join(QStringLiteral("; ")).toStdString(), "") << article;
}
