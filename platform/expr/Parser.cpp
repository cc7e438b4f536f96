/*
 * Turns the text of an expression into a tree of Nodes by recursive descent. The lexer hands out
 * tokens on demand, and the parser works on one current token, with one method per precedence
 * level from OR down to single operands. Nodes carry the result kind as far as it can be known
 * before evaluation, so that clashes such as a text times a number fail here. Names are collected
 * in a list owned by the caller, and nodes refer to them by slot. Syntax errors leave as ExprError
 * with a 1-based position, and text length, node count, nesting and tree height are limited.
 */
#include "platform/expr/Parser.h"

#include "platform/expr/ExprError.h"
#include "platform/expr/Functions.h"

#include <QRegularExpression>
#include <cmath>

namespace mivo::expr {

// Includes `$`, although resultKind() handles Contains in a case of its own before it asks here.
bool isComparison(Op op) {
    switch (op) {
    case Op::Eq: case Op::ExactEq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt:
    case Op::Ge: case Op::Contains:
        return true;
    default:
        return false;
    }
}

namespace {

enum class Tok {
    End, Number, String, Date, Ident, LParen, RParen, Comma, LBracket, RBracket,
    Plus, Minus, Star, Slash, Percent, Power, Eq, EqEq, Ne, Lt, Le, Gt, Ge, Dollar,
    Not, And, Or, True, False, Null, Dot, Arrow,
};

// Two tokens touch when the end of one equals the pos of the next; name() and comparison() rely on
// this. text is filled for names, strings and dates, number for numeric literals.
struct Token {
    Tok t = Tok::End;
    int pos = 0;  // 0-based start
    int end = 0;  // 0-based one past
    QString text;
    db::Decimal number;
};

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Takes the 0-based offsets used while parsing and reports them 1-based. Being noreturn, it may
// end a branch that has no value to return, as in primary().
[[noreturn]] void fail(const QString& message, int pos0) { throw ExprError(message, pos0 + 1); }

// Its only state is the read index, so a second Lexer can be started behind a token to look ahead
// without disturbing the first. It refers to the text without copying it, so the text must outlive
// it.
class Lexer {
public:
    Lexer(const QString& s, int from) : s_(s), i_(from) {}

    // Reads one token and moves past it. At the end of the text it returns End, with pos and end
    // at the text size, and does so again on further calls.
    Token next(const Token& previous) {
        while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\r' || s_[i_] == u'\n'))
            ++i_;
        Token t;
        t.pos = i_;
        if (i_ >= s_.size()) {
            t.end = i_;
            return t;
        }
        const QChar c = s_[i_];
        auto one = [&](Tok k, int len = 1) { t.t = k; i_ += len; t.end = i_; return t; };
        // Past the end this yields a null character, so the two-character checks below need no
        // bounds test of their own.
        auto at = [&](int k) { return i_ + k < s_.size() ? s_[i_ + k] : QChar(); };
        // Must come before the dot handling, so that `.5` is a number and not a dot followed by 5.
        if (c.isDigit() || (c == u'.' && at(1).isDigit()))
            return number(t);
        if (identStart(c)) {
            int j = i_;
            while (j < s_.size() && identPart(s_[j]))
                ++j;
            t.t = Tok::Ident;
            t.text = s_.mid(i_, j - i_);
            i_ = j;
            t.end = j;
            return t;
        }
        switch (c.unicode()) {
        case '"': case '\'': return string(t, c);
        case '[':
            // After a name or a closing bracket it is a subscript, else a text literal.
            if (previous.t == Tok::Ident || previous.t == Tok::RBracket || previous.t == Tok::RParen)
                return one(Tok::LBracket);
            return string(t, QChar(u']'));
        case ']': return one(Tok::RBracket);
        case '{': return date(t);
        case '(': return one(Tok::LParen);
        case ')': return one(Tok::RParen);
        case ',': return one(Tok::Comma);
        case '+': return one(Tok::Plus);
        case '-': return at(1) == u'>' ? one(Tok::Arrow, 2) : one(Tok::Minus);
        case '*': return at(1) == u'*' ? one(Tok::Power, 2) : one(Tok::Star);
        case '/': return one(Tok::Slash);
        case '%': return one(Tok::Percent);
        case '^': return one(Tok::Power);
        case '$': return one(Tok::Dollar);
        case '#': return one(Tok::Ne);
        case '=': return at(1) == u'=' ? one(Tok::EqEq, 2) : one(Tok::Eq);
        case '<':
            if (at(1) == u'=') return one(Tok::Le, 2);
            if (at(1) == u'>') return one(Tok::Ne, 2);
            return one(Tok::Lt);
        case '>': return at(1) == u'=' ? one(Tok::Ge, 2) : one(Tok::Gt);
        case '!': return at(1) == u'=' ? one(Tok::Ne, 2) : one(Tok::Not);
        case '.': return dotted(t);
        case '&':
            fail(QStringLiteral("Makro-Ersetzung (&) ist nicht erlaubt"), i_);
        default:
            fail(QStringLiteral("Unerwartetes Zeichen '%1'").arg(c), i_);
        }
    }

