/*
 * Evaluates parsed expressions, either by walking the node tree or by running a flat stack program
 * derived from it. Compiling parses the text once, collects its names into slots and tries to emit
 * the stack program. Evaluating binds the slots to handles of the scope, tries the stack program
 * and falls back to the tree when a value is not a plain number or a step fails. The stack program
 * raises no errors itself; the tree starts over and supplies message and position. Nodes, names
 * and handles meet only through the slot index, so names and handles must keep the same order.
 */
#include "platform/expr/Expression.h"
#include "platform/db/TextMatch.h"

#include "platform/expr/ExprError.h"
#include "platform/expr/Functions.h"

#include <cmath>
#include <optional>

namespace mivo::expr {

namespace {

using db::Decimal;

// Holds references and a bare pointer, so the scope, handles and names must outlive the
// evaluation. A negative handle marks a name that the scope did not resolve.
struct Ctx {
    const Scope& scope;
    const int* handles;
    const std::vector<NameRef>& names;
};

[[noreturn]] void fail(const QString& message, int pos) { throw ExprError(message, pos); }
[[noreturn]] void mismatch(int pos) { fail(QStringLiteral("Operator/Operand-Typ stimmt nicht überein"), pos); }

[[noreturn]] void overflow(int pos) { fail(QStringLiteral("Numerischer Überlauf"), pos); }

// Turns the missing result of a decimal operation into an overflow error at pos. Callers that
// divide test for a zero divisor first, so that it gets its own message.
Value checked(const std::optional<Decimal>& d, int pos) {
    if (!d)
        overflow(pos);
    return Value(*d);
}

// +, -, * and / on exact decimals; false when the result does not fit or the divisor is 0
// (the general path then reports it).
inline bool decimalOp(Op op, const Decimal& x, const Decimal& y, Decimal& out) {
    switch (op) {
    case Op::Add: return Decimal::add(x, y, out);
    case Op::Sub: return Decimal::add(x, -y, out);
    case Op::Mul: return Decimal::mul(x, y, out);
    case Op::Div: {
        if (y.isZero()) return false;
        const auto r = Decimal::div(x, y);
        if (!r) return false;
        out = *r;
        return true;
    }
    default: return false;
    }
}

// x ^ y: exact for whole exponents, through binary floating point otherwise.
Value power(const Decimal& x, const Decimal& y, int pos) {
    // A whole exponent that does not fit into qint64 leaves this empty as well and takes the
    // floating point path.
    const std::optional<qint64> whole = y.isInteger() ? y.toInt64() : std::nullopt;
    if (!whole) {
        const double r = std::pow(x.toDouble(), y.toDouble());
        const auto d = Decimal::fromDouble(r);
        if (!d) overflow(pos);
        return Value(*d);
    }
    // Zero to a negative power would end as 1 / 0 below, so it stops here. 0 ^ 0 skips the loop
    // and gives 1.
    if (x.isZero() && *whole < 0) overflow(pos);
    // Adding 1 before the negation and again after it avoids overflow for the smallest qint64,
    // whose magnitude has no positive counterpart. For -3 this gives 2 + 1 = 3.
    quint64 e = *whole < 0 ? quint64(-(*whole + 1)) + 1 : quint64(*whole);
    Decimal result(1), base = x;
    // Square and multiply, one round per bit of e. For 2 ^ 5 the first round sets result 2 and
    // base 4, the second base 16, and the third result 32.
    while (e != 0) {
        if (e & 1) result = checked(Decimal::mul(result, base), pos).asDecimal();
        e >>= 1;
        // The squaring after the last bit is skipped: its value would go unused and could raise an
        // overflow that the result itself does not have.
        if (e != 0) base = checked(Decimal::mul(base, base), pos).asDecimal();
    }
    if (*whole < 0) return checked(Decimal::div(Decimal(1), result), pos);
    return Value(result);
}

Value eval(const Node& n, const Ctx& c);
bool num(const Node& n, const Ctx& c, Decimal& out);

// A filter on the node's kind alone, which costs no evaluation. It promises nothing about the
// value, so num still checks each one.
bool maybeNumber(const Node& n) { return n.kind == Kind::Number || n.kind == Kind::Null; }

// A name that did not resolve is reported here, when it is read, and not when the names are bound.
int handleOf(const Node& n, const Ctx& c) {
    const int h = c.handles[n.slot];
    if (h < 0) {
        const NameRef& r = c.names[std::size_t(n.slot)];
        const QString full = r.qualifier.isEmpty() ? r.name : r.qualifier + u'.' + r.name;
        fail(QStringLiteral("Variable '%1' nicht gefunden").arg(full), n.pos);
    }
    return h;
}

Value element(const Node& n, const Ctx& c) {
    const int h = handleOf(n, c);
    const int size = c.scope.arraySize(h);
    const NameRef& r = c.names[std::size_t(n.slot)];
    if (size <= 0)
        fail(QStringLiteral("'%1' ist kein Feld (Array)").arg(r.name), n.pos);
    const Value i = eval(n.kids[0], c);
    if (!i.isNumber())
        fail(QStringLiteral("Feldindex muss numerisch sein"), n.pos);
    // The index is truncated before the range test: 2.9 reads element 2, while 0.5 becomes 0 and
    // fails.
    const Decimal d = i.asDecimal().truncated();
    if (d < Decimal(1) || d > Decimal(size))
        fail(QStringLiteral("Feldindex außerhalb des Bereichs: %1(%2), gültig 1 bis %3")
                 .arg(r.name.toUpper(), numberText(d)).arg(size), n.pos);
    // The range test has bounded d by 1 and size, so the conversion has a value and fits an int.
    return c.scope.element(h, int(*d.toInt64()));
}

// Null gives false with or without isNull. The flag is only ever set and never cleared, so a
// caller must pass one that starts as false.
bool truth(const Node& n, const Ctx& c, bool* isNull = nullptr) {
    const Value v = eval(n, c);
    if (v.isNull()) {
        if (isNull)
            *isNull = true;
        return false;
    }
    if (!v.isLogical())
        fail(QStringLiteral("Logischer Ausdruck erwartet"), n.pos);
    return v.asBool();
}

// A condition of IIF: numeric comparisons without building values.
bool condition(const Node& cond, const Ctx& c) {
    Decimal a, b;
    // Contains is left out because it works on text only. If either num call fails, truth
    // evaluates both sides again and raises any error.
    if (isComparison(cond.op) && cond.op != Op::Contains && maybeNumber(cond.kids[0]) && maybeNumber(cond.kids[1])
        && num(cond.kids[0], c, a) && num(cond.kids[1], c, b)) {
        const int k = Decimal::compare(a, b);
        switch (cond.op) {
        case Op::Eq: case Op::ExactEq: return k == 0;
        case Op::Ne: return k != 0;
        case Op::Lt: return k < 0;
        case Op::Le: return k <= 0;
        case Op::Gt: return k > 0;
        default: return k >= 0;
        }
    }
    // A null condition comes back as false, so IIF yields its last argument and not null.
    bool isNull = false;
    return truth(cond, c, &isNull);
}

Value call(const Node& n, const Ctx& c) {
    const int count = int(n.kids.size());
    Value local[6];
    std::vector<Value> many;
    Value* args = local;
    // Up to six arguments stay in the local array. A longer list lives in the vector, which args
    // points into and which must therefore last until the function returns.
    if (count > 6) {
        many.resize(std::size_t(count));
        args = many.data();
    }
    for (int i = 0; i < count; ++i)
        args[i] = eval(n.kids[std::size_t(i)], c);
    try {
        return n.fn->impl(args, count);
    } catch (const ExprError& e) {
        // An error that already knows its position passes unchanged; one raised without a position
        // gets that of the call.
        if (e.position() > 0)
            throw;
        throw ExprError(e.message(), n.pos);
    }
}

Value arith(Op op, const Value& a, const Value& b, int pos) {
    // Null wins before any type test, so null combined with a value of another type gives null and
    // no type error.
    if (a.isNull() || b.isNull())
        return {};
    if (a.isNumber() && b.isNumber()) {
        const Decimal& x = a.asDecimal();
        const Decimal& y = b.asDecimal();
        switch (op) {
        case Op::Add: return checked(Decimal::add(x, y), pos);
        case Op::Sub: return checked(Decimal::sub(x, y), pos);
        case Op::Mul: return checked(Decimal::mul(x, y), pos);
        case Op::Div:
            if (y.isZero()) fail(QStringLiteral("Division durch Null"), pos);
            return checked(Decimal::div(x, y), pos);
        case Op::Mod:
            if (y.isZero()) fail(QStringLiteral("Division durch Null"), pos);
            return checked(Decimal::mod(x, y), pos);
        case Op::Pow: return power(x, y, pos);
        default: break;
        }
    }
    // Drops the fraction towards zero, so 2.7 counts as 2 and -2.7 as -2. The bound is tested on
    // the double, since converting one outside the range of qint64 is undefined.
    auto days = [&](const Value& v) {
        const double d = std::trunc(v.asNumber());
        if (std::fabs(d) > 4e6) fail(QStringLiteral("Datum außerhalb des gültigen Bereichs"), pos);
        return qint64(d);
    };
    auto addDays = [&](const Value& date, qint64 delta) {
        // The empty date stays empty: "no date" plus some days is still no date.
        if (date.isEmpty()) return date;
        const qint64 r = date.dayNumber() + delta;
        // The lower bound excludes the empty day itself, so arithmetic cannot turn a real date
        // into an empty one.
        if (r <= Value::emptyDay() || r > QDate(9999, 12, 31).toJulianDay())
            fail(QStringLiteral("Datum außerhalb des gültigen Bereichs"), pos);
        return Value::fromDayNumber(r);
    };
    // An empty date-time stays empty too. The delta counts seconds here, so adding 60 moves the
    // value by one minute.
    auto addSeconds = [&](const Value& dt, qint64 delta) {
        if (dt.isEmpty()) return dt;
        return Value::fromSeconds(dt.seconds() + delta);
    };
    if (op == Op::Add) {
        if (a.isText() && b.isText()) {
            fn::checkTextLength(a.asText().size() + b.asText().size());
            return Value(a.asText() + b.asText());
        }
        if (a.isDate() && b.isNumber()) return addDays(a, days(b));
        if (a.isNumber() && b.isDate()) return addDays(b, days(a));
        if (a.isDateTime() && b.isNumber()) return addSeconds(a, days(b));
        if (a.isNumber() && b.isDateTime()) return addSeconds(b, days(a));
    } else if (op == Op::Sub) {
        if (a.isText() && b.isText()) {
            // xBase: the left text's trailing blanks move to the end of the result.
            const QString l = db::rightTrimmed(a.asText());
            // 'ab  ' - 'cd' gives 'abcd  '. The blanks only move, so the result is as long as both
            // operands together and the check can use the untrimmed sizes.
            fn::checkTextLength(a.asText().size() + b.asText().size());
            return Value(l + b.asText() + QString(a.asText().size() - l.size(), u' '));
        }
        if (a.isDate() && b.isNumber()) return addDays(a, -days(b));
        if (a.isDateTime() && b.isNumber()) return addSeconds(a, -days(b));
        // Two dates differ by days, two date-times by seconds. A date and a date-time do not
        // subtract from each other and end in the mismatch below.
        if (a.isDate() && b.isDate()) return Value(a.dayNumber() - b.dayNumber());
        if (a.isDateTime() && b.isDateTime()) return Value(a.seconds() - b.seconds());
    }
    mismatch(pos);
}

Value eval(const Node& n, const Ctx& c) {
    switch (n.op) {
    case Op::Literal: return n.literal;
    case Op::Name: {
        const int h = handleOf(n, c);
        return c.scope.value(h);
    }
    case Op::Element: return element(n, c);
    case Op::Call: return call(n, c);
    // Only the chosen branch is evaluated, so IIF(n = 0, 0, 1 / n) does not divide when n is 0.
    case Op::Iif: return eval(n.kids[condition(n.kids[0], c) ? 1 : 2], c);
    case Op::Neg: {
        const Value v = eval(n.kids[0], c);
        if (v.isNull()) return v;
        if (!v.isNumber()) mismatch(n.pos);
        return Value(-v.asDecimal());
    }
    case Op::Not: {
        bool isNull = false;
        const bool v = truth(n.kids[0], c, &isNull);
        return isNull ? Value() : Value(!v);
    }
    case Op::And: {
        // Three-valued: .F. wins over .NULL., evaluation stops at the first .F.
        bool ln = false, rn = false;
        // The flag separates a real .F. from a null. After a null the right side still decides:
        // .NULL. AND .F. is .F., but .NULL. AND .T. is .NULL.
        if (!truth(n.kids[0], c, &ln) && !ln) return Value(false);
        if (!truth(n.kids[1], c, &rn) && !rn) return Value(false);
        return ln || rn ? Value() : Value(true);
    }
    // The mirror image of And: .T. ends the evaluation and wins over null, so .NULL. OR .T. is
    // .T., while .NULL. OR .F. is .NULL.
    case Op::Or: {
        bool ln = false, rn = false;
        if (truth(n.kids[0], c, &ln)) return Value(true);
        if (truth(n.kids[1], c, &rn)) return Value(true);
        return ln || rn ? Value() : Value(false);
    }
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Mod: case Op::Pow: {
        // Mod and Pow must stay out of this shortcut. num has no step for them and passes them
        // back to eval with the same node, so the two would call each other without end.
        if (n.op != Op::Mod && n.op != Op::Pow && maybeNumber(n.kids[0]) && maybeNumber(n.kids[1])) {
            Decimal d;
            if (num(n, c, d)) return Value(d);
        }
        return arith(n.op, eval(n.kids[0], c), eval(n.kids[1], c), n.pos);
    }
    default:
        if (isComparison(n.op)) {
            return compareValues(n.op, eval(n.kids[0], c), eval(n.kids[1], c), n.pos, n.ignoreCase);
        }
        break;
    }
    fail(QStringLiteral("Interner Fehler: unbekannter Knoten"), n.pos);
}

// The numeric fast path: false when any part is not a plain number or a step does not fit
// (the general path then evaluates again and reports what is wrong).
bool num(const Node& n, const Ctx& c, Decimal& out) {
    switch (n.op) {
    case Op::Literal:
        if (!n.literal.isNumber()) return false;
        out = n.literal.asDecimal();
        return true;
    case Op::Name: {
        const int h = c.handles[n.slot];
        if (h < 0) return false;
        // No pointer from peek does not mean that the name holds no number, only that value() has
        // to be asked.
        if (const Value* p = c.scope.peek(h)) {
            if (!p->isNumber()) return false;
            out = p->asDecimal();
            return true;
        }
        const Value v = c.scope.value(h);
        if (!v.isNumber()) return false;
        out = v.asDecimal();
        return true;
    }
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: {
        Decimal a, b;
        if (!maybeNumber(n.kids[0]) || !maybeNumber(n.kids[1])) return false;
        if (!num(n.kids[0], c, a) || !num(n.kids[1], c, b)) return false;
        return decimalOp(n.op, a, b, out);
    }
    case Op::Neg:
        if (!num(n.kids[0], c, out)) return false;
        out = -out;
        return true;
    case Op::Iif: {
        // Unlike the numeric steps, the condition may be any logical expression and can throw from
        // here instead of returning false.
        const bool t = condition(n.kids[0], c);
        const Node& branch = n.kids[t ? 1 : 2];
        if (!maybeNumber(branch)) return false;
        return num(branch, c, out);
    }
    // Mod, Pow, calls and array elements arrive here and are evaluated by the tree, so their
    // errors are already the final ones and pass straight through.
    default: {
        if (!maybeNumber(n)) return false;
        const Value v = eval(n, c);
        if (!v.isNumber()) return false;
        out = v.asDecimal();
        return true;
    }
    }
}

// Emits the fast form of `n`; false when some part has none. `logical` tells the kind of
// what was emitted.
bool emitFast(const Node& n, std::vector<FastOp>& out, int depth, int& maxDepth, bool& logical) {
    // depth counts the values already waiting on the stack when n starts, so n needs at least one
    // cell more. The right operand is emitted one deeper than the left, whose result lies below
    // it: a * b + c * d needs 3 cells.
    maxDepth = std::max(maxDepth, depth + 1);
    if (maxDepth > FastProgram::kMaxStack)
        return false;
    auto op = [&](FastOp::Code c, int arg = 0, Decimal k = Decimal()) { out.push_back(FastOp{c, arg, k}); };
    switch (n.op) {
    case Op::Literal:
        if (!n.literal.isNumber()) return false;
        op(FastOp::Const, 0, n.literal.asDecimal());
        logical = false;
        return true;
    case Op::Name:
        // The type of a name is not known yet. It is taken for a number, and runFast checks that
        // before its first step, so a logical variable ends in the tree.
        op(FastOp::Var, n.slot);
        logical = false;
        return true;
    case Op::Neg:
        // The recursive call fills `logical` before the second test reads it. Neg needs a number,
        // Not below a logical operand.
        if (!emitFast(n.kids[0], out, depth, maxDepth, logical) || logical) return false;
        op(FastOp::Neg);
        return true;
    case Op::Not:
        if (!emitFast(n.kids[0], out, depth, maxDepth, logical) || !logical) return false;
        op(FastOp::Not);
        return true;
    case Op::Iif: {
        bool l = false;
        if (!emitFast(n.kids[0], out, depth, maxDepth, l) || !l) return false;
        // The order is condition, JumpIfFalse, first branch, Jump, second branch. Jump targets are
        // unknown when the jumps are emitted, so their indexes are kept and arg is filled in
        // later. IIF(x > 0, 1, 2) gives 0 Var, 1 GtK, 2 JumpIfFalse to 5, 3 Const, 4 Jump to 6, 5
        // Const.
        const std::size_t jumpFalse = out.size();
        op(FastOp::JumpIfFalse);
        bool a = false, b = false;
        if (!emitFast(n.kids[1], out, depth, maxDepth, a)) return false;
        const std::size_t jumpEnd = out.size();
        op(FastOp::Jump);
        out[jumpFalse].arg = int(out.size());
        // Both branches start at the same depth, as only one of them runs. They must leave the
        // same kind, because `logical` has to hold whichever is taken.
        if (!emitFast(n.kids[2], out, depth, maxDepth, b) || a != b) return false;
        out[jumpEnd].arg = int(out.size());
        logical = a;
        return true;
    }
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div:
    case Op::Eq: case Op::ExactEq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        bool a = false, b = false;
        if (!emitFast(n.kids[0], out, depth, maxDepth, a) || a) return false;
        const std::size_t rightStart = out.size();
        if (!emitFast(n.kids[1], out, depth + 1, maxDepth, b) || b) return false;
        struct Codes { Op op; FastOp::Code plain, withConstant; };
        // Eq and ExactEq share one code: they differ only for text, which has no fast form.
        static const Codes codes[] = {
            {Op::Add, FastOp::Add, FastOp::AddK}, {Op::Sub, FastOp::Sub, FastOp::SubK},
            {Op::Mul, FastOp::Mul, FastOp::MulK}, {Op::Div, FastOp::Div, FastOp::DivK},
            {Op::Eq, FastOp::Eq, FastOp::EqK}, {Op::ExactEq, FastOp::Eq, FastOp::EqK},
            {Op::Ne, FastOp::Ne, FastOp::NeK}, {Op::Lt, FastOp::Lt, FastOp::LtK},
            {Op::Le, FastOp::Le, FastOp::LeK}, {Op::Gt, FastOp::Gt, FastOp::GtK}, {Op::Ge, FastOp::Ge, FastOp::GeK}};
        for (const Codes& c : codes) {
            if (c.op != n.op)
                continue;
            // A right side that is a single Const merges with its operator: in x + 5 the Const
            // becomes AddK, which saves a push. The step keeps its index, so jumps of an IIF on
            // the left that end at rightStart stay correct. Division by a constant 0 stays a plain
            // Div, which fails at run time and leaves the message to the tree.
            const bool constantRight = out.size() == rightStart + 1 && out.back().code == FastOp::Const;
            if (constantRight && !(c.plain == FastOp::Div && out.back().k.isZero())) {
                out.back().code = c.withConstant;
                if (c.withConstant == FastOp::DivK)
                    out.back().divisor = Decimal::divisor(out.back().k);
            }
            else
                op(c.plain);
        }
        logical = isComparison(n.op);
        return true;
    }
    // One node without a fast form, such as And, Or or a call, rules out the stack program for the
    // whole expression and not just for that part.
    default:
        return false;
    }
}

FastProgram compileFast(const Node& root, std::size_t nameCount) {
    FastProgram p;
    // runFast fills a table of kMaxNames pointers without testing its bounds, so longer name lists
    // have to be refused here.
    if (nameCount > std::size_t(FastProgram::kMaxNames))
        return p;
    int maxDepth = 0;
    p.usable = emitFast(root, p.ops, 0, maxDepth, p.logical);
    // emitFast may have appended steps before it gave up.
    if (!p.usable)
        p.ops.clear();
    return p;
}

// Runs the fast form; false when a value is not a plain number or a step would fail.
// Logical results are 0 and 1 on the stack.
bool runFast(const FastProgram& p, const Scope& scope, const std::vector<int>& handles, Decimal& result) {
    // Every name is looked at once; a name that is not a plain number sends the whole
    // evaluation to the tree.
    const Decimal* vars[FastProgram::kMaxNames];
    // This covers names in branches that will not be taken as well, which is why the loop below
    // needs no type tests.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const Value* v = handles[i] >= 0 ? scope.peek(handles[i]) : nullptr;
        if (!v || !v->isNumber())
            return false;
        // The table points into the scope's own values, so the scope must not change until the run
        // ends.
        vars[i] = &v->asDecimal();
    }
    static const Decimal kFalse, kTrue(1);
    // Left uninitialised: only the slots pushed are read.
    struct Stack {
        union Slot {
            Slot() {}
            Decimal d;
        } cells[FastProgram::kMaxStack];
        Decimal& operator[](int i) { return cells[i].d; }
    } stack;
    // sp is the number of values on the stack, so the top is stack[sp - 1]. Overflow is not tested
    // here, because emitFast refuses programs that need more than kMaxStack cells.
    int sp = 0;
    const FastOp* ops = p.ops.data();
    const int count = int(p.ops.size());
    auto compared = [](FastOp::Code code, int k) {
        switch (code) {
        case FastOp::Eq: case FastOp::EqK: return k == 0;
        case FastOp::Ne: case FastOp::NeK: return k != 0;
        case FastOp::Lt: case FastOp::LtK: return k < 0;
        case FastOp::Le: case FastOp::LeK: return k <= 0;
        case FastOp::Gt: case FastOp::GtK: return k > 0;
        default: return k >= 0;
        }
    };
    for (int pc = 0; pc < count; ++pc) {
        const FastOp& o = ops[pc];
        switch (o.code) {
        case FastOp::Const: stack[sp++] = o.k; break;
        case FastOp::Var: stack[sp++] = *vars[o.arg]; break;
        case FastOp::Neg: stack[sp - 1] = -stack[sp - 1]; break;
        case FastOp::Not: stack[sp - 1] = stack[sp - 1].isZero() ? kTrue : kFalse; break;
        case FastOp::JumpIfFalse:
            // The target is set one short because the loop's ++pc follows. The condition is popped
            // whether or not the jump is taken.
            if (stack[--sp].isZero()) pc = o.arg - 1;
            break;
        case FastOp::Jump: pc = o.arg - 1; break;
        case FastOp::AddK: if (!Decimal::add(stack[sp - 1], o.k, stack[sp - 1])) return false; break;
        case FastOp::SubK: if (!Decimal::add(stack[sp - 1], -o.k, stack[sp - 1])) return false; break;
        case FastOp::MulK: if (!Decimal::mul(stack[sp - 1], o.k, stack[sp - 1])) return false; break;
        case FastOp::DivK: {
            const auto q = Decimal::div(stack[sp - 1], o.divisor);  // never 0: that stays a plain Div
            if (!q) return false;
            stack[sp - 1] = *q;
            break;
        }
        case FastOp::EqK: case FastOp::NeK: case FastOp::LtK: case FastOp::LeK: case FastOp::GtK: case FastOp::GeK:
            stack[sp - 1] = compared(o.code, Decimal::compare(stack[sp - 1], o.k)) ? kTrue : kFalse;
            break;
        // After --sp the right operand is still readable in stack[sp], and the result replaces the
        // left one. For x - y with 7 and 2, cell 0 holds 7 and cell 1 holds 2, then cell 0 holds
        // 5.
        case FastOp::Add: --sp; if (!Decimal::add(stack[sp - 1], stack[sp], stack[sp - 1])) return false; break;
        case FastOp::Sub: --sp; if (!Decimal::add(stack[sp - 1], -stack[sp], stack[sp - 1])) return false; break;
        case FastOp::Mul: --sp; if (!Decimal::mul(stack[sp - 1], stack[sp], stack[sp - 1])) return false; break;
        case FastOp::Div: --sp; if (!decimalOp(Op::Div, stack[sp - 1], stack[sp], stack[sp - 1])) return false; break;
        default: {
            --sp;
            stack[sp - 1] = compared(o.code, Decimal::compare(stack[sp - 1], stack[sp])) ? kTrue : kFalse;
            break;
        }
        }
    }
    // A finished program leaves exactly one value, in the lowest cell.
    result = stack[0];
    return true;
}

}  // namespace

