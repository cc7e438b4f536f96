// The cost-line details: the tree by supplier and kind of entry with sums that equal their
// lines, the sums per kind, the double click by source kind, print and export of the whole list.
#include "frame/nav/EntryForms.h"
#include "production/costing/Kostendetails.h"
#include "production/costing/forms/NachkalkdetailsForm.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "tests/production/costing/ProjektkostenTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

using namespace mivo;
namespace pc = mivo::production::costing;
namespace nk = mivo::sales::postcosting;

namespace mivo::test {
namespace {

// Builds a line in which number, text, date and quantity are the same throughout, so the lines
// differ only in what the tests group, sum or open by.
nk::Kostenzeile linie(const char* lieferant, const char* vorgang, const char* wert, int art, qint64 nid, qint64 nid2 = 0) {
    nk::Kostenzeile z;
    z.gruppe = k("Material");
    z.lieferant = k(lieferant);
    z.vorgang = k(vorgang);
    // The semicolon is deliberate: node texts separate their columns with it, so it must be
    // dropped from values. The tree is expected to show B-17.
    z.nr = k("B-1;7");
    z.text = k("Blech");
    z.datum = QDate(2024, 3, 15);
    z.menge = dez("2");
    z.wert = dez(wert);
    z.art = art;
    z.nid = nid;
    z.nid2 = nid2;
    return z;
}

// Stahl AG comes back after the stock line, and that line's supplier has blanks and a semicolon
// around its name. The values add up to 1360.25.
std::vector<nk::Kostenzeile> beispiel() {
    return {linie("Stahl AG", "Bestellung", "1200.50", 1, 10, 101), linie("Stahl AG", "Bestellung", "99.50", 1, 10, 102),
            linie("Stahl AG", "Eingangsrechnung", "50", 2, 20), linie(" Lager; ", "Lagerabbuchung", "7.25", 3, 30),
            linie("Stahl AG", "manuell", "3", 3, 0)};
}

TEST(Kostendetails, TheTreeGroupsBySupplierAndKindWithTheSumUnderTheValueColumn) {
    const std::vector<pc::Detailknoten> b = pc::detailbaum(beispiel());
    QStringList ebenen;
    for (const pc::Detailknoten& n : b)
        ebenen << QString::number(n.ebene) + QLatin1Char(' ') + n.text.section(u';', 0, 0);
    // Groups follow runs of equal suppliers in list order, so Stahl AG appears twice at level 0
    // rather than being merged. " Lager; " has lost its blanks and its semicolon.
    EXPECT_EQ(ebenen, (QStringList{k("0 Stahl AG"), k("1 Bestellung"), k("2 B-17"), k("2 B-17"), k("1 Eingangsrechnung"), k("2 B-17"),
                                   k("0 Lager"), k("1 Lagerabbuchung"), k("2 B-17"), k("0 Stahl AG"), k("1 manuell"), k("2 B-17")}));
    const int wertSpalte = int(pc::detailspalten().indexOf(k("Wert")));
    // 1200.50 + 99.50 + 50; the 3 of the later Stahl AG group is not included.
    EXPECT_EQ(b[0].text.split(u';')[wertSpalte], k("1.350,00")) << "the group's sum equals its lines";
    EXPECT_EQ(b[2].text.split(u';')[wertSpalte], k("1.200,50"));
    EXPECT_EQ(b[2].text.split(u';')[3], k("15.03.2024"));
    EXPECT_EQ(b[6].text.split(u';')[wertSpalte], k("7,25"));
    // zeile is the index into the list passed in, here the second order line; group nodes carry
    // -1.
    EXPECT_EQ(b[3].zeile, 1);
    EXPECT_EQ(b[1].zeile, -1);

    const std::vector<pc::Vorgangssumme> s = pc::vorgangssummen(beispiel());
    // Unlike the tree, these sums cover the whole list, one per kind of entry in order of first
    // appearance.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].vorgang, k("Bestellung"));
    EXPECT_EQ(s[0].summe, dez("1300"));
    EXPECT_EQ(s[3].vorgang, k("manuell"));
    EXPECT_EQ(pc::gesamtwert(beispiel()), dez("1360.25"));
    EXPECT_TRUE(pc::detailbaum({}).empty());
}

TEST(Kostendetails, ADoubleClickOpensTheSourceOfThatVeryLine) {
    struct Fall {
        nk::Kostenzeile zeile;
        const char* form;
        qint64 id;
    };
    // An order line opens its position by nid2, 102 and not 10. Kind 3 opens the article only if
    // it has an id, and kind 5 opens nothing although its id is 40.
    const Fall faelle[] = {{linie("S", "Bestellung", "1", 1, 10, 102), "position2", 102},
                           {linie("S", "Eingangsrechnung", "1", 2, 20), "eingangsrg", 20},
                           {linie("S", "Lagerabbuchung", "1", 3, 30), "artikel", 30},
                           {linie("S", "manuell", "1", 3, 0), "", 0},
                           {linie("S", "Import", "1", 5, 40), "", 0}};
    for (const Fall& f : faelle) {
        const pc::Quelle q = pc::quelleDerZeile(f.zeile);
        EXPECT_EQ(q.form, k(f.form));
        EXPECT_EQ(q.id, f.id);
    }
}

// Adds nothing to the tenant; its own name lets the window tests run per engine.
class Detailform : public ProjektkostenTenant {};

TEST_P(Detailform, ShowsTheTreeOpensLinesAndPrintsAndExportsTheWholeList) {
    std::vector<std::pair<QString, qint64>> geoeffnet;
    // The opener is static and captures a local vector by reference, so it has to be replaced
    // before this test returns; the last statement does that.
    pc::forms::NachkalkdetailsForm::setOeffner([&](const QString& form, qint64 id) { geoeffnet.emplace_back(form, id); });
    pc::forms::NachkalkdetailsForm f(ui::FormSetup{db.get(), nullptr, k("nachkalkdetails")}, beispiel(), false);
    EXPECT_EQ(f.windowTitle(), k("Info"));
    EXPECT_EQ(f.baum->topLevelItemCount(), 3);
    EXPECT_EQ(f.summen->rowCount(), 4);
    EXPECT_EQ(f.gesamt->text(), k("1.360,25"));
    QTreeWidgetItem* bestellung = f.baum->topLevelItem(0)->child(0);
    ASSERT_EQ(bestellung->childCount(), 2);
    f.oeffnen(bestellung);  // a group node opens nothing
    // Opening a line rebuilds the tree, so bestellung must not be used after this call.
    f.oeffnen(bestellung->child(1));  // the tree is built anew afterwards
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0], std::make_pair(k("position2"), qint64(102)));
    // The chosen line survives the rebuild.
    f.waehlen(3);
    // Index 3 is the stock line. A rebuild makes new tree items, so the choice has to be kept by
    // line index rather than by item.
    f.aufbauen();
    EXPECT_EQ(f.gewaehlteZeile(), 3);

