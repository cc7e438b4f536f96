// What the manual posting looks up: articles by number or supplier number, order positions by
// their text, the parcel list of an article.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/postings/ArtikelSuche.h"
#include "stock/postings/AuftragsPosition.h"
#include "stock/postings/Lagerposten.h"
#include "tests/stock/postings/PostingsFixture.h"

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace O = F::auftrag;
namespace D = F::auftragdetail;
namespace A = F::artlager;
using stock::postings::ArtikelTreffer;

TEST_P(PostingsTest, ArticleSearchByNumberAndSupplierNumber) {
    Lager x(db());
    namespace R = F::artikel;
    const qint64 m8 = x.f.insert(R::kTable, {{R::art_nnr, Value("SK-M8")}, {R::art_crev, Value("B")}, {R::art_ckbez, Value("Schraube M8")}});
    // This number begins with "SK-M8" as well, yet no expected list below holds it: the value 4 in
    // art_nfert keeps the article out of the search.
    x.f.insert(R::kTable, {{R::art_nnr, Value("SK-M8-K")}, {R::art_ckbez, Value("Kalkulation")}, {R::art_nfert, Value(4)}});
    const qint64 m10 = x.f.insert(R::kTable, {{R::art_nnr, Value("M10")}, {R::art_ckbez, Value("Mutter")}});
    x.f.insert(F::artlief::kTable, {{F::artlief::arl_nartid, Value(m10)}, {F::artlief::arl_cartnr, Value("sk-4711")}});
    // The same supplier number is entered twice for the same article on purpose; the search is
    // expected to list the hit once.
    x.f.insert(F::artlief::kTable, {{F::artlief::arl_nartid, Value(m10)}, {F::artlief::arl_cartnr, Value("sk-4711")}});
    struct Fall {
        const char* text;
        std::vector<ArtikelTreffer> treffer;
    };
    // Whole lists are compared, so the order of hits counts too. "sk" matches the beginning of a
    // number in either case, and a hit by supplier number shows that number in place of the
    // article's own "M10". Blanks around the text are ignored, a quote is ordinary text, and an
    // empty text finds nothing rather than everything.
    const Fall faelle[] = {
        {"sk", {{QStringLiteral("SK-M8"), QStringLiteral("B"), QStringLiteral("Schraube M8"), m8},
                {QStringLiteral("sk-4711"), {}, QStringLiteral("Mutter"), m10}}},
        {" SK-M8 ", {{QStringLiteral("SK-M8"), QStringLiteral("B"), QStringLiteral("Schraube M8"), m8}}},
        {"sk'; --", {}},
        {"", {}},
        {"id5", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(stock::postings::artikelSuchen(db(), QString::fromUtf8(f.text)), f.treffer);
    }
    // Three outcomes have to be kept apart: the id of an existing article, 0 for a well-formed id
    // that no article has, and nullopt for text that is no id at all, such as "idee". Upper or
    // lower case and a blank before the digits make no difference.
    EXPECT_EQ(stock::postings::artikelNachId(db(), QStringLiteral("ID%1").arg(m10)), m10);
    EXPECT_EQ(stock::postings::artikelNachId(db(), QStringLiteral("id 999999")), 0);
    EXPECT_EQ(stock::postings::artikelNachId(db(), QStringLiteral("idee")), std::nullopt);
}

TEST_P(PostingsTest, OrderPositionsFoundByTheirText) {
    Lager x(db());
    // Inserts an order head. The kind goes into auf_nstatus: in the cases below 11 can be a
    // source, while 10, the offer, is accepted as target only.
    auto beleg = [&](const char* nummer, int art, bool gesperrt = false) {
        return x.f.insert(O::kTable, {{O::auf_cfaufnr, Value(nummer)}, {O::auf_nstatus, Value(art)}, {O::auf_lsperre2, Value(gesperrt)}});
    };
    auto pos = [&](qint64 auf, const char* nr) {
        return x.f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_npos, Value(nr)}});
    };
    const qint64 auftrag = beleg("AU-100", 11), angebot = beleg("AN-100", 10), gesperrt = beleg("AU-200", 11, true);
    // Position 2 is inserted before position 1, so that "AU-100" finding p1 proves the choice goes
    // by position number and not by order of insertion.
    const qint64 p2 = pos(auftrag, "2"), p1 = pos(auftrag, "1");
    const qint64 an1 = pos(angebot, "1");
    pos(gesperrt, "1");
    using stock::postings::PositionsSuche;
    const QString nicht = QStringLiteral("Auftrag/Position nicht gefunden");
    // ziel selects the lookup: zielPosition when true, quellPosition when false. An adtid of 0
    // means that no position was found, and meldung then tells why, except for an empty text,
    // which is no error and gives no message.
    struct Fall {
        const char* text;
        bool ziel;
        qint64 adtid;
        QString meldung;
    };
    // A locked order has a message of its own, so the user can tell it from a number that does not
    // exist, although adtid is 0 in both cases.
    const Fall faelle[] = {
        {"AU-100/2", false, p2, {}},
        {"AU-100", false, p1, {}},  // the lowest position number
        {"AN-100/1", false, 0, nicht},  // offers are no source
        {"AN-100/1", true, an1, {}},    // but any kind is a target
        {"AU-200/1", false, 0, stock::postings::kAuftragGesperrt},
        {"XY", true, 0, nicht},
        {"", false, 0, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const PositionsSuche r = f.ziel ? stock::postings::zielPosition(db(), QString::fromUtf8(f.text))
                                        : stock::postings::quellPosition(db(), QString::fromUtf8(f.text));
        EXPECT_EQ(r.adtid, f.adtid);
        EXPECT_EQ(r.meldung, f.meldung);
    }
    EXPECT_EQ(stock::postings::positionsText(db(), p2), QStringLiteral("AU-100/2"));
    EXPECT_EQ(stock::postings::positionsText(db(), 0), QString());
}

