/*
 * Compiles small FoxPro-style scripts into a flat list of statements and runs them against
 * registered routines, forms and a report handler. Compiling strips comments, joins continued
 * lines, parses each logical line and links IF, ELSE and ENDIF by statement index. Running walks
 * that list with a program counter, evaluates expressions over the script's variables and an outer
 * scope, and hands DO, DO FORM and REPORT FORM to the registry. Expressions share one table of
 * names per script, which is bound again before each statement. Routines and forms are looked up
 * at run time, so an unknown one fails only when it is reached.
 */
#include "platform/expr/Commands.h"

#include "platform/expr/ExprError.h"
#include "platform/expr/Parser.h"

#include <QRegularExpression>

namespace mivo::expr {

// Reduces a name to the key used for both registering and looking up: "C:\Forms\Kunde.SCX" in
// quotes becomes kunde. The quotes go first, since the extension is matched at the very end. The
// folder is dropped, so equal file names in different folders share one key.
QString CommandRegistry::normalizedName(const QString& written) {
    QString s = written.trimmed();
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        s = s.mid(1, s.size() - 2);
    const qsizetype slash = std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/'));
    if (slash >= 0)
        s = s.mid(slash + 1);
    static const QRegularExpression ext(QStringLiteral("\\.(scx|prg|fxp|app|exe|frx|lbx)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    s.remove(ext);
    return s.toLower();
}

void CommandRegistry::registerRoutine(const QString& name, Handler handler) {
    routines_.insert(normalizedName(name), std::move(handler));
}

void CommandRegistry::registerForm(const QString& name, Handler handler) {
    forms_.insert(normalizedName(name), std::move(handler));
}

// The result points into the table itself, so do not keep it across later registrations.
const CommandRegistry::Handler* CommandRegistry::routine(const QString& name) const {
    auto it = routines_.constFind(normalizedName(name));
    return it == routines_.constEnd() ? nullptr : &*it;
}

const CommandRegistry::Handler* CommandRegistry::form(const QString& name) const {
    auto it = forms_.constFind(normalizedName(name));
    return it == forms_.constEnd() ? nullptr : &*it;
}

// Forms without a handler of their own count only when both the check and the fallback are set,
// because runForm needs the fallback to open them.
bool CommandRegistry::hasForm(const QString& name) const {
    return form(name) || (formKnown_ && formFallback_ && formKnown_(normalizedName(name)));
}

// Call hasForm first: without a registered handler the fallback is called with no further check. A
// registered form takes precedence over the fallback.
Value CommandRegistry::runForm(const QString& name, const CallContext& call) const {
    if (const Handler* h = form(name))
        return (*h)(call);
    return formFallback_(normalizedName(name), call);
}

// One logical line after parsing. Which members are filled depends on `type`; `jump` stays -1
// until compile has seen the matching ELSE or ENDIF.
struct Script::Statement {
    enum class Type { Do, DoForm, Report, Eval, Assign, Store, If, Else, EndIf, Return, Unknown };
    Type type = Type::Unknown;
    int line = 0;
    QString name;                 // routine, form, unknown command word
    std::vector<Node> args;       // WITH arguments
    Node expr;                    // value of =, assignments, STORE, IF
    std::vector<NameRef> targets; // assignment and STORE targets, DO FORM ... TO
    Node index;                   // array element target
    bool hasIndex = false;
    ReportRequest report;
    int jump = -1;                // IF: its ELSE or ENDIF; ELSE: its ENDIF
};

// What a compiled script consists of. The slots in the nodes of all its statements index the one
// `names` table, so entries must not be removed or reordered once a line has been parsed.
struct Script::Unit {
    QString text;
    std::vector<QString> lines;   // kept: nodes refer to nothing else
    std::vector<NameRef> names;
    std::vector<Statement> statements;
};

namespace {

using Statement = Script::Statement;

// For errors found while compiling; a running script uses runError instead.
[[noreturn]] void lineError(int line, const QString& message) { throw ScriptError(line, message); }

// Cuts a trailing `&&` comment outside of texts.
QString stripComment(const QString& s) {
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Inside a text only its own closing mark counts, so other quotes and && are passed over.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u'[') {
            // A bracket opens a text unless it follows a name, a closing parenthesis or a closing
            // bracket, where it is an index. So `x = [a && b]` stays whole, while `a[1] && note`
            // is cut after the index.
            int j = i - 1;
            while (j >= 0 && s[j] == u' ')
                --j;
            if (j < 0 || !(s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u')' || s[j] == u']'))
                quote = QChar(u']');
        } else if (c == u'&' && i + 1 < s.size() && s[i + 1] == u'&')
            return s.left(i);
    }
    return s;
}

// A piece of a line with its position; `end` is one past the last character, which is where the
// next scan starts.
struct Word {
    QString text;
    int start = 0;
    int end = 0;
};

// Skips blanks and takes the next word: in `do test with 1`, scanning from 2 gives `test` with
// start 3 and end 7. A quoted word keeps its quotes and may contain blanks; without a closing
// quote it takes the rest of the line. The text is empty at the end of the line, and also when the
// next character is a comma, an opening parenthesis or an equals sign.
Word wordAt(const QString& s, int from) {
    Word w;
    int i = from;
    while (i < s.size() && s[i].isSpace())
        ++i;
    w.start = i;
    if (i < s.size() && (s[i] == u'"' || s[i] == u'\'')) {
        const qsizetype close = s.indexOf(s[i], i + 1);
        const int j = close < 0 ? int(s.size()) : int(close) + 1;
        w.text = s.mid(i, j - i);
        w.end = j;
        return w;
    }
    while (i < s.size() && !s[i].isSpace() && s[i] != u',' && s[i] != u'(' && s[i] != u'=')
        ++i;
    w.text = s.mid(w.start, i - w.start);
    w.end = i;
    return w;
}

bool is(const Word& w, const char* kw) { return w.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0; }

bool atEnd(const QString& s, int from) {
    for (int i = from; i < s.size(); ++i)
        if (!s[i].isSpace())
            return false;
    return true;
}

// Splits a written name at its last separator, with -> counting as a dot: `a->b.c` gives the
// qualifier `a.b` and the name `c`. The qualifier m, in either case, marks a memory variable. An
// empty text does not match the pattern and is an error, which also catches missing targets.
NameRef nameRef(const QString& written, int line) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_\\x{00C0}-\\x{024F}][\\w]*(?:(?:\\.|->)[A-Za-z_\\x{00C0}-\\x{024F}][\\w]*)*$"));
    if (!re.match(written).hasMatch())
        lineError(line, QStringLiteral("Ungültiger Variablenname: %1").arg(written));
    QString s = written;
    s.replace(QLatin1String("->"), QLatin1String("."));
    QStringList parts = s.split(u'.');
    NameRef r;
    r.name = parts.takeLast();
    r.qualifier = parts.join(u'.');
    r.memvar = r.qualifier.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;
    return r;
}