// Reduces each supported pair of types to an order in cmp and to the answer for a plain `=` in
// begins; the operator is applied only at the end. Null on either side gives null before any type
// test.
Value compareValues(Op op, const Value& a, const Value& b, int position, bool ignoreCase) {
    if (a.isNull() || b.isNull())
        return {};
    int cmp = 0;
    bool begins = false;  // non-exact text `=`
    if (op == Op::Contains) {
        if (!a.isText() || !b.isText()) mismatch(position);
        // Looks for a inside b. An empty a counts as not contained, although QString::contains
        // would accept it.
        return Value(!a.asText().isEmpty() && b.asText().contains(a.asText()));
    }
    if (a.isNumber() && b.isNumber()) {
        cmp = Decimal::compare(a.asDecimal(), b.asDecimal());
        begins = cmp == 0;
    } else if (a.isText() && b.isText()) {
        QString x = db::rightTrimmed(a.asText()), y = db::rightTrimmed(b.asText());
        if (ignoreCase) {
            x = db::foldCase(x);
            y = db::foldCase(y);
        }
        cmp = x.compare(y);
        // The prefix test gives `=` a direction: 'Miller' = 'Mil' is true, 'Mil' = 'Miller' is
        // false. Blanks are trimmed first, so 'abc' = ' ' is true as well.
        begins = x.startsWith(y);
    } else if (a.isLogical() && b.isLogical()) {
        cmp = int(a.asBool()) - int(b.asBool());
        begins = cmp == 0;
    } else if ((a.isDate() || a.isDateTime()) && (b.isDate() || b.isDateTime())) {
        // A plain date counts as its midnight, so it equals a date-time at 00:00 of that day and
        // lies before any later time of it.
        const qint64 x = a.isDate() ? a.dayNumber() * 86400 : a.seconds();
        const qint64 y = b.isDate() ? b.dayNumber() * 86400 : b.seconds();
        cmp = x < y ? -1 : x > y ? 1 : 0;
        begins = cmp == 0;
    } else {
        mismatch(position);
    }
    switch (op) {
    case Op::Eq: return Value(begins);
    // Ne negates the prefix result, so for 'abc' and 'ab' it is false although the texts differ.
    // ExactEq compares the whole trimmed texts.
    case Op::Ne: return Value(!begins);
    case Op::ExactEq: return Value(cmp == 0);
    case Op::Lt: return Value(cmp < 0);
    case Op::Le: return Value(cmp <= 0);
    case Op::Gt: return Value(cmp > 0);
    case Op::Ge: return Value(cmp >= 0);
    default: mismatch(position);
    }
}

