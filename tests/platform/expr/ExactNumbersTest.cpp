// Formulas compute with exact decimals: merge texts without a picture show the shortest
// exact form, pictures round half away from zero and set the sign before the first digit.
#include "ExprTestSupport.h"

#include "platform/expr/MergeTemplate.h"

using namespace mivo;
using namespace mivo::expr;

namespace {

// Values as the fields of a position give them: quantity N(10,3) 3, price N(10,3) 1.115.
void setPosition(Variables& v) {
    v.set("nmenge", Value::fromDb(db::Value::numeric(3, 3)));
    v.set("nvk", Value::fromDb(db::Value::numeric(*db::Decimal::parse(u"1.115"), 3)));
    v.set("nbetrag", Value::fromDb(db::Value::numeric(1234.5, 2)));
    v.set("bfaktor", Value(1.115));  // a double from C++ reads as written
}

TEST(ExactNumbers, PrintTextsAndPictures) {
    Variables v;
    setPosition(v);
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"<<0.1 + 0.2>>", "0.3"},
        {"Menge: <<nmenge * nvk>>", "Menge: 3.345"},
        {"<<nmenge * bfaktor>>", "3.345"},
        {"<<nbetrag>> / <<nbetrag * 2>>", "1234.5 / 2469"},
        {"<<10 / 4>>, <<1 / 3>>", "2.5, 0.33333333333333333333"},
        {"<<ROUND(nmenge * nvk, 2)>>", "3.35"},  // 3.345 is a half: away from zero
        {"<<STR(nmenge * nvk, 10, 2)>>", "      3.35"},
        {"<<TRANSFORM(nmenge * nvk)>>", "3.345"},
        {"<<TRANSFORM(nmenge * nvk, '###.##')>>", "  3,35"},
        {"<<TRANSFORM(0.1 + 0.2, '9.99')>>", "0,30"},
        {"<<TRANSFORM(-234.5, '###,###.## €')>>", "   -234,50 €"},
        {"<<TRANSFORM(-999, '#,###')>>", " -999"},
        {"<<TRANSFORM(-99, '#,###')>>", "  -99"},
        {"<<TRANSFORM(-1234, '#,###')>>", "*****"},
        {"<<TRANSFORM(1234567.891, '#,###,###.##')>>", "1.234.567,89"},
        {"<<TRANSFORM(-12.25, '####.#')>>", " -12,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MergeTemplate::compile(QString::fromUtf8(c.text)).render(v), QString::fromUtf8(c.printed));
    }
}

TEST(ExactNumbers, SumsOfSmallAmountsAreExact) {
    Variables v;
    v.set("nsumme", Value(0));
    const Expression add = Expression::compile("nsumme + 0.1");
    for (int i = 0; i < 10; ++i)
        v.set("nsumme", add.evaluate(v));
    EXPECT_EQ(v.get("nsumme").asDecimal(), db::Decimal(1));
    EXPECT_EQ(test::eval("nsumme = 1", v), Value(true));
    EXPECT_EQ(v.get("nsumme").toDisplay(), "1");
    // A hundred cents in one formula.
    QString cents = "0";
    for (int i = 0; i < 100; ++i)
        cents += " + 0.01";
    EXPECT_EQ(test::eval(cents).toDisplay(), "1");
    EXPECT_EQ(test::eval("IIF(nsumme > 0.9, nsumme * 3 - 0.3, 0)", v).toDisplay(), "2.7");
    EXPECT_EQ(test::eval("(0.1 + 0.2) * 3 = 0.9", v), Value(true));
}

TEST(ExactNumbers, OverflowIsAnErrorNotAnotherNumber) {
    Variables v;
    EXPECT_EQ(test::errorOf("10000000000000000000 * 10000000000000000000", v), "Numerischer Überlauf");
    EXPECT_EQ(test::errorOf("2 ^ 200", v), "Numerischer Überlauf");
    EXPECT_EQ(test::errorOf("EXP(1000)", v), "EXP(): numerischer Überlauf");
    EXPECT_EQ(test::eval("2 ^ 10").toDisplay(), "1024");
    EXPECT_EQ(test::eval("1.5 ^ 2").toDisplay(), "2.25");
    EXPECT_EQ(test::eval("4 ^ 0.5").toDisplay(), "2");
    EXPECT_EQ(test::eval("2 ^ -2").toDisplay(), "0.25");
}

}  // namespace
