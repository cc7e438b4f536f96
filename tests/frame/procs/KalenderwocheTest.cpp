#include "frame/procs/Kalenderwoche.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Days at the turn of the year belong to the ISO week-year of their week.
TEST(Kalenderwoche, DaysAtTheTurnOfTheYearKeepTheirWeekYear) {
    struct Fall {
        QDate tag;
        frame::Kalenderwoche woche;
    };
    for (const Fall& f : std::vector<Fall>{{QDate(2014, 12, 29), {1, 2015}},
                                           {QDate(2014, 1, 1), {1, 2014}},
                                           {QDate(2021, 1, 1), {53, 2020}},
                                           {QDate(2015, 12, 28), {53, 2015}},
                                           {QDate(2016, 1, 3), {53, 2015}}}) {
        EXPECT_EQ(frame::kalenderwoche(f.tag), f.woche) << f.tag.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(frame::kalenderwoche(frame::wochenMontag(f.woche.kw, f.woche.jahr)), f.woche);
    }
    EXPECT_EQ(frame::wochenMontag(1, 2015), QDate(2014, 12, 29));
    EXPECT_FALSE(frame::wochenMontag(53, 2014).isValid()) << "2014 has 52 weeks";
    EXPECT_FALSE(frame::wochenMontag(0, 2015).isValid());
}

}  // namespace
}  // namespace mivo::test