// Turns one logical line into a Statement, adding the names it meets to the unit's table. It keeps
// references to the unit and the options, so both must outlive it.
class StatementParser {
public:
    StatementParser(Script::Unit& unit, const CompileOptions& options) : unit_(unit), options_(options) {}

    Statement parse(const QString& s, int line) {
        Statement st;
        st.line = line;
        try {
            // A ScriptError already carries its line and passes through unchanged. An error from
            // the expression parser gets the line added here, so callers of compile see one kind
            // of error for both.
            parseInto(st, s);
        } catch (const ScriptError&) {
            throw;
        } catch (const ExprError& e) {
            lineError(line, e.text());
        }
        return st;
    }

private:
    // Parses as far as the expression reaches and sets `end` to where it stops, so that a keyword
    // such as TO can follow it on the same line.
    Node expression(const QString& s, int from, int* end) {
        Parser p(s, options_, unit_.names);
        return p.parsePrefix(from, end);
    }

    std::vector<Node> list(const QString& s, int from, int* end) {
        Parser p(s, options_, unit_.names);
        return p.parseList(from, end);
    }

    void expectEnd(const QString& s, int at, int line) {
        if (!atEnd(s, at))
            lineError(line, QStringLiteral("Unerwarteter Text: %1").arg(s.mid(at).trimmed().left(40)));
    }

