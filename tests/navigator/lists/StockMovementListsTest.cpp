// The stock movement journal and its evaluations per machine and per worker, the number
// ranges, terminals and access-control models.
#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Decodes as UTF-8 so that umlauts in literals such as "Früh" compare correctly.
QString u(const char* text) { return QString::fromUtf8(text); }

// Reads a cell by row index and turns it into comparable text: dates as dd.MM.yyyy, doubles with
// two decimals, the rest trimmed. A quantity of -5 held as a double therefore reads "-5.00".
QString cellOf(const navigator::lists::ResultSet& rows, int row, const char* column) {
    const int c = rows.column(u(column));
    // A negative row or an unknown column yields a marker text, so the comparison fails with a
    // readable message instead of reading an invalid cell.
    if (row < 0 || c < 0)
        return u("<fehlt>");
    const QVariant v = rows.value(row, c);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// Builds the data both tests share. The person table is filled but not created here, so the tenant
// must already have it.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"lagerbewegungen", "artikel", "arbeitsschritte", "lagerplatz", "nummern", "datafox", "zutrittsmodel"});
    // The two purchase prices feed the Preis column, which is Differenz times art_nek: for A-1 a
    // difference of 7 gives 7 * 2.5 = 17.50, for A-2 a difference of 4 gives 4.00.
    t.insert(u("artikel"), {{"art_nid", 1}, {"art_nnr", u("A-1")}, {"art_ckbez", u("Blech")}, {"art_nek", 2.5}});
    t.insert(u("artikel"), {{"art_nid", 2}, {"art_nnr", u("A-2")}, {"art_ckbez", u("Rohr")}, {"art_nek", 1.0}});
    t.insert(u("arbeitsschritte"), {{"arb_nid", 1}, {"arb_ckbez", u("Laser")}});
    t.insert(u("arbeitsschritte"), {{"arb_nid", 2}, {"arb_ckbez", u("Kante")}});
    t.insert(u("person"), {{"per_nid", 7}, {"per_cname", u("Meier")}});
    t.insert(u("person"), {{"per_nid", 8}, {"per_cname", u("Schulz")}});
    t.insert(u("lagerplatz"), {{"lpl_nid", 1}, {"lpl_cbez", u("Regal 1")}});
    // The sign of qty decides the column: positive counts as Zugang, negative as Abgang. A step or
    // person of 0 means none. Moves 7 and 8 have such gaps and large quantities, so a leak into
    // the evaluations is obvious: Meier's issues for A-1 would read -55.00 instead of -5.00.
    struct Move {
        qint64 id;
        qint64 article, step, person;
        double qty;
        QDate day;
    };
    // Meier on the laser with sheet: issues of 3 and 2, a receipt of 2 in May 2024; a receipt
    // of 10 the year before; Schulz on the press brake; movements without step or person.
    const std::vector<Move> moves = {
        {1, 1, 1, 7, -3, {2024, 5, 2}},  {2, 1, 1, 7, 2, {2024, 5, 6}},   {3, 1, 1, 7, -2, {2024, 5, 10}},
        {4, 1, 1, 7, 10, {2023, 11, 3}}, {5, 1, 2, 8, -1, {2024, 5, 3}},  {6, 2, 1, 7, 4, {2024, 4, 20}},
        {7, 1, 0, 7, -50, {2024, 5, 4}}, {8, 1, 1, 0, -60, {2024, 5, 4}},
    };
    // Each move is booked on storage place 1, whose name the journal shows as lpl_cbez.
    for (const Move& m : moves)
        t.insert(u("lagerbewegungen"), {{"lag_nid", m.id}, {"lag_nartid", m.article}, {"lag_narbid", m.step}, {"lag_nuser", m.person},
                                        {"lag_nmenge", m.qty}, {"lag_dldate", m.day}, {"lag_nplatz", 1}});
    t.insert(u("nummern"), {{"num_nid", 1}, {"num_ckey", u("Auftrag")}, {"num_cmaske", u("AU-####")}, {"num_nvon", 1}, {"num_nbis", 9999}});
    t.insert(u("datafox"), {{"daf_nid", 1}, {"daf_cbez", u("Tor")}, {"daf_cort", u("Halle")}, {"daf_cip", u("10.0.0.5")}, {"daf_nport", 8000}});
    t.insert(u("zutrittsmodel"), {{"zum_nid", 1}, {"zum_cbez", u("Früh")}});
}

