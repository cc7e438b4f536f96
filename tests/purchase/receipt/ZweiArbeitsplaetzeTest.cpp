// Two workstations receiving the same order at the same moment, each in a process of its own,
// both lists built before either saves: each stores its own new deliveries, one stored delivery
// corrected at both is stored once (the second is told and sees the first's), and a receipt that
// the other's makes an over-delivery asks first. The totals are the stored sums, the stock the
// postings.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/purchase/receipt/ReceiptFixture.h"
#include "tests/support/Arbeitsplaetze.h"

#include <QSqlQuery>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
using db::Decimal;

class ZweiArbeitsplaetzeTest : public ReceiptFixture {
public:
    // Every race is run a few times on a fresh order: both lists are built before either saves.
    static constexpr int kRunden = 3;

    // The two workstations (users 21 and 22) on the document, released together.
    QStringList zugleich(qint64 besid, const char* menge21, const char* menge22, const QStringList& modus = {}) {
        const ScratchDatabase& s = tenant_->scratch();
        const QStringList ziel = GetParam() == db::Engine::SQLite ? QStringList{QStringLiteral("sqlite"), s.info().path}
                                                                  : QStringList{QStringLiteral("postgres"), s.info().database};
        const QString beleg = QString::number(besid);
        return zugleichFreigeben(QStringLiteral(MIVO_RECEIPT_WORKER),
                                 {ziel + QStringList{beleg, QString::fromUtf8(menge21), QStringLiteral("21")} + modus,
                                  ziel + QStringList{beleg, QString::fromUtf8(menge22), QStringLiteral("22")} + modus});
    }
    Decimal gebucht(qint64 bdtid) {
        Decimal summe;
        for (const auto& [m, t, a] : buchungen(bdtid))
            summe = *Decimal::add(summe, m);
        return summe;
    }
    std::vector<Decimal> teilmengen(qint64 bdtid) {
        std::vector<Decimal> out;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", T::tei_nmenge, T::kTable,
                                            T::tei_nbdtid, T::tei_nid)
                                    .arg(db().falseLiteral()),
                                {bdtid});
        while (q.next())
            out.push_back(stock::toDecimal(q.value(0)));
        std::sort(out.begin(), out.end());
        return out;
    }
    Decimal geliefert(qint64 bdtid) { return f_->value(B::kTable, bdtid, B::bdt_nmenge2).toDecimal(); }
};