    int position() const { return i_; }

private:
    Token number(Token& t) {
        int j = i_;
        while (j < s_.size() && s_[j].isDigit())
            ++j;
        // The dot belongs to the number unless it begins a dotted word: `10.AND.x` gives 10 and
        // then AND, while `10.5` and `10.` are single numbers.
        if (j < s_.size() && s_[j] == u'.' && !dottedWordAt(j)) {
            ++j;
            while (j < s_.size() && s_[j].isDigit())
                ++j;
        }
        // An exponent counts only when digits follow: `2e3` is one number, but in `2em` the number
        // ends at 2 and `em` becomes a name token.
        if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
            int k = j + 1;
            if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-'))
                ++k;
            if (k < s_.size() && s_[k].isDigit()) {
                while (k < s_.size() && s_[k].isDigit())
                    ++k;
                j = k;
            }
        }
        const QString digits = s_.mid(i_, j - i_);
        // Exact as written: 0.1 is one tenth, 2.50 keeps its two decimals.
        const auto parsed = db::Decimal::parse(digits);
        if (!parsed)
            fail(QStringLiteral("Ungültige oder zu große Zahl: %1").arg(digits.left(40)), i_);
        t.number = *parsed;
        t.t = Tok::Number;
        i_ = j;
        t.end = j;
        return t;
    }

    bool dottedWordAt(int j) const {
        static const char* words[] = {".AND.", ".OR.", ".NOT.", ".T.", ".F.", ".Y.", ".N.", ".NULL."};
        for (const char* w : words)
            if (QStringView(s_).mid(j).startsWith(QLatin1String(w), Qt::CaseInsensitive))
                return true;
        return false;
    }

    // Dotted words win over a plain dot, so `a.and.b` joins two names by AND instead of naming a
    // member. Without a match the dot is a token by itself.
    Token dotted(Token& t) {
        struct W { const char* w; Tok t; };
        static const W words[] = {{".AND.", Tok::And}, {".OR.", Tok::Or}, {".NOT.", Tok::Not},
                                  {".T.", Tok::True}, {".F.", Tok::False}, {".Y.", Tok::True},
                                  {".N.", Tok::False}, {".NULL.", Tok::Null}};
        for (const W& w : words) {
            const QLatin1String lw(w.w);
            if (QStringView(s_).mid(i_).startsWith(lw, Qt::CaseInsensitive)) {
                t.t = w.t;
                i_ += int(lw.size());
                t.end = i_;
                return t;
            }
        }
        t.t = Tok::Dot;
        ++i_;
        t.end = i_;
        return t;
    }

    // There are no escapes: the text runs to the first closing character, so an apostrophe has to
    // stand between double quotes or brackets. A text without its end is reported where it opens.
    Token string(Token& t, QChar close) {
        const int start = i_ + 1;
        const int j = int(s_.indexOf(close, start));
        if (j < 0)
            fail(QStringLiteral("Zeichenkette nicht abgeschlossen"), i_);
        t.t = Tok::String;
        t.text = s_.mid(start, j - start);
        i_ = j + 1;
        t.end = i_;
        return t;
    }

    Token date(Token& t) {
        const int j = int(s_.indexOf(u'}', i_ + 1));
        if (j < 0)
            fail(QStringLiteral("Datum nicht abgeschlossen"), i_);
        t.t = Tok::Date;
        t.text = s_.mid(i_ + 1, j - i_ - 1);
        i_ = j + 1;
        t.end = i_;
        return t;
    }

