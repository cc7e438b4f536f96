// Weight per grade: the period offered, the rows of invoices and credit notes exploded one
// level, the options, and the business unit's folders, on both engines.
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "purchase/bomlists/Gewicht.h"
#include "tests/purchase/bomlists/BomListTenant.h"

#include <QDate>

namespace mivo {
namespace {

using namespace purchase::bomlists;
using db::Decimal;
using test::BomListTest;

TEST(GewichtZeitraum, MonthBeforeTheDateThreeDaysAhead) {
    struct Fall {
        QDate heute, von, bis;
    };
    const Fall faelle[] = {{QDate(2026, 1, 28), QDate(2025, 12, 1), QDate(2025, 12, 31)},
                           {QDate(2026, 1, 29), QDate(2026, 1, 1), QDate(2026, 1, 31)},
                           {QDate(2024, 2, 26), QDate(2024, 1, 1), QDate(2024, 1, 31)},   // leap year: 29 February ahead
                           {QDate(2024, 2, 27), QDate(2024, 2, 1), QDate(2024, 2, 29)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.heute.toString(Qt::ISODate).toStdString());
        const Zeitraum z = standardZeitraum(f.heute);
        EXPECT_EQ(z.von, f.von);
        EXPECT_EQ(z.bis, f.bis);
    }
}

class Gewicht : public BomListTest {
protected:
    qint64 beleg(const char* nummer, int art, QDate datum, qint64 adresse = 0) {
        return auftrag(nummer, art, {{s("auf_deing"), datum}, {s("auf_nadrid"), adresse}});
    }
    qint64 stammMitListe(const char* kurz, std::vector<std::pair<qint64, const char*>> zeilen) {
        const qint64 a = artikel(kurz);
        for (const auto& [komponente, menge] : zeilen)
            insert("stueckliste", "stu_nid", {{s("stu_nartid"), a}, {s("stu_nuartid"), komponente}, {s("stu_nmenge"), s(menge)}});
        return a;
    }
};

TEST_P(Gewicht, RowsPerPositionAndLineWithSignsAndOptions) {
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("MUSTER")}});
    const qint64 s235 = artikel("BL-S235", {{s("art_ngew"), 5}, {s("art_cwerks"), s("S235")}});
    const qint64 s355 = artikel("BL-S355", {{s("art_ngew"), 2}, {s("art_cwerks"), s("S355")}});
    const qint64 leicht = artikel("DICHT", {{s("art_ngew"), 0}, {s("art_cwerks"), s("EPDM")}});
    const qint64 tor = stammMitListe("TOR", {{s235, "2"}, {s355, "1"}, {leicht, "4"}});
    const qint64 ohneListe = artikel("HANDEL");
    const QDate jan(2026, 1, 15);
    position(beleg("R-1", 13, jan, kunde), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 3}});
    position(beleg("G-1", 51, jan), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 1}});
    position(beleg("R-2", 13, jan), "1", {{s("adt_nartid2"), ohneListe}, {s("adt_nmenge"), 9}});
    position(beleg("R-3", 13, QDate(2026, 2, 1)), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 7}});
    position(beleg("A-1", 11, jan), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 7}});

    Gewichtauswahl w;
    w.zeitraum = {QDate(2026, 1, 1), QDate(2026, 1, 31)};
    std::vector<Gewichtzeile> z = gewichtZeilen(db(), w);
    ASSERT_EQ(z.size(), 4u);
    // Grade, then customer (none before "MUSTER"), then number.
    EXPECT_EQ(z[0].art_cwerks.trimmed(), s("S235"));
    EXPECT_EQ(z[0].auf_cfaufnr.trimmed(), s("G-1"));
    EXPECT_TRUE(z[0].ohneKunde);
    EXPECT_EQ(z[0].adt_nmenge, Decimal(-1)) << "a credit note counts negative";
    EXPECT_EQ(z[1].auf_cfaufnr.trimmed(), s("R-1"));
    EXPECT_EQ(z[1].kunde.trimmed(), s("MUSTER"));
    EXPECT_EQ(z[1].adt_nmenge, Decimal(3));
    EXPECT_EQ(z[1].stu_nmenge, Decimal(2));
    EXPECT_EQ(z[1].art_ngew, Decimal(5));
    EXPECT_EQ(z[2].art_cwerks.trimmed(), s("S355"));

    w.ohneGewicht = true;
    EXPECT_EQ(gewichtZeilen(db(), w).size(), 6u) << "components without weight only on request";

    w.zeitraum = {QDate(2026, 1, 31), QDate(2026, 1, 1)};
    output::PrintContext context;
    EXPECT_FALSE(gewichtDrucken(db(), w, false, context, {}));
    EXPECT_EQ(meldungen->shown().back().text, s("Keine Daten"));
}

// With a business unit, only documents filed in one of its folders, each once however often.
TEST_P(Gewicht, BusinessUnitFoldersCountOnce) {
    const qint64 blech = artikel("BL", {{s("art_ngew"), 5}, {s("art_cwerks"), s("S235")}});
    const qint64 tor = stammMitListe("TOR", {{blech, "1"}});
    const QDate jan(2026, 1, 15);
    const qint64 r1 = beleg("R-1", 13, jan), g1 = beleg("G-1", 51, jan), r2 = beleg("R-2", 13, jan);
    for (const qint64 b : {r1, g1, r2})
        position(b, "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 1}});
    const qint64 werk = insert("werk", "wer_nid", {{s("wer_ckbez"), s("NORD")}});
    const qint64 o1 = insert("kategorien", "kat_nid", {{s("kat_nwerid"), werk}, {s("kat_ctext"), s("Rechnungen Nord")}});
    const qint64 o2 = insert("kategorien", "kat_nid", {{s("kat_nwerid"), werk}, {s("kat_ctext"), s("Sonderrechnungen Nord")}});
    const qint64 fremd = insert("kategorien", "kat_nid", {{s("kat_nwerid"), werk + 1}});
    const auto ablegen = [&](qint64 ordner, qint64 beleg, int typ) {
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), beleg}, {s("akt_nstatus"), typ}});
    };
    ablegen(o1, r1, 13);
    ablegen(o2, r1, 13);
    ablegen(o1, g1, 51);
    ablegen(fremd, r2, 13);
    ablegen(o1, r2, 51);  // another type code: not this document's filing
    Gewichtauswahl w;
    w.zeitraum = {QDate(2026, 1, 1), QDate(2026, 1, 31)};
    w.werid = werk;
    const std::vector<Gewichtzeile> z = gewichtZeilen(db(), w);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].auf_cfaufnr.trimmed(), s("G-1"));
    EXPECT_EQ(z[1].auf_cfaufnr.trimmed(), s("R-1"));
    EXPECT_EQ(z[1].werid, werk);
}

INSTANTIATE_TEST_SUITE_P(Engines, Gewicht, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
