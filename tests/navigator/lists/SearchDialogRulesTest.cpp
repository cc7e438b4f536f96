// The search dialog's rows as bound conditions: UND/ODER order, "Nicht" with every comparison,
// numbers, dates and date-times, hostile values, bad input named by its row, saved searches.
#include "tests/navigator/lists/SearchFixture.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/SearchDialogRules.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::Comparison;
using navigator::lists::SearchRow;

// Four addresses on whose values the expected ids below rest. Two share the match code and two the
// city, so a join of two conditions can be told from either alone. The change times lie around 1
// February 2024: 23:59 the day before, 9:30 and 17:00 on the day, 8:00 the day after.
void addresses(ListTenant& t) {
    struct A {
        int id;
        const char* match;
        const char* city;
        double costs;
        QDate born;
        QDateTime changed;
        const char* memo;
    };
    const std::vector<A> rows = {
        {1, "Müller", "Berlin", 1234.5, QDate(1970, 3, 1), QDateTime(QDate(2024, 2, 1), QTime(9, 30)), "Stammkunde"},
        {2, "Müller", "Hamburg", 10, QDate(1980, 1, 1), QDateTime(QDate(2024, 2, 1), QTime(17, 0)), ""},
        {3, "Schmidt", "Berlin", 0, QDate(1990, 1, 1), QDateTime(QDate(2024, 2, 2), QTime(8, 0)), ""},
        {4, "Meier", "Köln", 99.99, QDate(2000, 6, 30), QDateTime(QDate(2024, 1, 31), QTime(23, 59)), "x' OR '1'='1"},
    };
    // The change time goes in as ISO text with seconds, the birth date as a QDate.
    for (const A& a : rows)
        t.insert(QStringLiteral("adresse"), {{"adr_nid", a.id}, {"adr_cmatch", QString::fromUtf8(a.match)},
                                             {"adr_cort", QString::fromUtf8(a.city)}, {"adr_ngkz", a.costs}, {"adr_dgeb", a.born},
                                             {"adr_dlaen", a.changed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                             {"adr_mbem", QString::fromUtf8(a.memo)}});
}

// The query whose fields the search rows may name; a field not added here is reported as not being
// in the list.
navigator::lists::ListQuery columns(db::Engine engine) {
    navigator::lists::ListQuery q(engine, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    for (const char* f : {"adr_cmatch", "adr_cort", "adr_ngkz", "adr_dgeb", "adr_dlaen", "adr_mbem"})
        q.field(QStringLiteral("adresse"), QString::fromLatin1(f));
    return q;
}

// negate is the dialog's "Nicht"; orBefore joins the row to the one before it with ODER, otherwise
// UND applies.
SearchRow row(const char* field, Comparison op, const QString& value, bool negate = false, bool orBefore = false) {
    return {QString::fromLatin1(field), op, value, negate, orBefore};
}

// Runs the rows the whole way: condition from the query's fields, condition into that same query,
// query on the database. An error is reported but does not stop the run, so the ids are compared
// as well.
std::vector<qint64> filtered(db::Database& db, db::Engine engine, const std::vector<SearchRow>& rows) {
    navigator::lists::ListQuery q = columns(engine);
    const navigator::lists::DialogCondition c = navigator::lists::dialogCondition(q, rows);
    EXPECT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    // Rows that add nothing leave no condition, and the query then returns all addresses.
    if (c.condition)
        q.where(*c.condition);
    std::vector<qint64> ids;
    // The id is the last column of the result.
    for (const auto& r : navigator::lists::ResultSet::fetch(db, q.render(), q.resultKinds()))
        ids.push_back(r.back().toLongLong());
    // The query is given no order here, while the expected ids are written in ascending order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// UND binds tighter than ODER, whichever comes first. Köln or (Müller and Hamburg) gives 4 and 2;
// read strictly from left to right, (Köln or Müller) and Hamburg would leave only 2. The same
// cases must give the same ids on each engine.
TEST(SearchDialogRulesTest, RowsJoinAndCompareByTheirColumns) {
    struct Case {
        const char* what;
        std::vector<SearchRow> rows;
        std::vector<qint64> ids;
    };
    // Numbers are read the German way, so "1.234,50" finds 1234.5. A day without a time covers all
    // of that day: equal to 01.02.2024 finds 9:30 and 17:00, and greater begins only after the
    // day's end, which leaves id 3. Nicht turns the comparison round, so not less than 99,99
    // includes 99.99 itself.
    const std::vector<Case> cases = {
        {"UND then ODER reads (1 and 2) or 3",
         {row("adr_cmatch", Comparison::Equal, QStringLiteral("Mü")), row("adr_cort", Comparison::Equal, QStringLiteral("Ber")),
          row("adr_cort", Comparison::Equal, QStringLiteral("Köln"), false, true)},
         {1, 4}},
        {"ODER then UND reads 1 or (2 and 3)",
         {row("adr_cort", Comparison::Equal, QStringLiteral("Köln")), row("adr_cmatch", Comparison::Equal, QStringLiteral("Müller"), false, true),
          row("adr_cort", Comparison::Equal, QStringLiteral("Hamburg"))},
         {2, 4}},
        {"empty first row, ODER between the next two",
         {SearchRow{}, row("adr_cort", Comparison::Equal, QStringLiteral("Hamburg")), row("adr_cort", Comparison::Equal, QStringLiteral("Köln"), false, true)},
         {2, 4}},
        {"text gleich is begins-with, case ignored", {row("adr_cmatch", Comparison::Equal, QStringLiteral("mül"))}, {1, 2}},
        {"Nicht gleich", {row("adr_cort", Comparison::Equal, QStringLiteral("Berlin"), true)}, {2, 4}},
        {"Nicht kleiner is größer gleich", {row("adr_ngkz", Comparison::Less, QStringLiteral("99,99"), true)}, {1, 4}},
        {"number with thousands point", {row("adr_ngkz", Comparison::Equal, QStringLiteral("1.234,50"))}, {1}},
        {"number größer", {row("adr_ngkz", Comparison::Greater, QStringLiteral("10"))}, {1, 4}},
        {"date kleiner gleich", {row("adr_dgeb", Comparison::LessEqual, QStringLiteral("01.01.1980"))}, {1, 2}},
        {"Nicht with a date", {row("adr_dgeb", Comparison::Greater, QStringLiteral("1.1.1980"), true)}, {1, 2}},
        {"date-time: a day stands for the whole day", {row("adr_dlaen", Comparison::Equal, QStringLiteral("01.02.2024"))}, {1, 2}},
        {"date-time with time", {row("adr_dlaen", Comparison::GreaterEqual, QStringLiteral("01.02.2024 12:00"))}, {2, 3}},
        {"date-time größer than a day", {row("adr_dlaen", Comparison::Greater, QStringLiteral("01.02.2024"))}, {3}},
        {"memo text", {row("adr_mbem", Comparison::Equal, QStringLiteral("Stamm"))}, {1}},
        {"hostile value stays data", {row("adr_mbem", Comparison::Equal, QStringLiteral("x' OR '1'='1"))}, {4}},
        {"hostile value matches nothing else", {row("adr_cmatch", Comparison::Equal, QStringLiteral("' OR 1=1 --"))}, {}},
        {"blank comparison adds nothing", {row("adr_cmatch", Comparison::None, QStringLiteral("zzz"))}, {1, 2, 3, 4}},
    };
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        // One tenant serves all cases of an engine, since they only read.
        ListTenant t(engine);
        addresses(t);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(filtered(*t.db, engine, c.rows), c.ids);
        }
        // Looks at the condition's text itself: were the value written into it instead of bound,
        // the '1' in quotes would show up there.
        const navigator::lists::DialogCondition c = navigator::lists::dialogCondition(columns(engine), {row("adr_cmatch", Comparison::Equal, QStringLiteral("x' OR '1'='1"))});
        ASSERT_TRUE(c.condition);
        EXPECT_FALSE(c.condition->text.contains(QStringLiteral("'1'")));
    }
}

TEST(SearchDialogRulesTest, UnfitValuesAreNamedByTheirRowAndFilterNothing) {
    ListTenant t(db::Engine::SQLite);
    addresses(t);
    struct Case {
        std::vector<SearchRow> rows;
        const char* message;
    };
    // Rows are numbered from 1 and empty ones count, so a bad date after two empty rows is in
    // "Zeile 3". In the first case row 1 is fine on its own, yet the bad row 2 leaves no condition
    // at all. 31.02.2024 has the right form but is no day of the calendar and is refused, not
    // moved into March.
    const std::vector<Case> cases = {
        {{row("adr_cmatch", Comparison::Equal, QStringLiteral("M")), row("adr_ngkz", Comparison::Equal, QStringLiteral("zehn"))},
         "Zeile 2: \"zehn\" ist keine Zahl."},
        {{SearchRow{}, SearchRow{}, row("adr_dgeb", Comparison::Equal, QStringLiteral("31.02.2024"))},
         "Zeile 3: \"31.02.2024\" ist kein gültiges Datum (Tag.Monat.Jahr)."},
        {{row("adr_dlaen", Comparison::Equal, QStringLiteral("gestern"))},
         "Zeile 1: \"gestern\" ist kein gültiger Zeitpunkt (Tag.Monat.Jahr Stunde:Minute)."},
        {{row("adr_nichtda", Comparison::Equal, QStringLiteral("1"))}, "Zeile 1: Das Feld \"adr_nichtda\" gibt es in dieser Liste nicht."},
    };
    // Has columns but no rows: the fields on offer come from names and kinds alone.
    navigator::lists::ResultSet shown(columns(db::Engine::SQLite).resultNames(), columns(db::Engine::SQLite).resultKinds(), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const navigator::lists::DialogCondition d = navigator::lists::dialogCondition(columns(db::Engine::SQLite), c.rows);
        EXPECT_EQ(d.error, QString::fromUtf8(c.message));
        EXPECT_FALSE(d.condition);
        // The check against the shown list must give the same message as the one against the
        // query.
        EXPECT_EQ(navigator::lists::checkRows(navigator::lists::dialogFields(shown), c.rows), QString::fromUtf8(c.message));
    }
    // Through the list builder: the list is not built rather than built unfiltered.
    navigator::lists::ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    // Builds without a search first; the narrowing with the bad row is what has to throw.
    navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
    EXPECT_THROW(navigator::lists::narrowList(built, r, {{}, cases[0].rows}), navigator::lists::ListError);
}

TEST(SearchDialogRulesTest, OffersNoLogicalOrInternalColumns) {
    // Intern_x is a text column like adr_cmatch, so only its name can keep it out, here with a
    // capital letter.
    navigator::lists::ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("adr_cmatch"), QStringLiteral("Intern_x"), QStringLiteral("adr_ngkz"),
                           QStringLiteral("interne_id")},
                          {navigator::lists::ColumnKind::Logical, navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Number,
                           navigator::lists::ColumnKind::Integer},
                          4);
    QStringList offered;
    // Name and type word are joined so that one comparison covers the fields, their order and
    // their types.
    for (const navigator::lists::DialogField& f : navigator::lists::dialogFields(rows))
        offered << f.name + u':' + navigator::lists::typeWord(f.kind);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("adr_cmatch:Zeichen"), QStringLiteral("adr_ngkz:Zahl")}));
}

