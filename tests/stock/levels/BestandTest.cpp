// The stock page's entry list and totals, and deleting an entry, on both engines.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockTotals.h"
#include "stock/levels/Bestandsliste.h"
#include "stock/levels/Kennzahlen.h"
#include "tests/stock/levels/LevelsFixture.h"

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;
namespace R = F::artikel;
using stock::levels::Bestandszeile;

namespace {

struct Eintrag {
    const char* bestand;
    const char* laenge;
    bool rest = false;
    const char* gewicht = "0";
    bool halle2 = false;
};

struct Fall {
    const char* name;
    std::vector<Eintrag> eintraege;
    bool nullAusblenden;
    bool breite;  // the article asks for a width besides its length
    int zeilen;
    const char* bestand;
    const char* meter;  // empty: hidden
    const char* kilo;   // empty: hidden
};

class BestandTest : public LevelsTest {};

}  // namespace

TEST_P(BestandTest, ListAndTotalsFollowTheListedEntriesThatAreNoRemnants) {
    const Fall faelle[] = {
        {"keine Einträge", {}, false, false, 0, "0", "", ""},
        {"Reststück gelistet, nicht gezählt", {{"4", "1000", true}, {"1", "2000"}}, false, false, 2, "1", "2.000", ""},
        {"2, 3 und 0 Stück", {{"2", "6000"}, {"3", "4000"}, {"0", "6000"}}, false, false, 3, "5", "24.000", ""},
        {"Null-Bestände ausgeblendet", {{"2", "6000"}, {"3", "4000"}, {"0", "6000"}}, true, false, 2, "5", "24.000", ""},
        {"ohne Länge ausgeblendet", {{"2", "6000"}, {"3", "0"}}, true, false, 1, "2", "12.000", ""},
        {"Länge und Breite: keine Meter", {{"2", "6000"}}, false, true, 1, "2", "", ""},
        {"Gewicht", {{"2", "1000", false, "1.25"}, {"1", "1000", false, "0.50"}}, false, false, 2, "3", "3.000", "3.000"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        const qint64 art = artikel(QString::fromUtf8(c.name), true, {{R::art_lbreit, Value(c.breite)}});
        for (const Eintrag& e : c.eintraege)
            f->parcel(art, e.halle2 ? halle2 : halle1, e.bestand, {}, {},
                      {{A::ala_nh, Value::numeric(dec(e.laenge), 2)},
                       {A::ala_lrest, Value(e.rest)},
                       {A::ala_ngew, Value::numeric(dec(e.gewicht), 2)}});
        const auto zeilen = stock::levels::bestandsliste(db(), art, c.nullAusblenden, true, c.breite);
        EXPECT_EQ(int(zeilen.size()), c.zeilen);
        const auto s = stock::levels::bestandssummen(zeilen, true, c.breite);
        EXPECT_EQ(s.bestand, dec(c.bestand));
        EXPECT_EQ(s.meter ? s.meter->toString().toStdString() : std::string(), c.meter);
        EXPECT_EQ(s.kilo ? s.kilo->toString().toStdString() : std::string(), c.kilo);
    }
}

TEST_P(BestandTest, ListIsSortedByPlaceThenNewestDateThenLengthAndLeavesDeletedPlacesOut) {
    const qint64 art = artikel(QStringLiteral("Rohr"), true);
    const qint64 alt = f->parcel(art, halle2, "1", QDate(2025, 1, 1), {}, {{A::ala_nh, Value::numeric(dec("3000"), 2)}});
    const qint64 neuLang = f->parcel(art, halle2, "1", QDate(2025, 3, 1), {}, {{A::ala_nh, Value::numeric(dec("5000"), 2)}});
    const qint64 neuKurz = f->parcel(art, halle2, "1", QDate(2025, 3, 1), {}, {{A::ala_nh, Value::numeric(dec("1000"), 2)}});
    const qint64 erste = f->parcel(art, halle1, "1", QDate(2024, 1, 1));
    const qint64 weg = f->place(QStringLiteral("Abriss"));
    f->parcel(art, weg, "9");
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", F::lagerplatz::kTable, F::lagerplatz::lpl_nid)
                  .arg(db().trueLiteral()),
              {weg});
    std::vector<qint64> ids;
    for (const Bestandszeile& z : stock::levels::bestandsliste(db(), art, false, true, false))
        ids.push_back(z.id);
    EXPECT_EQ(ids, (std::vector<qint64>{erste, neuKurz, neuLang, alt}));
}