    std::vector<int> exportiert;
    nk::NachkalkDienste d;
    d.excelExport = [&](const report::Rows& r) { exportiert = {r.count(), int(r.columns().size())}; };
    // The services are global as well, and this one writes to a local; the empty set further down
    // removes it and leads to the message for a missing export.
    nk::setNachkalkDienste(d);
    f.exportClick();
    // Five lines, and 25 columns less the two ids at the end make 23.
    EXPECT_EQ(exportiert, (std::vector<int>{5, 23})) << "every line, every field but the last two";
    nk::setNachkalkDienste({});
    f.exportClick();
    EXPECT_EQ(messages.shownTexts().last(), k("Der Excel-Export ist nicht verfügbar."));
    f.schliessenClick();
    EXPECT_TRUE(f.labort);
    // Puts back an opener that goes through the navigation, so later tests do not call into the
    // vector of this one.
    pc::forms::NachkalkdetailsForm::setOeffner([](const QString& form, qint64 id) { nav::openEntryForm({form, {id}, true, false}); });
}

TEST(Kostendetails, ThePrintLayoutTakesEveryLine) {
    const report::Rows rows = pc::kostenzeilenliste(beispiel(), false);
    EXPECT_EQ(rows.columns().size(), 25);
    EXPECT_EQ(rows.columns().last(), k("nid2"));
    QString fehler;
    // The path is joined from adjacent literals, so MIVO_SOURCE_DIR must be defined as a quoted
    // string. The layout comes from the source tree, which means the real report is tested.
    const auto layout = report::readLayout(k(MIVO_SOURCE_DIR "/reports/kalkdetails2.report.json"), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    const auto dokument = report::render(*layout, rows, report::RenderOptions{}, fehler);
    ASSERT_TRUE(dokument) << fehler.toStdString();
    // The total is right only if all five lines were taken: without the last one, for instance, it
    // would be 1.357,25.
    EXPECT_TRUE(dokument->dump().contains(k("1.360,25"))) << dokument->dump().toStdString();
}

// A picture of the window (MIVO_SHOT_NACHKALKDETAILS names the file; under Xvfb).
TEST_P(Detailform, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_NACHKALKDETAILS");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    pc::forms::NachkalkdetailsForm f(ui::FormSetup{db.get(), nullptr, k("nachkalkdetails")}, beispiel(), false);
    f.move(0, 0);
    f.show();
    bildschirmfoto(datei);
    f.schliessenClick();
}

// Covers the Detailform tests only; the plain TEST cases need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Detailform, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
