// The surcharge chain of a project calculation, the default percentages and the numbers.
#include "sales/projectcalc/Aufschlagkette.h"
#include "sales/projectcalc/Kalkulationsnummer.h"
#include "sales/projectcalc/Kalkulationsuebersicht.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using db::Decimal;
using namespace sales::projectcalc;

// Only for literals that parse, since the result is dereferenced without a check.
Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

// One chain: a starting price, three percentages and the value expected after each step, as text
// with two decimals.
struct KettenFall {
    const char* preis;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* w1;  // nullptr: refused
    const char* w2;
    const char* w3;
};

class Kette : public ::testing::TestWithParam<KettenFall> {};

// A percentage is taken from the resulting value, not added to the earlier one: 100 with 20 %
// gives 100 / 0.80 = 125.00, then 125 / 0.90 = 138.89, then / 0.95 = 146.20. A negative one lowers
// the value, 100 / 1.25 = 80.00. At 100 % the divisor would be zero, and one such step, even the
// third, refuses the whole chain.
TEST_P(Kette, EachValueIsTheOneBeforeDividedByTheRest) {
    const KettenFall& f = GetParam();
    const auto k = aufschlagkette(d(f.preis), {d(f.p1), d(f.p2), d(f.p3)});
    if (!f.w1) {
        EXPECT_FALSE(k) << "a surcharge of 100 % or more has no value";
        return;
    }
    ASSERT_TRUE(k);
    EXPECT_EQ(k->werte[0].toString(2), f.w1);
    EXPECT_EQ(k->werte[1].toString(2), f.w2);
    EXPECT_EQ(k->werte[2].toString(2), f.w3);
    EXPECT_EQ(k->endwert(), k->werte[2]);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Kette,
                         ::testing::Values(KettenFall{"90", "10", "0", "0", "100.00", "100.00", "100.00"},
                                           KettenFall{"100", "20", "10", "5", "125.00", "138.89", "146.20"},
                                           KettenFall{"0", "30", "0", "0", "0.00", "0.00", "0.00"},
                                           KettenFall{"100", "-25", "0", "0", "80.00", "80.00", "80.00"},
                                           KettenFall{"100", "99.99", "0", "0", "1000000.00", "1000000.00", "1000000.00"},
                                           KettenFall{"100", "100", "0", "0", nullptr, nullptr, nullptr},
                                           KettenFall{"100", "0", "0", "150", nullptr, nullptr, nullptr}));

// The settings text is padded to ten characters, so reading must ignore blanks. Both point and
// comma are accepted as decimal sign, and text that is no number counts as zero.
TEST(Standardaufschlag, KeepsItsDecimalsThroughTheSettingsText) {
    const QString text = prozentAlsEinstellung(d("12.5"));
    EXPECT_EQ(text.size(), 10);
    EXPECT_EQ(text.trimmed(), "12.5");
    EXPECT_EQ(prozentAusEinstellung(text), d("12.5")) << "not 13";
    EXPECT_EQ(prozentAusEinstellung(QStringLiteral("        15")), d("15"));
    EXPECT_EQ(prozentAusEinstellung(QStringLiteral("7,25")), d("7.25"));
    EXPECT_TRUE(prozentAusEinstellung(QStringLiteral("abc")).isZero());
    EXPECT_EQ(prozentText(d("5")), "5,00 %");
}

// Zero means the number does not count. P-77/004 begins with P-7 but belongs to another project, a
// letter after the digits disqualifies, and blanks around either argument are ignored.
TEST(Kalkulationszaehler, OnlyNumbersOfTheProjectCount) {
    EXPECT_EQ(kalkulationsZaehler(QStringLiteral("P-7/003"), QStringLiteral("P-7")), 3);
    EXPECT_EQ(kalkulationsZaehler(QStringLiteral(" P-7/1200 "), QStringLiteral("P-7 ")), 1200);
    EXPECT_EQ(kalkulationsZaehler(QStringLiteral("P-77/004"), QStringLiteral("P-7")), 0);
    EXPECT_EQ(kalkulationsZaehler(QStringLiteral("P-7/004a"), QStringLiteral("P-7")), 0);
    EXPECT_EQ(kalkulationsZaehler(QStringLiteral("010"), QStringLiteral("P-7")), 0);
}

TEST(Zeilenwerte, HoursCoatingAndWeightPrice) {
    // With quantity 4 the purchase value is 4 x 2.50 = 10.00, the sales value 4 x 3.00 = 12.00,
    // and the factor 1.5 raises it to 18.00. The weight is 4 x 1.25 = 5.00.
    Zeileneingabe z{d("4"), d("2.50"), d("3.00"), d("1.5"), d("2"), d("1.25"), d("0.80"), false};
    const Zeilenwerte w = zeilenwerte(z);
    EXPECT_EQ(w.ek.toString(2), "10.00");
    EXPECT_EQ(w.vkVorZuschlag.toString(2), "12.00");
    EXPECT_EQ(w.vk.toString(2), "18.00");
    EXPECT_EQ(w.beschichtung.toString(2), "4.00");
    EXPECT_EQ(w.gewicht.toString(2), "5.00");
    EXPECT_EQ(w.gewichtspreis.toString(2), "10.00");
    EXPECT_TRUE(w.stunden.isZero());
    // Only the flag changes: the quantity 4 now also counts as hours, which were zero before.
    z.stunden = true;
    EXPECT_EQ(zeilenwerte(z).stunden.toString(2), "4.00");
}

}  // namespace
}  // namespace mivo::test