    const QString& s_;
    int i_;
};

// Accepts `dd.mm.yyyy` and the strict `^yyyy-mm-dd`, each with an optional time. A literal holding
// nothing but dots, colons and blanks, such as `{  .  .  }`, is the empty date rather than an
// error.
Value dateLiteral(const QString& raw, int pos0) {
    QString s = raw.trimmed();
    if (s.isEmpty() || s == QLatin1String("/") || s == QLatin1String("^")
        || QString(s).remove(u'.').remove(u':').trimmed().isEmpty())
        return Value::emptyDate();
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression strict(
        QStringLiteral("^\\^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T,]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch mt = german.match(s);
    QString hh, mm, ss;
    if (mt.hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        // Two-digit years are split at 50: 49 becomes 2049 and 50 becomes 1950.
        if (mt.captured(3).size() == 2)
            y += y < 50 ? 2000 : 1900;
        hh = mt.captured(4); mm = mt.captured(5); ss = mt.captured(6);
    } else if ((mt = strict.match(s)).hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
        hh = mt.captured(4); mm = mt.captured(5); ss = mt.captured(6);
    } else {
        fail(QStringLiteral("Ungültiges Datum: {%1}").arg(raw.left(40)), pos0);
    }
    // The patterns check only the shape; it takes QDate to reject an impossible day such as
    // 31.02.2024.
    const QDate date(y, m, d);
    if (!date.isValid())
        fail(QStringLiteral("Ungültiges Datum: {%1}").arg(raw.left(40)), pos0);
    if (hh.isEmpty())
        return Value(date);
    // Seconds may be left out: the empty capture converts to 0, so `14:30` means 14:30:00.
    const QTime time(hh.toInt(), mm.toInt(), ss.toInt());
    if (!time.isValid())
        fail(QStringLiteral("Ungültige Uhrzeit: {%1}").arg(raw.left(40)), pos0);
    return Value(QDateTime(date, time));
}

bool isWord(const Token& t, const char* w) {
    return t.t == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Working state of one parse: the current token, the one before it and the running counts for the
// limits. It holds references to the text, the options and the name list, so it must not outlive
// them.
class Parser::Impl {
public:
    Impl(const QString& text, int from, const CompileOptions& options, std::vector<NameRef>& names)
        : text_(text), lex_(text, from), options_(options), names_(names),
          functions_(options.functions ? *options.functions : FunctionLibrary::builtins()) {
        // The limit covers the whole text, also when parsing starts further in, and is tested
        // before the first token is read. The parsing methods expect tok_ to be loaded, which the
        // advance() below does.
        if (text.size() > kMaxLength)
            fail(QStringLiteral("Ausdruck zu lang (höchstens %1 Zeichen)").arg(kMaxLength), 0);
        advance();
    }

    Node expression() { return orExpr(); }
    const Token& current() const { return tok_; }

    // Needs at least one expression, and a comma must be followed by another one, so `a,` fails.
    std::vector<Node> list() {
        std::vector<Node> out;
        out.push_back(expression());
        while (tok_.t == Tok::Comma) {
            advance();
            out.push_back(expression());
        }
        return out;
    }

private:
    // prev_ is set first because the lexer needs it to interpret `[`, and name() compares its end
    // with the start of tok_.
    void advance() {
        prev_ = tok_;
        tok_ = lex_.next(prev_);
    }

    // Counts the grammar methods in progress to bound the parser's own recursion. One pair of
    // parentheses passes through nine of them, from orExpr() to primary(), so kMaxDepth allows
    // only about a ninth as many nested pairs.
    struct DepthGuard {
        explicit DepthGuard(Impl& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth)
                fail(QStringLiteral("Ausdruck zu tief verschachtelt"), p_.tok_.pos);
        }
        ~DepthGuard() { --p_.depth_; }
        Impl& p_;
    };

    // Counts nodes over the whole parse and stores the position 1-based. A kind of Null means that
    // the result kind is known only at evaluation.
    Node make(Op op, int pos, Kind kind = Kind::Null) {
        if (++nodes_ > kMaxNodes)
            fail(QStringLiteral("Ausdruck zu groß"), pos);
        Node n;
        n.op = op;
        n.pos = pos + 1;
        n.kind = kind;
        return n;
    }

    // The operand kinds are read for the check before the operands are moved into the new node.
    Node binary(Op op, int pos, Node l, Node r) {
        Node n = make(op, pos, resultKind(op, l.kind, r.kind, pos));
        attach(n, std::move(l));
        attach(n, std::move(r));
        return n;
    }

    // Long operator chains build deep trees without deep parsing: their height is
    // limited as well, so that evaluation cannot exhaust the stack.
    static void attach(Node& parent, Node kid) {
        parent.depth = std::max(parent.depth, kid.depth + 1);
        // parent.pos is already 1-based and fail() adds one again, hence the subtraction.
        if (parent.depth > kMaxTreeDepth)
            fail(QStringLiteral("Ausdruck zu tief verschachtelt"), parent.pos - 1);
        parent.kids.push_back(std::move(kid));
    }

    // Static kinds: obvious mismatches between literals fail at compile time.
    static Kind resultKind(Op op, Kind a, Kind b, int pos) {
        auto mismatch = [&] { fail(QStringLiteral("Operator/Operand-Typ stimmt nicht überein"), pos); };
        auto bad = [&]() -> Kind { mismatch(); return Kind::Null; };
        const bool known = a != Kind::Null && b != Kind::Null;
        switch (op) {
        case Op::Add:
            // With one side unknown, a text still settles the result, so `x + "a"` counts as text.
            // `x + 1` stays open, since x may turn out to be a number or a date.
            if (!known) return a == Kind::Text || b == Kind::Text ? Kind::Text : Kind::Null;
            if (a == Kind::Number && b == Kind::Number) return Kind::Number;
            if (a == Kind::Text && b == Kind::Text) return Kind::Text;
            if ((a == Kind::Date && b == Kind::Number) || (a == Kind::Number && b == Kind::Date)) return Kind::Date;
            if ((a == Kind::DateTime && b == Kind::Number) || (a == Kind::Number && b == Kind::DateTime)) return Kind::DateTime;
            return bad();
        case Op::Sub:
            if (!known) return Kind::Null;
            if (a == Kind::Number && b == Kind::Number) return Kind::Number;
            if (a == Kind::Text && b == Kind::Text) return Kind::Text;
            if (a == Kind::Date && b == Kind::Number) return Kind::Date;
            if (a == Kind::DateTime && b == Kind::Number) return Kind::DateTime;
            // Two dates or two datetimes give a number; a date and a datetime mixed are refused.
            if (a == b && (a == Kind::Date || a == Kind::DateTime)) return Kind::Number;
            return bad();
        case Op::Mul: case Op::Div: case Op::Mod: case Op::Pow:
            if ((a != Kind::Null && a != Kind::Number) || (b != Kind::Null && b != Kind::Number))
                mismatch();
            return Kind::Number;
        case Op::And: case Op::Or:
            if ((a != Kind::Null && a != Kind::Logical) || (b != Kind::Null && b != Kind::Logical))
                mismatch();
            return Kind::Logical;
        case Op::Contains:
            if ((a != Kind::Null && a != Kind::Text) || (b != Kind::Null && b != Kind::Text))
                mismatch();
            return Kind::Logical;
        default:
            if (isComparison(op)) {
                // Dates and datetimes may be compared with each other. Otherwise two known kinds
                // have to be equal: `1 = "1"` fails here, while `x = "1"` passes because x is
                // unknown.
                const bool dates = (a == Kind::Date || a == Kind::DateTime) && (b == Kind::Date || b == Kind::DateTime);
                if (known && a != b && !dates)
                    mismatch();
                return Kind::Logical;
            }
            return Kind::Null;
        }
    }

    // The bare words arrive from the lexer as names and act as operators only where the grammar
    // asks for one.
    bool isOr() const { return tok_.t == Tok::Or || isWord(tok_, "or"); }
    bool isAnd() const { return tok_.t == Tok::And || isWord(tok_, "and"); }
    bool isNot() const { return tok_.t == Tok::Not || isWord(tok_, "not"); }

    // OR binds weakest: `a or b and c` becomes a or (b and c). The loop folds to the left, so `a
    // or b or c` is (a or b) or c.
    Node orExpr() {
        DepthGuard g(*this);
        Node l = andExpr();
        while (isOr()) {
            const int pos = tok_.pos;
            advance();
            l = binary(Op::Or, pos, std::move(l), andExpr());
        }
        return l;
    }

    Node andExpr() {
        DepthGuard g(*this);
        Node l = notExpr();
        while (isAnd()) {
            const int pos = tok_.pos;
            advance();
            l = binary(Op::And, pos, std::move(l), notExpr());
        }
        return l;
    }

    // NOT covers a whole comparison, so `not a = b` negates a = b. It calls itself for the
    // operand, which allows repeated NOTs.
    Node notExpr() {
        DepthGuard g(*this);
        if (isNot()) {
            const int pos = tok_.pos;
            advance();
            Node operand = notExpr();
            if (operand.kind != Kind::Null && operand.kind != Kind::Logical)
                fail(QStringLiteral("Operator/Operand-Typ stimmt nicht überein"), pos);
            Node n = make(Op::Not, pos, Kind::Logical);
            attach(n, std::move(operand));
            return n;
        }
        return comparison();
    }

    // Sets *op only when it returns true; the caller must not read it otherwise.
    static bool comparisonOp(Tok t, Op* op) {
        switch (t) {
        case Tok::Eq: *op = Op::Eq; return true;
        case Tok::EqEq: *op = Op::ExactEq; return true;
        case Tok::Ne: *op = Op::Ne; return true;
        case Tok::Lt: *op = Op::Lt; return true;
        case Tok::Le: *op = Op::Le; return true;
        case Tok::Gt: *op = Op::Gt; return true;
        case Tok::Ge: *op = Op::Ge; return true;
        case Tok::Dollar: *op = Op::Contains; return true;
        default: return false;
        }
    }

    Node comparison() {
        DepthGuard g(*this);
        Node l = additive();
        for (;;) {
            Op op;
            bool negated = false;
            const int pos = tok_.pos;
            if (tok_.t == Tok::Not) {
                // `a !< b` (not less) as the search dialog writes it: the negated comparison.
                Lexer peek(text_, tok_.end);
                // Looks ahead with a second Lexer so that tok_ stays in place if no such operator
                // follows. The sign must touch the operator: with a blank between them the
                // comparison ends before the sign.
                const Token after = peek.next(tok_);
                if (after.pos != tok_.end || !comparisonOp(after.t, &op) || op == Op::Eq || op == Op::Contains)
                    break;
                advance();
                negated = true;
            } else if (!comparisonOp(tok_.t, &op)) {
                break;
            }
            advance();
            l = binary(op, pos, std::move(l), additive());
            // Set before a NOT may be wrapped around it, since the flag belongs to the comparison
            // itself. `$` is left out of it.
            l.ignoreCase = options_.ignoreCase && op != Op::Contains;
            if (negated) {
                Node n = make(Op::Not, pos, Kind::Logical);
                attach(n, std::move(l));
                l = std::move(n);
            }
        }
        return l;
    }

    // Folding to the left matters for minus: `10 - 3 - 2` is (10 - 3) - 2 = 5, not 9.
    Node additive() {
        DepthGuard g(*this);
        Node l = multiplicative();
        while (tok_.t == Tok::Plus || tok_.t == Tok::Minus) {
            const Op op = tok_.t == Tok::Plus ? Op::Add : Op::Sub;
            const int pos = tok_.pos;
            advance();
            l = binary(op, pos, std::move(l), multiplicative());
        }
        return l;
    }

    // Both operands are read by unary(), so `2 * -3` needs no parentheses.
    Node multiplicative() {
        DepthGuard g(*this);
        Node l = unary();
        while (tok_.t == Tok::Star || tok_.t == Tok::Slash || tok_.t == Tok::Percent) {
            const Op op = tok_.t == Tok::Star ? Op::Mul : tok_.t == Tok::Slash ? Op::Div : Op::Mod;
            const int pos = tok_.pos;
            advance();
            l = binary(op, pos, std::move(l), unary());
        }
        return l;
    }

    // A sign binds weaker than a power: `-2^2` is -(2^2) = -4. A plus leaves no node, but still
    // rejects an operand known not to be a number.
    Node unary() {
        DepthGuard g(*this);
        if (tok_.t == Tok::Minus || tok_.t == Tok::Plus) {
            const bool neg = tok_.t == Tok::Minus;
            const int pos = tok_.pos;
            advance();
            Node operand = unary();
            if (operand.kind != Kind::Null && operand.kind != Kind::Number)
                fail(QStringLiteral("Operator/Operand-Typ stimmt nicht überein"), pos);
            if (!neg)
                return operand;
            // A negated number is folded into the literal, so `-5` is a constant without a Neg
            // node and `--5` folds back to 5.
            if (operand.op == Op::Literal && operand.kind == Kind::Number) {
                operand.literal = Value(-operand.literal.asDecimal());
                return operand;
            }
            Node n = make(Op::Neg, pos, Kind::Number);
            attach(n, std::move(operand));
            return n;
        }
        return power();
    }

    // The exponent is read by unary(), which allows `2^-1` and leads back to power(), so `2^3^2`
    // groups as 2^(3^2) = 512.
    Node power() {
        DepthGuard g(*this);
        Node base = primary();
        if (tok_.t == Tok::Power) {
            const int pos = tok_.pos;
            advance();
            return binary(Op::Pow, pos, std::move(base), unary());
        }
        return base;
    }

    void expect(Tok t, const char* what) {
        if (tok_.t != t) {
            if (tok_.t == Tok::End)
                fail(QStringLiteral("'%1' erwartet, Ausdruck endet vorher").arg(QLatin1String(what)), tok_.pos);
            fail(QStringLiteral("'%1' erwartet").arg(QLatin1String(what)), tok_.pos);
        }
        advance();
    }

    Node literal(Value v, int pos) {
        Node n = make(Op::Literal, pos, v.kind());
        n.literal = std::move(v);
        return n;
    }

    Node primary() {
        DepthGuard g(*this);
        // A copy, because advance() overwrites tok_ before the literal is built from it.
        const Token t = tok_;
        switch (t.t) {
        case Tok::Number: advance(); return literal(Value(t.number), t.pos);
        case Tok::String:
            fn::checkTextLength(t.text.size());
            advance();
            return literal(Value(t.text), t.pos);
        case Tok::Date: advance(); return literal(dateLiteral(t.text, t.pos), t.pos);
        case Tok::True: advance(); return literal(Value(true), t.pos);
        case Tok::False: advance(); return literal(Value(false), t.pos);
        case Tok::Null: advance(); return literal(Value(), t.pos);
        case Tok::LParen: {
            advance();
            // Parentheses leave no node behind; the grouping survives only in the shape of the
            // tree.
            Node inner = expression();
            expect(Tok::RParen, ")");
            return inner;
        }
        case Tok::Ident: return name();
        case Tok::End: fail(QStringLiteral("Ausdruck unvollständig"), t.pos);
        default: fail(QStringLiteral("Unerwartetes Symbol"), t.pos);
        }
    }

    // Handles variables, array elements and function calls, which all begin with a name. The last
    // part becomes the name and the parts before it the qualifier: `a.b.c` gives name c with
    // qualifier `a.b`. An arrow is stored as a dot, so `a->b` and `a.b` are the same reference.
    Node name() {
        const int pos = tok_.pos;
        QStringList parts{tok_.text};
        advance();
        // The parts must touch: a dot or arrow with a blank on either side does not continue the
        // name.
        while ((tok_.t == Tok::Dot || tok_.t == Tok::Arrow) && prev_.end == tok_.pos) {
            Lexer peek(text_, tok_.end);
            const Token after = peek.next(tok_);
            if (after.t != Tok::Ident || after.pos != tok_.end)
                break;
            advance();
            parts << tok_.text;
            advance();
        }
        NameRef ref;
        ref.pos = pos + 1;
        ref.name = parts.takeLast();
        ref.qualifier = parts.join(u'.');
        ref.memvar = ref.qualifier.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;

        if (tok_.t == Tok::LParen && prev_.end <= tok_.pos) {
            if (!ref.qualifier.isEmpty() && !ref.memvar)
                fail(QStringLiteral("Methodenaufrufe sind nicht erlaubt: %1.%2()").arg(ref.qualifier, ref.name), pos);
            // A function wins over an array of the same name. The prefix `m.` skips the library,
            // so `m.round(1)` can only be an element of an array listed in the options.
            const Function* f = ref.memvar ? nullptr : functions_.find(ref.name);
            if (f)
                return call(*f, pos);
            if (!options_.arrays.contains(ref.name, Qt::CaseInsensitive))
                fail(QStringLiteral("Unbekannte Funktion: %1").arg(ref.name.toUpper()), pos);
            return element(ref, pos, Tok::RParen, ")");
        }
        if (tok_.t == Tok::LBracket)
            return element(ref, pos, Tok::RBracket, "]");
        Node n = make(Op::Name, pos);
        n.slot = slotFor(ref);
        return n;
    }

    // Called with tok_ on the opening bracket. It takes exactly one index, and the closing sign
    // has to match the opening one.
    Node element(const NameRef& ref, int pos, Tok close, const char* closeText) {
        advance();
        Node n = make(Op::Element, pos);
        n.slot = slotFor(ref);
        attach(n, expression());
        if (tok_.t == Tok::Comma)
            fail(QStringLiteral("Zweidimensionale Felder werden nicht unterstützt"), tok_.pos);
        expect(close, closeText);
        return n;
    }

    Node call(const Function& f, int pos) {
        advance();  // (
        const bool iif = f.name == QLatin1String("IIF") || f.name == QLatin1String("IF");
        Node n = make(iif ? Op::Iif : Op::Call, pos, f.result);
        // The node points into the function library, which therefore has to outlive the tree.
        n.fn = &f;
        if (tok_.t != Tok::RParen) {
            for (;;) {
                attach(n, expression());
                if (tok_.t != Tok::Comma)
                    break;
                advance();
            }
        }
        expect(Tok::RParen, ")");
        const int count = int(n.kids.size());
        // Must precede the IIF checks, which access three arguments and rely on the library entry
        // demanding that many.
        if (count < f.minArgs || (f.maxArgs >= 0 && count > f.maxArgs))
            fail(QStringLiteral("Falsche Anzahl von Argumenten für %1()").arg(f.name), pos);
        if (iif) {
            if (n.kids[0].kind != Kind::Null && n.kids[0].kind != Kind::Logical)
                fail(QStringLiteral("IIF() erwartet eine Bedingung als erstes Argument"), pos);
            // When both branches agree, their kind replaces the declared one: `iif(x, 1, 2)` is a
            // number, so adding a text to it fails at compile time.
            if (n.kids[1].kind == n.kids[2].kind)
                n.kind = n.kids[1].kind;
        }
        return n;
    }

    // Repeated names share a slot regardless of case: starting from an empty list, `Qty + qty *
    // m.qty` uses slots 0, 0 and 1. The entry keeps the spelling and position of the first use.
    // Slots are indexes into the caller's list, so its entries must not be removed or reordered
    // while nodes refer to them.
    int slotFor(const NameRef& ref) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const NameRef& r = names_[i];
            if (r.memvar == ref.memvar && r.name.compare(ref.name, Qt::CaseInsensitive) == 0
                && r.qualifier.compare(ref.qualifier, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        names_.push_back(ref);
        return int(names_.size()) - 1;
    }

    const QString& text_;
    Lexer lex_;
    const CompileOptions& options_;
    std::vector<NameRef>& names_;
    const FunctionLibrary& functions_;
    Token tok_;
    Token prev_;
    // depth_ falls again as the methods return, while nodes_ only grows until the parse ends.
    int depth_ = 0;
    int nodes_ = 0;
};

Parser::Parser(const QString& text, const CompileOptions& options, std::vector<NameRef>& names)
    : text_(text), options_(options), names_(names) {}

Node Parser::parseAll() {
    Impl p(text_, 0, options_, names_);
    // Tested before parsing, so that a blank text gets its own message instead of the one for an
    // incomplete expression.
    if (p.current().t == Tok::End)
        fail(QStringLiteral("Leerer Ausdruck"), 0);
    Node n = p.expression();
    // An expression may end before the text does, as in `a b`; here the leftover is an error,
    // while parsePrefix() and parseList() hand it to the caller.
    if (p.current().t != Tok::End)
        fail(QStringLiteral("Unerwartetes Symbol nach dem Ausdruck"), p.current().pos);
    return n;
}

// Parses as far as the expression goes. *end receives the 0-based start of the first unused token,
// past the blanks: for `a + 1 TO b` from 0 it is 6. That token has already been read, so it must
// be a valid token even though it is not used. If parsing throws, *end is left unchanged.
Node Parser::parsePrefix(int from, int* end) {
    Impl p(text_, from, options_, names_);
    Node n = p.expression();
    *end = p.current().pos;
    return n;
}

// Works like parsePrefix() for one or more expressions separated by commas. Node positions and
// *end count from the start of the whole text, not from the starting offset.
std::vector<Node> Parser::parseList(int from, int* end) {
    Impl p(text_, from, options_, names_);
    std::vector<Node> out = p.list();
    *end = p.current().pos;
    return out;
}

}  // namespace mivo::expr
