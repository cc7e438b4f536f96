#include "PriceTenant.h"

#include "articles/prices/Preisvergleich.h"
#include "articles/prices/Preisverlauf.h"
#include "articles/prices/XlsxExport.h"
#include "articles/import/Arbeitsblatt.h"
#include "platform/db/Cursor.h"

#include <QFileInfo>

using namespace mivo;
using articles::prices::Liste;
using test::dec;

namespace {

class Preisverlauf : public test::PriceTenant {
protected:
    qint64 beleg(qint64 lief, const char* nr, QDate datum, int art = 0, double rabatt = 0) {
        return insert(s("bestell"), s("bes_nid"),
                      {{s("bes_nadrid"), lief}, {s("bes_nextid"), s(nr)}, {s("bes_dbdate"), datum}, {s("bes_nstatus"), art},
                       {s("bes_nrab"), rabatt}, {s("bes_nfracht"), 7}});
    }
    qint64 position(qint64 bes, qint64 art, QVariantMap werte) {
        werte.insert(s("bdt_nbesid"), bes);
        werte.insert(s("bdt_nartid"), art);
        werte.insert(s("bdt_neinid"), stueck);
        return insert(s("bestelldetails"), s("bdt_nid"), werte);
    }
};

TEST(PreisProKg, PriceOverWeight) {
    struct Fall {
        const char *preis, *gewicht, *ergebnis;
    };
    for (const Fall& f : std::vector<Fall>{{"100", "8", "12.5"}, {"10", "3", "3.33"}, {"10", "0", "10"}, {"0", "2", "0"}}) {
        SCOPED_TRACE(f.preis);
        EXPECT_EQ(articles::prices::preisProKg(dec(f.preis), dec(f.gewicht)), dec(f.ergebnis));
    }
}

TEST_P(Preisverlauf, PositionsOfTheArticle) {
    const qint64 a = artikel("A");
    const qint64 anderer = artikel("B");
    const qint64 p1 = position(beleg(lieferantA, "AB-1", QDate(2025, 1, 5)), a,
                               {{s("bdt_npreis"), 100}, {s("bdt_npreis2"), 2}, {s("bdt_ngew"), 8}, {s("bdt_dldate2"), QDate(2025, 2, 1)}});
    const qint64 p2 = position(beleg(lieferantB, "77", QDate(2025, 3, 5), 1), a,
                               {{s("bdt_npreis"), 10}, {s("bdt_ngew"), 3}, {s("bdt_dldate2"), QDate(2025, 4, 1)},
                                {s("bdt_cabmess"), s("ab 20 x 30")}});
    const qint64 p3 = position(beleg(lieferantA, "X-9", QDate(2025, 6, 5)), a, {{s("bdt_npreis"), 4}});  // no delivery date
    position(beleg(lieferantA, "Y", QDate(2025, 6, 5)), anderer, {{s("bdt_npreis"), 1}});

    Liste liste = articles::prices::preisverlauf(*db, a);
    ASSERT_EQ(liste.positionen, (std::vector<qint64>{p2, p1, p3}));
    EXPECT_EQ(liste.titel.back(), s("Preis per Kg"));
    EXPECT_EQ(std::get<db::Decimal>(liste.zeilen[1][11]), dec("12.5"));
    EXPECT_EQ(std::get<db::Decimal>(liste.zeilen[0][11]), dec("3.33"));
    EXPECT_EQ(std::get<db::Decimal>(liste.zeilen[2][11]), dec("4"));
    EXPECT_EQ(std::get<QString>(liste.zeilen[1][1]), s("Stahl AG"));
    EXPECT_EQ(std::get<QString>(liste.zeilen[1][9]), s("Stück"));

    // One supplier only.
    EXPECT_EQ(articles::prices::preisverlauf(*db, a, lieferantA).positionen, (std::vector<qint64>{p1, p3}));

    // "ab" finds AB and ab in any text column, no number or date column; trailing blanks go.
    const auto nr = [&](const std::vector<int>& treffer) {
        std::vector<qint64> ids;
        for (int i : treffer)
            ids.push_back(liste.positionen[std::size_t(i)]);
        return ids;
    };
    EXPECT_EQ(nr(articles::prices::suchen(liste, s("ab  "))), (std::vector<qint64>{p2, p1}));
    EXPECT_EQ(nr(articles::prices::suchen(liste, s("12,5"))), std::vector<qint64>{});
    EXPECT_EQ(articles::prices::suchen(liste, QString()).size(), 3u);

    // Sorting by a number column, both ways; the positions move with their rows.
    articles::prices::sortieren(liste, 11, false);
    EXPECT_EQ(liste.positionen, (std::vector<qint64>{p2, p3, p1}));
    articles::prices::sortieren(liste, 11, true);
    EXPECT_EQ(liste.positionen, (std::vector<qint64>{p1, p3, p2}));

    // The export writes a workbook of the rows the search leaves.
    QString fehler;
    const QString datei = folder.filePath(s("export.xlsx"));
    ASSERT_TRUE(articles::prices::xlsxSchreiben(datei, liste, articles::prices::suchen(liste, s("ab")), fehler)) << fehler.toStdString();
    const articles::BlattLesen gelesen = articles::leseXlsx(datei);
    ASSERT_TRUE(gelesen.blatt) << gelesen.fehler.toStdString();
    const articles::Arbeitsblatt& blatt = *gelesen.blatt;
    ASSERT_EQ(blatt.zeilenAnzahl(), 3);
    EXPECT_EQ(blatt.text(0, 11), s("Preis per Kg"));
    EXPECT_EQ(blatt.text(1, 0), s("AB-1"));
    EXPECT_DOUBLE_EQ(blatt.zelle(1, 11).toDouble(), 12.5);
    EXPECT_EQ(blatt.text(2, 7), s("ab 20 x 30"));
    EXPECT_DOUBLE_EQ(blatt.zelle(1, 3).toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2025, 2, 1))));
    EXPECT_FALSE(articles::prices::xlsxSchreiben(folder.filePath(s("fehlt/export.xlsx")), liste, {}, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_P(Preisverlauf, ComparisonOfALine) {
    const qint64 a = artikel("A");
    const qint64 rabatt = beleg(lieferantA, "B-1", QDate(2025, 1, 5), 0, 10);
    const qint64 p1 = position(rabatt, a, {{s("bdt_npreis"), 50}, {s("bdt_npreis2"), 20}, {s("bdt_dldate2"), QDate(2025, 2, 1)}});
    const qint64 p2 = position(beleg(lieferantB, "R-1", QDate(2025, 3, 5), 7), a, {{s("bdt_npreis"), 40}});
    const qint64 p3 = position(beleg(lieferantB, "A-1", QDate(2025, 3, 6), 1), a, {{s("bdt_npreis"), 45}});
    const qint64 fremd = position(beleg(lieferantB, "Z", QDate(2025, 3, 6), 1), artikel("B"), {{s("bdt_npreis"), 1}});
    const qint64 line = insert(s("stueckliste"), s("stu_nid"),
                               {{s("stu_nuartid"), a}, {s("stu_manfragen"), QStringLiteral(" %1 \\%2").arg(p3).arg(p1)}});
    db->exec(s("UPDATE bestelldetails SET bdt_nstuid = ? WHERE bdt_nid = ?"), {line, p1});
    insert(s("stubestell"), s("stb_nid"), {{s("stb_nstuid"), line}, {s("stb_nbdtid"), p1}});

    // Linked twice (by its line and through the link table) and named in the memo: listed once.
    const auto start = articles::prices::vergleichStarten(*db, line, p2);
    ASSERT_TRUE(start.fehler.isEmpty());
    EXPECT_EQ(start.positionen, (std::vector<qint64>{p1, p2, p3}));
    EXPECT_EQ(start.kurzname, s("Kurz A"));
    EXPECT_EQ(articles::prices::vergleichStarten(*db, 4711, 0).fehler, s("Stücklistenpos. nicht gefunden"));
    const qint64 leer = insert(s("stueckliste"), s("stu_nid"), {{s("stu_nuartid"), a}});
    EXPECT_EQ(articles::prices::vergleichStarten(*db, leer, 0).fehler, s("Keine Details gefunden"));

    auto v = articles::prices::vergleichsliste(*db, start.positionen, std::nullopt, true);
    ASSERT_EQ(v.liste.positionen, (std::vector<qint64>{p1, p3, p2}));  // p2, p3 without delivery date: document date
    EXPECT_EQ(std::get<QString>(v.liste.zeilen[0][0]), s("Bestellung"));
    EXPECT_EQ(std::get<QString>(v.liste.zeilen[1][0]), s("Preisanfrage"));
    EXPECT_EQ(std::get<QString>(v.liste.zeilen[2][0]), QString());
    EXPECT_EQ(std::get<db::Decimal>(v.liste.zeilen[0][6]), dec("45"));
    EXPECT_EQ(std::get<db::Decimal>(v.liste.zeilen[0][8]), dec("18"));
    EXPECT_EQ(articles::prices::vergleichsliste(*db, {}, a, true).liste.positionen.size(), 3u);
    EXPECT_EQ(std::count(start.positionen.begin(), start.positionen.end(), fremd), 0);

    // Without price rights the list shows zeros, yet the take-over writes the stored prices.
    auto verborgen = articles::prices::vergleichsliste(*db, start.positionen, std::nullopt, false);
    EXPECT_EQ(std::get<db::Decimal>(verborgen.liste.zeilen[0][5]), dec("0"));
    EXPECT_EQ(std::get<db::Decimal>(verborgen.liste.zeilen[0][6]), dec("0"));
    QString fehler;
    ASSERT_TRUE(articles::prices::preisUebernehmen(*db, nullptr, line, verborgen.zeilen[0], fehler)) << fehler.toStdString();
    EXPECT_EQ(feld("stueckliste", "stu_nid", "stu_npreis", line), s("45.00"));
    EXPECT_EQ(feld("stueckliste", "stu_nid", "stu_nek", line), s("18.00"));
    EXPECT_EQ(db->scalar(s("SELECT stu_nadrid FROM stueckliste WHERE stu_nid = ?"), {line}).toLongLong(), lieferantA);
    EXPECT_EQ(db->scalar(s("SELECT stu_nbdtid FROM stueckliste WHERE stu_nid = ?"), {line}).toLongLong(), p1);

    // Into the caller's buffer: nothing stored until the caller saves; a line that is nowhere is not found.
    auto aufrufer = session();
    db::Cursor& stl = aufrufer->openTable(s("stueckliste"), s("stueckliste"), db::OpenSpec::byKey(s("stu_nid"), leer));
    ASSERT_TRUE(articles::prices::preisUebernehmen(*db, aufrufer.get(), leer, v.zeilen[1], fehler));
    EXPECT_EQ(stl.value(s("stu_npreis")).toDecimal(), dec("45"));
    EXPECT_EQ(feld("stueckliste", "stu_nid", "stu_npreis", leer), s("0.00"));
    EXPECT_FALSE(articles::prices::preisUebernehmen(*db, aufrufer.get(), 4711, v.zeilen[1], fehler));
    EXPECT_EQ(fehler, s("Stücklistenpos. nicht gefunden"));
    EXPECT_FALSE(articles::prices::preisUebernehmen(*db, nullptr, 4711, v.zeilen[1], fehler));
}

// The comparison joins the unit table twice: price 1 is per the second unit, price 2 per the
// position's own; each column shows its own unit's name.
TEST_P(Preisverlauf, EachComparisonPriceShowsItsOwnUnit) {
    const qint64 kg = unit(s("kg"), 1);
    const qint64 b = beleg(lieferantB, "B-7", QDate(2025, 4, 2));
    const qint64 p = position(b, artikel("A"),
                              {{s("bdt_npreis"), 12}, {s("bdt_npreis2"), 30}, {s("bdt_neinid2"), kg}, {s("bdt_dldate2"), QDate(2025, 5, 3)}});
    const auto v = articles::prices::vergleichsliste(*db, {p}, std::nullopt, true);
    ASSERT_EQ(v.liste.zeilen.size(), 1u);
    const auto& z = v.liste.zeilen[0];
    EXPECT_EQ(std::get<QString>(z[1]), s("B-7"));
    EXPECT_EQ(std::get<QString>(z[2]), s("Blech GmbH"));
    EXPECT_EQ(std::get<QDate>(z[3]), QDate(2025, 4, 2));
    EXPECT_EQ(std::get<QDate>(z[4]), QDate(2025, 5, 3));
    EXPECT_EQ(std::get<db::Decimal>(z[6]), dec("12"));
    EXPECT_EQ(std::get<QString>(z[7]), s("kg"));
    EXPECT_EQ(std::get<db::Decimal>(z[8]), dec("30"));
    EXPECT_EQ(std::get<QString>(z[9]), s("Stück"));
    EXPECT_EQ(v.zeilen[0].lieferant, lieferantB);
    EXPECT_EQ(v.zeilen[0].position, p);
    EXPECT_EQ(v.zeilen[0].beleg, b);
}

INSTANTIATE_TEST_SUITE_P(Engines, Preisverlauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