std::vector<Value> evaluateList(const QString& text, const Scope& scope, const CompileOptions& options) {
    if (text.trimmed().isEmpty())
        return {};
    std::vector<NameRef> names;
    Parser parser(text, options, names);
    int end = 0;
    const std::vector<Node> nodes = parser.parseList(0, &end);
    // parseList reports where it stopped, and only blanks may follow. end counts from 0 and error
    // positions from 1, hence the + 1.
    if (!text.mid(end).trimmed().isEmpty())
        throw ExprError(QStringLiteral("Unerwarteter Text: %1").arg(text.mid(end).trimmed().left(40)), end + 1);
    // Binding has to wait for the parser, which fills names while it reads.
    const std::vector<int> handles = bindNames(scope, names);
    std::vector<Value> out;
    out.reserve(nodes.size());
    for (const Node& n : nodes)
        out.push_back(evaluateNode(n, scope, handles, names));
    return out;
}

// Returns one handle per name in the order of names, so that a slot indexes both lists. A memvar
// is looked up with an empty qualifier.
std::vector<int> bindNames(const Scope& scope, const std::vector<NameRef>& names) {
    std::vector<int> handles(names.size(), -1);
    for (std::size_t i = 0; i < names.size(); ++i)
        handles[i] = scope.resolve(names[i].memvar ? QString() : names[i].qualifier, names[i].name, names[i].memvar);
    return handles;
}

