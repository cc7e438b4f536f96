// Operators, precedence, types, xBase text comparison and date arithmetic.
#include "ExprTestSupport.h"

using namespace mivo::expr;
using namespace mivo::expr::test;

namespace {

// An expression and the value it must give, evaluated over the variables from SetUp().
struct Case {
    const char* text;
    Value expected;
};

class Evaluate : public ::testing::Test {
protected:
    // The values are picked for edge cases: s carries three trailing blanks, d is the day before a
    // leap day, and nodate is a date value without a date, which is not the same as null.
    void SetUp() override {
        vars.set("n", Value(7));
        vars.set("x", Value(2.5));
        vars.set("s", Value("Hamburg   "));
        vars.set("e", Value(""));
        vars.set("d", date(2024, 2, 28));
        vars.set("nodate", Value::emptyDate());
        vars.set("yes", Value(true));
        vars.set("nid", Value(42));
        vars.set("alias_field", Value("a"));
    }
    // Catches the error inside the loop, so an expression that throws fails alone and the
    // remaining cases still run. SCOPED_TRACE adds the expression's text to the failure.
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            try {
                EXPECT_EQ(eval(QString::fromUtf8(c.text), vars), c.expected);
            } catch (const ExprError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    Variables vars;
};

TEST_F(Evaluate, ArithmeticPrecedenceAndLiterals) {
    // Traced: 2 ^ 3 ^ 2 is 2 ^ 9 = 512, where grouping from the left would give 64. -7 % 3 is -7 +
    // 9 = 2, while the C++ operator would give -1. m.nid reads the variable nid, 42.
    check({
        {"1 + 2 * 3", Value(7)},
        {"(1 + 2) * 3", Value(9)},
        {"10 - 4 - 3", Value(3)},          // left associative
        {"2 ^ 3 ^ 2", Value(512)},         // right associative
        {"2 ** 3", Value(8)},
        {"-2 ^ 2", Value(-4)},             // the power binds tighter than the sign
        {"7 % 3", Value(1)},
        {"-7 % 3", Value(2)},              // xBase: the sign of the divisor
        {"n / 2", Value(3.5)},
        {"x * 2 + n", Value(12)},
        {".5 + 1.25", Value(1.75)},
        {"1.5E3", Value(1500)},
        {"- - 3", Value(3)},
        {"+n", Value(7)},
        {"m.nid + 1", Value(43)},
    });
}

TEST_F(Evaluate, LogicalOperatorsAndPrecedence) {
    // In "n > 5.AND.n < 10" the dot after the 5 belongs to the operator and not to the number. The
    // last case shows that a name is looked up only when its side is evaluated: the unknown one
    // behind .T. OR raises no error.
    check({
        {".T. .AND. .F.", Value(false)},
        {".t. .or. .f.", Value(true)},
        {".NOT. .F.", Value(true)},
        {"!.T.", Value(false)},
        {"NOT yes", Value(false)},
        {"yes AND n > 5", Value(true)},
        {".F. OR .T. AND .F.", Value(false)},   // AND before OR
        {"!n = 7", Value(false)},                // NOT below the comparison
        {"n > 5.AND.n < 10", Value(true)},       // dotted operators need no blanks
        {".F. AND n / 0 = 1", Value(false)},     // short circuit: no division by zero
        {".T. OR UNKNOWNNAME", Value(true)},
    });
}

TEST_F(Evaluate, ComparisonsOfNumbersDatesLogicals) {
    // Dates are written day.month.year, or year-month-day after a caret. The negated forms flip
    // the plain comparison: n !<= 6 asks whether 7 <= 6 is false.
    check({
        {"n = 7", Value(true)},
        {"n == 7", Value(true)},
        {"n # 7", Value(false)},
        {"n <> 8", Value(true)},
        {"n != 8", Value(true)},
        {"n >= 7 .AND. n <= 7", Value(true)},
        {"n !< 8", Value(false)},    // negated forms the search dialog writes
        {"n !> 8", Value(true)},
        {"n !<= 6", Value(true)},
        {"d > {01.01.2024}", Value(true)},
        {"d = {^2024-02-28}", Value(true)},
        {"nodate < {01.01.1900}", Value(true)},   // the empty date sorts first
        {"d != {01.03.1970}", Value(true)},
        {".F. < .T.", Value(true)},
        {"yes = .T.", Value(true)},
    });
}

TEST_F(Evaluate, TextComparisonIsNonExactWithEqualsAndIgnoresTrailingBlanks) {
    // With = the trailing blanks of both sides go first, then the left text has to begin with the
    // right one; == wants the same text after trimming. That is why s = [Ham] holds and [Ham] = s
    // does not. The empty text is a beginning of every text for =, yet $ does not find it in any.
    // [a] < [B] is false because the codes are 97 and 66.
    check({
        {"s = [Hamburg]", Value(true)},
        {"s = [Ham]", Value(true)},            // begins with
        {"s = 'Hamburg '", Value(true)},       // trailing blanks of either side do not count
        {"s == [Hamburg]", Value(true)},
        {"s == [Ham]", Value(false)},          // exact
        {"[Ham] = s", Value(false)},           // the left side must be the longer one
        {"s = ''", Value(true)},               // everything begins with nothing
        {"s == ''", Value(false)},
        {"e == ''", Value(true)},
        {"s != [Ham]", Value(false)},          // the negation of the non-exact compare
        {"s # [Bremen]", Value(true)},
        {"[abc] < [abd]", Value(true)},
        {"[ab] < [abc]", Value(true)},
        {"[B] > [A]", Value(true)},
        {"[a] < [B]", Value(false)},           // case-sensitive, by character code
        {"[burg] $ s", Value(true)},
        {"[Burg] $ s", Value(false)},
        {"'' $ s", Value(false)},
        {"[a] + \"b\" + 'c'", Value("abc")},
        {"[ab  ] - [cd]", Value("abcd  ")},     // xBase: blanks move to the end
        {"\"it's\"", Value("it's")},
        {"[say \"hi\"]", Value("say \"hi\"")},
    });
}

TEST_F(Evaluate, DateArithmeticAndEmptyDates) {
    // Two dates differ in days, two times in seconds: 28 February is 58 days after 1 January, and
    // half an hour is 1800. Two-digit years fall into different centuries, 70 into 1970 and 24
    // into 2024. Compared with a time, a plain date counts as midnight.
    check({
        {"d + 1", date(2024, 2, 29)},            // leap year
        {"d + 2", date(2024, 3, 1)},
        {"1 + d", date(2024, 2, 29)},
        {"d - 28", date(2024, 1, 31)},
        {"d - {01.01.2024}", Value(58)},
        {"{01.03.2023} - {28.02.2023}", Value(1)},
        {"d + 1.9", date(2024, 2, 29)},          // whole days only
        {"nodate + 5", Value::emptyDate()},      // no date plus days is still no date
        {"EMPTY(nodate)", Value(true)},
        {"EMPTY({})", Value(true)},
        {"EMPTY({  .  .    })", Value(true)},
        {"EMPTY(d)", Value(false)},
        {"{01.03.70}", date(1970, 3, 1)},
        {"{01.03.24}", date(2024, 3, 1)},
        {"{^2024-01-02 10:30} - {^2024-01-02 10:00}", Value(1800)},
        {"{^2024-01-02 10:30:00} > {02.01.2024}", Value(true)},
        {"{^2024-01-02 00:00:00} = {02.01.2024}", Value(true)},
    });
}

TEST_F(Evaluate, NullPropagates) {
    // Null spreads unless the other operand settles the result: AND with .F. is false, OR with .T.
    // is true. IIF takes its third argument for a null condition. The first case can compare with
    // Value() because the C++ equality treats two nulls as equal, while = inside an expression
    // gives null.
    check({
        {".NULL. + 1", Value()},
        {"ISNULL(.NULL. = 1)", Value(true)},
        {".NULL. AND .F.", Value(false)},
        {".NULL. OR .T.", Value(true)},
        {"ISNULL(.NULL. AND .T.)", Value(true)},
        {"IIF(.NULL., 1, 2)", Value(2)},
        {"NVL(.NULL., 5)", Value(5)},
    });
}

TEST_F(Evaluate, NamesResolveCaseInsensitivelyAndByQualifier) {
    Variables fields;
    fields.set("adr_cort", Value("Köln"));
    // A table row under the alias adresse. It accepts a name without qualifier or with that alias
    // and refuses the m. form.
    class Aliased : public Scope {
    public:
        explicit Aliased(Variables& v) : v_(v) {}
        // A negative result means not found, so the chain can ask the next scope; any other number
        // is the handle value() gets later. The alias is dropped before asking the variables,
        // which know the bare name only.
        int resolve(const QString& q, const QString& n, bool memvar) const override {
            if (memvar || (!q.isEmpty() && q.compare("adresse", Qt::CaseInsensitive) != 0)) return -1;
            return v_.resolve(QString(), n, false);
        }
        Value value(int h) const override { return v_.value(h); }
    private:
        // Only a reference, so the variables must outlive this scope.
        Variables& v_;
    } row(fields);
    // The row stands before the variables, so a field is found before a variable of the same name.
    ScopeChain chain{&row, &vars};
    EXPECT_EQ(eval("ADR_CORT", chain), Value("Köln"));
    EXPECT_EQ(eval("adresse.adr_cort", chain), Value("Köln"));
    EXPECT_EQ(eval("adresse->adr_cort + [!]", chain), Value("Köln!"));
    EXPECT_EQ(errorOf("other.adr_cort", chain), "Variable 'other.adr_cort' nicht gefunden");
    EXPECT_EQ(errorOf("m.adr_cort", chain), "Variable 'm.adr_cort' nicht gefunden");  // m. skips fields
}

TEST_F(Evaluate, CompiledOnceEvaluatedManyTimesSeesNewValuesAndNewScopes) {
    // One compiled expression is used over four states of three scopes. With L = 2000 and B = 500
    // the product is 1 after the division, and 1.1 with the surcharge; L = 1000 is not above the
    // limit and gives 0.5.
    const Expression e = Expression::compile("IIF(L > 1000, L * B / 1000000 * 1.1, L * B / 1000000)");
    Variables a;
    // declare() returns the handle that set() takes, and the name may differ in case from the
    // formula.
    const int l = a.declare("L");
    const int b = a.declare("b");
    a.set(b, Value(500));
    a.set(l, Value(2000));
    EXPECT_DOUBLE_EQ(e.evaluate(a).asNumber(), 1.1);
    a.set(l, Value(1000));
    EXPECT_DOUBLE_EQ(e.evaluate(a).asNumber(), 0.5);
    a.set(l, Value("text"));
    EXPECT_THROW(e.evaluate(a), ExprError);
    Variables other;  // another scope: names bind again
    other.set("b", Value(1000));
    other.set("l", Value(1000));
    EXPECT_DOUBLE_EQ(e.evaluate(other).asNumber(), 1.0);
    Variables late;   // a name declared after the first evaluation is found
    late.set("l", Value(10));
    // b is still missing here. The failed attempt must not be remembered, because the same scope
    // works as soon as b is set: 10 * 100000 / 1000000 = 1.
    EXPECT_THROW(e.evaluate(late), ExprError);
    late.set("b", Value(100000));
    EXPECT_DOUBLE_EQ(e.evaluate(late).asNumber(), 1.0);
}

TEST_F(Evaluate, ArraysAddressedLikeFunctionsOrWithBrackets) {
    vars.setArray("MG", {Value(2), Value(3.5), Value(0)});
    CompileOptions o;
    // Tells the compiler that MG( opens an index and not a call. A bracket right after a name is
    // read as an index even without this, so n[1] complains about n and not about a text.
    o.arrays = {"MG"};
    EXPECT_EQ(eval("MG(1) * MG(2)", vars, o), Value(7));
    EXPECT_EQ(eval("mg[3]", vars, o), Value(0));
    EXPECT_EQ(errorOf("MG(4)", vars, o), "Feldindex außerhalb des Bereichs: MG(4), gültig 1 bis 3");
    EXPECT_EQ(errorOf("MG(0)", vars, o), "Feldindex außerhalb des Bereichs: MG(0), gültig 1 bis 3");
    EXPECT_EQ(errorOf("MG(1)", vars), "Unbekannte Funktion: MG");  // not declared as array
    EXPECT_EQ(errorOf("n[1]", vars), "'n' ist kein Feld (Array)");
}

TEST_F(Evaluate, ErrorsCarryPositionAndGermanText) {
    // Positions count from 1. A missing part is reported one past the end, 5 for the four
    // characters of "1 + "; a type or arithmetic error points at its operator, and an unclosed or
    // invalid literal at its first character.
    struct Err {
        const char* text;
        const char* message;
        int position;
    };
    const Err cases[] = {
        {"1 + ", "Ausdruck unvollständig", 5},
        {"(1 + 2", "')' erwartet, Ausdruck endet vorher", 7},
        {"FOO(1)", "Unbekannte Funktion: FOO", 1},
        {"2 * [x]", "Operator/Operand-Typ stimmt nicht überein", 3},
        {"n + s", "Operator/Operand-Typ stimmt nicht überein", 3},
        {"n / 0", "Division durch Null", 3},
        {"unknown + 1", "Variable 'unknown' nicht gefunden", 1},
        {"[abc", "Zeichenkette nicht abgeschlossen", 1},
        {"{31.02.2024}", "Ungültiges Datum: {31.02.2024}", 1},
        {"1 2", "Unerwartetes Symbol nach dem Ausdruck", 3},
        {"&cmd", "Makro-Ersetzung (&) ist nicht erlaubt", 1},
        {"ROUND(1)", "Falsche Anzahl von Argumenten für ROUND()", 1},
        {"LEFT(1, 2)", "LEFT(): Argument 1 muss eine Zeichenkette sein", 1},
        {"thisform.release()", "Methodenaufrufe sind nicht erlaubt: thisform.release()", 1},
        {"10 ^ 400", "Numerischer Überlauf", 4},
        {"", "Leerer Ausdruck", 1},
    };
    for (const Err& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Compiles and evaluates, so the table can mix syntax errors with those that depend on
            // values.
            eval(QString::fromUtf8(c.text), vars);
            ADD_FAILURE() << "no error";
        } catch (const ExprError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.position(), c.position);
            // text() wraps the bare message with the position for the user.
            EXPECT_TRUE(e.text().startsWith("Fehler in Formel an Position"));
        }
    }
}

