// Two workstations receiving the same order at the same moment, each in a process of its own:
// each stores its own deliveries, the totals are the stored sums and the stock the postings.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/stock/receipt/ReceiptFixture.h"
#include "tests/support/Arbeitsplaetze.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;

class ZweiArbeitsplaetzeTest : public ReceiptFixture {};

TEST_P(ZweiArbeitsplaetzeTest, EachStoresItsOwnDeliveries) {
    const qint64 b = beleg();
    std::vector<qint64> positionen;
    for (const char* nr : {"001", "002", "003"})
        positionen.push_back(position(b, nr, "100"));
    const ScratchDatabase& s = tenant_->scratch();
    const QStringList ziel = GetParam() == db::Engine::SQLite ? QStringList{QStringLiteral("sqlite"), s.info().path}
                                                              : QStringList{QStringLiteral("postgres"), s.info().database};
    const QString beleg = QString::number(b);
    const QStringList antworten = zugleichFreigeben(QStringLiteral(MIVO_RECEIPT_WORKER),
                                                    {ziel + QStringList{beleg, QStringLiteral("3"), QStringLiteral("21")},
                                                     ziel + QStringList{beleg, QStringLiteral("4"), QStringLiteral("22")}});
    EXPECT_EQ(antworten, (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    for (qint64 p : positionen) {
        SCOPED_TRACE(p);
        EXPECT_EQ(f_->count(T::kTable, db::sqlText(u"{} = ?", T::tei_nbdtid), {p}), 2);
        EXPECT_EQ(f_->count(T::kTable, db::sqlText(u"{} = ? AND {} = 21", T::tei_nbdtid, T::tei_nperid), {p}), 1);
        EXPECT_EQ(f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("7")) << "the stored sum";
        db::Decimal gebucht;
        for (const auto& [m, t, a] : buchungen(p))
            gebucht = *db::Decimal::add(gebucht, m);
        EXPECT_EQ(gebucht, dec("7"));
    }
    EXPECT_EQ(bestand(), dec("21"));
    invariantenPruefen();
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetzeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