TEST(SearchDialogRulesTest, SavedSearchReloadsFieldOperatorValueAndNicht) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        createSchemaTables(*t.db, {"suchparameter", "histuser"});
        navigator::lists::SavedSearches mine(*t.db, QStringLiteral("K1"), 7);
        // The value with semicolon, quote and dashes must come back unchanged, and the empty row
        // in the middle must keep its place so that the third row is again at index 2.
        const std::vector<SearchRow> rows = {
            row("adr_cort", Comparison::LessEqual, QStringLiteral("Köln; x' --"), true),
            SearchRow{},
            row("adr_ngkz", Comparison::Greater, QStringLiteral("1.234,50"), false, true),
        };
        QString error;
        // The blanks around the name are cut off, so the second save meets the same name and
        // replaces the search; names() then has one entry, not two.
        ASSERT_TRUE(mine.save(QStringLiteral(" Meine "), rows, &error)) << error.toStdString();
        ASSERT_TRUE(mine.save(QStringLiteral("Meine"), rows, &error)) << "saving again replaces";
        EXPECT_EQ(mine.names(), (QStringList{QStringLiteral("Meine")}));
        const std::vector<SearchRow> back = mine.load(QStringLiteral("Meine"));
        // load() fills up to the fixed number of rows although three were saved. The assertion
        // also guards the indexing in the loop below.
        ASSERT_EQ(back.size(), std::size_t(navigator::lists::SavedSearches::kRows));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back[i].field, rows[i].field);
            EXPECT_EQ(back[i].value, rows[i].value);
            EXPECT_EQ(back[i].negate, rows[i].negate);
            EXPECT_EQ(back[i].orBefore, rows[i].orBefore);
            // The comparison of an empty row is left out, as it has no meaning without a field.
            if (!rows[i].field.isEmpty()) {
                EXPECT_EQ(back[i].op, rows[i].op);
            }
        }
        // Counts the rows still in force after two saves; had the first save's rows stayed beside
        // the second's, there would be more.
        EXPECT_EQ(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"suchparameter\" WHERE \"row_deleted\" = ?"), {false}).toInt(), 29);
        // A saved search belongs to one list and one user: changing either key in the same
        // database finds nothing.
        EXPECT_TRUE(navigator::lists::SavedSearches(*t.db, QStringLiteral("K1"), 8).names().isEmpty()) << "another user";
        EXPECT_TRUE(navigator::lists::SavedSearches(*t.db, QStringLiteral("K2"), 7).names().isEmpty()) << "another list";
        EXPECT_FALSE(mine.save(QStringLiteral("  "), rows, &error));
        EXPECT_EQ(error, QStringLiteral("Keine Bezeichnung eingegeben"));
        // A value of 51 characters is refused with the number of its row instead of being cut
        // short.
        EXPECT_FALSE(mine.save(QStringLiteral("Lang"), {row("adr_cort", Comparison::Equal, QString(51, u'x'))}, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Zeile 1:")));
        // Neither refused save left a name behind, and the earlier search is still there.
        EXPECT_EQ(mine.names(), (QStringList{QStringLiteral("Meine")}));
    }
}

}  // namespace
}  // namespace mivo::test
