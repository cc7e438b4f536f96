/*
 * Pins down Decimal: reading texts and doubles, exact sums and products, rounding, and quotients
 * compared with a real engine. The plain tests loop over tables of literal cases, where dec turns
 * the written number into a Decimal and text turns a result back, with "(none)" for a missing one.
 * DecimalEngineTest runs per engine and holds div against PostgreSQL's numeric or against the
 * mivo_div function in SQLite.
 */
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

using namespace mivo;
using db::Decimal;

namespace {

// A text that does not parse fails the test and goes on as zero, so a mistyped case is reported
// with its own text instead of ending in an empty optional being read.
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromLatin1(text));
    if (!d)
        ADD_FAILURE() << "no number: " << text;
    return d.value_or(Decimal());
}

std::string text(const std::optional<Decimal>& d) { return d ? d->toString().toStdString() : "(none)"; }

// A Decimal holds 38 digits. Decimals beyond that are rounded away: 30 digits before the point
// leave room for 8 after it, so .123456789 becomes .12345679. Zero has no sign, which is why
// "-0.00" comes back as "0.00".
TEST(Decimal, TextIsReadExactlyWithItsDecimals) {
    const struct {
        const char* in;
        const char* exact;     // toString(): with the written decimals
        const char* shortest;  // shortest(): trailing zeros dropped
    } cases[] = {
        {"12345678901234.5678", "12345678901234.5678", "12345678901234.5678"},
        {"  -12.50 ", "-12.50", "-12.5"},
        {"+.5", "0.5", "0.5"},
        {"3.", "3", "3"},
        {"-0.00", "0.00", "0"},
        {"1.5E-3", "0.0015", "0.0015"},
        {"2e3", "2000", "2000"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999",
         "99999999999999999999999999999999999999"},
        {"-100000000000000000001.50", "-100000000000000000001.50", "-100000000000000000001.5"},
        {"0.123456789012345678901234567890123456785", "0.12345678901234567890123456789012345679",
         "0.12345678901234567890123456789012345679"},  // the 39th digit rounds
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.12345679",
         "123456789012345678901234567890.12345679"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const Decimal d = dec(c.in);
        EXPECT_EQ(d.toString().toStdString(), c.exact);
        EXPECT_EQ(d.shortest().toStdString(), c.shortest);
    }
    // parse takes the whole text or nothing: "12a" and "1e" are refused, not read as 12 and 1. The
    // last entry is a whole number too long for 38 digits, with no decimals to give up.
    for (const char* bad : {"", "-", ".", "1,5", "12a", "1e", "0x10", "inf", "1" "000000000000000000000000000000000000000"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad))) << bad;
}

// fromDouble rounds to 15 significant digits and drops trailing zeros. 0.1 + 0.2 is
// 0.30000000000000004 in binary and comes out as 0.3; 123456789012345678.0 keeps 123456789012346
// and is filled up with three zeros.
TEST(Decimal, BinaryNumbersReadAsTheyReadWithFifteenDigits) {
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {0.1 + 0.2, "0.3"},  {1.005, "1.005"},   {3.3449999999999998, "3.345"},  {-2.345, "-2.345"},
        {1e-7, "0.0000001"}, {0.5, "0.5"},       {2.5e-8, "0.000000025"},       {1.0 / 3, "0.333333333333333"},
        {1e20, "100000000000000000000"},          {123456789012345678.0, "123456789012346000"},
        {12345678901234.5678, "12345678901234.6"}, {999999999999999.9, "1000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(Decimal::fromDouble(c.in)), c.out) << c.in;
    // Infinity and NaN have no decimal form, and 1e38 would need 39 digits before the point.
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e38, -2e40})
        EXPECT_FALSE(Decimal::fromDouble(bad)) << bad;
    // The quick path agrees with printf's 15 digits everywhere.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(1, 10);
    // With 15 digits, a number near 1e-12 needs 26 decimals and one near 1e17 has 18 digits before
    // the point, so the whole range fits into 38 digits.
    std::uniform_int_distribution<int> exponent(-12, 17);
    for (int i = 0; i < 20000; ++i) {
        const double d = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
        char buf[64];
        // Precision 14 counts the digits after the point; with the one before it that makes 15.
        // to_chars writes no terminating zero, so the length has to come from r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
        // The scientific text carries trailing zeros, such as 1.50000000000000e+00; normalized
        // drops them to match fromDouble.
        const Decimal viaText = Decimal::parse(QString::fromLatin1(buf, int(r.ptr - buf)))->normalized();
        // ASSERT ends the test at the first difference instead of reporting up to 20000 of them.
        ASSERT_EQ(text(Decimal::fromDouble(d)), text(viaText)) << buf;
    }
}

