// The movements list and the documents behind the stock page's figures, on both engines.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/levels/Bestandsdetails2.h"
#include "stock/levels/Bewegungsliste.h"
#include "tests/stock/levels/LevelsFixture.h"

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace P = F::lagerplatz;
using stock::levels::Bestandsart;

namespace {

class BewegungenTest : public LevelsTest {
protected:
    qint64 bewegung(qint64 art, qint64 platz, const char* menge, const stock::FieldValues& mehr = {}) {
        stock::FieldValues v{{L::lag_nartid, Value(art)}, {L::lag_nplatz, Value(platz)}, {L::lag_nmenge, Value::numeric(dec(menge), 3)},
                             {L::lag_dldate, Value(QDate(2025, 3, 1))}};
        v.insert(v.end(), mehr.begin(), mehr.end());
        return f->insert(L::kTable, v);
    }
};

}  // namespace

TEST_P(BewegungenTest, NewestFirstWithPlaceOrderAndPersonWhereTheyExist) {
    const qint64 art = artikel(QStringLiteral("Blech"));
    EXPECT_TRUE(stock::levels::bewegungsliste(db(), art, false).empty());
    const qint64 weg = f->place(QStringLiteral("Abriss"));
    const qint64 pers = f->insert(F::person::kTable, {{F::person::per_cname, Value(QStringLiteral("Lager Meier"))}});
    const qint64 pos = f->orderPosition(art);
    const qint64 erste = bewegung(art, halle1, "5", {{L::lag_nadtid, Value(pos)}, {L::lag_nuser, Value(pers)}});
    const qint64 zweite = bewegung(art, weg, "-2");
    const qint64 dritte = bewegung(art, halle2, "1");
    bewegung(artikel(QStringLiteral("Andere")), halle1, "9");
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", P::kTable, P::lpl_nid).arg(db().trueLiteral()), {weg});

    const auto zeilen = stock::levels::bewegungsliste(db(), art, false);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].id, dritte);
    EXPECT_EQ(zeilen[1].id, zweite);
    EXPECT_EQ(zeilen[1].lagerort, QStringLiteral("unbekannt"));
    EXPECT_EQ(zeilen[1].menge, dec("-2"));
    EXPECT_TRUE(zeilen[1].auftrag.isEmpty());
    EXPECT_TRUE(zeilen[1].gebuchtDurch.isEmpty());
    EXPECT_FALSE(zeilen[1].bisZum.isValid()) << "the empty date shows empty";
    EXPECT_EQ(zeilen[2].id, erste);
    EXPECT_EQ(zeilen[2].auftrag, QStringLiteral("A-%1").arg(art));
    EXPECT_EQ(zeilen[2].gebuchtDurch, QStringLiteral("Lager Meier"));
    EXPECT_EQ(zeilen[2].datum, QDate(2025, 3, 1));

    const auto orte = stock::levels::lagerorte(zeilen);
    ASSERT_EQ(orte.size(), 4u);
    EXPECT_EQ(orte[0], std::pair(QStringLiteral("Alle Lagerorte"), qint64(0)));
    EXPECT_EQ(orte[1].second, halle1);
    EXPECT_EQ(orte[3], std::pair(QStringLiteral("unbekannt"), weg));
}

TEST_P(BewegungenTest, ADeletedMovementLeavesTheListAndReturnsOnRequestWithoutTouchingStock) {
    const qint64 art = artikel(QStringLiteral("Rohr"));
    const qint64 p = f->parcel(art, halle1, "5");
    const qint64 b = bewegung(art, halle1, "5", {{L::lag_nalaid, Value(p)}});
    ASSERT_TRUE(stock::levels::bewegungLoeschen(ctx, b));
    EXPECT_TRUE(stock::levels::bewegungsliste(db(), art, false).empty());
    const auto alle = stock::levels::bewegungsliste(db(), art, true);
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(alle[0].id, b);
    EXPECT_EQ(f->stock(p), dec("5"));
    EXPECT_EQ(gespeicherterBestand(art), dec("5"));
    EXPECT_FALSE(stock::levels::bewegungLoeschen(ctx, b));
}

TEST_P(BewegungenTest, TheFiguresDocumentsAreTheOpenPositionsOfTheirKind) {
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    namespace D = F::auftragdetail;
    const qint64 art = artikel(QStringLiteral("Lager"));
    f->orderPosition(art, {}, {{D::adt_nmenge, Value::numeric(dec("8"), 3)}, {D::adt_ngeliefert, Value::numeric(dec("3"), 3)}});
    const auto bestellung = [&](int art_, const char* nr, const char* menge, const char* geliefert, bool erledigt = false) {
        const qint64 bes = f->insert(S::kTable, {{S::bes_nstatus, Value(art_)}, {S::bes_nextid, Value(nr)}, {S::bes_lerledigt, Value(erledigt)}});
        f->insert(B::kTable, {{B::bdt_nbesid, Value(bes)}, {B::bdt_nartid, Value(art)}, {B::bdt_npos, Value(1)},
                              {B::bdt_nmenge, Value::numeric(dec(menge), 3)}, {B::bdt_nmenge2, Value::numeric(dec(geliefert), 3)},
                              {B::bdt_nabruf, Value::numeric(dec(geliefert), 3)}});
    };
    bestellung(0, "B-1", "10", "4");
    bestellung(0, "B-2", "5", "5");      // delivered: not open
    bestellung(4, "LA-1", "2", "0");
    bestellung(4, "LA-2", "3", "0", true);  // done
    bestellung(5, "AB-1", "100", "40");
    struct Fall {
        Bestandsart art;
        const char* beleg;
        const char* offen;
    };
    const Fall faelle[] = {{Bestandsart::Auftragsbestand, "", "5"},
                           {Bestandsart::LagerBestellungen, "B-1", "6"},
                           {Bestandsart::Reservierungen, "LA-1", "2"},
                           {Bestandsart::AbrufBestellungen, "AB-1", "60"}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(int(c.art));
        db::DataSession session(db());
        const auto z = stock::levels::bestandsbelege(session, art, c.art);
        ASSERT_EQ(z.size(), 1u);
        if (*c.beleg) {
            EXPECT_EQ(z[0].beleg, QString::fromLatin1(c.beleg));
        }
        EXPECT_EQ(z[0].offen, dec(c.offen));
    }
    db::DataSession session(db());
    EXPECT_TRUE(stock::levels::bestandsbelege(session, art, Bestandsart::InProduktion).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, BewegungenTest, ::testing::ValuesIn(engines()), EngineParamName());
