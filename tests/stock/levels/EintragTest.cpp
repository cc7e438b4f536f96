// One stock entry as its form creates and corrects it, on both engines: the proposals of a new
// entry, the refusals of OK, the movement of a changed stock, the values of one quantity unit,
// "<< berechnen", the master-data prices, and a correction while another workstation posts.
#include "frame/dialogs/MessageService.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/StockTotals.h"
#include "stock/levels/Lagereintrag.h"
#include "tests/stock/levels/LevelsFixture.h"

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;
namespace R = F::artikel;
using stock::levels::Lagereintrag;

namespace {

class EintragTest : public LevelsTest {
protected:
    Lagereintrag laden(qint64 id) { return *stock::levels::eintragLesen(db(), id); }
    stock::levels::Speicherung speichern(Lagereintrag& e, const db::Decimal& geladen) {
        return stock::levels::eintragSpeichern(ctx, e, geladen);
    }
    QString letzterText() const { return messages.shown().empty() ? QString() : messages.shown().back().text; }
};

}  // namespace

TEST_P(EintragTest, ANewEntryTakesTheArticlesSizesAndPricesAndTheOnlyPlace) {
    const qint64 art = artikel(QStringLiteral("Platte"), false,
                               {{R::art_nbreit, Value::numeric(dec("1000"), 2)}, {R::art_nhoch, Value::numeric(dec("2000"), 2)}});
    db().exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", F::lagerplatz::kTable, F::lagerplatz::lpl_nid), {halle2});
    const Lagereintrag e = stock::levels::neuerEintrag(db(), art, dec("10"));
    EXPECT_EQ(e.platz, halle1);
    EXPECT_EQ(e.b, dec("1000"));
    EXPECT_EQ(e.h, dec("2000"));
    EXPECT_EQ(e.dick, dec("0"));
    EXPECT_EQ(e.zuschlag, dec("10"));
    EXPECT_EQ(e.ek, dec("2.50"));
    EXPECT_EQ(e.vk, dec("4.00"));
}

TEST_P(EintragTest, OkRefusesWithoutPlaceAndForAnEqualEntryHoldingStock) {
    const qint64 art = artikel(QStringLiteral("Winkel"));
    Lagereintrag ohne = stock::levels::neuerEintrag(db(), art, {});
    EXPECT_EQ(ohne.platz, 0) << "two places: none proposed";
    ohne.bestand = dec("1");
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(speichern(ohne, {}).gespeichert);
    EXPECT_EQ(letzterText(), QStringLiteral("Bitte wählen Sie einen Lagerort"));

    struct Fall {
        const char* gespeichert;
        bool angenommen;
    };
    for (const Fall& c : {Fall{"3", false}, Fall{"0", true}}) {
        SCOPED_TRACE(c.gespeichert);
        const qint64 a = artikel(QStringLiteral("Winkel %1").arg(c.gespeichert));
        f->parcel(a, halle1, c.gespeichert, QDate(2025, 3, 1), QStringLiteral("CH-1"), {{A::ala_nh, Value::numeric(dec("500"), 2)}});
        Lagereintrag e = stock::levels::neuerEintrag(db(), a, {});
        e.platz = halle1;
        e.h = dec("500");
        e.datum = QDate(2025, 3, 1);
        e.cser = QStringLiteral("CH-1");
        e.bestand = dec("2");
        if (!c.angenommen)
            messages.answerMessage(frame::ResultOk);
        const int vorher = f->count(A::kTable);
        EXPECT_EQ(speichern(e, {}).gespeichert, c.angenommen);
        EXPECT_EQ(f->count(A::kTable), vorher + (c.angenommen ? 1 : 0));
        if (!c.angenommen) {
            EXPECT_EQ(letzterText(), QStringLiteral("Lagerort ist bereits zugeordnet"));
        }
    }
}

