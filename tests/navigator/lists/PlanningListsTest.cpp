// The planning lists: production groups, capacity reservations, the day plans of work steps
// and of machines with the latest booking of their row or order.
#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

QString u(const char* text) { return QString::fromUtf8(text); }

// Dates and moments carry the year here, and numbers of type double get two decimals, so 95
// minutes shown as hours compare as "1.58". Whole numbers and booleans fall through to the plain
// text, such as "2" or "true".
QString cellOf(const navigator::lists::ResultSet& rows, qint64 id, const char* column) {
    // Either lookup may fail; "<fehlt>" then keeps an unknown id or column apart from an empty
    // cell.
    const int r = rows.rowOf(id), c = rows.column(u(column));
    if (r < 0 || c < 0)
        return u("<fehlt>");
    const QVariant v = rows.value(r, c);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(u("dd.MM.yyyy HH:mm"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// Builds one small set of orders, positions, day-plan rows and bookings that all cases share. The
// expected ids and cells below are worked out from it, so a row added here can change several of
// them at once.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"fertgrp", "kapares", "kapagrp", "tagplan", "planung", "adrmatch", "sollzeit", "arbeitsschritte", "istzeit"});
    t.address(1, u("Alpha"), u("Alpha GmbH"));
    t.insert(u("adrmatch"), {{"adr_nid", 1}, {"adr_cmatch", u("Alpha")}});
    // The delivery date of this order is what the reservation list shows as Liefertermin.
    t.document(10, 11, u("AU-10"), 1, QDate(2024, 5, 1), {{"auf_cbetreff", u("Gestell")}, {"auf_dldate", QDate(2024, 6, 1)}, {"auf_lkost", true}});
    // auf_lber marks the order as done: it is listed by default and disappears with box[1].
    t.document(11, 11, u("AU-11"), 1, QDate(2024, 5, 1), {{"auf_lber", true}});
    t.document(12, 11, u("AU-12"), 1, QDate(2024, 5, 1));  // no day-plan row
    t.document(13, 9, u("AN-13"), 1, QDate(2024, 5, 1));   // an offer
    // The position number carries a trailing blank, and the list is expected to show "AU-10 / 1".
    // Its quantity of 4 appears in no expected cell, because the planning row below takes
    // precedence.
    t.insert(u("auftragdetail"), {{"adt_nid", 100}, {"adt_naufid", 10}, {"adt_npos", u("1 ")}, {"adt_nmenge", 4}, {"adt_ngeliefert", 0},
                                  {"adt_cprodukt", u("Rahmen")}, {"adt_cartnr", u("R-1")}, {"adt_czgnr", u("Z-1")}});
    // Two ordered and two delivered, so this position is complete and its day-plan row 3 is hidden
    // by box[1], although the order itself is still open.
    t.insert(u("auftragdetail"), {{"adt_nid", 101}, {"adt_naufid", 10}, {"adt_npos", u("2")}, {"adt_nmenge", 2}, {"adt_ngeliefert", 2}});
    t.insert(u("auftragdetail"), {{"adt_nid", 110}, {"adt_naufid", 11}, {"adt_npos", u("1")}, {"adt_nmenge", 1}});
    t.insert(u("person"), {{"per_nid", 7}, {"per_cname", u("Meier")}});
    t.insert(u("person"), {{"per_nid", 8}, {"per_cname", u("Schulz")}});
    t.insert(u("fertgrp"), {{"fgr_nid", 1}, {"fgr_cbez", u("Schweißen")}});
    t.insert(u("kapagrp"), {{"kgr_nid", 1}, {"kgr_cbez", u("Laser")}});
    // The time is in minutes and shown in hours: 95 / 60 gives 1.58.
    t.insert(u("kapares"), {{"krs_nid", 1}, {"krs_naufid", 10}, {"krs_nkgrid", 1}, {"krs_nzeit", 95}, {"krs_nkw", 20}, {"krs_njahr", 2024}});
    t.insert(u("kapares"), {{"krs_nid", 2}, {"krs_naufid", 99}, {"krs_nkgrid", 1}, {"krs_nzeit", 60}});  // order gone: not listed
    t.insert(u("arbeitsschritte"), {{"arb_nid", 3}, {"arb_ckbez", u("SW")}, {"arb_cbez", u("Schweißen")}});
    // Row 1 of the day plan has no quantity of its own and points here, so it shows 3. Row 2 has
    // tag_nmenge 1 and shows that instead.
    t.insert(u("planung"), {{"pla_nid", 1}, {"pla_nadtid", 100}, {"pla_nmenge", 3}});
    // Day-plan rows: of position 100 with and without own quantity, of the delivered position,
    // of the done order; a machine row.
    t.insert(u("tagplan"), {{"tag_nid", 1}, {"tag_nadtid", 100}, {"tag_naufid", 10}, {"tag_nplaid", 1}, {"tag_dfert", QDate(2024, 5, 14)},
                            {"tag_nperid1", 7}, {"tag_nperid3", 8}, {"tag_nfgrid", 1}, {"tag_narbid", 3}, {"tag_nsoll", 2.5}, {"tag_nsort", 1}});
    // Done by its own flag, not through order or position, so box[4] hides it and box[1] does not.
    t.insert(u("tagplan"), {{"tag_nid", 2}, {"tag_nadtid", 100}, {"tag_naufid", 10}, {"tag_nmenge", 1}, {"tag_dfert", QDate(2024, 5, 15)},
                            {"tag_lerled", true}, {"tag_nsort", 2}});
    t.insert(u("tagplan"), {{"tag_nid", 3}, {"tag_nadtid", 101}, {"tag_naufid", 10}, {"tag_nsort", 3}});
    t.insert(u("tagplan"), {{"tag_nid", 4}, {"tag_nadtid", 110}, {"tag_naufid", 11}, {"tag_nsort", 4}});
    // Bookings of row 1 and of order 10: the latest gives date and kind.
    auto booking = [&](qint64 id, qint64 row, qint64 order, int kind, const QDateTime& when) {
        t.insert(u("istzeit"), {{"ist_nid", id}, {"ist_ntagid", row}, {"ist_naufid", order}, {"ist_nart", kind},
                                {"ist_ddatum", when.toString(u("yyyy-MM-dd HH:mm:ss"))}});
    };
    // The three bookings are set so that the two ways of looking differ. By day-plan row 1 the
    // latest is the second, 14 May 11:00 with kind 2. By order 10 it is the third, 16 May 09:00
    // with kind 3, which belongs to no row.
    booking(1, 1, 10, 1, QDateTime(QDate(2024, 5, 14), QTime(8, 0)));
    booking(2, 1, 10, 2, QDateTime(QDate(2024, 5, 14), QTime(11, 0)));
    booking(3, 0, 10, 3, QDateTime(QDate(2024, 5, 16), QTime(9, 0)));
}

class PlanningLists : public ::testing::TestWithParam<db::Engine> {};

// Runs each list against the same data, which the cases only read, and then pins the column names.
// The work step list takes the latest booking by row, the order and machine lists take it by
// order.
TEST_P(PlanningLists, GroupsReservationsAndDayPlans) {
    ListTenant t(GetParam());
    fill(t);
    struct Expect {
        qint64 id;
        const char* column;
        const char* text;
    };
    // ids holds the expected rows in the expected order; cells may stay empty where only the
    // selection is of interest.
    struct Case {
        const char* what;
        int type;
        const char* table;
        const char* idField;
        std::function<void(ListRequest&)> change;
        std::vector<qint64> ids;
        std::vector<Expect> cells;
    };
    auto none = [](ListRequest&) {};
    // In the work step list box[1] removes rows 3 and 4, and box[4] removes row 2. In the order
    // list order 12 comes first because it has no day-plan row, and the offer 13 never appears.
    // The date condition leaves only row 1 of order 10, which changes its Sortierung from 2 to 1.
    const std::vector<Case> cases = {
        {"production groups", 0, "fertgrp", "fgr_nid", none, {1}, {{1, "fgr_cbez", "Schweißen"}}},
        {"reservations", 0, "kapares", "krs_nid", none, {1},
         {{1, "Auftrag", "AU-10"}, {1, "Kunde", "Alpha"}, {1, "Geplant", "1.58"}, {1, "Gruppe", "Laser"}, {1, "Liefertermin", "01.06.2024"}}},
        {"day plan of work steps", 41, "tagplan", "tag_nid", none, {1, 2, 3, 4},
         {{1, "Auftragpos", "AU-10 / 1"}, {1, "Menge", "3.00"}, {2, "Menge", "1.00"}, {1, "werker1", "Meier"}, {1, "werker2", ""},
          {1, "werker3", "Schulz"}, {1, "Gruppe", "Schweißen"}, {1, "Arbeitsschritt", "Schweißen"}, {1, "p3", "true"},
          {1, "Bearbeitung", "14.05.2024 11:00"}, {1, "intern_status", "2"}, {2, "intern_status", "0"}, {1, "interne_adtid", "100"}}},
        {"delivered positions and done orders hidden", 41, "tagplan", "tag_nid", [](ListRequest& r) { r.box[1] = true; }, {1, 2}, {}},
        {"done steps hidden", 41, "tagplan", "tag_nid", [](ListRequest& r) { r.box[4] = true; }, {1, 3, 4}, {}},
        {"day plan of orders, unplanned first", 4041, "tagplan", "tag_nid", none, {12, 10, 11},
         {{10, "p1", "true"}, {12, "p1", "false"}, {10, "Sortierung", "2"}, {10, "Projekt", "AU-10"}, {10, "Kunde", "Alpha"},
          {10, "Bearbeitung", "16.05.2024 09:00"}, {10, "intern_status", "3"}, {12, "intern_status", "0"}}},
        {"day plan of orders on a date", 4041, "tagplan", "tag_nid", [](ListRequest& r) { r.nodeCondition = u("tag_dfert = {^2024-05-14}"); },
         {10}, {{10, "Sortierung", "1"}}},
        {"day plan of open orders", 4041, "tagplan", "tag_nid", [](ListRequest& r) { r.box[1] = true; }, {12, 10}, {}},
        {"day plan of machines", -2043, "tagplan", "tag_nid", none, {1, 2, 3, 4},
         {{1, "projekt", "AU-10"}, {1, "werker", "Meier"}, {1, "Bearbeitung", "16.05.2024 09:00"}, {1, "intern_status", "3"},
          {4, "intern_status", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh request per case, so the boxes and conditions set by one change do not reach the
        // next.
        ListRequest r = request(*t.db, c.type, u(c.table), u(c.idField));
        c.change(r);
        const navigator::lists::ResultSet rows = runList(r);
        // Compared without sorting, unlike the person lists, because the order of the rows is part
        // of what is expected here.
        EXPECT_EQ(idsOf(rows), c.ids);
        for (const Expect& e : c.cells)
            EXPECT_EQ(cellOf(rows, e.id, e.column), u(e.text)) << e.id << " " << e.column;
    }
    // From here on the queries are only built and not run; their column names come from
    // resultNames().
    ListRequest steps = request(*t.db, 41, u("tagplan"), u("tag_nid"));
    const QStringList columns = navigator::lists::buildList(steps, {}).query->resultNames();
    EXPECT_EQ(columns, u("auswahl,interne_lnummer,Sortierung,p3,p6,Auftragpos,Kunde,gesamt,Menge,Produkt,Arbeitsschritt,Zeichnung,"
                         "Artikelnummer,Sollzeit,Fertigungsdatum,tag_lqs,tag_lqs2,werker1,werker2,werker3,werker4,Gruppe,intern_erledigt,"
                         "Lieferdatum,Bearbeitung,intern_status,interne_arbid,interne_solid,interne_adtid,interne_aufid,interne_adrid,"
                         "interne_fgrid,interne_raff,intern_mbem,intern_mpos,interne_id")
                           .split(u','));
    // This setting takes the delivery date out of the list, so code that reads the column must
    // cope with its absence.
    steps.settings[u("Optimierung Toblin")] = u("1");
    EXPECT_FALSE(navigator::lists::buildList(steps, {}).query->resultNames().contains(u("Lieferdatum")));
    struct Golden {
        int type;
        const char* table;
        const char* idField;
        const char* columns;
    };
    // Reservations and production groups are asked with the types -9777 and 33 here, and with type
    // 0 in the cases above.
    for (const Golden& g : std::vector<Golden>{
             {-2043, "tagplan", "tag_nid",
              "auswahl,interne_lnummer,Sortierung,projekt,Kunde,betreff,Sollzeit,Fertigungsdatum,werker,Gruppe,intern_erledigt,"
              "Bearbeitung,intern_status,interne_aufid,interne_adrid,interne_fgrid,interne_raff,intern_mbem,interne_id"},
             {-9777, "kapares", "krs_nid",
              "auswahl,interne_lnummer,Auftrag,Bezeichnung,Kunde,Liefertermin,Geplant,Gruppe,krs_nkw,krs_njahr,interne_aufid,"
              "interne_kgrid,interne_id"},
             {33, "fertgrp", "fgr_nid", "auswahl,interne_lnummer,fgr_nid,fgr_cbez,interne_id"},
             {4041, "tagplan", "tag_nid",
              "auswahl,interne_lnummer,Sortierung,p1,Projekt,Kunde,Bezeichnung,Bearbeitung,intern_status,interne_aufid,interne_adrid,"
              "interne_id"}}) {
        SCOPED_TRACE(g.type);
        EXPECT_EQ(navigator::lists::buildList(request(*t.db, g.type, u(g.table), u(g.idField)), {}).query->resultNames(), u(g.columns).split(u','));
    }
}

// Runs the whole test once per engine, with data of its own each time, since the tenant is created
// inside the test.
INSTANTIATE_TEST_SUITE_P(Engines, PlanningLists, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