    // The order of the tests decides what a line is. Keywords come before assignments, so a line
    // starting with the word store is a STORE even if an equals sign follows. ELSE, ENDIF and
    // RETURN count only when they stand alone; with text after them the line goes on to the
    // assignment pattern and may end up as Unknown.
    void parseInto(Statement& st, const QString& s) {
        const Word first = wordAt(s, 0);
        if (s.trimmed().startsWith(u'=')) {
            st.type = Statement::Type::Eval;
            int end = 0;
            st.expr = expression(s, int(s.indexOf(u'=')) + 1, &end);
            expectEnd(s, end, st.line);
            return;
        }
        if (is(first, "do")) {
            Word w = wordAt(s, first.end);
            int at = w.end;
            if (is(w, "form")) {
                st.type = Statement::Type::DoForm;
                w = wordAt(s, at);
                at = w.end;
            } else {
                st.type = Statement::Type::Do;
            }
            if (w.text.isEmpty())
                lineError(st.line, QStringLiteral("Name fehlt nach DO"));
            st.name = w.text;
            // Clauses may come in any order. Each branch must move `at` past what it has read, or
            // the loop would meet the same word again.
            for (;;) {
                const Word k = wordAt(s, at);
                if (k.text.isEmpty())
                    break;
                if (is(k, "with")) {
                    st.args = list(s, k.end, &at);
                } else if (st.type == Statement::Type::Do && is(k, "in")) {
                    at = wordAt(s, k.end).end;  // the program file: routines are found by name
                } else if (st.type == Statement::Type::DoForm && is(k, "to")) {
                    const Word v = wordAt(s, k.end);
                    st.targets.push_back(nameRef(v.text, st.line));
                    at = v.end;
                } else if (st.type == Statement::Type::DoForm && is(k, "name")) {
                    at = wordAt(s, k.end).end;  // the form's variable name: not needed here
                } else if (st.type == Statement::Type::DoForm && (is(k, "linked") || is(k, "noshow"))) {
                    at = k.end;
                } else {
                    lineError(st.line, QStringLiteral("Unerwarteter Text: %1").arg(k.text));
                }
            }
            return;
        }
        if (is(first, "report") || is(first, "repo")) {
            const Word f = wordAt(s, first.end);
            if (!is(f, "form"))
                lineError(st.line, QStringLiteral("REPORT FORM erwartet"));
            st.type = Statement::Type::Report;
            const Word layout = wordAt(s, f.end);
            if (layout.text.isEmpty())
                lineError(st.line, QStringLiteral("Name des Berichts fehlt"));
            st.report.layout = layout.text;
            int at = layout.end;
            for (;;) {
                const Word k = wordAt(s, at);
                if (k.text.isEmpty())
                    break;
                at = k.end;
                if (is(k, "for")) {
                    int end = 0;
                    expression(s, k.end, &end);  // finds where the condition ends
                    // The condition is compiled again from its own text, so it does not depend on
                    // the script's table of names; the nodes from the first pass are dropped.
                    st.report.conditionText = s.mid(k.end, end - k.end).trimmed();
                    st.report.condition = Expression::compile(st.report.conditionText, options_);
                    at = end;
                } else if (is(k, "to")) {
                    const Word t = wordAt(s, at);
                    at = t.end;
                    if (is(t, "printer")) {
                        st.report.toPrinter = true;
                        // `at` moves on only if the word is PROMPT; otherwise the loop reads it
                        // again as the next clause.
                        const Word p = wordAt(s, at);
                        if (is(p, "prompt")) {
                            st.report.prompt = true;
                            at = p.end;
                        }
                    } else if (is(t, "file")) {
                        const Word file = wordAt(s, at);
                        st.report.toFile = file.text;
                        at = file.end;
                    } else {
                        // A word after TO that is neither PRINTER nor FILE is itself taken as the
                        // file name.
                        st.report.toFile = t.text;
                    }
                } else if (is(k, "preview")) {
                    st.report.preview = true;
                } else {
                    // Words not handled here are collected one by one in upper case and left to
                    // the report handler.
                    st.report.otherClauses << k.text.toUpper();
                }
            }
            return;
        }
        if (is(first, "store")) {
            st.type = Statement::Type::Store;
            int end = 0;
            // The value ends where the expression parser stops, which must be right before TO.
            // `store 0 to a, b` then yields the targets a and b.
            st.expr = expression(s, first.end, &end);
            const Word to = wordAt(s, end);
            if (!is(to, "to"))
                lineError(st.line, QStringLiteral("STORE ... TO erwartet"));
            for (const QString& v : s.mid(to.end).split(u','))
                st.targets.push_back(nameRef(v.trimmed(), st.line));
            return;
        }
        if (is(first, "if")) {
            st.type = Statement::Type::If;
            int end = 0;
            st.expr = expression(s, first.end, &end);
            expectEnd(s, end, st.line);
            return;
        }
        if (is(first, "else") && atEnd(s, first.end)) {
            st.type = Statement::Type::Else;
            return;
        }
        if ((is(first, "endif") || is(first, "endi")) && atEnd(s, first.end)) {
            st.type = Statement::Type::EndIf;
            return;
        }
        if (is(first, "return") && atEnd(s, first.end)) {
            st.type = Statement::Type::Return;
            return;
        }
        // The lookahead keeps `a == b` from being read as an assignment. For `a[i+1] = 5` the
        // captures are `a` and `i+1`, and the value starts after the equals sign. The index
        // reaches to the last bracket before that sign, so `a(b(1)) = 2` has the index `b(1)`.
        static const QRegularExpression assign(QStringLiteral(
            "^\\s*([A-Za-z_\\x{00C0}-\\x{024F}][\\w]*(?:(?:\\.|->)[A-Za-z_\\x{00C0}-\\x{024F}][\\w]*)*)\\s*(?:[\\[(]([^=]*)[\\])])?\\s*=(?!=)"));
        const QRegularExpressionMatch m = assign.match(s);
        if (m.hasMatch()) {
            st.type = Statement::Type::Assign;
            st.targets.push_back(nameRef(m.captured(1), st.line));
            if (m.capturedLength(2) > 0) {
                st.hasIndex = true;
                const QString indexText = m.captured(2);
                Parser p(indexText, options_, unit_.names);
                st.index = p.parseAll();
            }
            int end = 0;
            st.expr = expression(s, int(m.capturedEnd(0)), &end);
            expectEnd(s, end, st.line);
            return;
        }
        // Not an error yet: unknownNames lists the word, and a run fails only if it gets to this
        // statement.
        st.type = Statement::Type::Unknown;
        st.name = first.text;
    }

