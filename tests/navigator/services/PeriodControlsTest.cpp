#include "TreeTenant.h"

#include "navigator/services/PeriodControls.h"

using namespace mivo;
using mivo::navigator::YearBoxInput;
using mivo::test::TreeTenant;

namespace {

TEST(YearBoxTest, ActionTableByTypeAndListColumns) {
    const QDate today(2025, 5, 14);
    auto leave = [&](int type, QVariant box, QStringList fields, bool open = true, QDate akt = QDate(2025, 5, 14)) {
        navigator::YearBoxInput in;
        in.typeCode = type;
        in.box = std::move(box);
        in.aktDatum = akt;
        in.curergOpen = open;
        in.curergFields = std::move(fields);
        in.lclick = true;
        in.today = today;
        return navigator::yearBoxLeave(in);
    };
    // Sales documents: the first of the current month in the box's year; an invalid year
    // falls back to this year.
    auto a = leave(11, 2023, {QStringLiteral("auf_nid")});
    EXPECT_EQ(a.aktDatum, QDate(2023, 5, 1));
    EXPECT_TRUE(a.rerunList);
    EXPECT_EQ(a.aktJahr, 0);
    EXPECT_EQ(leave(11, QStringLiteral("abc"), {}).aktDatum, QDate(2025, 5, 1));
    // Year-bound stock movements re-query for the new year.
    a = leave(-6150, 2024, {});
    EXPECT_EQ(std::make_tuple(a.aktDatum, a.aktJahr, a.rerunList), std::make_tuple(QDate(2024, 5, 1), 2024, true));
    EXPECT_TRUE(leave(-1013, 2024, {}).closeBespos);
    // Persons: no jump to the first row.
    a = leave(8, 2024, {QStringLiteral("per_nid")});
    EXPECT_TRUE(a.clearNeuerEintrag && a.refreshDetail && !a.firstRow);
    // No list open: gridrefresh and nothing more.
    a = leave(40, 53, {QStringLiteral("kw")}, false);
    EXPECT_TRUE(a.gridrefreshOnly);
    EXPECT_EQ(a.filterField, QString());
    // Week plans: the week step, the list filtered to week and year, the shared presets.
    a = leave(40, 53, {QStringLiteral("kw"), QStringLiteral("jahr")}, true, QDate(2024, 12, 23));
    EXPECT_EQ(std::make_tuple(a.boxWeek, a.filterYear, a.aktDatum), std::make_tuple(1, 2025, QDate(2025, 1, 1)));
    EXPECT_EQ(a.aktCfilter, QStringLiteral("pla_nkw=1 and pla_njahr=2025"));
    // Day plans: the date as a filter, appended to the shared filter.
    navigator::YearBoxInput day;
    day.typeCode = 41;
    day.box = QDate(2025, 3, 4);
    day.aktCfilter = QStringLiteral("tag_nfgrid=3");
    day.curergOpen = true;
    day.curergFields = {QStringLiteral("fertigungsdatum")};
    day.today = today;
    a = navigator::yearBoxLeave(day);
    EXPECT_EQ(a.aktCfilter, QStringLiteral("tag_nfgrid=3 and tag_dfert={^2025-03-04}"));
    EXPECT_TRUE(a.firstRow);
    // Embedded week views: year and week of the step, the window refreshed.
    a = leave(-43, 0, {QStringLiteral("intern_kw")}, true, QDate(2025, 1, 1));
    EXPECT_EQ(std::make_tuple(a.aktJahr, a.aktKw, a.aktualisieren), std::make_tuple(2024, 52, true));
}

TEST_P(TreeTenant, UserTypeAheadAndTheDepartmentHeadsCandidates) {
    auto person = [&](const char* name, const char* first, const char* number) {
        return insert(QStringLiteral("person"), QStringLiteral("per_nid"),
                      {{QStringLiteral("per_cname"), QString::fromUtf8(name)}, {QStringLiteral("per_cvorname"), QString::fromUtf8(first)},
                       {QStringLiteral("per_cnummer"), QString::fromUtf8(number)}});
    };
    const qint64 head = person("Chef", "Carla", "1");
    const qint64 meier = person("Meier", "Hans", "4711");
    const qint64 meyer = person("Meyer", "Anna", "4712");
    const qint64 group = folder(QStringLiteral("GRP"), QStringLiteral("USR"), QStringLiteral("Montage"), 8);
    file(head, group, 8);
    file(meyer, group, 8);
    const auto all = navigator::loadUserCandidates(*db);
    EXPECT_EQ(all.size(), 3u + 1u + 1u);  // persons, the group, the row 0
    struct Case { QString text; int caret; bool hit; QString shown; qint64 nuser; };
    const Case cases[] = {
        {QStringLiteral("me"), 2, false, {}, 0},                      // before the third character
        {QStringLiteral("mei"), 3, true, QStringLiteral("Meier"), meier},
        {QStringLiteral("4712"), 4, true, QStringLiteral("Meyer"), meyer},  // personnel number
        {QStringLiteral("Meier, H"), 8, true, QStringLiteral("Meier"), meier},  // full name
        {QStringLiteral("Mon"), 3, true, QStringLiteral("Montage"), 0},  // a group only completes
        {QStringLiteral("xyz"), 3, false, {}, 0},
    };
    for (const Case& c : cases) {
        const navigator::TypeAhead r = navigator::userTypeAhead(all, c.text, c.caret);
        EXPECT_EQ(std::make_tuple(r.hit, r.text, r.nuser), std::make_tuple(c.hit, c.shown, c.nuser)) << c.text.toStdString();
    }
    // A department head completes only names of his groups' members.
    const auto mine = navigator::loadUserCandidates(*db, head);
    EXPECT_FALSE(navigator::userTypeAhead(mine, QStringLiteral("Mei"), 3).hit);
    EXPECT_EQ(navigator::userTypeAhead(mine, QStringLiteral("Mey"), 3).nuser, meyer);
}

}  // namespace
