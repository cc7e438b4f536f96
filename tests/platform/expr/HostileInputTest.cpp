// Hostile and random input gives errors, never a crash, a hang or anything run.
#include "ExprTestSupport.h"

#include "platform/expr/Commands.h"
#include "platform/expr/ConfigScript.h"

#include <random>

using namespace mivo;
using namespace mivo::expr;

namespace {

// Everything that may be thrown is an ExprError; the test fails on anything else.
template <class F>
void noCrash(F f) {
    try {
        f();
    } catch (const ExprError&) {
    }
}

// Each text crosses one limit and must give exactly the message for it. A flat chain of 5000 "+1"
// counts as nesting too, while 401 operands still evaluate, shown by the empty message. REPLICATE
// is checked on its result: the inner 10000 characters pass, the outer 100000000 don't. SPACE(1E9)
// still fits a 32-bit int and fails on the text length; 1E10 doesn't fit and fails on the argument
// itself.
TEST(HostileInput, LimitsGiveErrors) {
    Variables vars;
    vars.set("s", Value("x"));
    struct Case {
        QString text;
        const char* message;
    } cases[] = {
        {QString(5000, u'(') + "1" + QString(5000, u')'), "Ausdruck zu tief verschachtelt"},
        {QString(5000, u'-') + "1", "Ausdruck zu tief verschachtelt"},
        {QString(5000, u'!') + ".T.", "Ausdruck zu tief verschachtelt"},
        {"1" + QString("+1").repeated(5000), "Ausdruck zu tief verschachtelt"},
        {"s" + QString("+s").repeated(400), ""},  // long but allowed: evaluates
        {"1" + QString(400, u'0'), "Ungültige oder zu große Zahl: 1000000000000000000000000000000000000000"},
        {QString(200000, u'1'), "Ausdruck zu lang (höchstens 100000 Zeichen)"},
        {"'abc", "Zeichenkette nicht abgeschlossen"},
        {"[abc", "Zeichenkette nicht abgeschlossen"},
        {"{01.01.2024", "Datum nicht abgeschlossen"},
        {"SYS(2000)", "Unbekannte Funktion: SYS"},
        {"EVALUATE('1')", "Unbekannte Funktion: EVALUATE"},
        {"EXECSCRIPT('x')", "Unbekannte Funktion: EXECSCRIPT"},
        {"CREATEOBJECT('WScript.Shell')", "Unbekannte Funktion: CREATEOBJECT"},
        {"oShell.Run('cmd')", "Methodenaufrufe sind nicht erlaubt: oShell.Run()"},
        {"&cmd", "Makro-Ersetzung (&) ist nicht erlaubt"},
        {"REPLICATE(REPLICATE('x', 10000), 10000)", "Zeichenkette zu lang"},
        {"SPACE(1E9)", "Zeichenkette zu lang"},
        {"SPACE(1E10)", "SPACE(): Argument 1 ist zu groß"},
        {"{31.12.9999} + 1", "Datum außerhalb des gültigen Bereichs"},
        {"{01.01.2000} + 1E30", "Datum außerhalb des gültigen Bereichs"},
        {"1E300", "Ungültige oder zu große Zahl: 1E300"},  // numbers hold 38 digits
        {"STR(1, 1E9)", "Zeichenkette zu lang"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, or a failure of the 200000-digit case would flood the test log.
        SCOPED_TRACE(c.text.left(60).toStdString());
        EXPECT_EQ(test::errorOf(c.text, vars), QString::fromUtf8(c.message));
    }
}

// Mostly well-formed expressions, so that evaluation and rendering are reached too.
QString randomExpression(std::mt19937& rng, int depth) {
    // The names match what the random test below sets up: n, s, d and l are variables, a, b, l and
    // d are columns of table t. MG(3) lies past the two elements of the array, and 1E300 is
    // refused as a number, so errors also arise inside otherwise good formulas.
    static const char* const leaves[] = {"1", "0", "-2.5", "n", "s", "d", "l", "b", "a", "m.n", "t.a", "MG(1)", "MG(3)",
                                         "'t '", "[]", "{01.02.2024}", "{}", ".T.", ".F.", ".NULL.", "1E300"};
    static const char* const ops[] = {"+", "-", "*", "/", "%", "^", "=", "==", "#", "<", ">=", "$", ".AND.", " OR ", "!<"};
    static const char* const fns[] = {"IIF(%1, %2, %3)", "ROUND(%1, %2)", "SUBSTR(%1, %2, %3)", "STR(%1, %2, %3)",
                                      "EMPTY(%1)", "LEFT(%1, %2)", "UPPER(%1)", "INLIST(%1, %2, %3)",
                                      "BETWEEN(%1, %2, %3)", "MAX(%1, %2)", "TRANSFORM(%1, '#,###.##')", "DTOC(%1)",
                                      "YEAR(%1)", "VAL(%1)", "ALLTRIM(%1)", "LEN(%1)", "PADL(%1, %2)", "INT(%1)"};
    // At depth 0 the range shrinks to the single value 0, a leaf, which ends the recursion.
    // Otherwise 0 to 4 are drawn, and 4 lands in the default branch.
    std::uniform_int_distribution<int> kind(0, depth <= 0 ? 0 : 4);
    auto pick = [&](auto& arr) { return QString::fromUtf8(arr[std::uniform_int_distribution<int>(0, int(std::size(arr)) - 1)(rng)]); };
    switch (kind(rng)) {
    case 0: return pick(leaves);
    case 1: return "(" + randomExpression(rng, depth - 1) + ")";
    case 2: return (rng() % 2 ? "-" : "!") + randomExpression(rng, depth - 1);
    // The form of arg() with several arguments replaces the markers in one pass, so inserted text
    // is never searched for markers again. Patterns with fewer than three markers leave the
    // surplus operands out.
    case 3: return pick(fns).arg(randomExpression(rng, depth - 1), randomExpression(rng, depth - 1), randomExpression(rng, depth - 1));
    default: return randomExpression(rng, depth - 1) + " " + pick(ops) + " " + randomExpression(rng, depth - 1);
    }
}

// Half of the texts follow the grammar, and a quarter of those lose one character at a random
// place, which gives near misses such as an unclosed bracket. The other half strings 1 to 24
// arbitrary pieces together, for the scanner and the parser's error paths.
QString randomText(std::mt19937& rng) {
    if (rng() % 2) {
        QString e = randomExpression(rng, int(rng() % 5));
        if (rng() % 4 == 0 && !e.isEmpty())  // a damaged copy
            e.remove(int(rng() % e.size()), 1);
        return e;
    }
    static const char* const atoms[] = {
        "1", "0", "-2.5", ".5", "1E5", "1e999", "n", "s", "d", "l", "m.n", "a.b", "a->b", "MG(1)", "MG(9)", "x[1]",
        "'t'", "[u]", "\"v\"", "{01.02.2024}", "{}", "{^2024-1-2 3:4}", "{99.99.9999}", ".T.", ".F.", ".NULL.",
        "+", "-", "*", "/", "%", "^", "**", "=", "==", "#", "<>", "!=", "<", "<=", ">", ">=", "$", "!<", "!",
        ".AND.", ".OR.", ".NOT.", " AND ", " OR ", " NOT ", "(", ")", ",", "[", "]", "{", "}", "'", "\"", ".",
        "->", "&", ";", " ", "IIF(", "ROUND(", "INT(", "SUBSTR(", "STR(", "VAL(", "TRANSFORM(", "PADL(", "DTOC(",
        "CTOD(", "WEEK(", "MAX(", "INLIST(", "BETWEEN(", "EMPTY(", "REPLICATE(", "SPACE(", "AT(", "LEFT(",
        "UPPER(", "DATE(", "MOD(", "SQRT(", "CHR(", "STRTRAN(", "FOO(", "ä", "ß", "\t", "\n", "\\",
    };
    std::uniform_int_distribution<int> len(1, 24);
    std::uniform_int_distribution<int> pick(0, int(std::size(atoms)) - 1);
    // Single characters from 1 to 0x2FF: control characters, ASCII and accented letters, but no
    // NUL and no surrogates. The coin below puts one in place of an atom about one time in ten.
    std::uniform_int_distribution<int> byte(1, 0x2FF);
    std::uniform_int_distribution<int> coin(0, 9);
    QString out;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) {
        if (coin(rng) == 0)
            out += QChar(byte(rng));
        else
            out += QString::fromUtf8(atoms[pick(rng)]);
    }
    return out;
}

TEST(HostileInput, RandomExpressionsScriptsAndConditions) {
    // A fixed seed repeats the same run with the same build. The distributions may draw
    // differently in another standard library, so a failure is best reproduced from the text in
    // its trace.
    std::mt19937 rng(20240611);
    Variables vars;
    vars.set("n", Value(3));
    vars.set("s", Value("abc"));
    vars.set("d", Value(QDate(2024, 5, 6)));
    vars.set("l", Value(true));
    vars.setArray("MG", {Value(1), Value(2)});
    vars.setArray("x", {Value(1)});
    // Declaring MG makes MG(1) an array element instead of a function call. x has values but isn't
    // declared here, so both situations occur.
    CompileOptions options;
    options.arrays = {"MG"};
    db::TableMeta table;
    table.name = "t";
    // The first element names std::pair so that the type of the whole list can be deduced; the
    // others convert to it. l and d are columns as well as variables, a and b only columns.
    for (auto [name, type] : {std::pair{"a", db::FieldType::Character}, {"b", db::FieldType::Numeric},
                              {"l", db::FieldType::Logical}, {"d", db::FieldType::Date}}) {
        db::FieldMeta f;
        f.name = name;
        f.type = type;
        table.fields.push_back(f);
    }
    CommandRegistry registry;
    int calls = 0;
    registry.registerRoutine("ok", [&](const CallContext&) { ++calls; return Value(); });
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString text = randomText(rng);
        SCOPED_TRACE(text.toStdString());
        noCrash([&] {
            const Expression e = Expression::compile(text, options);
            // Counted only after compile has returned, so texts the parser refuses don't add to
            // the number checked at the end.
            ++compiled;
            // Has its own noCrash: a formula that fails on evaluation must still go through SQL
            // rendering. A compile error, by contrast, leaves the outer lambda at once.
            noCrash([&] { e.evaluate(vars); });
            for (db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
                SqlTarget target;
                target.engine = engine;
                target.table = &table;
                target.variables = &vars;
                // Wrapped per engine, so a refusal by SQLite doesn't keep the text from being
                // rendered for PostgreSQL.
                noCrash([&] { e.toSql(target); });
            }
        });
        noCrash([&] {
            // The text is used twice: as argument of a registered routine and as a command line of
            // its own. Where it contains line breaks it brings in further lines.
            const Script s = Script::compile("do ok with " + text + "\n" + text, registry, options);
            s.run(registry, vars);
        });
        noCrash([&] { ConfigScript::compile("this.x = " + text); });
    }
    // The generator reaches the evaluator, not only the parser's error paths.
    EXPECT_GT(compiled, 5000);
}

}  // namespace