    Script::Unit& unit_;
    const CompileOptions& options_;
};

}  // namespace

// Throws ScriptError at the first line that does not parse or whose IF, ELSE and ENDIF do not
// match. The registry supplies the functions when the options name none; commands are not checked
// against it here.
Script Script::compile(const QString& text, const CommandRegistry& registry, const CompileOptions& options) {
    auto unit = std::make_shared<Unit>();
    unit->text = text;
    // A copy, because the function table may be filled in. The parser refers to it, so it has to
    // live until the last line is parsed.
    CompileOptions opts = options;
    if (!opts.functions)
        opts.functions = &registry.functions();
    StatementParser parser(*unit, opts);

    // The two-character line end stands first in the pattern, so it counts as one break and the
    // line numbers stay right.
    const QStringList raw = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QString pending;
    int pendingLine = 0;
    std::vector<int> open;  // IF/ELSE waiting for their ENDIF
    for (int i = 0; i < raw.size(); ++i) {
        // The comment goes before the test for a semicolon, so a line is still continued when a
        // comment follows its semicolon.
        QString line = stripComment(raw[i]);
        const QString t = line.trimmed();
        // Blank lines and comment lines are skipped only between statements. Within a continued
        // statement such a line is part of it, and a blank one ends it.
        if (pending.isEmpty() && (t.isEmpty() || t.startsWith(u'*') || t.startsWith(QLatin1String("&&"))
                                  || t.startsWith(QLatin1String("note "), Qt::CaseInsensitive)))
            continue;
        // Errors name the first line of a continued statement, counted from 1.
        if (pending.isEmpty())
            pendingLine = i + 1;
        if (t.endsWith(u';')) {
            pending += t.left(t.size() - 1) + u' ';
            continue;
        }
        pending += t;
        unit->lines.push_back(pending);
        Statement st = parser.parse(unit->lines.back(), pendingLine);
        pending.clear();
        const int index = int(unit->statements.size());
        // With IF at 0, ELSE at 2 and ENDIF at 4, the IF jumps to 2 and the ELSE to 4. The ELSE
        // takes the place of its IF on the stack, so the ENDIF is linked to whichever came last.
        if (st.type == Statement::Type::If) {
            open.push_back(index);
        } else if (st.type == Statement::Type::Else) {
            // A second ELSE finds the first one on the stack instead of an IF and is refused.
            if (open.empty() || unit->statements[std::size_t(open.back())].type != Statement::Type::If)
                lineError(st.line, QStringLiteral("ELSE ohne IF"));
            unit->statements[std::size_t(open.back())].jump = index;
            open.back() = index;
        } else if (st.type == Statement::Type::EndIf) {
            if (open.empty())
                lineError(st.line, QStringLiteral("ENDIF ohne IF"));
            unit->statements[std::size_t(open.back())].jump = index;
            open.pop_back();
        }
        unit->statements.push_back(std::move(st));
    }
    // The text ended while a semicolon still asked for another line.
    if (!pending.isEmpty())
        lineError(pendingLine, QStringLiteral("Fortsetzungszeile fehlt"));
    if (!open.empty())
        lineError(unit->statements[std::size_t(open.back())].line, QStringLiteral("ENDIF fehlt"));
    Script s;
    s.unit_ = std::move(unit);
    return s;
}

