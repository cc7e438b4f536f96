// The quick search: terms joined by AND and OR, dates, brackets, "*", switched-off fields,
// hostile text that stays data, the article number search, the searched-field choice per user.
#include "tests/navigator/lists/SearchFixture.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/QuickSearch.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::QuickSearchInput;

// Combines the LIKE wildcards % and _ with a quote, a comment mark and the separator ";". As quick
// search text it splits into "10%_" and "--'", both of which address 5 contains; as an article
// number it has to be compared whole.
const QString kHostile = QStringLiteral("10%_;--'");

// Address 5 is the one row whose data contains % and _, so a search for either finds just that row
// unless the character is taken as a wildcard and matches more. The birth dates differ, which lets
// 01.02.2024 single out address 1.
void addresses(ListTenant& t) {
    struct A {
        int id;
        const char* match;
        const char* city;
        const char* name;
        QDate born;
    };
    const std::vector<A> rows = {
        {1, "Müller", "Berlin", "", QDate(2024, 2, 1)},
        {2, "Müller", "Hamburg", "", QDate(1970, 3, 1)},
        {3, "Schmidt", "Berlin", "", QDate(1980, 1, 1)},
        {4, "Meier", "Köln", "abc GmbH", QDate(1990, 1, 1)},
    };
    for (const A& a : rows)
        t.insert(QStringLiteral("adresse"), {{"adr_nid", a.id}, {"adr_cmatch", QString::fromUtf8(a.match)},
                                             {"adr_cort", QString::fromUtf8(a.city)}, {"adr_cname", QString::fromUtf8(a.name)},
                                             {"adr_dgeb", a.born}});
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 5}, {"adr_cmatch", QStringLiteral("Xaver")}, {"adr_cname", kHostile},
                                         {"adr_dgeb", QDate(2000, 1, 1)}});
}

