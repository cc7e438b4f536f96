#include "NavTenant.h"

#include "navigator/services/Holidays.h"

#include <QDate>

using namespace mivo;
using mivo::test::NavTenant;

namespace {

// Easter by a different route (the anonymous Gregorian algorithm), to check the rule with
// its two exceptions against over the whole range.
QDate easterReference(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

TEST(EasterTest, KnownYearsAndBothExceptions) {
    struct Case { int year; QDate easter; };
    // 1981: d = 29 (Easter 19 April); 1954: d = 28 with a = 16 (18 April).
    for (const Case& c : {Case{2019, QDate(2019, 4, 21)}, Case{2008, QDate(2008, 3, 23)}, Case{1981, QDate(1981, 4, 19)},
                          Case{1954, QDate(1954, 4, 18)}, Case{2024, QDate(2024, 3, 31)}})
        EXPECT_EQ(navigator::easterSunday(c.year), c.easter) << c.year;
    for (int y = navigator::kFirstHolidayYear; y <= 4000; ++y)
        ASSERT_EQ(navigator::easterSunday(y), easterReference(y)) << y;
}

TEST(EasterTest, YearListOf2019) {
    const auto list = navigator::holidaysOfYear(2019);
    ASSERT_EQ(list.size(), 11u);
    auto dateOf = [&](const char* name) {
        for (const navigator::Holiday& h : list)
            if (h.name == QString::fromUtf8(name))
                return h.date;
        return QDate();
    };
    EXPECT_EQ(dateOf("Karfreitag"), QDate(2019, 4, 19));
    EXPECT_EQ(dateOf("Ostersonntag"), QDate(2019, 4, 21));
    EXPECT_EQ(dateOf("Pfingstmontag"), QDate(2019, 6, 10));
    EXPECT_EQ(list.front().name, QStringLiteral("Neujahr"));
}

TEST_P(NavTenant, HolidaysAreAddedOncePerDate) {
    const QString rows = QStringLiteral("SELECT count(*) FROM feiertag WHERE fei_ddate >= ? AND fei_ddate <= ? AND row_deleted = %1")
                             .arg(db->falseLiteral());
    EXPECT_EQ(navigator::addHolidays(*db, 2019).added, 11);
    EXPECT_EQ(navigator::addHolidays(*db, 2019).added, 0);  // a second run adds nothing
    EXPECT_EQ(count(rows, {QDate(2019, 1, 1), QDate(2019, 12, 31)}), 11);

    // 2008: Ascension Day on 1 May gives one row, "Tag der Arbeit".
    EXPECT_EQ(navigator::addHolidays(*db, 2008).added, 10);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT fei_cbez FROM feiertag WHERE fei_ddate = ?"), {QDate(2008, 5, 1)}).toString(),
              QStringLiteral("Tag der Arbeit"));

    // A date the user entered by hand keeps its name; a deleted holiday comes back.
    db->exec(QStringLiteral("INSERT INTO feiertag (fei_nid, fei_cbez, fei_ddate) VALUES (?, 'Betriebsfeier', ?)"),
             {db->nextId(QStringLiteral("feiertag"), QStringLiteral("fei_nid")), QDate(2020, 1, 1)});
    db->exec(QStringLiteral("INSERT INTO feiertag (fei_nid, fei_cbez, fei_ddate, row_deleted) VALUES (?, 'alt', ?, %1)")
                 .arg(db->trueLiteral()),
             {db->nextId(QStringLiteral("feiertag"), QStringLiteral("fei_nid")), QDate(2020, 5, 1)});
    EXPECT_EQ(navigator::addHolidays(*db, 2020).added, 10);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT fei_cbez FROM feiertag WHERE fei_ddate = ? AND row_deleted = %1").arg(db->falseLiteral()),
                         {QDate(2020, 1, 1)}).toString(),
              QStringLiteral("Betriebsfeier"));
    EXPECT_EQ(count(rows, {QDate(2020, 5, 1), QDate(2020, 5, 1)}), 1);
}

TEST_P(NavTenant, TwoWorkstationsGenerateOneYearOnce) {
    auto second = connect();
    // The other workstation generates the same year between our reading and our commit: our
    // commit meets the unique live date, is refused whole and retried against its rows.
    navigator::HolidayRun b;
    const navigator::HolidayRun a = navigator::addHolidays(*db, 2021, [&] { b = navigator::addHolidays(*second, 2021); });
    EXPECT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.added, 11);
    EXPECT_EQ(a.added, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM feiertag WHERE row_deleted = %1").arg(db->falseLiteral())), 11);
}

TEST_P(NavTenant, HolidayDialogRefusesBadYearsAndWritesNothing) {
    struct Case { QVariant answer; bool writes; };
    for (const Case& c : {Case{QStringLiteral("zwanzig"), false}, Case{QStringLiteral("1200"), false},
                          Case{QStringLiteral("2019.5"), false}, Case{QStringLiteral("10000"), false},
                          Case{QStringLiteral("2030"), true}}) {
        messages.answerMessage(frame::ResultYes);
        messages.answerInput(c.answer);
        QDate working(2024, 6, 15);
        bool lcancel = false;
        EXPECT_TRUE(navigator::feiertage(*db, working, lcancel));
        EXPECT_FALSE(lcancel);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM feiertag")) > 0, c.writes) << c.answer.toString().toStdString();
    }
    // Declining leaves the table alone and tells the caller to open the single-entry form.
    messages.answerMessage(frame::ResultNo);
    QDate working(2024, 6, 15);
    bool lcancel = false;
    EXPECT_FALSE(navigator::feiertage(*db, working, lcancel));
    EXPECT_TRUE(lcancel);
}

INSTANTIATE_TEST_SUITE_P(Engines, NavTenant, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