// Checks the whole script without running it, including branches a run might skip. Names come in
// script order and are repeated as often as they occur; a script that was not compiled gives an
// empty list.
QStringList Script::unknownNames(const CommandRegistry& registry) const {
    QStringList out;
    if (!unit_)
        return out;
    for (const Statement& st : unit_->statements) {
        if ((st.type == Statement::Type::Do && !registry.routine(st.name))
            || (st.type == Statement::Type::DoForm && !registry.hasForm(st.name))
            || st.type == Statement::Type::Unknown)
            out << st.name;
        if (st.type == Statement::Type::Report && !registry.reportHandler())
            out << QStringLiteral("REPORT FORM");
    }
    return out;
}

namespace {

// Carries a message and its line out of nested calls to the handler in run, which turns it into
// the result.
struct RunFailure {
    int line;
    QString message;
};

[[noreturn]] void runError(int line, const QString& message) { throw RunFailure{line, message}; }

// Looks for the target in a fixed order: a memory variable written with m. or one that already
// exists, then the outer scope, and last a new variable. A name with another qualifier is not
// created when the outer scope does not know it.
void assignTo(const NameRef& target, const Value& value, Variables& variables, Scope* outer, int line,
              const Value* index = nullptr) {
    const bool plain = target.qualifier.isEmpty() || target.memvar;
    // Elements exist only in the script's own variables, not in the outer scope. Indexes start at
    // 1: an array of 3 accepts 1 to 3.
    if (index) {
        const int h = variables.resolve(QString(), target.name, true);
        if (!plain || h < 0 || variables.arraySize(h) <= 0)
            runError(line, QStringLiteral("'%1' ist kein Feld (Array)").arg(target.name));
        if (!index->isNumber() || index->asNumber() < 1 || index->asNumber() > variables.arraySize(h))
            runError(line, QStringLiteral("Feldindex außerhalb des Bereichs: %1").arg(target.name));
        variables.setElement(target.name, int(index->asNumber()), value);
        return;
    }
    if (plain && (target.memvar || variables.has(target.name))) {
        variables.set(target.name, value);
        return;
    }
    if (outer) {
        const int h = outer->resolve(plain ? QString() : target.qualifier, target.name, false);
        if (h >= 0) {
            if (!outer->assign(h, value))
                runError(line, QStringLiteral("'%1' kann nicht zugewiesen werden").arg(target.name));
            return;
        }
    }
    if (!plain)
        runError(line, QStringLiteral("'%1.%2' nicht gefunden").arg(target.qualifier, target.name));
    variables.set(target.name, value);
}

}  // namespace

// Compiles and runs in one go. A compile error is reported and returned as a failed result instead
// of being thrown, and no statement has run by then.
RunResult Script::execute(const QString& text, const CommandRegistry& registry, Variables& variables, Scope* outer,
                          const CompileOptions& options) {
    Script script;
    try {
        script = compile(text, registry, options);
    } catch (const ScriptError& e) {
        RunResult r;
        r.ok = false;
        r.line = e.line();
        r.message = e.reason();
        registry.report(e.message());
        return r;
    }
    return script.run(registry, variables, outer);
}