TEST_P(EintragTest, AChangedStockWritesOneMovementWithTheTotalsBeforeAndAfter) {
    struct Fall {
        const char* neu;
        int bewegungen;
        const char* menge;
        const char* gesamt;
    };
    for (const Fall& c : {Fall{"7", 1, "3", "17"}, Fall{"4", 0, "0", "14"}}) {
        SCOPED_TRACE(c.neu);
        const qint64 art = artikel(QStringLiteral("Profil %1").arg(c.neu));
        f->parcel(art, halle2, "10");
        const qint64 p = f->parcel(art, halle1, "4", {}, {}, {{A::ala_ctext, Value(QStringLiteral("Regal 3, oberes Fach links"))}});
        Lagereintrag e = laden(p);
        e.bestand = dec(c.neu);
        const int vorher = bewegungen();
        const auto s = speichern(e, dec("4"));
        ASSERT_TRUE(s.gespeichert);
        EXPECT_EQ(bewegungen() - vorher, c.bewegungen);
        EXPECT_EQ(f->stock(p), dec(c.neu));
        EXPECT_EQ(gespeicherterBestand(art), dec(c.gesamt));
        if (c.bewegungen) {
            const qint64 b = s.bewegung;
            EXPECT_EQ(f->value(L::kTable, b, L::lag_nmenge).toDecimal(), dec(c.menge));
            EXPECT_EQ(f->value(L::kTable, b, L::lag_nlnr).toString(), QStringLiteral("Bestandsänderung"));
            EXPECT_EQ(f->value(L::kTable, b, L::lag_nbestandalt).toDecimal(), dec("14"));
            EXPECT_EQ(f->value(L::kTable, b, L::lag_nbestandneu).toDecimal(), dec("17"));
            EXPECT_EQ(f->value(L::kTable, b, L::lag_cvorgang).toString(), QStringLiteral("Regal 3, oberes Fach"));
            EXPECT_EQ(f->value(L::kTable, b, L::lag_nalaid).toInt(), p);
        }
        invariantenPruefen(art);
    }
}

TEST_P(EintragTest, ARemnantAsTheOnlyEntryLeavesTheTotalAtZeroAndZeroIsAskedFirst) {
    const qint64 art = artikel(QStringLiteral("Rest"));
    const qint64 p = f->parcel(art, halle1, "3");
    Lagereintrag e = laden(p);
    e.rest = true;
    ASSERT_TRUE(speichern(e, dec("3")).gespeichert);
    EXPECT_EQ(gespeicherterBestand(art), dec("0"));

    e.bestand = dec("0");
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(speichern(e, dec("3")).gespeichert);
    EXPECT_EQ(letzterText(), QStringLiteral("Lagerbestand auf 0 setzen ?"));
    EXPECT_EQ(f->stock(p), dec("3"));
}

TEST_P(EintragTest, ValuesOfOneQuantityUnitFollowTheQuantityCalculation) {
    const qint64 art = artikel(QStringLiteral("Stange"), true);
    const qint64 p = f->parcel(art, halle1, "1", {}, {},
                               {{A::ala_nh, Value::numeric(dec("6000"), 2)},
                                {A::ala_nek, Value::numeric(dec("2.50"), 2)},
                                {A::ala_nvk, Value::numeric(dec("4.00"), 2)},
                                {A::ala_nzuschlag, Value::numeric(dec("10"), 2)}});
    Lagereintrag e = laden(p);
    db::DataSession session(db());
    const auto w = stock::levels::einheitswerte(session, e);
    EXPECT_EQ(w.menge, dec("6"));
    EXPECT_EQ(w.mengeneinheit, QStringLiteral("Stück"));
    EXPECT_EQ(w.preiseinheit, QStringLiteral("m"));
    stock::levels::werteSetzen(e, w);
    EXPECT_EQ(e.ep.toString(), QStringLiteral("16.50"));
    EXPECT_EQ(e.vp.toString(), QStringLiteral("24.00"));
}

TEST_P(EintragTest, RecomputingTheStockCountsMovementsAfterTheOpeningDate) {
    const qint64 art = artikel(QStringLiteral("Bolzen"));
    const qint64 p = f->parcel(art, halle1, "0");
    for (const auto& [menge, tag] : {std::pair{"5", 1}, std::pair{"-3", 2}})
        f->insert(L::kTable, {{L::lag_nartid, Value(art)},
                              {L::lag_nalaid, Value(p)},
                              {L::lag_nmenge, Value::numeric(dec(menge), 3)},
                              {L::lag_dldate, Value(QDate(2025, 3, tag))}});
    Lagereintrag e = laden(p);
    e.abestand = dec("10");
    e.adatum = QDate(2025, 3, 1);
    EXPECT_EQ(stock::levels::bestandBerechnen(db(), e), dec("7"));

    e.adatum = QDate();
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(stock::levels::bestandBerechnen(db(), e));
    EXPECT_EQ(letzterText(), QStringLiteral("Bitte geben Sie ein Datum für den Lagerbestand ein"));
}

