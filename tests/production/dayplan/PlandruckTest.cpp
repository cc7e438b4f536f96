// The rows of the day-plan print: one per day plan and worker, slot by slot; none for a day plan
// without workers or without customer.
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"
#include "production/dayplan/Plandruck.h"
#include "tests/production/dayplan/BoardTenant.h"

namespace mivo::test {
namespace {

using production::dayplan::tagesplanDaten;

// Adds nothing to the tenant; it gives these tests a suite name of their own, which the
// instantiation at the end has to match.
class Plandruck : public BoardTenant {};

TEST_P(Plandruck, OneRowPerWorkerSlotBySlotWithTheWeekPlanAndWorker) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m), b = werker("Bert", m), c = werker("Carl", m);
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahlbau Nord")}});
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-7")}, {s("auf_nadrid"), kunde}});
    const qint64 adt = pos(auf, "1");
    const qint64 wp = plan(adt, 10, 2026, 0, 1);
    // Three filled slots make three rows. The linked week plan supplies the 10 read from `pla_nkw`
    // below.
    const qint64 drei = tagplan(adt, {{s("tag_nperid1"), a}, {s("tag_nperid2"), b}, {s("tag_nperid3"), c}, {s("tag_nplaid"), wp}});
    const qint64 einer = tagplan(adt, {{s("tag_nperid1"), c}});
    const qint64 keiner = tagplan(adt, {});
    // Has a worker but no customer on its order, so it drops out like the plan without workers: 3
    // + 1 + 0 + 0 gives the 4 rows.
    const qint64 ohneKunde = tagplan(pos(auftrag(), "1"), {{s("tag_nperid1"), a}});
    auto ses = session();
    // A pair joins a day plan's key with the work step text to print for it; the text comes from
    // the caller, not from the day plan.
    const report::Rows rows =
        tagesplanDaten(*ses, {{drei, s("Schweißen")}, {einer, s("Sägen")}, {keiner, s("Bohren")}, {ohneKunde, s("Bohren")}});
    ASSERT_EQ(rows.count(), 4);
    // Looks columns up by name, so the checks do not depend on the column order.
    const auto spalte = [&](const char* name) { return int(rows.columns().indexOf(s(name))); };
    QStringList gedruckt;
    for (int r = 0; r < rows.count(); ++r)
        gedruckt << rows.row(r)[std::size_t(spalte("per_cnachname"))].asText().trimmed() + s(" ") +
                        rows.row(r)[std::size_t(spalte("arbeitsschritt"))].asText();
    // Slot 1 of both plans comes first, in the order passed in (Anna, Carl), then slot 2 (Bert),
    // then slot 3 (Carl). Carl appears twice because he works on two plans.
    EXPECT_EQ(gedruckt, (QStringList{s("Anna Schweißen"), s("Carl Sägen"), s("Bert Schweißen"), s("Carl Schweißen")}));
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("pla_nkw"))].asNumber(), 10);
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("adr_cmatch"))].asText().trimmed(), s("Stahlbau Nord"));
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("auf_cfaufnr"))].asText().trimmed(), s("A-7"));
    EXPECT_EQ(tagesplanDaten(*ses, {}).count(), 0);
    // The shipped layout prints these rows.
    QString fehler;
    const auto layout = report::readLayout(s(MIVO_SOURCE_DIR "/reports/tagesplan2.report.json"), fehler);
    // Has to stop the test here, since the layout is dereferenced in the next step; `fehler`
    // carries the reason into the output.
    ASSERT_TRUE(layout) << fehler.toStdString();
    const auto doc = report::render(*layout, rows, {}, fehler);
    ASSERT_TRUE(doc) << fehler.toStdString();
    EXPECT_EQ(doc->pageCount(), 1);
}