// A list of four address columns, as a list case would compose it.
navigator::lists::ListQuery addressColumns(db::Engine engine) {
    navigator::lists::ListQuery q(engine, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    for (const char* f : {"adr_cmatch", "adr_cort", "adr_cname", "adr_dgeb"})
        q.field(QStringLiteral("adresse"), QString::fromLatin1(f));
    return q;
}

// Runs one quick search from condition to ids: the condition is added to the query, the query is
// rendered and fetched, and the ids are read from the result. The query is taken by value, so the
// added condition stays out of the caller's copy.
std::vector<qint64> found(db::Database& db, navigator::lists::ListQuery q, const QuickSearchInput& in) {
    if (std::optional<navigator::lists::Sql> c = navigator::lists::quickSearchCondition(q, in))
        q.where(*c);
    navigator::lists::ResultSet rows(q.resultNames(), q.resultKinds(), q.idColumn());
    rows.setRows(navigator::lists::ResultSet::fetch(db, q.render(), q.resultKinds()));
    std::vector<qint64> ids = idsOf(rows);
    // The query sets no sort, so the database may return the rows in whatever order; sorting makes
    // them comparable with the ascending ids of the cases.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(QuickSearchTest, TermsDatesBracketsAndSwitchedOffFields) {
    struct Case {
        QString text;
        std::vector<qint64> ids;
        QStringList off;  // fields switched off
    };
    // AND binds tighter than OR. Blank terms drop out, so " ; Müller ; " searches for Müller alone
    // and finds 1 and 2. The DROP TABLE text splits at ";" into three AND terms; address 5
    // contains "--", but no address contains "Müller')", so the result is empty.
    const std::vector<Case> cases = {
        {QStringLiteral("Müller;Berlin"), {1}, {}},
        {QStringLiteral("Müller>Berlin"), {1, 2, 3}, {}},
        {QStringLiteral("Müller;Hamburg>Köln"), {2, 4}, {}},       // (a and b) or c
        {QStringLiteral("Müller>Schmidt;Berlin"), {1, 2, 3}, {}},  // a or (b and c), not (a or b) and c
        {QStringLiteral("Müller<Hamburg"), {2}, {}},               // "<" joins by AND
        {QStringLiteral("müller;xyz"), {}, {}},                    // a term that matches nothing empties its AND group
        {QStringLiteral("xyz>MÜLLER"), {1, 2}, {}},
        {QStringLiteral("01.02.2024"), {1}, {}},
        {QStringLiteral("1.2.2024"), {1}, {}},
        {QStringLiteral("[abc]"), {4}, {}},
        {QStringLiteral(" ; Müller ; "), {1, 2}, {}},
        {QStringLiteral("*"), {1, 2, 3, 4, 5}, {}},
        {QString(), {1, 2, 3, 4, 5}, {}},
        {QStringLiteral("Berlin"), {}, {QStringLiteral("adr_cort")}},
        {QStringLiteral("Berlin>Müller"), {1, 2}, {QStringLiteral("ADR_CORT")}},
        {QStringLiteral("01.02.2024"), {}, {QStringLiteral("adr_dgeb")}},
        {QStringLiteral("%"), {5}, {}},
        {QStringLiteral("_"), {5}, {}},
        {kHostile, {5}, {}},
        {QStringLiteral("x' OR '1'='1"), {}, {}},
        {QStringLiteral("Müller'); DROP TABLE adresse; --"), {}, {}},
    };
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        addresses(t);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            QuickSearchInput in;
            in.text = c.text;
            in.typeCode = 1;
            // The names are folded to lower case, so ADR_CORT switches off adr_cort.
            // "Berlin>Müller" then finds 1 and 2 but not 3, whose one match was its city.
            for (const QString& f : c.off)
                in.fields.off.insert(f.toLower());
            EXPECT_EQ(found(*t.db, addressColumns(engine), in), c.ids);
        }
        // Typed text never enters the SQL text.
        QuickSearchInput in;
        in.text = QStringLiteral("x' OR '1'='1");
        const std::optional<navigator::lists::Sql> c = navigator::lists::quickSearchCondition(addressColumns(engine), in);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->text.contains(QStringLiteral("OR '1'")));
        // The cases above have already searched for a text with DROP TABLE adresse; the table must
        // have survived it.
        EXPECT_TRUE(t.db->tableExists(QStringLiteral("adresse")));
    }
}

// A bound constant shown as a column (the sales lists' colour placeholder "_") is neither offered
// nor searched: "_" finds the rows whose data holds it, not every row.
TEST(QuickSearchTest, AConstantColumnIsNotSearched) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        addresses(t);
        navigator::lists::ListQuery q = addressColumns(engine);
        // The column f holds "_" in each row. If it were searched, all five addresses would match
        // instead of address 5 alone.
        q.column(QStringLiteral("f"), navigator::lists::textValue(q, QStringLiteral("_")), navigator::lists::ColumnKind::Text);
        QuickSearchInput in;
        in.text = QStringLiteral("_");
        in.typeCode = 1;
        EXPECT_EQ(found(*t.db, q, in), std::vector<qint64>{5});
        for (const navigator::lists::OfferedField& f : navigator::lists::offeredFields(q, 1, 1, {}))
            EXPECT_NE(f.name, QStringLiteral("f"));
    }
}

