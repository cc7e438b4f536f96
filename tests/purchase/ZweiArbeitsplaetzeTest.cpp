// One incoming invoice booked by two workstations at the same moment, each in a process of its
// own: the gross is never exceeded; the second booking takes the rest or is refused.
#include "tests/purchase/ZahlungsTenant.h"

#include "tests/support/Arbeitsplaetze.h"

namespace mivo::test {
namespace {

class ZweiArbeitsplaetze : public ZahlungsTenant {
public:
    static constexpr int kRunden = 6;

    QStringList gleichzeitig(qint64 erg, const QStringList& betraege) {
        const db::ConnectionInfo& info = scratch->info();
        const bool pg = info.engine == db::Engine::PostgreSQL;
        std::vector<QStringList> argumente;
        for (const QString& b : betraege)
            argumente.push_back({pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path, QString::number(erg), b});
        QStringList antworten = zugleichFreigeben(s(MIVO_LIEFERANTENZAHLUNG_WORKER), argumente);
        antworten.sort();
        return antworten;
    }
    double gebucht(qint64 erg) {
        return db->scalar(s("SELECT SUM(\"buc_nbetragbrutto\") FROM \"buchungen\" WHERE \"buc_nergid\" = ?"), {erg}).toDouble();
    }
};

TEST_P(ZweiArbeitsplaetze, TwoFullSettlementsAtOnceBookOne) {
    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE(runde);
        const qint64 erg = rechnung("1000.00", "1190.00");
        EXPECT_EQ(gleichzeitig(erg, {s("0"), s("0")}).join(u' '), s("abgelehnt gebucht"));
        EXPECT_EQ(buchungen(erg), s("AZ 1000.00/1190.00"));
        EXPECT_EQ(bezahlt(erg), QDate(2026, 4, 10));
    }
}

// 700.00 twice on 1190.00: the second finds 490.00 open and is refused; 500.00 twice both fit.
TEST_P(ZweiArbeitsplaetze, TwoPaymentsAtOnceNeverExceedTheGross) {
    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE(runde);
        const qint64 zuViel = rechnung("1000.00", "1190.00");
        EXPECT_EQ(gleichzeitig(zuViel, {s("700.00"), s("700.00")}).join(u' '), s("abgelehnt gebucht"));
        EXPECT_DOUBLE_EQ(gebucht(zuViel), 700.0);
        EXPECT_EQ(bezahlt(zuViel), QDate());
        const qint64 passt = rechnung("1000.00", "1190.00");
        EXPECT_EQ(gleichzeitig(passt, {s("595.00"), s("595.00")}).join(u' '), s("gebucht gebucht"));
        EXPECT_DOUBLE_EQ(gebucht(passt), 1190.0);
        EXPECT_EQ(bezahlt(passt), QDate(2026, 4, 10));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetze, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
