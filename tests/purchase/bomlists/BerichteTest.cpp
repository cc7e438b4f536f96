// The shipped layouts of the print list and of the weight per grade, printed to PDF and read
// back: headers, assembly marks, quantities and the sums per grade.
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "purchase/bomlists/Druckliste.h"
#include "purchase/bomlists/Gewicht.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/purchase/bomlists/BomListTenant.h"

#include <QTemporaryDir>

namespace mivo {
namespace {

using namespace purchase::bomlists;
using test::BomListTest;
using test::pdfText;

class Berichte : public BomListTest {
protected:
    QTemporaryDir ordner;
    output::PrintContext context;
    output::ReportArgs pdf(const char* datei) {
        context.programFolder = s(MIVO_SOURCE_ROOT);
        output::ReportArgs a;
        a.nformat = 1;
        a.noutput = 4;
        a.coutfile = ordner.filePath(s(datei));
        return a;
    }
    static void enthaelt(const QString& text, std::initializer_list<const char*> teile) {
        for (const char* t : teile)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    }
};

TEST_P(Berichte, PrintListShowsAssembliesAndTheCostTypeGroups) {
    const qint64 blech = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Blechteile")}});
    const qint64 x = artikel("GE-1", {{s("art_cname"), s("Gestell")}}), bg = artikel("RA-1", {{s("art_cname"), s("Rahmen")}});
    const qint64 t = artikel("SCH-M8", {{s("art_cname"), s("Schraube M8")}, {s("art_cdin"), s("DIN 933")}, {s("art_naufbest"), 99}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), x}, {s("stu_cpos"), s("1")}, {s("stu_nuartid"), bg}, {s("stu_nmenge"), 2}, {s("stu_ngrpid"), blech}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), bg}, {s("stu_cpos"), s("1")}, {s("stu_nuartid"), t}, {s("stu_nmenge"), 4}});
    Druckaufruf c;
    c.nid = x;
    c.nid2 = -1;
    c.nmenge = db::Decimal(3);
    struct Fall {
        int sortierung;
        bool gruppe;
    };
    for (const Fall f : {Fall{2, true}, Fall{1, false}}) {
        SCOPED_TRACE(f.sortierung);
        const output::ReportArgs a = pdf(f.sortierung == 2 ? "nach_kategorie.pdf" : "nach_liste.pdf");
        const Kostenartpicker alle = [&](const QStringList& arten, int) { return Kostenartwahl{QSet<QString>(arten.begin(), arten.end()), f.sortierung}; };
        ASSERT_TRUE(stuecklisteDrucken(*sitzung, c, alle, context, a));
        const QString text = pdfText(a.coutfile).simplified();
        enthaelt(text, {"Stückliste", "Baugruppe: Rahmen", "SCH-M8", "Schraube M8", "DIN 933", "1.1", "8,000", "24,00"});
        EXPECT_EQ(text.contains(s("Blechteile")), f.gruppe);
    }
    // No open order binds the screw: its stale bound quantity is recomputed after printing.
    EXPECT_EQ(wert("artikel", "art_nid", t, "art_naufbest").toDouble(), 0.0);
}

TEST_P(Berichte, WeightPerGradeSumsEachGradeAndTheWhole) {
    const qint64 s235 = artikel("BL-S235", {{s("art_ngew"), 5}, {s("art_cwerks"), s("S235")}});
    const qint64 s355 = artikel("BL-S355", {{s("art_ngew"), 2}, {s("art_cwerks"), s("S355")}});
    const qint64 tor = artikel("TOR");
    for (const auto& [komponente, menge] : {std::pair{s235, 2}, std::pair{s355, 1}})
        insert("stueckliste", "stu_nid", {{s("stu_nartid"), tor}, {s("stu_nuartid"), komponente}, {s("stu_nmenge"), menge}});
    const QDate jan(2026, 1, 15);
    position(auftrag("R-1", 13, {{s("auf_deing"), jan}}), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 3}});
    position(auftrag("G-1", 51, {{s("auf_deing"), jan}}), "1", {{s("adt_nartid2"), tor}, {s("adt_nmenge"), 1}});
    Gewichtauswahl w;
    w.zeitraum = {QDate(2026, 1, 1), QDate(2026, 1, 31)};
    for (const bool nurSummen : {false, true}) {
        SCOPED_TRACE(nurSummen);
        const output::ReportArgs a = pdf(nurSummen ? "summen.pdf" : "details.pdf");
        ASSERT_TRUE(gewichtDrucken(db(), w, nurSummen, context, a));
        const QString text = pdfText(a.coutfile).simplified();
        // S235: 3 x 2 x 5 - 1 x 2 x 5 = 20; S355: 6 - 2 = 4; together 24.
        enthaelt(text, {"Gewicht pro Werkstoff", "01.01.2026 - 31.01.2026", "Werkstoff: S235", "Werkstoff: S355", "20,000", "4,000", "24,000"});
        EXPECT_EQ(text.contains(s("R-1")), !nurSummen);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Berichte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