TEST(QuickSearchTest, TermsSplitAtTheSeparators) {
    // orJoin says how a term is tied to the one before it: ">" before c makes it true, ";" before
    // b and "<" before d leave it false, and the first term has false. Brackets and surrounding
    // blanks are removed, so "[a] " becomes "a".
    const std::vector<navigator::lists::SearchTerm> terms = navigator::lists::searchTerms(QStringLiteral("[a] ; b > c<d>"));
    ASSERT_EQ(terms.size(), 4u);
    EXPECT_EQ(terms[0].text, QStringLiteral("a"));
    EXPECT_FALSE(terms[0].orJoin);
    EXPECT_EQ(terms[1].text, QStringLiteral("b"));
    EXPECT_FALSE(terms[1].orJoin);
    EXPECT_EQ(terms[2].text, QStringLiteral("c"));
    EXPECT_TRUE(terms[2].orJoin);
    EXPECT_EQ(terms[3].text, QStringLiteral("d"));
    EXPECT_FALSE(terms[3].orJoin);
    // A text shaped like a date but naming no real day gives no value, so 31 February is not moved
    // on to March.
    EXPECT_FALSE(navigator::lists::searchDate(QStringLiteral("31.02.2024")));
    EXPECT_EQ(navigator::lists::searchDate(QStringLiteral("01.02.2024")), QDate(2024, 2, 1));
}

TEST(QuickSearchTest, ArticleNumberFindsTheWholeNumberOnly) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        createSchemaTables(*t.db, {"artikel", "artlief", "oberfläche"});
        // The second and third numbers begin with A-100 when case is ignored, so a prefix or
        // substring comparison would return them along with the first.
        const QStringList numbers = {QStringLiteral("A-100"), QStringLiteral("A-1000"), QStringLiteral("a-100x"), kHostile};
        for (int i = 0; i < numbers.size(); ++i)
            t.insert(QStringLiteral("artikel"), {{"art_nid", i + 1}, {"art_nnr", numbers[i]}});
        navigator::lists::ListRequest r = request(*t.db, 2, QStringLiteral("artikel"), QStringLiteral("art_nid"));
        r.settings[QStringLiteral("Nummer suchen")] = QStringLiteral("1");
        // Typed blanks and case are ignored, so " a-100 " finds article 1. The % is an ordinary
        // character here: "A-10%" finds nothing. Unlike in the quick search, ";" does not split,
        // and the whole text finds article 4.
        for (const auto& [typed, ids] : std::vector<std::pair<QString, std::vector<qint64>>>{
                 {QStringLiteral(" a-100 "), {1}}, {kHostile, {4}}, {QStringLiteral("A-10%"), {}}, {QStringLiteral("x' OR '1'='1"), {}}}) {
            SCOPED_TRACE(typed.toStdString());
            r.numberText = typed;
            EXPECT_EQ(searchedIds(r, {}), ids);
        }
        r.settings.remove(QStringLiteral("Nummer suchen"));
        r.numberText = QStringLiteral("a-100");
        EXPECT_EQ(searchedIds(r, {}), (std::vector<qint64>{1, 2, 3, 4})) << "without the number search the box is not read";
    }
}