TEST_F(Evaluate, ConditionMustBeLogical) {
    EXPECT_TRUE(Expression::compile("n > 1").test(vars));
    // Null counts as not met, whereas a number is an error and is not read as true or false.
    EXPECT_FALSE(Expression::compile(".NULL.").test(vars));
    EXPECT_THROW(Expression::compile("n + 1").test(vars), ExprError);
}

TEST_F(Evaluate, RenamingFieldsLeavesLiteralsAlone) {
    // A form's dimension text written over one table's fields, read over another's.
    Variables bdt;
    bdt.set("bdt_nbreit", Value(20));
    const Expression e = Expression::compile("[STU_nbreit=] + STR(stu_nbreit, 3)");
    // Returns a new expression in which each name went through the function: stu_nbreit loses four
    // characters and becomes bdt_nbreit. The text in brackets is no name and keeps its STU_.
    const Expression r = e.withRenamedNames([](const NameRef& n) {
        return n.name.startsWith("stu_", Qt::CaseInsensitive) ? "bdt_" + n.name.mid(4) : n.name;
    });
    // STR(20, 3) pads to three characters, hence the blank before 20.
    EXPECT_EQ(r.evaluate(bdt), Value("STU_nbreit= 20"));
    EXPECT_THROW(e.evaluate(bdt), ExprError);  // the original is unchanged
}

}  // namespace

namespace {

// An argument list as a form takes it: each part evaluated, nothing after the list.
TEST_F(Evaluate, ArgumentListsAreEvaluatedPartByPart) {
    // The comma inside the quotes does not split the list, and blanks around the parts do not
    // matter.
    const std::vector<Value> werte = evaluateList(QStringLiteral(" n * 2, 'Halle, Nord', .T., d + 1 "), vars);
    ASSERT_EQ(werte.size(), 4u);
    EXPECT_EQ(werte[0], Value(14));
    EXPECT_EQ(werte[1], Value("Halle, Nord"));
    EXPECT_EQ(werte[2], Value(true));
    EXPECT_EQ(werte[3], date(2024, 2, 29));
    // A blank list is valid and has no values, but a comma promises another part, so "5," below is
    // an error.
    EXPECT_TRUE(evaluateList(QStringLiteral("  "), vars).empty());
    for (const char* falsch : {"5 6", "5,", "unbekannt + 1", "(1"}) {
        SCOPED_TRACE(falsch);
        EXPECT_THROW(evaluateList(QString::fromUtf8(falsch), vars), ExprError);
    }
}

}  // namespace