// The handles must come from bindNames with this scope and these names, since nothing here checks
// that they match.
Value evaluateNode(const Node& node, const Scope& scope, const std::vector<int>& handles,
                   const std::vector<NameRef>& names) {
    const Ctx c{scope, handles.data(), names};
    return eval(node, c);
}

Expression Expression::compile(const QString& text, const CompileOptions& options) {
    auto p = std::make_shared<Program>();
    p->text = text;
    Parser parser(p->text, options, p->names);
    p->root = parser.parseAll();
    // Has to follow parseAll, which creates the tree and fills the names counted here.
    p->fast = compileFast(p->root, p->names.size());
    Expression e;
    e.program_ = std::move(p);
    return e;
}

const QString& Expression::text() const {
    // Static, so that the returned reference stays valid when there is no program.
    static const QString none;
    return program_ ? program_->text : none;
}

const std::vector<NameRef>& Expression::names() const {
    static const std::vector<NameRef> none;
    return program_ ? program_->names : none;
}

Value Expression::evaluate(const Scope& scope) const {
    if (!program_)
        throw ExprError(QStringLiteral("Leerer Ausdruck"));
    // Handles are kept between calls and bound again when the scope or its generation has changed;
    // the size test catches handles that were never bound. This const method writes to members, so
    // one Expression object must not be evaluated by two threads at once.
    if (boundScope_ != scope.id() || boundGeneration_ != scope.generation() || handles_.size() != program_->names.size()) {
        handles_ = bindNames(scope, program_->names);
        boundScope_ = scope.id();
        boundGeneration_ = scope.generation();
    }
    if (program_->fast.usable) {
        Decimal r;
        // A logical result arrives as 0 or 1 and is turned back here. On false, r is ignored and
        // the tree starts from the beginning.
        if (runFast(program_->fast, scope, handles_, r))
            return program_->fast.logical ? Value(!r.isZero()) : Value(r);
    }
    const Ctx c{scope, handles_.data(), program_->names};
    return eval(program_->root, c);
}