TEST_P(PostingsTest, ParcelListHoldsTheParcelsWithStockByPlaceAndLength) {
    Lager x(db());
    // The parcels are created in an order that differs from the expected one: the list has to come
    // back by place and then by length, so 1000 in Halle 1, 3000 in Halle 1, then 500 in Halle 2.
    x.f.parcel(x.profil, x.halle2, "1", {}, {}, {{A::ala_nh, Value::numeric(dec("500"), 2)}});
    x.f.parcel(x.profil, x.halle1, "0");
    x.f.parcel(x.profil, x.halle1, "2", {}, QStringLiteral("C7"), {{A::ala_nh, Value::numeric(dec("3000"), 2)}});
    // A negative stock is still a stock: this parcel stays in the list, and just the one with
    // exactly 0 is dropped.
    x.f.parcel(x.profil, x.halle1, "-1", {}, {}, {{A::ala_nh, Value::numeric(dec("1000"), 2)}});
    const auto liste = stock::postings::lagerposten(db(), x.profil);
    // ASSERT rather than EXPECT, because the lines below index the list up to 2 and would read
    // past the end of a shorter one.
    ASSERT_EQ(liste.size(), 3u) << "the parcel without stock is left out";
    EXPECT_EQ(liste[0].lagerort, QStringLiteral("Halle 1"));
    EXPECT_EQ(liste[0].laenge, dec("1000"));
    EXPECT_EQ(liste[1].charge, QStringLiteral("C7"));
    EXPECT_EQ(liste[2].lagerort, QStringLiteral("Halle 2"));
    EXPECT_EQ(liste[2].preis, dec("2.50")) << "the article's purchase price";
    // The negative parcel is counted with its sign: -1 + 2 + 1 = 2.
    EXPECT_EQ(stock::postings::gesamtbestand(liste), dec("2"));
    EXPECT_TRUE(stock::postings::lagerposten(db(), 0).empty());
}
