// The week plan: the positions a node selects, the plan row standing for each, the group
// slots, the stage times per planned quantity, the motor of the position and price rights.
#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

QString u(const char* text) { return QString::fromUtf8(text); }

// Finds the row by its entry id, here the position's id, because the list order is not part of the
// expectations. Dates and doubles get a fixed text form, and a missing row or column gives a
// marker that differs from an empty cell.
QString cellOf(const navigator::lists::ResultSet& rows, qint64 id, const char* column) {
    const int r = rows.rowOf(id), c = rows.column(u(column));
    if (r < 0 || c < 0)
        return u("<fehlt>");
    const QVariant v = rows.value(r, c);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// Builds orders, positions, calculation articles, groups, plan rows and one motor. Position 100
// has the full set; the others each lack something that a case depends on.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"planung", "fertgrp", "artikel", "sollzeit", "artzusatz", "zpositionen", "zwerte"});
    // Relative to today, because the plain node selects the orders of the last months and fixed
    // dates would fall out of it with time.
    const QDate recent = QDate::currentDate().addDays(-10), old = QDate::currentDate().addYears(-2);
    t.insert(u("adresse"), {{"adr_nid", 1}, {"adr_cmatch", u("Alpha")}, {"adr_cort", u("Köln")}, {"adr_cplz", u("50667")},
                            {"adr_cbland", u("NRW")}, {"adr_cstrasse", u("Domweg 1")}});
    t.document(10, 11, u("AU-10"), 1, recent, {{"auf_dfert", QDate(2024, 6, 3)}});
    // Too old for the plain node, yet its position 120 is expected among the unplanned, so that
    // node is not bound to the order date.
    t.document(12, 11, u("AU-12"), 1, old);
    t.document(13, 11, u("AU-13"), 1, recent, {{"auf_lplanok", true}});
    t.document(14, 9, u("AN-14"), 1, recent);  // an offer: no week plan
    struct Pos {
        qint64 id, order;
        const char* nr;
        double qty, delivered, unitTime;  // the calculation article's unit time
    };
    // Each position covers one edge: 101 has a quantity of 0, 102 a unit time of 0 and appears in
    // no list, 120 belongs to the old order and 140 to the offer.
    for (const Pos& p : std::vector<Pos>{{100, 10, "1", 4, 0, 1.5}, {101, 10, "2", 0, 0, 1}, {102, 10, "3", 2, 0, 0},
                                         {110, 13, "1", 1, 0, 1}, {120, 12, "1", 1, 0, 1}, {140, 14, "1", 1, 0, 1}}) {
        // The stage times are for the whole position and are scaled to the planned quantity. For
        // position 100 with 4 pieces and 1 planned, 8, 4 and 2 become 2.00, 1.00 and 0.50. With a
        // quantity of 0, as in position 101, the result must be 0.00 and not a failed division.
        t.insert(u("auftragdetail"), {{"adt_nid", p.id}, {"adt_naufid", p.order}, {"adt_npos", u(p.nr)}, {"adt_nmenge", p.qty},
                                      {"adt_ngeliefert", p.delivered}, {"adt_ntvf", 8}, {"adt_nthf", 4}, {"adt_ntef", 2},
                                      {"adt_nsoll_te", 1.5}, {"adt_nsoll_tr", 2}, {"adt_nvk", 10}, {"adt_nartid2", 50},
                                      {"adt_lfrei", p.id == 100}, {"adt_cprodukt", u("Rahmen")}});
        // The calculation article hangs on the position through art_nadtid and takes ten times its
        // id, so position 100 gets article 1000, which the target time below refers to.
        t.insert(u("artikel"), {{"art_nid", p.id * 10}, {"art_nadtid", p.id}, {"art_ckbez", u("Kalkulation")}});
        t.insert(u("sollzeit"), {{"sol_nid", p.id}, {"sol_nartid", p.id * 10}, {"sol_nte", p.unitTime}});
    }
    // Article 50 is the adt_nartid2 of each position and also the motor article of position 100.
    // Position 101 still expects an empty Motor, so that column must come from the motor data
    // further down.
    t.insert(u("artikel"), {{"art_nid", 50}, {"art_ckbez", u("Motor M1")}, {"art_crev", u("B")}});
    t.insert(u("fertgrp"), {{"fgr_nid", 1}, {"fgr_cbez", u("Laser")}, {"fgr_nanzeige", 1}});
    t.insert(u("fertgrp"), {{"fgr_nid", 2}, {"fgr_cbez", u("Schweißen")}, {"fgr_nanzeige", 3}});
    t.insert(u("fertgrp"), {{"fgr_nid", 3}, {"fgr_cbez", u("Ohne Ordner")}, {"fgr_nanzeige", 2}});
    t.insert(u("fertgrp"), {{"fgr_nid", 4}, {"fgr_cbez", u("Platz 6")}, {"fgr_nanzeige", 6}});
    // Folders of type 40 refer to a group by kat_nfgrid. Group 3 is left without one on purpose.
    t.insert(u("kategorien"), {{"kat_nid", 1}, {"kat_ntyp", 40}, {"kat_ctext", u("Laser")}, {"kat_nfgrid", 1}});
    t.insert(u("kategorien"), {{"kat_nid", 2}, {"kat_ntyp", 40}, {"kat_ctext", u("Schweißen")}, {"kat_nfgrid", 2}});
    t.insert(u("kategorien"), {{"kat_nid", 4}, {"kat_ntyp", 40}, {"kat_ctext", u("Platz 6")}, {"kat_nfgrid", 4}});
    struct Plan {
        qint64 id, position;
        int week, year;
        double qty;
        qint64 group;
        bool done;
    };
    // For position 100 the latest row is 2, week 22 of 2024. Row 3 has the higher week but an
    // earlier year, and row 4 the higher id but week 1, so neither week nor id alone picks the
    // right one. Row 5 has week 0 and counts as unplanned.
    for (const Plan& p : std::vector<Plan>{{1, 100, 20, 2024, 3, 1, false}, {2, 100, 22, 2024, 1, 2, false}, {3, 100, 30, 2023, 5, 3, false},
                                           {4, 100, 1, 2024, 2, 4, true}, {5, 120, 0, 0, 1, 0, false}})
        t.insert(u("planung"), {{"pla_nid", p.id}, {"pla_nadtid", p.position}, {"pla_nkw", p.week}, {"pla_njahr", p.year},
                                {"pla_nmenge", p.qty}, {"pla_nfgrid", p.group}, {"pla_lerledigt", p.done}, {"pla_nwert", p.qty * 10},
                                {"pla_nsort", int(p.id)}});
    // The motor of position 100: type, kW, location address and motor article.
    t.insert(u("adtzusatz"), {{"adz_nid", 1}, {"adz_nadtid", 100}, {"adz_nmotorid", 5}});
    // The motor is reached in steps: adtzusatz names entry 5, and the zwerte rows hold its values,
    // one row per field number.
    t.insert(u("zpositionen"), {{"zpo_nid", 5}});
    int n = 1;
    // The values are stored as text, including the two ids. The power keeps its decimal comma and
    // is expected unchanged as "7,5".
    for (const auto& [field, value] : std::vector<std::pair<int, const char*>>{{66, "DS"}, {38, "7,5"}, {62, "1"}, {61, "50"}})
        t.insert(u("zwerte"), {{"zwe_nid", n++}, {"zwe_nzpoid", 5}, {"zwe_nzfeid", field}, {"zwe_cwert", u(value)}});
}