TEST(Decimal, SumsAndProductsAreExact) {
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum = *Decimal::add(sum, dec("0.1"));
    EXPECT_EQ(sum, Decimal(1));
    // The sum keeps the one decimal of its terms, yet it equals Decimal(1) above: comparison goes
    // by value, not by the number of decimals.
    EXPECT_EQ(sum.toString(), QStringLiteral("1.0"));
    Decimal cents;
    for (int i = 0; i < 100000; ++i)
        cents = *Decimal::add(cents, dec("0.01"));
    // Adding 0.01 as a double 100000 times would drift away from 1000.
    EXPECT_EQ(cents, Decimal(1000));
    const struct {
        const char* a;
        char op;
        const char* b;
        const char* result;
    } cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"3", '*', "1.115", "3.345"},
        {"1.10", '*', "2.5", "2.750"},  // decimals add up, as numeric's do
        {"12345678901234.5678", '-', "0.0001", "12345678901234.5677"},
        {"999999999999999.9999", '+', "0.0001", "1000000000000000.0000"},
        {"-7", '%', "3", "2"},  // the divisor's sign
        {"7.5", '%', "-2", "-0.5"},
        // A product too wide for 38 digits gives up decimals, rounded half away from zero.
        {"12345678901234567890.123456789", '*', "98765432109876543.21", "1219326311370217952249657064223746380.1"},
    };
    // Modulo follows the floored quotient: -7 / 3 floors to -3 and -7 + 9 = 2; 7.5 / -2 floors to
    // -4 and 7.5 - 8 = -0.5. The wide product has 37 digits before the point, so one decimal is
    // left of the 11 its factors add up to.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.op + c.b);
        const Decimal a = dec(c.a), b = dec(c.b);
        // An op other than +, - and * ends up in mod.
        const auto r = c.op == '+' ? Decimal::add(a, b) : c.op == '-' ? Decimal::sub(a, b)
                     : c.op == '*' ? Decimal::mul(a, b) : Decimal::mod(a, b);
        EXPECT_EQ(text(r), c.result);
    }
    // No digit before the point is ever given up.
    EXPECT_FALSE(Decimal::mul(dec("12345678901234567890123"), dec("98765432109876543.21")));
    // 38 nines plus 1 need a 39th digit, so there is no result rather than a rounded one.
    EXPECT_FALSE(Decimal::add(dec("99999999999999999999999999999999999999"), dec("1")));
    // Written with the same number of decimals, these two would need far more than 38 digits
    // together; the comparison has to work all the same.
    EXPECT_LT(dec("-99999999999999999999999999999999999999"), dec("0.000000000000000000000000000001"));
    EXPECT_EQ(dec("12.50"), dec("12.5"));
}

TEST(Decimal, RoundsHalfAwayFromZeroAtTheDecimals) {
    const struct {
        const char* in;
        int decimals;
        const char* out;
    } cases[] = {
        {"1.005", 2, "1.01"},     {"-1.005", 2, "-1.01"},   {"-2.345", 2, "-2.35"}, {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},        {"0.0049", 2, "0.00"},    {"1234.5678", -2, "1200"}, {"2.5", 3, "2.500"},
        {"99.995", 2, "100.00"},  {"-0.4", 0, "0"},
    };
    // rescaled works in both directions: 2.5 at 3 decimals is filled up to 2.500, and a negative
    // count rounds before the point, so 1234.5678 at -2 gives 1200. Rounding -0.4 to 0 loses the
    // sign.
    for (const auto& c : cases)
        EXPECT_EQ(text(dec(c.in).rescaled(c.decimals)), c.out) << c.in << " @" << c.decimals;
    // truncated goes towards zero, floor towards minus infinity: -2.7 is cut to -2, while -2.1
    // floors to -3.
    EXPECT_EQ(dec("-2.7").truncated(), Decimal(-2));
    EXPECT_EQ(dec("-2.1").floor(), Decimal(-3));
    EXPECT_EQ(dec("-2.1").ceil(), Decimal(-2));
    EXPECT_DOUBLE_EQ(dec("12345678901234.5678").toDouble(), 12345678901234.5678);
    // toInt64 cuts the decimals off; rounding would give -13.
    EXPECT_EQ(dec("-12.7").toInt64(), -12);
}

