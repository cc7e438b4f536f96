// Payments booked by two workstations at the same moment, each in a process of its own.
#include "tests/sales/receivables/ZahlungTenant.h"

#include "tests/support/Arbeitsplaetze.h"

namespace mivo {
namespace {

using test::s;

class ZweiArbeitsplaetze : public test::ZahlungTenant {
public:
    static inline const QDate kNachSkonto{2026, 3, 20};
    static constexpr int kRunden = 8;

    // One process per (payment, document), released together; what each answered.
    QStringList gleichzeitig(const std::vector<std::pair<qint64, qint64>>& auftraege) {
        const db::ConnectionInfo& info = scratch->info();
        const bool pg = info.engine == db::Engine::PostgreSQL;
        std::vector<QStringList> argumente;
        for (const auto& [zah, auf] : auftraege)
            argumente.push_back({pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path, QString::number(zah), QString::number(auf)});
        return test::zugleichFreigeben(s(MIVO_ZAHLUNG_WORKER), argumente);
    }
    QString gebucht(qint64 auf) { return buchungen(auf).join(s(", ")); }
    void vonVorn() {
        db->exec(s("DELETE FROM \"buchungen\""));
        db->exec(s("DELETE FROM \"zahlungen\""));
        db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ") + db->falseLiteral() +
                 s(", \"auf_nzahid\" = 0, \"auf_nrestwert\" = 1000, \"auf_nrestwert2\" = 1190"));
    }
};

TEST_P(ZweiArbeitsplaetze, OnePaymentBookedTwiceAtOnceIsOneBooking) {
    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE(runde);
        vonVorn();
        const qint64 zah = zahlung("1190.00", kNachSkonto);
        EXPECT_EQ(gleichzeitig({{zah, rechnung}, {zah, rechnung}}).join(u' '), s("gebucht gebucht"));
        EXPECT_EQ(gebucht(rechnung), s("ZA 1000.00/1190.00"));
        EXPECT_TRUE(bezahlt(rechnung));
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", rechnung), s("0.00"));
    }
}

TEST_P(ZweiArbeitsplaetze, TwoHalfPaymentsAtOnceLeaveTheInvoicePaid) {
    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE(runde);
        vonVorn();
        const qint64 erste = zahlung("595.00", kNachSkonto), zweite = zahlung("595.00", kNachSkonto);
        EXPECT_EQ(gleichzeitig({{erste, rechnung}, {zweite, rechnung}}).join(u' '), s("gebucht gebucht"));
        EXPECT_EQ(gebucht(rechnung), s("ZA 500.00/595.00, ZA 500.00/595.00"));
        EXPECT_TRUE(bezahlt(rechnung));
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", rechnung), s("0.00"));
        EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", rechnung), s("0.00"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetze, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
