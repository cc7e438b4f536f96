// Every built-in function with the xBase rules for types and empty values.
#include "ExprTestSupport.h"

#include "platform/expr/Functions.h"

using namespace mivo::expr;
using namespace mivo::expr::test;

namespace {

struct Case {
    const char* text;
    Value expected;
};

// Compiles and evaluates each text anew against the same three variables. Evaluation sees them
// through a const scope, so the cases don't depend on their order and can be added or moved
// freely.
void check(std::initializer_list<Case> cases) {
    Variables vars;
    // A Monday that ISO counts in week 1 of the next year: WEEK(d, 2, 2) gives 1 while YEAR(d)
    // stays 2024.
    vars.set("d", date(2024, 12, 30));
    vars.set("nodate", Value::emptyDate());
    vars.set("memo", Value("erste Zeile\r\nzweite Zeile"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught per case, so a formula that throws is reported with its text and the remaining
        // cases still run.
        try {
            EXPECT_EQ(eval(QString::fromUtf8(c.text), vars), c.expected);
        } catch (const ExprError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// MOD takes the sign of its divisor, as with a floored quotient: -7 / 3 floors to -3 and -7 + 9 =
// 2, while 7 / -3 floors to -3 and 7 - 9 = -2. ROUND with negative places rounds before the
// decimal point, so 1234.5678 at -2 becomes 1200. The IIF with 1 / 0 fails as soon as both
// branches are evaluated.
TEST(Functions, Numbers) {
    check({
        {"ROUND(2.5, 0)", Value(3)},
        {"ROUND(-2.5, 0)", Value(-3)},         // half away from zero
        {"ROUND(1.005, 2)", Value(1.01)},      // as written, not as stored in binary
        {"ROUND(-1.005, 2)", Value(-1.01)},
        {"ROUND(1234.5678, -2)", Value(1200)},
        {"ROUND(0.0049, 2)", Value(0)},
        {"INT(3.9)", Value(3)},
        {"INT(-3.9)", Value(-3)},              // toward zero
        {"CEILING(2.1)", Value(3)},
        {"CEILING(-2.1)", Value(-2)},
        {"FLOOR(-2.1)", Value(-3)},
        {"FLOOR(2.9)", Value(2)},
        {"ABS(-4)", Value(4)},
        {"SIGN(-0.5)", Value(-1)},
        {"MOD(7, 3)", Value(1)},
        {"MOD(-7, 3)", Value(2)},
        {"MOD(7, -3)", Value(-2)},
        {"MOD(7.5, 2)", Value(1.5)},
        {"MAX(1, 5, 3)", Value(5)},
        {"MIN(4, -2)", Value(-2)},
        {"MAX([abc], [abd])", Value("abd")},
        {"MIN({01.01.2024}, d)", date(2024, 1, 1)},
        {"SQRT(16)", Value(4)},
        {"ROUND(EXP(1), 5)", Value(2.71828)},
        {"LOG(1)", Value(0)},
        {"ROUND(PI(), 4)", Value(3.1416)},
        {"BETWEEN(5, 1, 5)", Value(true)},
        {"BETWEEN(0, 1, 5)", Value(false)},
        {"BETWEEN([m], [a], [z])", Value(true)},
        {"INLIST(3, 1, 2, 3)", Value(true)},
        {"INLIST([b], [a], [c])", Value(false)},
        {"EMPTY(0)", Value(true)},
        {"EMPTY(0.001)", Value(false)},
        {"EMPTY('   ')", Value(true)},
        {"EMPTY(.F.)", Value(true)},
        {"EMPTY(.NULL.)", Value(false)},
        {"IIF(1 > 2, [ja], [nein])", Value("nein")},
        {"IIF(.T., 1, 1 / 0)", Value(1)},      // only the chosen branch runs
    });
}

// The fixed widths decide most results. STR(1.5, 3, 2) would need the four characters of "1.50",
// so one decimal is dropped; 123456 in width 3 has no decimals to give up and becomes asterisks. A
// picture that is too narrow gives asterisks over its whole width, seven for '#,###.#'. When
// cutting, PADL keeps the right end ("def") and PADR the left ("abc"). Positions count from 1, and
// AT answers 0 when nothing is found.
TEST(Functions, Texts) {
    check({
        {"ALLTRIM('  a b  ')", Value("a b")},
        {"TRIM('a  ')", Value("a")},
        {"RTRIM(' a ')", Value(" a")},
        {"LTRIM('  a ')", Value("a ")},
        {"UPPER('straße ä')", Value("STRASSE Ä")},
        {"LOWER('ÄBC')", Value("äbc")},
        {"PROPER('hans MÜLLER')", Value("Hans Müller")},
        {"LEFT('abc', 2)", Value("ab")},
        {"LEFT('abc', 5)", Value("abc")},
        {"LEFT('abc', -1)", Value("")},
        {"RIGHT('abc', 2)", Value("bc")},
        {"SUBSTR('abcdef', 3)", Value("cdef")},
        {"SUBSTR('abcdef', 3, 2)", Value("cd")},
        {"SUBSTR('abc', 5)", Value("")},       // past the end
        {"SUBSTR('abc', 2, 10)", Value("bc")},
        {"SUBSTR('abc', 0, 2)", Value("")},
        {"AT('b', 'abcb')", Value(2)},
        {"AT('b', 'abcb', 2)", Value(4)},
        {"AT('x', 'abc')", Value(0)},
        {"AT('', 'abc')", Value(0)},
        {"LEN('abc  ')", Value(5)},
        {"LEN('')", Value(0)},
        {"STR(12.5)", Value("        13")},    // default width 10, no decimals
        {"STR(12.345, 8, 2)", Value("   12.35")},
        {"STR(-2.5, 4)", Value("  -3")},
        {"STR(123456, 3)", Value("***")},
        {"STR(1.5, 3, 2)", Value("1.5")},      // decimals give way before asterisks
        {"VAL('12.5 kg')", Value(12.5)},
        {"VAL('1.234,50')", Value(1234.5)},    // German input
        {"VAL('-3')", Value(-3)},
        {"VAL('abc')", Value(0)},
        {"VAL('')", Value(0)},
        {"TRANSFORM(2.5)", Value("2.5")},
        {"TRANSFORM(25, '#,###.# mm')", Value("   25,0 mm")},
        {"ALLTRIM(TRANSFORM(1234.5, '#,###.# mm'))", Value("1.234,5 mm")},
        {"TRANSFORM(3, '##,###.## x ')", Value("     3,00 x ")},
        {"TRANSFORM(123456, '#,###.#')", Value("*******")},
        {"TRANSFORM(-12.25, '####.#')", Value(" -12,3")},
        {"TRANSFORM('abc', '@!')", Value("ABC")},
        {"TRANSFORM(.T.)", Value(".T.")},
        {"TRANSFORM({24.12.2024})", Value("24.12.2024")},
        {"PADL('7', 3, '0')", Value("007")},
        {"PADR('ab', 4)", Value("ab  ")},
        {"PADL('abcdef', 3)", Value("def")},
        {"PADR('abcdef', 3)", Value("abc")},
        {"PADC('a', 3, '*')", Value("*a*")},
        {"PADL(42, 5)", Value("   42")},
        {"SPACE(3)", Value("   ")},
        {"REPLICATE('ab', 3)", Value("ababab")},
        {"STRTRAN('a-b-c', '-', '+')", Value("a+b+c")},
        {"STRTRAN('a-b', '-')", Value("ab")},
        {"CHR(65) + CHR(13)", Value("A\r")},
        {"ASC('A')", Value(65)},
        {"MLINE(memo, 1)", Value("erste Zeile")},
        {"MLINE(memo, 3)", Value("")},
    });
}

// The empty date is a valid argument: the numeric parts give 0, and DTOC and DTOS give blanks in
// the width of a filled date (10 and 8 characters). WEEK without further arguments starts weeks on
// Sunday and counts the week of 1 January as week 1, so Sunday 07.01.2024 is already week 2. With
// 2, 2 the ISO rule holds: Friday 01.01.2021 still belongs to week 53.
TEST(Functions, Dates) {
    check({
        {"DTOC({24.12.2024})", Value("24.12.2024")},
        {"DTOC(nodate)", Value("  .  .    ")},
        {"DTOC({24.12.2024}, 1)", Value("20241224")},
        {"DTOS({05.01.2024})", Value("20240105")},
        {"DTOS(nodate)", Value("        ")},
        {"CTOD('24.12.2024')", date(2024, 12, 24)},
        {"CTOD('1.3.70')", date(1970, 3, 1)},
        {"EMPTY(CTOD('31.02.2024'))", Value(true)},    // invalid gives the empty date
        {"EMPTY(CTOD(''))", Value(true)},
        {"YEAR(d)", Value(2024)},
        {"MONTH(d)", Value(12)},
        {"DAY(d)", Value(30)},
        {"YEAR(nodate)", Value(0)},
        {"MONTH(nodate)", Value(0)},
        {"DOW({22.12.2024})", Value(1)},               // Sunday
        {"DOW({23.12.2024})", Value(2)},
        {"DOW({23.12.2024}, 2)", Value(1)},            // Monday first
        {"DOW(nodate)", Value(0)},
        {"WEEK(d, 2, 2)", Value(1)},                   // ISO week 1 of 2025
        {"WEEK({01.01.2021}, 2, 2)", Value(53)},       // ISO week 53 of 2020
        {"WEEK({04.01.2021}, 2, 2)", Value(1)},
        {"WEEK({01.01.2024})", Value(1)},
        {"WEEK({07.01.2024})", Value(2)},              // Sunday starts week 2
        {"WEEK(nodate)", Value(0)},
        {"DATE(2024, 2, 29)", date(2024, 2, 29)},
        {"DATE() - DATE()", Value(0)},
        {"TTOD({^2024-05-06 13:14:15})", date(2024, 5, 6)},
    });
}

// Covers values outside a function's domain, mixed or wrong types, and results that would be too
// long. DATE(2024, 2, 30) raises an error, whereas CTOD turns an impossible date text into the
// empty date. Just the presence of a message is checked, not its wording.
TEST(Functions, BadArgumentsAreErrorsNotGuesses) {
    Variables none;
    for (const char* text : {"SQRT(-1)", "MOD(1, 0)", "LOG(0)", "CHR(300)", "YEAR(5)",
                             "MAX(1, [a])", "INLIST(1, [a])", "SUBSTR(1, 1)", "DATE(2024, 2, 30)",
                             "SPACE(100000000)", "REPLICATE('abc', 10000000)", "STR('a')"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(errorOf(QString::fromLatin1(text), none).isEmpty());
    }
}

TEST(Functions, LibraryCanBeExtendedButOnlyWhatIsAdded) {
    // A separate library object that starts with the built-ins. Adding USED to it leaves
    // builtins() as it was, which the compile without options further down confirms.
    FunctionLibrary lib = FunctionLibrary::builtins();
    lib.add(Function{"USED", 1, 1, Kind::Logical, [](const Value* a, int) {
                         return Value(a[0].asText().compare("auftrag", Qt::CaseInsensitive) == 0);
                     }});
    CompileOptions o;
    // The options hold a pointer, so lib has to outlive the compile calls that use them.
    o.functions = &lib;
    Variables none;
    // Needs both sources: IIF comes from the copied built-ins, USED from the addition. 'AUFTRAG'
    // matches 'auftrag' because the lambda compares without regard to case, so the first branch
    // gives 1.
    EXPECT_EQ(eval("IIF(USED('AUFTRAG'), 1, 2)", none, o), Value(1));
    EXPECT_EQ(errorOf("USED('x')", none), "Unbekannte Funktion: USED");  // not in the built-ins
    // Function names are found in any letter case.
    EXPECT_TRUE(FunctionLibrary::builtins().find("round"));
}

}  // namespace