TEST(QuickSearchTest, SearchedFieldsAreKeptPerUserAndOffered) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        addresses(t);
        // Choices are stored by type code and user. A field without a stored choice counts as
        // searched, whereas the positions flag is off until it is saved as true, as users 7 and 8
        // show below.
        ASSERT_TRUE(navigator::lists::SearchFields::save(1, 7, QStringLiteral("adr_cort"), false));
        ASSERT_TRUE(navigator::lists::SearchFields::save(11, 7, navigator::lists::SearchFields::kPositions, true));
        const QStringList columns{QStringLiteral("adr_cmatch"), QStringLiteral("adr_cort")};
        EXPECT_FALSE(navigator::lists::SearchFields::load(1, 7, columns).searched(QStringLiteral("adr_cort")));
        EXPECT_TRUE(navigator::lists::SearchFields::load(1, 7, columns).searched(QStringLiteral("adr_cmatch")));
        EXPECT_TRUE(navigator::lists::SearchFields::load(1, 8, columns).searched(QStringLiteral("adr_cort"))) << "another user's choice";
        EXPECT_TRUE(navigator::lists::SearchFields::load(11, 7, {}).positions);
        EXPECT_FALSE(navigator::lists::SearchFields::load(11, 8, {}).positions);

        // The stored choice narrows the list the list builder searches.
        navigator::lists::ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        // Hamburg occurs only as the city of address 2. With adr_cort switched off for user 7
        // nothing is found, and user 8, who stored no choice, still finds it. The request must
        // therefore start out with user 7.
        EXPECT_TRUE(searchedIds(r, {QStringLiteral("Hamburg"), {}}).empty());
        r.userId = 8;
        EXPECT_FALSE(searchedIds(r, {QStringLiteral("Hamburg"), {}}).empty());

        // Offered: text and date columns, never intern…, then "Position" for documents outside the position view.
        navigator::lists::ListQuery q = addressColumns(engine);
        q.field(QStringLiteral("adresse"), QStringLiteral("adr_nid"), QStringLiteral("intern_nid"));
        q.field(QStringLiteral("adresse"), QStringLiteral("adr_cvname"), QStringLiteral("intern_x"));
        QStringList names;
        // The flag is folded into the name as + or -, so one comparison covers order, names and
        // choice. adr_cname and adr_dgeb come out as searched although the columns passed to load
        // do not list them.
        for (const navigator::lists::OfferedField& f : navigator::lists::offeredFields(q, 1, 1, navigator::lists::SearchFields::load(1, 7, columns)))
            names << f.name + (f.searched ? QStringLiteral("+") : QStringLiteral("-"));
        EXPECT_EQ(names, (QStringList{QStringLiteral("adr_cmatch+"), QStringLiteral("adr_cort-"), QStringLiteral("adr_cname+"),
                                      QStringLiteral("adr_dgeb+")}));
        navigator::lists::ListQuery orders(engine, QStringLiteral("auftrag"), QStringLiteral("auf_nid"));
        EXPECT_EQ(navigator::lists::offeredFields(orders, 11, 1, {}).back().name, navigator::lists::SearchFields::kPositions);
        EXPECT_TRUE(navigator::lists::offeredFields(orders, 11, 2, {}).empty());
    }
}

TEST(QuickSearchTest, PersonalFilterRestrictsEverySearch) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        addresses(t);
        // The stored filter has blanks around it that must not count. Müller finds 1 and 2, Berlin
        // finds 1 and 3; joined by AND, address 1 is left.
        t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cfilter", QStringLiteral(" Berlin ")}});
        navigator::lists::ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        EXPECT_EQ(searchedIds(r, {QStringLiteral("Müller"), {}}), (std::vector<qint64>{1}));
        EXPECT_EQ(searchedIds(r, {}), (std::vector<qint64>{1, 3})) << "the personal filter alone";
    }
}

TEST(QuickSearchTest, ListRoutines) {
    // A run of line breaks shrinks to one carriage return, and the blank before b stays because it
    // is not a line break.
    EXPECT_EQ(navigator::lists::bereinigen(QStringLiteral("a\r\n\r\n b\n\n")), QStringLiteral("a\r b\r"));
    EXPECT_EQ(navigator::lists::bereinigen(QString()), QString());
    navigator::lists::ResultSet rows({QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("d")},
                          {navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Number, navigator::lists::ColumnKind::Date}, -1);
    rows.setRows({{QVariant(), QVariant(), QVariant()}, {QStringLiteral("x"), 2.5, QDate(2024, 1, 1)}});
    // removenull works on the result set in place and reports whether it replaced something. Null
    // text becomes an empty string and a null number 0; the second call finds nothing left to
    // replace and returns false.
    EXPECT_TRUE(navigator::lists::removenull(rows));
    EXPECT_EQ(rows.value(0, 0), QVariant(QString()));
    EXPECT_EQ(rows.value(0, 1).toDouble(), 0.0);
    // For the date column a null result is accepted, provided the value has the type QDate.
    EXPECT_FALSE(rows.value(0, 2).isNull() && rows.value(0, 2).typeId() != QMetaType::QDate);
    EXPECT_EQ(rows.value(1, 0), QVariant(QStringLiteral("x")));
    EXPECT_FALSE(navigator::lists::removenull(rows));
}

}  // namespace
}  // namespace mivo::test