class WeekPlanList : public ::testing::TestWithParam<db::Engine> {};

// Checks which positions a node selects and which plan row supplies the values of each, then the
// column layout with and without price rights.
TEST_P(WeekPlanList, PositionsOfTheNodes) {
    ListTenant t(GetParam());
    fill(t);
    struct Expect {
        qint64 id;
        const char* column;
        const char* text;
    };
    struct Case {
        const char* what;
        const char* node;  // nullptr: the plain node
        std::function<void(ListRequest&)> change;
        std::vector<qint64> ids;
        std::vector<Expect> cells;
    };
    auto none = [](ListRequest&) {};
    // The node's condition also decides which plan row stands for the position. The plain node
    // shows row 2 with 1 piece and a total time of 1.5 * 1 + 2 = 3.50; week 20 shows row 1 with 3
    // pieces and 1.5 * 3 + 2 = 6.50. A position without a plan row has interne_plaid 0. Position
    // 101, with 0 ordered and 0 delivered, counts as delivered.
    const std::vector<Case> cases = {
        {"the orders of the last months, each position's latest plan row", nullptr, none, {100, 101, 110},
         {{100, "KW", "22"}, {100, "Jahr", "2024"}, {100, "SollMenge", "1.00"}, {100, "Gruppe", "Schweißen"}, {100, "interne_plaid", "2"},
          {100, "Vorfertigung", "2.00"}, {100, "Fertigung", "1.00"}, {100, "Endfertigung", "0.50"}, {100, "Gesamtzeit", "3.50"},
          {101, "Vorfertigung", "0.00"}, {101, "KW", "0"}, {101, "Gruppe", ""},
          {100, "p1", "true"}, {100, "p2", "true"}, {100, "p3", "true"}, {100, "p4", "false"}, {100, "p6", "true"}, {100, "p8", "false"},
          {101, "p2", "false"}, {100, "Auftragpos", "AU-10 / 1"}, {100, "revision", "B"}, {100, "Kunde", "Alpha"},
          {100, "Messtermin", "03.06.2024"}, {100, "Sollumsatz", "10.00"}, {100, "Vkpreis", "10.00"},
          {100, "Motor", "Motor M1"}, {100, "KiloWatt", "7,5"}, {100, "Typ", "DS"}, {100, "Ort", "Köln"}, {100, "Straße", "Domweg 1"},
          {101, "Motor", ""}}},
        {"a week", "pla_nkw=20 and pla_njahr=2024", none, {100},
         {{100, "KW", "20"}, {100, "SollMenge", "3.00"}, {100, "Gruppe", "Laser"}, {100, "Gesamtzeit", "6.50"}}},
        {"the unplanned", "(pla_nkw=0 or ISNULL(pla_nkw)) and (ISNULL(pla_lerledigt) or pla_lerledigt=.F.)", none, {101, 120},
         {{120, "interne_plaid", "5"}, {101, "interne_plaid", "0"}}},
        {"delivered positions hidden", nullptr, [](ListRequest& r) { r.box[1] = true; }, {100, 110}, {}},
        {"without prices the values are 0", nullptr, [](ListRequest& r) { r.priceVisible = false; }, {100, 101, 110},
         {{100, "Vkpreis", "0.00"}, {100, "Sollumsatz", "0.00"}, {100, "SollMenge", "1.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request names the plan table and its id, but the rows are identified by position;
        // the plan row's id is found in interne_plaid.
        ListRequest r = request(*t.db, 40, u("planung"), u("pla_nid"));
        // The conditions use FoxPro notation such as .F. and ISNULL(), which has to be translated
        // before every engine can run it.
        if (c.node)
            r.nodeCondition = u(c.node);
        c.change(r);
        const navigator::lists::ResultSet rows = runList(r);
        std::vector<qint64> ids = idsOf(rows);
        // Sorted before comparing, so the cases fix which positions appear but not their order.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
        for (const Expect& e : c.cells)
            EXPECT_EQ(cellOf(rows, e.id, e.column), u(e.text)) << e.id << " " << e.column;
    }
    ListRequest priced = request(*t.db, 40, u("planung"), u("pla_nid"));
    // A copy that differs only in the price right, so any difference in the columns would come
    // from that flag.
    ListRequest unpriced = priced;
    unpriced.priceVisible = false;
    const QStringList columns = navigator::lists::buildList(priced, {}).query->resultNames();
    EXPECT_EQ(navigator::lists::buildList(unpriced, {}).query->resultNames(), columns) << "the layout stays";
    // Pins the first 14 columns here and the last nine below; the columns between them are not
    // compared with fixed names.
    EXPECT_EQ(columns.mid(0, 14), u("auswahl,interne_lnummer,sortierung,p1,p2,p3,p4,p6,p8,p9,p7,Auftragpos,material,Produkt").split(u','));
    EXPECT_EQ(columns.mid(columns.size() - 9), u("Messtermin,Bundesland,PLZ,Ort,Straße,Motor,KiloWatt,Typ,interne_id").split(u','));
}

// Runs the test once per engine, with the engine as its parameter.
INSTANTIATE_TEST_SUITE_P(Engines, WeekPlanList, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