TEST_P(ZweiArbeitsplaetzeTest, EachStoresItsOwnDeliveries) {
    const qint64 b = beleg();
    std::vector<qint64> positionen;
    for (const char* nr : {"001", "002", "003"})
        positionen.push_back(position(b, nr, "100"));
    EXPECT_EQ(zugleich(b, "3", "4"), (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    for (qint64 p : positionen) {
        SCOPED_TRACE(p);
        EXPECT_EQ(f_->count(T::kTable, db::sqlText(u"{} = ?", T::tei_nbdtid), {p}), 2);
        EXPECT_EQ(f_->count(T::kTable, db::sqlText(u"{} = ? AND {} = 21", T::tei_nbdtid, T::tei_nperid), {p}), 1);
        EXPECT_EQ(geliefert(p), dec("7")) << "the stored sum";
        EXPECT_EQ(gebucht(p), dec("7"));
    }
    EXPECT_EQ(bestand(), dec("21"));
    invariantenPruefen();
}

// A stored delivery of 5 corrected to 7 at one workstation and to 3 at the other: the first to
// save stores its correction, the second stores nothing, is told, and its list shows the first's.
TEST_P(ZweiArbeitsplaetzeTest, OneDeliveryCorrectedAtBothIsStoredOnce) {
    struct Fall {
        const char* name;
        const char* vorher;                     // what was received before
        std::function<void(ZweiArbeitsplaetzeTest&, qint64, qint64)> zuTeil;  // makes it a partial delivery
        const char *a, *b;                      // the corrections of users 21 and 22
        std::size_t teile;                      // partial deliveries afterwards
    };
    const Fall faelle[] = {
        {"received in part before partial deliveries were kept", "5", nullptr, "7", "3", 1},
        {"received in full before partial deliveries were kept", "10", nullptr, "12", "8", 0},
        {"a partial delivery", "5",
         [](ZweiArbeitsplaetzeTest& t, qint64 b, qint64 p) { ASSERT_TRUE(t.empfangen(b, p, "0").gespeichert); }, "7", "3", 1},
    };
    for (const Fall& fall : faelle) {
        for (int runde = 0; runde < kRunden; ++runde) {
            SCOPED_TRACE(testing::Message() << fall.name << ", Runde " << runde);
            const qint64 b = beleg();
            const qint64 p = position(b, "001", "10");
            {
                frame::ScriptedMessageService messages;
                ASSERT_TRUE(empfangen(b, p, fall.vorher).gespeichert);
                if (fall.zuTeil)
                    fall.zuTeil(*this, b, p);
            }
            const Decimal start = bestand();
            ASSERT_EQ(gebucht(p), dec(fall.vorher));
            const QStringList antworten = zugleich(b, fall.a, fall.b, {QStringLiteral("korrektur")});
            ASSERT_EQ(antworten.size(), 2);
            const int ok = antworten.indexOf(QStringLiteral("ok"));
            ASSERT_GE(ok, 0) << antworten.join(u'\n').toStdString();
            const QString gewonnen = QString::fromUtf8(ok == 0 ? fall.a : fall.b);
            const QString andere = antworten[1 - ok];
            EXPECT_TRUE(andere.startsWith(QStringLiteral("refused Die Lieferung zu Pos. 001 wurde inzwischen an einem anderen Arbeitsplatz geändert.")))
                << andere.toStdString();
            EXPECT_TRUE(andere.endsWith(QStringLiteral("| jetzt ") + gewonnen)) << "it sees the new state: " << andere.toStdString();
            EXPECT_EQ(geliefert(p), dec(qPrintable(gewonnen))) << "stored once";
            EXPECT_EQ(teilmengen(p).size(), fall.teile);
            EXPECT_EQ(gebucht(p), dec(qPrintable(gewonnen)));
            EXPECT_EQ(bestand(), *Decimal::add(*Decimal::sub(start, dec(fall.vorher)), dec(qPrintable(gewonnen))));
            invariantenPruefen();
        }
    }
}

// The open quantity received at both workstations: the second reads the first's receipt under
// the holds and is asked, as the list would have shown it, whether to deliver more than ordered.
TEST_P(ZweiArbeitsplaetzeTest, TheOpenQuantityReceivedAtBothAsksTheSecond) {
    struct Fall {
        const char* name;
        const char* vorher;  // received before, "0" for nothing
        const char* antwort;
        const char* gespeichert;  // delivered afterwards
        std::vector<const char*> teile;
    };
    const Fall faelle[] = {
        {"nothing delivered, Nein", "0", "nein", "10", {}},
        {"nothing delivered, Ja", "0", "ja", "20", {"10", "10"}},
        {"4 delivered before, Nein", "4", "nein", "10", {"4", "6"}},
        {"4 delivered before, Ja", "4", "ja", "16", {"4", "6", "6"}},
    };
    for (const Fall& fall : faelle) {
        for (int runde = 0; runde < kRunden; ++runde) {
            SCOPED_TRACE(testing::Message() << fall.name << ", Runde " << runde);
            const qint64 b = beleg();
            const qint64 p = position(b, "001", "10");
            if (dec(fall.vorher).sign() > 0) {
                frame::ScriptedMessageService messages;
                ASSERT_TRUE(empfangen(b, p, fall.vorher).gespeichert);
            }
            const Decimal start = *Decimal::sub(bestand(), dec(fall.vorher));
            const char* offen = dec(fall.vorher).sign() > 0 ? "6" : "10";
            const QStringList antworten = zugleich(b, offen, offen, {QStringLiteral("neu"), QString::fromUtf8(fall.antwort)});
            ASSERT_EQ(antworten.size(), 2);
            const bool ja = QByteArray(fall.antwort) == "ja";
            const int ok = antworten.indexOf(QStringLiteral("ok"));
            ASSERT_GE(ok, 0) << antworten.join(u'\n').toStdString();
            const QString zweite = antworten[1 - ok];
            const QString frage = QStringLiteral("gefragt Inzwischen wurde an einem anderen Arbeitsplatz geliefert; mit diesem Wareneingang "
                                                 "wird mehr geliefert als bestellt: Pos. 001: bestellt 10, geliefert 10, mit diesem "
                                                 "Wareneingang %1 Möchten Sie trotzdem speichern?")
                                      .arg(ja ? fall.gespeichert : dec(fall.vorher).sign() > 0 ? "16" : "20");
            EXPECT_TRUE(zweite.startsWith(ja ? QStringLiteral("ok | ") + frage : QStringLiteral("refused | ") + frage)) << zweite.toStdString();
            if (!ja) {
                EXPECT_TRUE(zweite.endsWith(QStringLiteral("| jetzt ") + (dec(fall.vorher).sign() > 0 ? fall.vorher : "10")))
                    << "it sees the new state: " << zweite.toStdString();
            }
            EXPECT_EQ(geliefert(p), dec(fall.gespeichert));
            std::vector<Decimal> erwartet;
            for (const char* t : fall.teile)
                erwartet.push_back(dec(t));
            EXPECT_EQ(teilmengen(p), erwartet);
            EXPECT_EQ(gebucht(p), dec(fall.gespeichert));
            EXPECT_EQ(bestand(), *Decimal::add(start, dec(fall.gespeichert)));
            invariantenPruefen();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetzeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