class DecimalEngineTest : public ::testing::TestWithParam<db::Engine> {};

// A quotient has the decimals PostgreSQL's numeric gives it, so conditions computed here
// and on the server agree to the last digit; SQLite's registered functions compute here.
TEST_P(DecimalEngineTest, QuotientsAgreeWithTheEngine) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    const char* const pairs[][2] = {
        {"1", "3"},        {"3", "2"},      {"10", "4"},         {"250000", "1000000"}, {"1", "1000000"},
        {"2.50", "3"},     {"-7", "3"},     {"0.001", "7"},      {"99999", "0.003"},    {"12345678901234.5678", "7"},
        {"0.70", "7"},     {"1234.56", "0.01"}, {"5", "-0.0625"}, {"123456789", "987654321"}, {"0", "3.5"},
        {"-0.000001", "3"}, {"1e-12", "7"},  {"98765.4321", "12.34"}, {"-1234.5", "100"}, {"7", "-10"},
        {"0.5", "1000"},    {"123456789012345678", "0.001"}, {"99999999999999999999", "10"}, {"3", "0.0001"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p[0]) + " / " + p[1]);
        const Decimal a = dec(p[0]), b = dec(p[1]);
        const auto q = Decimal::div(a, b);
        // Has to stop here on a missing quotient, as q is dereferenced below.
        ASSERT_TRUE(q);
        if (pg) {
            // The operands travel as text and are cast on the server, so no double comes in
            // between.
            const QString server = db->scalar(QStringLiteral("SELECT CAST(CAST(? AS numeric) / CAST(? AS numeric) AS text)"),
                                              {a.toString(), b.toString()})
                                       .toString();
            // Compared as text, so the number of decimals has to agree as well: 1 / 3 is
            // 0.33333333333333333333 on the server, with twenty of them.
            EXPECT_EQ(q->toString(), server);
        } else {
            const QVariant sqlite = db->scalar(QStringLiteral("SELECT mivo_div(?, ?)"), {a.toString(), b.toString()});
            // SQLite has no decimal type, so the two are compared as doubles, within the few units
            // in the last place that EXPECT_DOUBLE_EQ allows.
            EXPECT_DOUBLE_EQ(sqlite.toDouble(), q->toDouble());
        }
    }
    // A quotient's decimals carry on into the next step as numeric's do.
    const char* const chains[][3] = {
        {"1", "4", "0.10"}, {"250000", "1000000", "1.1"}, {"2", "3", "7"}, {"12.50", "0.5", "0.003"}, {"1", "7", "1e-9"},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(std::string(c[0]) + " / " + c[1] + " and " + c[2]);
        const Decimal a = dec(c[0]), b = dec(c[1]), k = dec(c[2]);
        const Decimal q = *Decimal::div(a, b);
        // Product, sum and quotient are joined by blanks in the order of the SELECT below; a
        // change to one side needs the same change on the other.
        const QString mine = (*Decimal::mul(q, k)).toString() + u' ' + (*Decimal::add(q, k)).toString() + u' ' +
                             (*Decimal::div(q, k)).toString();
        // Only the server's numeric serves as a reference for chained steps; on SQLite this loop
        // compares nothing.
        if (pg) {
            const QString server =
                db->scalar(QStringLiteral("SELECT CAST(x * k AS text) || ' ' || CAST(x + k AS text) || ' ' || CAST(x / k AS text) "
                                          "FROM (SELECT CAST(? AS numeric) / CAST(? AS numeric) AS x, CAST(? AS numeric) AS k) t"),
                           {a.toString(), b.toString(), k.toString()})
                    .toString();
            EXPECT_EQ(mine, server);
        }
    }
    if (!pg) {
        // Exact where binary arithmetic is not; whole results are integers; 0 divides to NULL.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT mivo_mul(0.1, 3) = 0.3")).toInt(), 1);
        // The contrast to the line above: in binary, 0.1 * 3 is 0.30000000000000004 and differs
        // from 0.3.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT 0.1 * 3 = 0.3")).toInt(), 0);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT mivo_add(0.1, 0.2) = 0.3")).toInt(), 1);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT typeof(mivo_sub(2.5, 0.5))")).toString(), QStringLiteral("integer"));
        EXPECT_TRUE(db->scalar(QStringLiteral("SELECT mivo_div(1, 0)")).isNull());
        // NULL in gives NULL out, as with SQL's own operators.
        EXPECT_TRUE(db->scalar(QStringLiteral("SELECT mivo_add(NULL, 1)")).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DecimalEngineTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