// Runs until the end, a RETURN or the first failure. Failures come back in the result; what
// earlier statements have changed stays changed.
RunResult Script::run(const CommandRegistry& registry, Variables& variables, Scope* outer) const {
    RunResult result;
    if (!unit_)
        return result;
    // Stands in for a missing outer scope, so the chain has two scopes in either case. It must
    // live as long as the chain.
    Variables empty;
    ScopeChain chain{&variables, outer ? outer : &empty};
    const auto& sts = unit_->statements;
    std::size_t pc = 0;
    try {
        while (pc < sts.size()) {
            const Statement& st = sts[pc];
            // Set before anything is evaluated, because an expression error caught below relies on
            // it for its line.
            result.line = st.line;
            // Bound anew for each statement, since an earlier one may have created variables that
            // now have to be found.
            const std::vector<int> handles = bindNames(chain, unit_->names);
            auto value = [&](const Node& n) { return evaluateNode(n, chain, handles, unit_->names); };
            auto args = [&] {
                std::vector<Value> out;
                for (const Node& a : st.args)
                    out.push_back(value(a));
                return out;
            };
            switch (st.type) {
            case Statement::Type::Do:
            case Statement::Type::DoForm: {
                const bool isForm = st.type == Statement::Type::DoForm;
                const CommandRegistry::Handler* h = isForm ? nullptr : registry.routine(st.name);
                // The command must be known before its arguments are evaluated, so an unknown one
                // fails without their side effects.
                if (isForm ? !registry.hasForm(st.name) : !h)
                    runError(st.line, QStringLiteral("Unbekannter Befehl: %1").arg(st.name));
                const std::vector<Value> a = args();
                const CallContext call{a, variables, chain};
                const Value r = isForm ? registry.runForm(st.name, call) : (*h)(call);
                // Only DO FORM with TO has targets; the result of a plain DO is dropped.
                for (const NameRef& t : st.targets)
                    assignTo(t, r, variables, outer, st.line);
                break;
            }
            case Statement::Type::Report: {
                const CommandRegistry::ReportHandler* h = registry.reportHandler();
                if (!h)
                    runError(st.line, QStringLiteral("Unbekannter Befehl: REPORT FORM"));
                const std::vector<Value> none;
                (*h)(st.report, CallContext{none, variables, chain});
                break;
            }
            case Statement::Type::Eval: value(st.expr); break;
            case Statement::Type::Assign: {
                // The value is evaluated before the index, and both before anything is assigned.
                const Value v = value(st.expr);
                if (st.hasIndex) {
                    const Value i = value(st.index);
                    assignTo(st.targets[0], v, variables, outer, st.line, &i);
                } else {
                    assignTo(st.targets[0], v, variables, outer, st.line);
                }
                break;
            }
            case Statement::Type::Store: {
                // Evaluated once, so all targets get the same value even if the expression calls a
                // function.
                const Value v = value(st.expr);
                for (const NameRef& t : st.targets)
                    assignTo(t, v, variables, outer, st.line);
                break;
            }
            case Statement::Type::If: {
                // Null counts as false here; any other value that is not logical is an error.
                const Value c = value(st.expr);
                if (!c.isLogical() && !c.isNull())
                    runError(st.line, QStringLiteral("IF erwartet eine Bedingung"));
                if (!(c.isLogical() && c.asBool())) {
                    // Continues after the ELSE or ENDIF, thus with the first statement of the ELSE
                    // branch if there is one.
                    pc = std::size_t(st.jump) + 1;
                    continue;
                }
                break;
            }
            // Reached only at the end of a true branch, as a false IF jumps past it; so the ELSE
            // branch is skipped.
            case Statement::Type::Else: pc = std::size_t(st.jump) + 1; continue;
            case Statement::Type::EndIf: break;
            // Ends the whole script, also from within an IF; nesting is nothing but jumps, so
            // there is nothing to unwind.
            case Statement::Type::Return: return result;
            case Statement::Type::Unknown:
                runError(st.line, QStringLiteral("Unbekannter Befehl: %1").arg(st.name));
            }
            ++pc;
        }
    } catch (const RunFailure& f) {
        result.ok = false;
        result.line = f.line;
        result.message = f.message;
    } catch (const ExprError& e) {
        result.ok = false;
        result.message = e.text();
    } catch (const std::exception& e) {
        // A registered routine failed in its own way: the run ends here as well.
        result.ok = false;
        result.message = QString::fromUtf8(e.what());
    }
    // The one place where a failed run is reported, whichever handler above caught it.
    if (!result.ok)
        registry.report(QStringLiteral("Zeile %1: %2").arg(result.line).arg(result.message));
    return result;
}

}  // namespace mivo::expr
