// The period rules, the person list and the fixed-column forms of `lohn.txt`.
#include "time/payroll/Lohnexport.h"
#include "time/payroll/Lohnzeilen.h"

#include <gtest/gtest.h>

using namespace mivo::time::payroll;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

TEST(Lohnzeitraum, MonthCutOffAndWeeks) {
    struct Fall {
        QDate gewaehlt;
        const char* letztmonat;
        const char* letzttag;
        QDate von, bis;
    };
    for (const Fall& f : {
             Fall{QDate(2015, 3, 17), "1", "20", QDate(2015, 3, 1), QDate(2015, 3, 31)},   // calendar month by default
             Fall{QDate(2015, 3, 17), "2", "20", QDate(2015, 2, 21), QDate(2015, 3, 20)},
             Fall{QDate(2015, 3, 1), "2", "0", QDate(2015, 3, 1), QDate(2015, 3, 31)},     // no cut-off day
             Fall{QDate(2015, 1, 9), "2", "20", QDate(2014, 12, 21), QDate(2015, 1, 20)},  // across the year
             Fall{QDate(2015, 3, 9), "2", "30", QDate(2015, 3, 1), QDate(2015, 3, 30)},    // February has no 30th
             Fall{QDate(2015, 2, 9), "2", "31", QDate(2015, 2, 1), QDate(2015, 2, 28)},
         }) {
        // With "2" the period starts on the day after the cut-off in the month before and ends on
        // the cut-off: 20 gives 21 February to 20 March. Where a month is too short, the cut-off
        // falls on its last day, so 30 starts on 1 March, and 31 ends February on the 28th.
        const Zeitraum z = monatszeitraum(f.gewaehlt, t(f.letztmonat), t(f.letzttag));
        EXPECT_EQ(z.von, f.von) << f.gewaehlt.toString().toStdString() << " " << f.letzttag;
        EXPECT_EQ(z.bis, f.bis) << f.gewaehlt.toString().toStdString() << " " << f.letzttag;
    }
    // 1 March 2015 is a Sunday, 31 March a Tuesday.
    const Zeitraum w = wochenweise({QDate(2015, 3, 1), QDate(2015, 3, 31)});
    // Both ends move back, the start to its Monday and the end to the last Sunday reached. The
    // days after 29 March are left to the next period, so weeks are neither split nor counted
    // twice.
    EXPECT_EQ(w.von, QDate(2015, 2, 23));
    EXPECT_EQ(w.bis, QDate(2015, 3, 29));
    const Zeitraum ganz = wochenweise({QDate(2015, 3, 2), QDate(2015, 3, 29)});
    EXPECT_EQ(ganz.von, QDate(2015, 3, 2));
    EXPECT_EQ(ganz.bis, QDate(2015, 3, 29));

    const QDate heute(2015, 4, 5);
    // A key counts when an underscore is followed by a usable year and month, and what comes after
    // is ignored. Otherwise the date ten days before today is returned, 26 March for 5 April, not
    // the first of that month.
    EXPECT_EQ(startmonat(heute, t("_201503xyz")), QDate(2015, 3, 1));
    for (const char* key : {"", "201503", "_189912", "_2015ab", "_201513"})
        EXPECT_EQ(startmonat(heute, t(key)), QDate(2015, 3, 26)) << key;
}

TEST(Lohnpersonen, MarkedIdsOrTheNavigatorsPerson) {
    // The marked ids are used only when there are at least two and the first is not 0. In the
    // other cases the person given as second argument stands alone.
    EXPECT_EQ(personenliste({5, 3}, 9), (QVector<qint64>{5, 3}));
    EXPECT_EQ(personenliste({5}, 9), QVector<qint64>{9});
    EXPECT_EQ(personenliste({}, 9), QVector<qint64>{9});
    EXPECT_EQ(personenliste({0, 3}, 9), QVector<qint64>{9});
}

TEST(Lohnformen, HoursZeroAndTimeForms) {
    struct Fall {
        double wert;
        const char* stunden;
        const char* nullen;
    };
    // Both forms fill five positions and differ in the padding, blank or zero. A value that rounds
    // to zero loses its minus sign, and 0.125 is rounded up to 0,13.
    for (const Fall& f : {Fall{8.25, " 8,25", "08,25"}, Fall{-1.5, "-1,50", "-1,50"}, Fall{0, " 0,00", "00,00"},
                          Fall{-0.001, " 0,00", "00,00"}, Fall{99.99, "99,99", "99,99"}, Fall{0.125, " 0,13", "00,13"},
                          Fall{-9.99, "-9,99", "-9,99"}}) {
        EXPECT_EQ(stundenform(f.wert).value_or(t("?")), t(f.stunden)) << f.wert;
        EXPECT_EQ(nullform(f.wert).value_or(t("?")), t(f.nullen)) << f.wert;
    }
    // The sign takes a position, so the range is -9.99 to 99.99. Outside it there is no value
    // instead of a wider text that would shift the columns behind it.
    for (const double zuGross : {100.0, -10.0, 123.45})
        EXPECT_FALSE(stundenform(zuGross) || nullform(zuGross)) << zuGross;
    // 5 minutes are 5/60 = 0.083, printed as 08. Hours above 24 are allowed, since a night shift
    // ends at 30.
    for (const auto& [h, m, text] : {std::tuple{7, 30, " 7,50"}, {16, 15, "16,25"}, {6, 5, " 6,08"}, {30, 0, "30,00"},
                                      {0, 0, " 0,00"}, {23, 59, "23,98"}})
        EXPECT_EQ(zeitform(h, m), t(text)) << h << ":" << m;
}

TEST(Lohnzeilen, TitleCutsTheNameAndADayLineNamesAnUnfittingColumn) {
    const QString lang = t("Hinterhuber-Oberleitner, Maximiliane Theresa");
    const QString titel = titelzeile(lang, QDate(2015, 3, 20));
    EXPECT_EQ(titel.size(), 78);
    // The name has 38 positions from offset 13 on. The cut keeps the month at offset 69, while the
    // start line carries the name in full.
    EXPECT_EQ(titel.mid(13, 38), lang.left(38));
    EXPECT_EQ(titel.mid(69), t("Mär  2015"));
    EXPECT_EQ(startzeile(t("12"), lang), t("@START@\t12\t") + lang + t("\t12\t"));
    EXPECT_EQ(kopfzeile().size(), 120);

    Tageswerte w;
    w.tag = QDate(2015, 3, 2);
    w.soll = 10;  // a 10-hour target and nobody came: DIFF. would need six positions
    QString spalte;
    double wert = 0;
    // An empty line signals the failure, and the two output arguments then name the column and the
    // value for the message. They may be left out, as in the last call.
    EXPECT_TRUE(tageszeile(w, &spalte, &wert).isEmpty());
    EXPECT_EQ(spalte, t("DIFF."));
    EXPECT_EQ(wert, -10.0);
    w.soll = 8;
    // With a target of 8 the difference is -8,00 and just fits.
    EXPECT_EQ(tageszeile(w).size(), 102);
}

}  // namespace