TEST_P(Plandruck, WeekPlanPrintsThePickedWorkStepsOfEachPositionsArticle) {
    const qint64 auf = auftrag();
    // Two positions of one order; just the first gets an article with target times, the second has
    // to fall back to "keine Angabe".
    const qint64 mitZeiten = pos(auf, "1"), ohneArtikel = pos(auf, "1");
    const qint64 art = insert("artikel", "art_nid", {{s("art_nadtid"), mitZeiten}});
    const qint64 saegen = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Sägen")}});
    const qint64 bohren = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Bohren")}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), art}, {s("sol_narbid"), saegen}, {s("sol_nte"), 12}, {s("sol_nmenge"), 2}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), art}, {s("sol_narbid"), bohren}, {s("sol_nte"), 5}});
    auto ses = session();
    // A hand-filled list with the columns that the print data is read from.
    db::Cursor& liste = ses->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                        {s("interne_adtid"), db::FieldType::Integer},
                                                        {s("liefertermin"), db::FieldType::Date},
                                                        {s("kw"), db::FieldType::Integer},
                                                        {s("jahr"), db::FieldType::Integer},
                                                        {s("auftragpos"), db::FieldType::Character, 30}});
    // The position with the later delivery date is appended first, so list order and date order
    // differ.
    for (const auto& [adt, termin] : {std::pair{ohneArtikel, QDate(2026, 3, 20)}, std::pair{mitZeiten, QDate(2026, 3, 13)}}) {
        liste.append();
        liste.setValue(s("interne_adtid"), adt);
        liste.setValue(s("liefertermin"), termin);
        liste.setValue(s("kw"), 11);
        liste.setValue(s("jahr"), 2026);
        liste.setValue(s("auftragpos"), s("A-100/%1").arg(adt));
    }
    // Appending leaves the cursor on the last row; this puts it back on the first before the list
    // is handed over.
    liste.first();
    const auto daten = production::dayplan::wochenplanDaten(*ses, liste);
    // Steps are collected in list order: the first row has no article and gives "keine Angabe",
    // the second adds its two steps.
    EXPECT_EQ(daten.schritte, (QStringList{s("keine Angabe"), s("Sägen"), s("Bohren")}));
    EXPECT_EQ(daten.kw, 11);
    EXPECT_EQ(daten.jahr, 2026);
    // Picking one step leaves one row, since the other position has no target time for it.
    const report::Rows nurSaegen = production::dayplan::wochenplanZeilen(daten, {s("Sägen")});
    ASSERT_EQ(nurSaegen.count(), 1);
    // Built from the columns of `nurSaegen` but used on `alle` too, which works because both
    // results have the same column layout.
    const auto spalte = [&](const char* name) { return std::size_t(nurSaegen.columns().indexOf(s(name))); };
    EXPECT_EQ(nurSaegen.row(0)[spalte("sol_nte")].asNumber(), 12);
    // `asNumber` yields a double, so the key is converted for the comparison.
    EXPECT_EQ(nurSaegen.row(0)[spalte("interne_adtid")].asNumber(), double(mitZeiten));
    // By work step, then delivery date.
    const report::Rows alle = production::dayplan::wochenplanZeilen(daten, {s("Sägen"), s("Bohren"), s("keine Angabe")});
    QStringList reihe;
    for (int r = 0; r < alle.count(); ++r)
        reihe << alle.row(r)[spalte("arbeitsschritt")].asText();
    // The steps were passed as Sägen, Bohren, keine Angabe; the rows come back sorted by step
    // text, so the order of picking has no effect.
    EXPECT_EQ(reihe, (QStringList{s("Bohren"), s("Sägen"), s("keine Angabe")}));
    // Picking nothing prints nothing; an empty choice does not mean every step.
    EXPECT_EQ(production::dayplan::wochenplanZeilen(daten, {}).count(), 0);
    QString fehler;
    const auto layout = report::readLayout(s(MIVO_SOURCE_DIR "/reports/wochenplan5.report.json"), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    expr::Variables werte;
    werte.set(s("nkw"), expr::Value(11));
    werte.set(s("njahr"), expr::Value(2026));
    report::RenderOptions o;
    // The options hold a pointer to `werte`, which therefore has to live until `render` has
    // returned.
    o.values = {&werte};
    const auto doc = report::render(*layout, alle, o, fehler);
    ASSERT_TRUE(doc) << fehler.toStdString();
    EXPECT_EQ(doc->pageCount(), 1);
}

// Runs the suite once per engine that `engines()` returns.
INSTANTIATE_TEST_SUITE_P(Engines, Plandruck, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