namespace {

// Date arithmetic names its operand several times in SQL; nested, the text would grow
// without bound.
TEST(HostileInput, NestedDateArithmeticDoesNotBlowUpTheSql) {
    db::TableMeta table;
    table.name = "t";
    db::FieldMeta f;
    f.name = "e";
    f.type = db::FieldType::Date;
    table.fields.push_back(f);
    SqlTarget target;
    target.table = &table;
    // Builds "e+1+1...+1" with 40 additions, far below the nesting that compile refuses, so the
    // error has to come from toSql. If every addition wrote its operand only twice, this would
    // already make 2^40 copies of the column.
    QString text = "e";
    for (int i = 0; i < 40; ++i)
        text += "+1";
    text += " > {01.01.2024}";
    try {
        Expression::compile(text).toSql(target);
        // Reached only when toSql returns, that is, when the bound on the condition's size didn't
        // take effect.
        ADD_FAILURE() << "rendered";
    } catch (const ExprError& e) {
        EXPECT_EQ(e.message(), "Nicht als Datenbankbedingung darstellbar: Bedingung zu umfangreich");
    }
    // Counterpart to the case above: a few additions to a date must remain possible, since the
    // bound concerns the size and not date arithmetic as such.
    EXPECT_NO_THROW(Expression::compile("e + 1 + 1 + 1 > {01.01.2024}").toSql(target));
}

}  // namespace
