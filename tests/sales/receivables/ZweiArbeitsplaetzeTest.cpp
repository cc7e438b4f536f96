// Payments booked by two workstations at the same moment, each in a process of its own.
#include "tests/sales/receivables/ZahlungTenant.h"

#include <QProcess>

#include <memory>

namespace mivo {
namespace {

using test::s;

class ZweiArbeitsplaetze : public test::ZahlungTenant {
public:
    static inline const QDate kNachSkonto{2026, 3, 20};
    static constexpr int kRunden = 8;

    // Starts one process per (payment, document), lets each build its list, releases them
    // together and returns what each answered.
    QStringList gleichzeitig(const std::vector<std::pair<qint64, qint64>>& auftraege) {
        const db::ConnectionInfo& info = scratch->info();
        const bool pg = info.engine == db::Engine::PostgreSQL;
        std::vector<std::unique_ptr<QProcess>> prozesse;
        for (const auto& [zah, auf] : auftraege) {
            auto p = std::make_unique<QProcess>();
            p->start(s(MIVO_ZAHLUNG_WORKER), {pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path,
                                              QString::number(zah), QString::number(auf)});
            EXPECT_TRUE(p->waitForStarted());
            prozesse.push_back(std::move(p));
        }
        for (auto& p : prozesse) {
            while (!p->canReadLine() && p->state() == QProcess::Running)
                p->waitForReadyRead(100);
            EXPECT_EQ(QString::fromUtf8(p->readLine()).trimmed(), s("bereit")) << p->readAllStandardError().toStdString();
        }
        // QProcess writes from its event loop: each line is sent before the next process is told.
        for (auto& p : prozesse) {
            p->write("los\n");
            p->waitForBytesWritten();
        }
        QStringList antworten;
        for (auto& p : prozesse) {
            EXPECT_TRUE(p->waitForFinished(120000));
            antworten << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        return antworten;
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