bool Expression::test(const Scope& scope) const {
    const Value v = evaluate(scope);
    // Null counts as a condition that is not met, while any other value that is not logical is an
    // error.
    if (v.isNull())
        return false;
    if (!v.isLogical())
        throw ExprError(QStringLiteral("Die Bedingung ergibt keinen logischen Wert"), program_->root.pos);
    return v.asBool();
}

Expression Expression::withRenamedNames(const std::function<QString(const NameRef&)>& rename) const {
    if (!program_)
        return *this;
    // Works on a copy, so this expression keeps its names. The text is copied as written, and
    // text() of the result still shows the old names.
    auto p = std::make_shared<Program>(*program_);
    for (NameRef& r : p->names)
        r.name = rename(r);  // the fast form refers to slots, so it stays valid
    Expression e;
    e.program_ = std::move(p);
    return e;
}

namespace {

void shiftSlots(Node& node, int offset) {
    // A negative slot marks a node without a name and must stay as it is.
    if (node.slot >= 0)
        node.slot += offset;
    for (Node& kid : node.kids)
        shiftSlots(kid, offset);
}

}  // namespace

// Joins the parts from the left, so A, B, C becomes ((A AND B) AND C) and evaluation stops at the
// first .F. Parts without a program are skipped; if none remains, the result is an empty
// Expression, which throws when evaluated.
Expression Expression::allOf(const std::vector<Expression>& parts) {
    auto p = std::make_shared<Program>();
    bool any = false;
    for (const Expression& part : parts) {
        if (!part.program_)
            continue;
        Node root = part.program_->root;
        // Must come before the names are appended. With 2 names collected so far, slot 0 of this
        // part becomes 2, where its first name is about to land. A name used in two parts simply
        // gets two slots.
        shiftSlots(root, int(p->names.size()));
        p->names.insert(p->names.end(), part.program_->names.begin(), part.program_->names.end());
        if (!any) {
            p->root = std::move(root);
            p->text = part.program_->text;
            any = true;
            continue;
        }
        Node both;
        both.op = Op::And;
        both.kind = Kind::Logical;
        both.depth = 1 + std::max(p->root.depth, root.depth);
        both.kids.push_back(std::move(p->root));
        both.kids.push_back(std::move(root));
        p->root = std::move(both);
        // The parentheses keep an OR inside a part from binding differently if the joined text is
        // compiled again.
        p->text = QStringLiteral("(%1) AND (%2)").arg(p->text, part.program_->text);
    }
    if (!any)
        return {};
    // And has no fast form, so only a result made of a single part can get one.
    p->fast = compileFast(p->root, p->names.size());
    Expression e;
    e.program_ = std::move(p);
    return e;
}

}  // namespace mivo::expr