TEST_P(EintragTest, MasterDataPricesFallBackToTheMainSupplier) {
    namespace S = F::artlief;
    const qint64 art = artikel(QStringLiteral("Mutter"), false, {{R::art_nek, Value::numeric(dec("0"), 2)}});
    f->insert(S::kTable, {{S::arl_nartid, Value(art)}, {S::arl_lkz, Value(false)}, {S::arl_npreis, Value::numeric(dec("9"), 2)}});
    f->insert(S::kTable, {{S::arl_nartid, Value(art)}, {S::arl_lkz, Value(true)}, {S::arl_npreis, Value::numeric(dec("1.75"), 2)}});
    Lagereintrag e = laden(f->parcel(art, halle1, "1"));
    stock::levels::preiseAusStammdaten(db(), e);
    EXPECT_EQ(e.ek, dec("1.75"));
    EXPECT_EQ(e.vk, dec("4.00"));
}

TEST_P(EintragTest, TheListsPriceRefreshStoresTheEntryAsOkDoes) {
    const qint64 art = artikel(QStringLiteral("Schiene"), true);
    const qint64 p = f->parcel(art, halle1, "2", {}, {}, {{A::ala_nh, Value::numeric(dec("2000"), 2)}});
    db().exec(db::sqlText(u"UPDATE {} SET {} = 3 WHERE {} = ?", R::kTable, R::art_nek, R::art_nid), {art});
    ASSERT_TRUE(stock::levels::preiseAktualisieren(ctx, p));
    EXPECT_EQ(f->value(A::kTable, p, A::ala_nek).toDecimal(), dec("3"));
    EXPECT_EQ(f->value(A::kTable, p, A::ala_nep).toDecimal(), dec("6"));
    EXPECT_EQ(f->stock(p), dec("2"));
    EXPECT_EQ(bewegungen(), 0);
    EXPECT_FALSE(stock::levels::preiseAktualisieren(ctx, p + 1000));
}

// Workstation A opens the entry with 4; B posts on the same parcel before A's OK.
TEST_P(EintragTest, ACorrectionWhileAnotherWorkstationPostsKeepsTheJournalTrue) {
    struct Fall {
        const char* name;
        const char* getippt;  // A's stock; empty: A changes only the details
        const char* parzelle;
        int korrekturen;
    };
    for (const Fall& c : {Fall{"Bestand korrigiert", "7", "7", 1}, Fall{"nur Details", "", "6", 0}}) {
        SCOPED_TRACE(c.name);
        const qint64 art = artikel(QString::fromUtf8(c.name));
        const qint64 p = f->parcel(art, halle1, "4");
        Lagereintrag a = laden(p);

        stock::Buchung b;
        b.nartid = art;
        b.nmenge = dec("2");
        b.nplaid = halle1;
        b.nalaid2 = p;
        b.lbestandsbuchung = true;
        b.lnorevert = true;
        b.clsnr = QStringLiteral("Zugang");
        ASSERT_TRUE(stock::lagbuchen(ctx, b).wentThrough());
        ASSERT_EQ(f->stock(p), dec("6"));

        if (*c.getippt)
            a.bestand = dec(c.getippt);
        a.ctext = QStringLiteral("gezählt");
        ASSERT_TRUE(speichern(a, dec("4")).gespeichert);
        EXPECT_EQ(f->stock(p), dec(c.parzelle));
        EXPECT_EQ(bewegungen(db::sqlText(u"{} = ? AND {} = ?", L::lag_nlnr, L::lag_nartid), {QStringLiteral("Bestandsänderung"), art}),
                  c.korrekturen);
        EXPECT_EQ(f->value(A::kTable, p, A::ala_ctext).toString(), QStringLiteral("gezählt"));
        EXPECT_EQ(gespeicherterBestand(art), dec(c.parzelle));
        invariantenPruefen(art);
    }
}

TEST_P(EintragTest, AStoreThatFailsLeavesEverythingAndTheNewEntryNew) {
    const qint64 art = artikel(QStringLiteral("Schraube"));
    const qint64 p = f->parcel(art, halle1, "4");
    bewegungenScheitern();
    Lagereintrag e = laden(p);
    e.bestand = dec("9");
    EXPECT_ANY_THROW(speichern(e, dec("4")));
    EXPECT_EQ(f->stock(p), dec("4"));
    EXPECT_EQ(gespeicherterBestand(art), dec("4"));

    Lagereintrag neu = stock::levels::neuerEintrag(db(), art, {});
    neu.platz = halle2;
    neu.bestand = dec("5");
    EXPECT_ANY_THROW(speichern(neu, {}));
    EXPECT_EQ(neu.id, 0);
    EXPECT_EQ(f->parcelsOf(art), std::vector<qint64>{p});
}

INSTANTIATE_TEST_SUITE_P(Engines, EintragTest, ::testing::ValuesIn(engines()), EngineParamName());