class StockMovementLists : public ::testing::TestWithParam<db::Engine> {};

// Checks sums, value and latest date per group for three periods, then the column layout with and
// without purchase prices.
TEST_P(StockMovementLists, IssuesAndReceiptsPerGroup) {
    ListTenant t(GetParam());
    fill(t);
    struct Row {
        const char* who;  // Werker or Maschine
        const char* article;
        const char* in;
        const char* out;
        const char* difference;
        const char* price;
        const char* date;  // the group's latest movement
    };
    struct Case {
        const char* what;
        int type;
        std::vector<Row> rows;  // in list order (first column, then the id)
    };
    // The same moves seen through different periods around 15 May 2024. Meier's receipts for A-1
    // are 2 + 10 = 12 over every date, but 2 for the year, because move 4 lies in 2023. His A-2
    // row from 20 April is in the year and drops out of the month.
    const std::vector<Case> cases = {
        {"per worker, every date", -6130,
         {{"Meier", "A-1", "12.00", "-5.00", "7.00", "17.50", "10.05.2024"},
          {"Meier", "A-2", "4.00", "0.00", "4.00", "4.00", "20.04.2024"},
          {"Schulz", "A-1", "0.00", "-1.00", "-1.00", "-2.50", "03.05.2024"}}},
        {"per worker, the year", -6140,
         {{"Meier", "A-1", "2.00", "-5.00", "-3.00", "-7.50", "10.05.2024"},
          {"Meier", "A-2", "4.00", "0.00", "4.00", "4.00", "20.04.2024"},
          {"Schulz", "A-1", "0.00", "-1.00", "-1.00", "-2.50", "03.05.2024"}}},
        {"per worker, the month", -6150,
         {{"Meier", "A-1", "2.00", "-5.00", "-3.00", "-7.50", "10.05.2024"},
          {"Schulz", "A-1", "0.00", "-1.00", "-1.00", "-2.50", "03.05.2024"}}},
        {"per machine, the month", -6120,
         {{"Kante", "A-1", "0.00", "-1.00", "-1.00", "-2.50", "03.05.2024"},
          {"Laser", "A-1", "2.00", "-5.00", "-3.00", "-7.50", "10.05.2024"}}},
        {"per machine, every date", -6100,
         {{"Kante", "A-1", "0.00", "-1.00", "-1.00", "-2.50", "03.05.2024"},
          {"Laser", "A-1", "12.00", "-5.00", "7.00", "17.50", "10.05.2024"},
          {"Laser", "A-2", "4.00", "0.00", "4.00", "4.00", "20.04.2024"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filter for positive quantities is passed on purpose and must have no effect. If it
        // applied, the Abgang sums would vanish and Schulz, who has just one issue of -1, would
        // lose his row.
        ListRequest r = request(*t.db, c.type, u("lagerbewegungen"), u("lag_nid"), u("lag_nmenge > 0"));
        // Year and month are taken from this date, so the expected rows do not depend on the day
        // the test runs.
        r.date = QDate(2024, 5, 15);
        const navigator::lists::ResultSet rows = runList(r);
        // Has to be an assertion that stops the test, since the loop below uses the result's row
        // index on the expected rows.
        ASSERT_EQ(rows.rowCount(), int(c.rows.size())) << "the node's filter does not apply";
        // The types are negative, so the worker lists -6130, -6140 and -6150 satisfy this, while
        // the machine lists -6120 and -6100 do not.
        const bool perWorker = c.type <= -6130;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const Row& e = c.rows[std::size_t(i)];
            EXPECT_EQ(cellOf(rows, i, perWorker ? "Werker" : "Maschine"), u(e.who));
            EXPECT_EQ(cellOf(rows, i, "art_nnr"), u(e.article));
            EXPECT_EQ(cellOf(rows, i, "Zugang"), u(e.in));
            EXPECT_EQ(cellOf(rows, i, "Abgang"), u(e.out));
            EXPECT_EQ(cellOf(rows, i, "Differenz"), u(e.difference));
            EXPECT_EQ(cellOf(rows, i, "Preis"), u(e.price));
            EXPECT_EQ(cellOf(rows, i, "interne_date"), u(e.date));
        }
    }
    // Without purchase prices the value goes and the other columns keep their order.
    ListRequest r = request(*t.db, -6140, u("lagerbewegungen"), u("lag_nid"));
    // The names come from the built query without running it. They must be taken before the price
    // flag is cleared on the same request.
    const QStringList with = navigator::lists::buildList(r, {}).query->resultNames();
    r.purchasePriceVisible = false;
    QStringList without = navigator::lists::buildList(r, {}).query->resultNames();
    // Deriving the expectation from the full list checks two things at once: Preis is gone, and
    // the remaining columns have not moved.
    QStringList expected = with;
    expected.removeAll(u("Preis"));
    EXPECT_EQ(without, expected);
    EXPECT_EQ(with, u("auswahl,interne_lnummer,Werker,art_nnr,art_ckbez,interne_artikel,interne_nperid,interne_date,Zugang,Abgang,"
                      "interne_nartid,interne_narbid,Differenz,Preis,interne_id").split(u','));
    // Type -6110 has no row case above; here its column layout is pinned.
    ListRequest machines = request(*t.db, -6110, u("lagerbewegungen"), u("lag_nid"));
    EXPECT_EQ(navigator::lists::buildList(machines, {}).query->resultNames(),
              u("auswahl,interne_lnummer,Maschine,interne_date,art_nnr,art_ckbez,interne_perid,interne_arbidd,Zugang,Abgang,"
                "interne_nartid,Differenz,Preis,interne_id").split(u','));
}

// Compares the complete column list, the row count and the first row of each list.
TEST_P(StockMovementLists, JournalAndSmallTables) {
    ListTenant t(GetParam());
    fill(t);
    // The columns string does double duty: it is the expected layout between the fixed leading and
    // trailing columns, and it names the cells that are joined for firstRow.
    struct Case {
        const char* what;
        int type;
        const char* table;
        const char* idField;
        const char* filter;
        const char* columns;
        const char* firstRow;  // the case's columns of the first row, joined by "|"
        int rows;
    };
    // Unlike the evaluations, the journal obeys the node filter: of the eight moves, 2, 4 and 6
    // have a positive quantity, which makes 3 rows. Move 4 from 2023 counts too, as no period
    // applies.
    const std::vector<Case> cases = {
        {"journal with the node filter", 16, "lagerbewegungen", "lag_nid", "lag_nmenge > 0",
         "lag_nid,Artikel,lag_nmenge,lag_dldate,lpl_cbez", "2|Blech|2|06.05.2024|Regal 1", 3},
        {"number ranges", 0, "nummern", "num_nid", "", "Bezeichnung,Maske,von,bis", "Auftrag|AU-####|1|9999", 1},
        {"terminals", 5015, "datafox", "daf_nid", "", "Bezeichnung,Ort,IP,Port", "Tor|Halle|10.0.0.5|8000", 1},
        {"terminals by place", 223, "datafox", "daf_nid", "", "Ort,Bezeichnung", "Halle|Tor", 1},
        {"access models", 0, "zutrittsmodel", "zum_nid", "", "Bezeichnung", "Früh", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListRequest r = request(*t.db, c.type, u(c.table), u(c.idField), u(c.filter));
        const navigator::lists::ResultSet rows = runList(r);
        const QStringList columns = u(c.columns).split(u',');
        // Each list is framed by auswahl and interne_lnummer in front and interne_id at the end.
        EXPECT_EQ(rows.names(), QStringList{u("auswahl")} + QStringList{u("interne_lnummer")} + columns + QStringList{u("interne_id")});
        // Stops here on a wrong count, so that row 0 is not read from an empty result.
        ASSERT_EQ(rows.rowCount(), c.rows);
        QStringList first;
        for (const QString& name : columns) {
            QString v = cellOf(rows, 0, name.toUtf8().constData());
            // Whole numbers lose their decimals, so a quantity reads "2" whether it arrives as an
            // integer or as a double. A value such as 2.50 would stay as it is.
            if (v.endsWith(u(".00")))
                v.chop(3);
            first << v;
        }
        EXPECT_EQ(first.join(u'|'), u(c.firstRow));
    }
}

// Runs both tests once for each engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, StockMovementLists, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