TEST_P(BestandTest, DeletingAnEntryJournalsItsStockAndLowersTheTotalInOneStep) {
    const qint64 art = artikel(QStringLiteral("Blech"));
    const qint64 fuenf = f->parcel(art, halle1, "5", {}, {}, {{A::ala_nh, Value::numeric(dec("2500"), 2)}});
    f->parcel(art, halle2, "2");
    ASSERT_EQ(gespeicherterBestand(art), dec("7"));
    ASSERT_EQ(stock::levels::eintragLoeschen(ctx, fuenf), stock::levels::Loeschausgang::Geloescht);
    EXPECT_TRUE(f->parcelsOf(art).size() == 1);
    ASSERT_EQ(bewegungen(), 1);
    const qint64 b = db().scalar(db::sqlText(u"SELECT {} FROM {}", L::lag_nid, L::kTable)).toLongLong();
    EXPECT_EQ(f->value(L::kTable, b, L::lag_nmenge).toDecimal(), dec("5"));
    EXPECT_EQ(f->value(L::kTable, b, L::lag_cvorgang).toString(), QStringLiteral("Gelöscht"));
    EXPECT_EQ(f->value(L::kTable, b, L::lag_nalaid).toInt(), fuenf);
    EXPECT_EQ(f->value(L::kTable, b, L::lag_nplatz).toInt(), halle1);
    EXPECT_EQ(f->value(L::kTable, b, L::lag_nhoch).toDecimal(), dec("2500"));
    EXPECT_EQ(gespeicherterBestand(art), dec("2"));
    EXPECT_EQ(stock::recomputeTotals(db(), art).nbestand, dec("2"));
    invariantenPruefen(art);  // the deleted entry keeps its journal

    // Gone meanwhile: nothing is written.
    EXPECT_EQ(stock::levels::eintragLoeschen(ctx, fuenf), stock::levels::Loeschausgang::NichtGefunden);
    EXPECT_EQ(bewegungen(), 1);
}

TEST_P(BestandTest, ADeletionThatCannotBeJournalledLeavesTheEntry) {
    const qint64 art = artikel(QStringLiteral("Blech"));
    const qint64 p = f->parcel(art, halle1, "5");
    bewegungenScheitern();
    EXPECT_ANY_THROW(stock::levels::eintragLoeschen(ctx, p));
    EXPECT_EQ(f->parcelsOf(art), std::vector<qint64>{p});
    EXPECT_EQ(bewegungen(), 0);
    EXPECT_EQ(gespeicherterBestand(art), dec("5"));
}

TEST_P(BestandTest, NestingQuantityIsTheOpenRestOfLivePlansNotDone) {
    namespace N = F::schachtelpos;
    namespace S = F::schachtel;
    const qint64 art = artikel(QStringLiteral("Zuschnitt"));
    const qint64 pos = f->orderPosition(art);
    const qint64 offen = f->insert(S::kTable, {{S::sch_lerledigt, Value(false)}});
    const qint64 fertig = f->insert(S::kTable, {{S::sch_lerledigt, Value(true)}});
    const auto zeile = [&](qint64 plan, const char* menge, const char* gefertigt) {
        f->insert(N::kTable, {{N::scp_nschid, Value(plan)},
                              {N::scp_nadtid, Value(pos)},
                              {N::scp_nmenge, Value::numeric(dec(menge), 3)},
                              {N::scp_ngefertigt, Value::numeric(dec(gefertigt), 3)}});
    };
    zeile(offen, "10", "4");
    zeile(offen, "3", "5");  // overproduced: no negative rest
    zeile(fertig, "7", "0");
    db::DataSession session(db());
    EXPECT_EQ(stock::levels::schachtelauftragsbestand(session, art), dec("6"));
    EXPECT_EQ(f->value(R::kTable, art, R::art_nschbedarf).toDecimal(), dec("6"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BestandTest, ::testing::ValuesIn(engines()), EngineParamName());
