// After the program's own registration every hook the code calls is filled, or stands in the
// one table of hooks left empty on purpose with why it cannot be built here; the table holds
// nothing stale; a name computed at run time stands in a table beside its call; no test fixture
// fills a name the program leaves empty but through a stand-in that says it is injected; the
// main window's start hands the navigator registry to the rights check.

#include "app/HooksLeftEmpty.h"
#include "app/ProgramMain.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "tests/app/program/RoadTenant.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace mivo {
namespace {

// Linking the program's entry makes this binary hold every object the program holds, so the
// catalog sees exactly the program's hooks.
int (*volatile const kProgram)(int, char**) = &app::programMain;

QString s(const char* text) { return QString::fromUtf8(text); }
QString key(const QString& registry, const QString& name) { return registry + QLatin1Char('/') + name; }

std::vector<app::HookLeftEmpty> bothTables() {
    std::vector<app::HookLeftEmpty> rows = app::hooksLeftEmpty();
    for (const app::HookLeftEmpty& h : app::hooksFilledAtStart())
        rows.push_back(h);
    return rows;
}

QSet<QString> leftEmpty() {
    QSet<QString> keys;
    for (const app::HookLeftEmpty& h : bothTables())
        keys.insert(key(s(h.registry), s(h.name)));
    return keys;
}

// A name the code passes to a keyed registry's callers, from the program's sources.
struct CalledName {
    QString registry;
    QString name;
    QString where;
};

// One source file without its comments (an apostrophe in a comment is no character literal),
// and the header beside it, where its constants may stand.
struct Source {
    QString path;
    QString text;
    QString header;
};

QString withoutComments(const QString& t) {
    QString out;
    out.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'/' && i + 1 < t.size() && t.at(i + 1) == u'/') {
            while (i < t.size() && t.at(i) != u'\n')
                ++i;
            out += u'\n';
        } else if (c == u'/' && i + 1 < t.size() && t.at(i + 1) == u'*') {
            const int end = t.indexOf(QStringLiteral("*/"), i + 2);
            out += QString(t.mid(i, (end < 0 ? t.size() : end + 2) - i).count(u'\n'), u'\n');
            i = end < 0 ? t.size() : end + 1;
        } else if (c == u'"' && i > 0 && t.at(i - 1) == u'R') {
            // A raw string: R"delim( ... )delim".
            const int open = t.indexOf(u'(', i);
            const QString close = u')' + t.mid(i + 1, open - i - 1) + u'"';
            const int end = t.indexOf(close, open);
            const int stop = end < 0 ? t.size() : end + int(close.size());
            out += t.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && t.at(i - 1).isDigit() && i + 1 < t.size() && t.at(i + 1).isDigit()))) {
            // A string or character literal; an apostrophe between digits separates them.
            int j = i + 1;
            while (j < t.size() && t.at(j) != c)
                j += t.at(j) == u'\\' ? 2 : 1;
            out += t.mid(i, j + 1 - i);
            i = j;
        } else {
            out += c;
        }
    }
    return out;
}

// The index after a string or character literal that opens at i.
int afterLiteral(const QString& t, int i) {
    int j = i + 1;
    while (j < t.size() && t.at(j) != t.at(i))
        j += t.at(j) == u'\\' ? 2 : 1;
    return j + 1;
}

// Where the argument that begins at i ends: at the first , ; ) ] } outside brackets.
int argumentEnd(const QString& t, int i) {
    int depth = 0;
    for (int j = i; j < t.size();) {
        const QChar c = t.at(j);
        if (c == u'"' || c == u'\'') {
            j = afterLiteral(t, j);
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0)
                return j;
            --depth;
        } else if ((c == u',' || c == u';') && depth == 0)
            return j;
        ++j;
    }
    return int(t.size());
}

QString argumentAt(const QString& t, int i) { return t.mid(i, argumentEnd(t, i) - i).trimmed(); }

// The arguments of a call whose opening bracket stands just before i.
QStringList argumentsFrom(const QString& t, int i) {
    QStringList args;
    for (;;) {
        const int end = argumentEnd(t, i);
        args << t.mid(i, end - i).trimmed();
        if (end >= t.size() || t.at(end) != u',')
            return args;
        i = end + 1;
    }
}

// The first '?' of a ternary outside brackets, or the ':' that closes the ternary it belongs to.
int topLevel(const QString& e, QChar wanted) {
    int depth = 0, nested = 0;
    for (int j = 0; j < e.size();) {
        const QChar c = e.at(j);
        if (c == u'"' || c == u'\'') {
            j = afterLiteral(e, j);
            continue;
        }
        if (c == u':' && j + 1 < e.size() && e.at(j + 1) == u':') {
            j += 2;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (depth == 0 && wanted == u':' && c == u'?')
            ++nested;
        else if (depth == 0 && c == wanted) {
            if (wanted == u':' && nested > 0)
                --nested;
            else
                return j;
        }
        ++j;
    }
    return -1;
}

bool isKeyword(const QString& w) {
    static const QSet<QString> words = {s("if"), s("for"), s("while"), s("switch"), s("catch"), s("return"), s("sizeof")};
    return words.contains(w);
}

// The elements of a braced list, or of the table an identifier names (set before pos, or in the
// header); nothing for another range.
std::optional<QStringList> elementsOf(const QString& range, const Source& src, const QString& text, int pos) {
    const auto filled = [](QStringList elements) {
        elements.removeAll(QString());  // after a trailing comma
        return std::optional<QStringList>(elements);
    };
    if (range.startsWith(u'{') && range.endsWith(u'}'))
        return filled(argumentsFrom(range.mid(1, range.size() - 2), 0));
    static const QRegularExpression identifier(s(R"re(^(?:\w+::)*(\w+)$)re"));
    const auto id = identifier.match(range);
    if (!id.hasMatch())
        return std::nullopt;
    const QRegularExpression table(s(R"re(\b%1\s*(?:\[[^\]]*\]\s*)?(?:=\s*)?\{)re").arg(QRegularExpression::escape(id.captured(1))));
    for (const QString* in : {&text, &src.header}) {
        const QString before = in == &text ? text.left(pos) : *in;
        int open = -1;
        for (auto it = table.globalMatch(before); it.hasNext();)
            open = int(it.next().capturedEnd());
        if (open < 0)
            continue;
        const int close = argumentEnd(*in, open);
        return filled(argumentsFrom(in->left(close), open));
    }
    return std::nullopt;
}

// The names an expression of the sources stands for: a literal, a ternary of such, a constant
// or variable set so before the expression, or a parameter of the enclosing function that every
// caller in the file passes as such. Nothing when the name is computed.
std::optional<QStringList> namesOf(QString e, const Source& src, const QString& text, int pos, int depth = 0) {
    e = e.trimmed();
    if (depth > 6 || e.isEmpty())
        return std::nullopt;
    while (e.startsWith(u'(') && argumentEnd(e, 1) == e.size() - 1)
        e = e.mid(1, e.size() - 2).trimmed();
    if (const int q = topLevel(e, u'?'); q >= 0) {
        const QString rest = e.mid(q + 1);
        const int c = topLevel(rest, u':');
        if (c < 0)
            return std::nullopt;
        const auto a = namesOf(rest.left(c), src, text, pos, depth + 1);
        const auto b = namesOf(rest.mid(c + 1), src, text, pos, depth + 1);
        if (!a || !b)
            return std::nullopt;
        return *a + *b;
    }
    static const QRegularExpression literal(
        s(R"re(^(?:(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|[a-z]\w{0,2})\(\s*)?"([^"\\]*)"\s*\)?$)re"));
    if (const auto m = literal.match(e); m.hasMatch())
        return QStringList{m.captured(1)};
    static const QRegularExpression wrapped(s(R"re(^(?:QString::from(?:Utf8|Latin1)|[a-z]\w{0,2})\(\s*((?:\w+::)*\w+)\s*\)$)re"));
    if (const auto m = wrapped.match(e); m.hasMatch())
        e = m.captured(1);
    // A table's own name from the schema's constants.
    static const QRegularExpression tableName(s(R"re(^(?:mivo::)?fields::(\w+)::kTable$)re"));
    if (const auto m = tableName.match(e); m.hasMatch())
        return QStringList{m.captured(1)};
    static const QRegularExpression identifier(s(R"re(^(?:\w+(?:\.|->|::))*(\w+)$)re"));
    const auto id = identifier.match(e);
    if (!id.hasMatch() || isKeyword(id.captured(1)) || id.captured(1).at(0).isDigit())
        return std::nullopt;
    const QString name = id.captured(1);
    const QRegularExpression definition(s(R"re(\b%1\s*(?:=(?!=)|\(|\{))re").arg(QRegularExpression::escape(name)));
    int def = -1, defEnd = -1;
    for (auto it = definition.globalMatch(text.left(pos)); it.hasNext();) {
        const auto m = it.next();
        def = int(m.capturedStart());
        defEnd = int(m.capturedEnd());
    }
    static const QRegularExpression signature(
        s(R"re(\b(\w+)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[\w:<>]+\s*)?\{)re"));
    int sig = -1;
    QString function;
    QStringList params;
    for (auto it = signature.globalMatch(text.left(pos)); it.hasNext();) {
        const auto m = it.next();
        if (isKeyword(m.captured(1)))
            continue;
        sig = int(m.capturedStart());
        function = m.captured(1);
        params = m.captured(2).split(u',');
    }
    const QRegularExpression parameter(s(R"re(\b%1\s*(?:=.*)?$)re").arg(QRegularExpression::escape(name)));
    int index = -1;
    for (int i = 0; i < params.size() && index < 0; ++i)
        if (parameter.match(params.at(i).trimmed()).hasMatch())
            index = i;
    // A loop over a braced list or over a table: each of its elements.
    const QRegularExpression loop(s(R"re(\bfor\s*\([^;(){}]*\b%1\s*:\s*)re").arg(QRegularExpression::escape(name)));
    int each = -1, eachEnd = -1;
    for (auto it = loop.globalMatch(text.left(pos)); it.hasNext();) {
        const auto m = it.next();
        each = int(m.capturedStart());
        eachEnd = int(m.capturedEnd());
    }
    if (each > def && !(index >= 0 && sig > each)) {
        const QString range = argumentAt(text, eachEnd);
        const auto elements = elementsOf(range, src, text, each);
        if (!elements)
            return std::nullopt;
        QStringList out;
        for (const QString& element : *elements) {
            const auto names = namesOf(element, src, text, each, depth + 1);
            if (!names)
                return std::nullopt;
            out += *names;
        }
        return out.isEmpty() ? std::nullopt : std::optional<QStringList>(out);
    }
    if (index >= 0 && def < sig) {
        QStringList out;
        const QRegularExpression call(s(R"re(\b%1\s*\()re").arg(QRegularExpression::escape(function)));
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedStart() == sig)
                continue;
            const QStringList args = argumentsFrom(text, int(m.capturedEnd()));
            if (index >= args.size() || args.at(index).isEmpty())
                continue;  // a default argument
            const auto names = namesOf(args.at(index), src, text, int(m.capturedStart()), depth + 1);
            if (!names)
                return std::nullopt;
            out += *names;
        }
        return out.isEmpty() ? std::nullopt : std::optional<QStringList>(out);
    }
    if (def >= 0)
        return namesOf(argumentAt(text, defEnd), src, text, def, depth + 1);
    if (&text != &src.header && !src.header.isEmpty())
        return namesOf(name, src, src.header, int(src.header.size()), depth + 1);
    return std::nullopt;
}

// The calls that open by name and the registry each opens in; a braced call names its form first.
struct NamedCall {
    const char* registry;
    const char* pattern;
};
constexpr NamedCall kNamedCalls[] = {
    {"nav::subsystem", R"re(\b(?:runSubsystem|hasSubsystem|routineByName|importRoutineOnClick|runPeriodic|runImport)\s*\()re"},
    {"nav::entryForm", R"re(\b(?:formByName|formOnClick|formWithMarkedIds|importFormOnClick|entryFormRegistered)\s*\()re"},
    {"nav::entryForm", R"re(\bopenEntryForm\s*\(\s*\{)re"},
    // The form of an entry-form call set before the call.
    {"nav::entryForm", R"re(\.form\s*=(?!=))re"},
};

// Names a call computes at run time stand in a table beside it, named k...FormNames or
// k...SubsystemNames; the table is read whole.
const QRegularExpression& namesTable() {
    static const QRegularExpression table(s(R"re(\bk\w*(Form|Subsystem)Names\b[^=;{]*=\s*\{)re"));
    return table;
}

// The sources under the given folders of the tree, without comments, each with its header.
std::vector<Source> readSources(std::initializer_list<const char*> folders) {
    std::vector<Source> sources;
    const QDir root(s(MIVO_SOURCE_DIR));
    for (const char* folder : folders) {
        QDirIterator it(root.filePath(s(folder)), {s("*.cpp"), s("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Source src{root.relativeFilePath(path), withoutComments(QString::fromUtf8(file.readAll())), {}};
            if (path.endsWith(u".cpp")) {
                QFile header(path.left(path.size() - 4) + s(".h"));
                if (header.open(QIODevice::ReadOnly))
                    src.header = withoutComments(QString::fromUtf8(header.readAll()));
            }
            sources.push_back(std::move(src));
        }
    }
    return sources;
}

const std::vector<Source>& programSources() {
    static const std::vector<Source> sources = readSources(
        {"app", "articles", "exchange", "frame", "masters", "navigator", "office", "output", "platform", "production", "purchase", "sales", "schema", "schematool", "stock", "time", "ui"});
    return sources;
}

int lineAt(const QString& text, int pos) { return int(text.left(pos).count(u'\n')) + 1; }

bool isDigitSeparator(const QString& t, int i) {
    return t.at(i) == u'\'' && i > 0 && t.at(i - 1).isDigit() && i + 1 < t.size() && t.at(i + 1).isDigit();
}

// The blocks around pos, innermost first: each with its head, what stands before its open brace
// back to the statement before it ("struct X", "void f(int a) const", "[&](const QString& name)").
struct Block {
    QString head;
    int brace = 0;
};
std::vector<Block> blocksAt(const QString& text, int pos) {
    std::vector<int> open;
    for (int i = 0; i < pos && i < text.size();) {
        const QChar c = text.at(i);
        if ((c == u'"' || c == u'\'') && !isDigitSeparator(text, i)) {
            i = afterLiteral(text, i);
            continue;
        }
        if (c == u'{')
            open.push_back(i);
        else if (c == u'}' && !open.empty())
            open.pop_back();
        ++i;
    }
    std::vector<Block> blocks;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        int depth = 0, j = *it - 1;
        for (; j >= 0; --j) {
            const QChar c = text.at(j);
            if (c == u')' || c == u']')
                ++depth;
            else if ((c == u'(' || c == u'[') && --depth < 0)
                break;
            else if (depth == 0 && (c == u';' || c == u'{' || c == u'}'))
                break;
        }
        blocks.push_back({text.mid(j + 1, *it - j - 1).trimmed(), *it});
    }
    return blocks;
}

// The class or function a head opens; nothing for a lambda or a statement.
QString scopeName(QString head) {
    static const QRegularExpression type(s(R"re(\b(?:struct|class)\s+(\w+)[^()]*$)re"));
    if (const auto m = type.match(head); m.hasMatch())
        return m.captured(1);
    static const QRegularExpression angles(s(R"re(<[^<>]*>)re"));
    for (int before = -1; before != int(head.size());) {  // a return type's template arguments
        before = int(head.size());
        head.remove(angles);
    }
    static const QRegularExpression last(s(R"re((\w+)$)re"));
    const int paren = int(head.indexOf(u'('));
    const QString before = paren > 0 ? head.left(paren).trimmed() : QString();
    const auto id = last.match(before);
    if (before.endsWith(u']') || !id.hasMatch() || isKeyword(id.captured(1)))
        return {};
    return id.captured(1);
}

// The named scopes around pos, innermost first.
QStringList scopesAt(const QString& text, int pos) {
    QStringList names;
    for (const Block& b : blocksAt(text, pos))
        if (const QString name = scopeName(b.head); !name.isEmpty())
            names << name;
    return names;
}

// A call inside a routine that itself opens by name and hands on its own parameter, or inside the
// registry's own check: the routine's callers are gathered instead.
bool handsOn(const QString& text, int pos, const QString& argument) {
    static const QSet<QString> opening = {s("runSubsystem"), s("hasSubsystem"), s("routineByName"), s("importRoutineOnClick"),
                                          s("openEntryForm"), s("formByName"), s("formOnClick"), s("formWithMarkedIds"),
                                          s("importFormOnClick"), s("runPeriodic"), s("runImport"), s("entryFormRegistered")};
    static const QRegularExpression identifier(s(R"re(^\{?\s*(\w+))re"));
    const auto id = identifier.match(argument);
    if (!id.hasMatch())
        return false;
    const QRegularExpression parameter(s(R"re(\b%1\s*[,)=])re").arg(QRegularExpression::escape(id.captured(1))));
    const int statement = int(std::max(text.lastIndexOf(u';', pos), text.lastIndexOf(u'}', pos)));
    if (text.mid(statement + 1, pos - statement).contains(u"hooks::Declaration"))
        return true;
    for (const Block& b : blocksAt(text, pos)) {
        if (opening.contains(scopeName(b.head)) && parameter.match(b.head).hasMatch())
            return true;
    }
    return false;
}

// An entry form taken from a navigator registry row (its `formular`) by the function around the
// call: the registry file, which the gathering reads whole, is its table.
bool takesARegistryRowsForm(const QString& text, int pos) {
    static const QRegularExpression registry(s(R"re(\brow\s*->\s*(?:formular|form2)\b|\bregistry_?\b)re"));
    for (const Block& b : blocksAt(text, pos))
        if (!scopeName(b.head).isEmpty() && !b.head.startsWith(u"struct") && !b.head.startsWith(u"class"))
            return registry.match(text.mid(b.brace, pos - b.brace)).hasMatch();
    return false;
}

// An assignment to ".form" names an entry form only on a form call, or on a record of the file
// that holds a form's name.
bool namesAnEntryForm(const Source& src, const QString& text, int pos) {
    static const QRegularExpression object(s(R"re((\w+)\s*$)re"));
    const auto m = object.match(text.left(pos));
    if (m.hasMatch() && m.captured(1).endsWith(u"call", Qt::CaseInsensitive))
        return true;
    static const QRegularExpression field(s(R"re(\bQString\s+form\s*[;={])re"));
    return field.match(src.text).hasMatch() || field.match(src.header).hasMatch();
}

// A call whose name the gathering cannot read from the sources: a table beside it names it.
struct ComputedCall {
    QString registry;
    QString where;
    int line = 0;
    QString argument;
};

struct Gathered {
    std::vector<CalledName> names;
    std::vector<ComputedCall> computed;
    QSet<QString> tables;  // registry + file of every names table
};

// The literals of a names table whose opening brace ends at i, up to its closing brace.
QStringList literalsOfTable(const QString& text, int i) {
    QStringList out;
    int depth = 1;
    while (i < text.size() && depth > 0) {
        if (text.at(i) == u'"') {
            const int after = afterLiteral(text, i);
            out << text.mid(i + 1, after - i - 2);
            i = after;
            continue;
        }
        depth += text.at(i) == u'{' ? 1 : text.at(i) == u'}' ? -1 : 0;
        ++i;
    }
    return out;
}

const Gathered& gatheredFromSources() {
    static const Gathered gathered = [] {
        static const QRegularExpression declaration(
            s(R"re(^(?:const\s|(?:QString|QVariantMap|QVariantList|int|bool|char|qint64|std::\w+)\s*[&*\s]\s*\w))re"));
        Gathered g;
        for (const Source& src : programSources()) {
            for (const NamedCall& c : kNamedCalls) {
                const QRegularExpression call(s(c.pattern));
                for (auto m = call.globalMatch(src.text); m.hasNext();) {
                    const auto hit = m.next();
                    const QString argument = argumentAt(src.text, int(hit.capturedEnd()));
                    if (declaration.match(argument).hasMatch())
                        continue;  // the routine's own declaration
                    const int at = int(hit.capturedStart());
                    if (const auto found = namesOf(argument, src, src.text, at))
                        for (const QString& n : *found)
                            g.names.push_back({s(c.registry), n, src.path});
                    else if (!handsOn(src.text, at, argument) && (!hit.captured().startsWith(u'.') || namesAnEntryForm(src, src.text, at)) &&
                             !(s(c.registry) == u"nav::entryForm" && takesARegistryRowsForm(src.text, at)))
                        g.computed.push_back({s(c.registry), src.path, lineAt(src.text, at), argument});
                }
            }
            for (const QString* text : {&src.text, &src.header})
                for (auto m = namesTable().globalMatch(*text); m.hasNext();) {
                    const auto hit = m.next();
                    const QString registry = hit.captured(1) == u"Form" ? s("nav::entryForm") : s("nav::subsystem");
                    g.tables.insert(registry + u' ' + src.path);
                    if (text == &src.text)
                        for (const QString& n : literalsOfTable(*text, int(hit.capturedEnd())))
                            g.names.push_back({registry, n, src.path});
                }
        }
        return g;
    }();
    return gathered;
}

std::vector<CalledName> namesCalledInSources() { return gatheredFromSources().names; }

// Entry forms the navigator registry names for its nodes.
std::vector<CalledName> formsOfTheNavigatorRegistry() {
    std::vector<CalledName> names;
    QFile file(QDir(s(MIVO_SOURCE_DIR)).filePath(s("menu/menubaum.csv")));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QStringList header;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        for (const char* column : {"formular", "form2"}) {
            const QString form = fields.value(header.indexOf(s(column))).trimmed();
            if (!form.isEmpty())
                names.push_back({s("nav::entryForm"), form, s("menu/menubaum.csv")});
        }
    }
    return names;
}

// What a test fixture registers under a name: the registries it may stand in (a helper that
// registers forms and routines names both), and where.
struct Registration {
    QStringList registries;
    QString name;
    QString where;
    QString helper;  // the fixture's helper the name was handed to, if any
};

// The stand-ins that say they inject (tests/support/InjectedStandIn.h, InjectedHook.h) and a
// fixture's function named inject... may fill what the program leaves empty.
bool isInjection(const QString& scope) { return scope.startsWith(u"Injected") || scope.startsWith(u"inject"); }

const std::vector<Source>& testSources() {
    static const std::vector<Source> sources = readSources({"tests"});
    return sources;
}

// The names the test fixtures register: a literal, a ternary, a constant or a loop over a list
// at the registration; a helper that registers what it is handed is followed to its callers.
std::vector<Registration> namesTestsRegister() {
    static const QRegularExpression registration(s(R"re(\b(registerSubsystem|registerEntryForm)\s*\()re"));
    static const QRegularExpression literal(s(R"re("((?:[^"\\]|\\.)*)")re"));
    std::vector<Registration> out;
    QHash<QString, QStringList> helpers;  // a helper and the registries it fills
    for (const Source& src : testSources())
        for (auto m = registration.globalMatch(src.text); m.hasNext();) {
            const auto hit = m.next();
            const QString registry = hit.captured(1) == u"registerSubsystem" ? s("nav::subsystem") : s("nav::entryForm");
            const QStringList args = argumentsFrom(src.text, int(hit.capturedEnd()));
            if (args.size() < 2 || args.at(1) == u"{}" || args.at(1) == u"nullptr")
                continue;  // an unregistration
            const QStringList scopes = scopesAt(src.text, int(hit.capturedStart()));
            if (std::any_of(scopes.begin(), scopes.end(), isInjection))
                continue;
            if (const auto names = namesOf(args.at(0), src, src.text, int(hit.capturedStart()))) {
                for (const QString& n : *names)
                    out.push_back({{registry}, n, src.path, {}});
                continue;
            }
            for (const QString& scope : scopes)
                if (!helpers.value(scope).contains(registry))
                    helpers[scope] << registry;
        }
    for (auto h = helpers.constBegin(); h != helpers.constEnd(); ++h) {
        const QRegularExpression use(
            s(R"re((?<![\w:~.>])%1\s*(?:<[^<>;()]*>\s*)?(?:\w+\s*)?[({])re").arg(QRegularExpression::escape(h.key())));
        for (const Source& src : testSources())
            for (auto m = use.globalMatch(src.text); m.hasNext();) {
                const auto hit = m.next();
                // The helper's own definition, or a fixture built on it.
                static const QRegularExpression definition(s(R"re(\b(?:struct|class|public|protected|private)\s*$)re"));
                if (definition.match(src.text.left(hit.capturedStart())).hasMatch())
                    continue;
                const QString call = argumentsFrom(src.text, int(hit.capturedEnd())).join(u',');
                for (auto l = literal.globalMatch(call); l.hasNext();)
                    out.push_back({h.value(), l.next().captured(1), src.path, h.key()});
            }
    }
    return out;
}

// A hook of a fixed slot (a struct member, a setter's slot) the program leaves empty, with the
// ways a fixture fills it: an assignment to the member of that name, or a setter beside the
// declaration whose body writes what the declaration reads.
struct StaticHook {
    QString key;
    QString name;
    QStringList setters;
};

std::vector<StaticHook> staticHooksLeftEmpty() {
    QSet<QString> empty;
    for (const app::HookLeftEmpty& h : app::hooksLeftEmpty())
        if (!hooks::keyedRegistry(s(h.registry)))
            empty.insert(key(s(h.registry), s(h.name)));
    static const QRegularExpression declaration(s(R"re(\bhooks::Declaration\s+\w+\s*\(\s*"([^"]+)"\s*,)re"));
    static const QRegularExpression member(s(R"re(\bMIVO_HOOK\s*\(\s*[^,]*,\s*(\w+)\s*\))re"));
    static const QRegularExpression lambda(s(R"re(\{\s*"(\w+)"\s*,\s*\[\]\s*\{\s*return\s+([^;]*);)re"));
    static const QRegularExpression setter(s(R"re(\bvoid\s+(set\w+)\s*\([^)]*\)\s*\{((?:[^{}]|\{[^{}]*\})*)\})re"));
    static const QRegularExpression lastWord(s(R"re((\w+)\s*(?:\(\s*\))?\s*\)*\s*$)re"));
    std::vector<StaticHook> out;
    for (const Source& src : programSources())
        for (auto m = declaration.globalMatch(src.text); m.hasNext();) {
            const auto hit = m.next();
            const QString registry = hit.captured(1);
            const QString list = argumentsFrom(src.text, int(hit.capturedEnd())).value(0);
            QList<std::pair<QString, QString>> read;  // hook name, what its check reads
            for (auto e = member.globalMatch(list); e.hasNext();) {
                const QString n = e.next().captured(1);
                read.append({n, n});
            }
            for (auto e = lambda.globalMatch(list); e.hasNext();) {
                const auto l = e.next();
                QString expr = l.captured(2);
                expr.remove(QRegularExpression(s(R"re(\s*!=\s*nullptr)re"))).remove(QRegularExpression(s(R"re(static_cast<bool>\s*\()re")));
                read.append({l.captured(1), lastWord.match(expr).captured(1)});
            }
            for (const auto& [name, slot] : std::as_const(read)) {
                if (!empty.contains(key(registry, name)))
                    continue;
                StaticHook h{key(registry, name), name, {}};
                const QRegularExpression writes(s(R"re(\b%1\b)re").arg(QRegularExpression::escape(slot)));
                for (const QString* text : {&src.text, &src.header})
                    for (auto f = setter.globalMatch(*text); f.hasNext();) {
                        const auto def = f.next();
                        const QString n = def.captured(1);
                        const bool named = n.compare(s("set") + slot, Qt::CaseInsensitive) == 0 || n.compare(s("set") + name, Qt::CaseInsensitive) == 0;
                        if ((named || writes.match(def.captured(2)).hasMatch()) && !h.setters.contains(n))
                            h.setters << n;
                    }
                out.push_back(std::move(h));
            }
        }
    return out;
}

// A fill that hands nothing ({}, nullptr) empties the slot again.
bool handsSomething(const QStringList& args) {
    return std::any_of(args.begin(), args.end(), [](const QString& a) { return !a.isEmpty() && a != u"{}" && a != u"nullptr"; });
}

// Where the fixtures fill a hook of a fixed slot that the program leaves empty, outside a stand-in
// that says it injects.
QStringList staticHooksTestsFill() {
    QStringList out;
    for (const StaticHook& h : staticHooksLeftEmpty()) {
        const QRegularExpression assigned(s(R"re(\.\s*%1\s*=(?!=)\s*([^;]*);)re").arg(QRegularExpression::escape(h.name)));
        const QRegularExpression called(s(R"re((?<![\w.>])(?:\w+::)*(%1)\s*\()re").arg(h.setters.join(u'|')));
        for (const Source& src : testSources()) {
            const auto outside = [&](int pos) {
                const QStringList scopes = scopesAt(src.text, pos);
                return std::none_of(scopes.begin(), scopes.end(), isInjection);
            };
            for (auto m = assigned.globalMatch(src.text); m.hasNext();) {
                const auto hit = m.next();
                if (handsSomething({hit.captured(1).trimmed()}) && outside(int(hit.capturedStart())))
                    out << QStringLiteral("%1 (%2:%3)").arg(h.key, src.path).arg(lineAt(src.text, int(hit.capturedStart())));
            }
            if (h.setters.isEmpty())
                continue;
            for (auto m = called.globalMatch(src.text); m.hasNext();) {
                const auto hit = m.next();
                if (handsSomething(argumentsFrom(src.text, int(hit.capturedEnd()))) && outside(int(hit.capturedStart())))
                    out << QStringLiteral("%1 (%2:%3, through %4)").arg(h.key, src.path).arg(lineAt(src.text, int(hit.capturedStart()))).arg(hit.captured(1));
            }
        }
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

// Every setter of a hook slot at namespace scope (one statement moving its one argument, a
// routine or a service, into the slot) stands beside a declaration of its registry, so the check
// above sees whether the program fills it. Rows of data handed in are no hook.
QStringList hookSetters(bool onlyWithoutDeclaration) {
    static const QRegularExpression setter(
        s(R"re(\bvoid\s+(set\w+)\s*\(([^(),]*)\)\s*\{\s*[\w.():\[\]]+\s*=\s*std::move\(\s*\w+\s*\)\s*;\s*\})re"));
    static const QRegularExpression data(s(R"re(^\s*(?:const\s+)?(?:std::vector|QVector|QList|QStringList|QString|QHash|QMap)\b)re"));
    QStringList out;
    for (const Source& src : programSources()) {
        const bool declared = src.text.contains(u"hooks::Declaration") || src.header.contains(u"hooks::Declaration");
        if (declared && onlyWithoutDeclaration)
            continue;
        for (auto m = setter.globalMatch(src.text); m.hasNext();) {
            const auto hit = m.next();
            if (data.match(hit.captured(2)).hasMatch())
                continue;
            bool inType = false;
            for (const Block& b : blocksAt(src.text, int(hit.capturedStart())))
                inType = inType || b.head.contains(QRegularExpression(s(R"re(\b(?:struct|class)\b)re")));
            if (!inType)
                out << QStringLiteral("%1:%2 %3").arg(src.path).arg(lineAt(src.text, int(hit.capturedStart()))).arg(hit.captured(1));
        }
    }
    out.sort();
    return out;
}

// A text that says something is not available names the state of the world, not a missing
// function: each with its reason.
struct SaidWithoutTheRoutine {
    const char* where;
    const char* text;
    const char* reason;
};
const SaidWithoutTheRoutine kSaidWithoutTheRoutine[] = {
    {"app/TerminalModes.cpp", "Die Zeiterfassung ist ohne geöffneten Mandanten nicht verfügbar.", "no tenant is open"},
    {"output/forms/DesktopOutputs.cpp", "Der Drucker „%1“ ist nicht verfügbar.", "the chosen printer is offline or gone"},
    {"articles/import/Maxdata.cpp", "nicht verfügbar", "the supplier's stock of the article, as his answer gives it"},
    {"masters/Kreditlimit.cpp", "Die Limitüberprüfung ist ohne geöffneten Mandanten nicht verfügbar.", "no tenant is open"},
    {"app/MailServices.cpp", "email1 nicht verfügbar", "no tenant is open; the mail routine itself is there"},
    {"office/forms/TapiEinstellungenDialog.cpp", "Das Telefoniegerät wird an der Telefonanlage eingestellt; hier ist das nicht verfügbar.",
     "the device is set up at the telephone system, by design"},
    {"office/forms/SerbriefForm.cpp", "Die Vorschau ist nicht verfügbar: %1",
     "the lead-in to any failure of the preview; a missing program inside it is said through the routine"},
    {"platform/office/Konverter.cpp", "Die Umwandlung von Office-Dateien ist nicht verfügbar (LibreOffice fehlt).",
     "the platform stands below the routine; the office callers say it through office::archive::officeFehler"},
    {"platform/office/Konverter.cpp", "Das Drucken von Office-Dateien ist nicht verfügbar (LibreOffice fehlt).",
     "the platform stands below the routine; the office callers say it through office::archive::officeFehler"},
};

// Each literal that says "nicht verfügbar" in the program's sources, outside a statement that
// says it through the routine (frame::nichtVerfuegbar, nichtVerfuegbarText, nichtVerfuegbarImStatus).
QStringList notAvailableOutsideTheRoutine() {
    static const QRegularExpression literal(s(R"re("(?:[^"\\\n]|\\.)*nicht verfügbar(?:[^"\\\n]|\\.)*")re"));
    static const QRegularExpression routine(s("nichtverfuegbar"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const Source& src : programSources()) {
        if (src.path.startsWith(u"frame/dialogs/NichtVerfuegbar") || src.path.startsWith(u"frame/core/NichtVerfuegbarImStatus"))
            continue;
        for (auto m = literal.globalMatch(src.text); m.hasNext();) {
            const auto hit = m.next();
            const int start = int(hit.capturedStart());
            const int statement = int(std::max({src.text.lastIndexOf(u';', start), src.text.lastIndexOf(u'{', start),
                                                src.text.lastIndexOf(u'}', start)}));
            if (routine.match(src.text.mid(statement + 1, hit.capturedEnd() - statement - 1)).hasMatch())
                continue;
            const QString text = hit.captured(0).mid(1, hit.capturedLength() - 2);
            const bool allowed = std::any_of(std::begin(kSaidWithoutTheRoutine), std::end(kSaidWithoutTheRoutine),
                                             [&](const SaidWithoutTheRoutine& a) { return src.path == s(a.where) && text == s(a.text); });
            if (!allowed)
                out << QStringLiteral("%1:%2 %3").arg(src.path).arg(lineAt(src.text, start)).arg(hit.captured(0));
        }
    }
    return out;
}

class HookCompleteness : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
};

TEST_F(HookCompleteness, EveryDeclaredHookIsFilledOrLeftEmptyOnPurpose) {
    ASSERT_NE(kProgram, nullptr);
    const QSet<QString> allowed = leftEmpty();
    const std::vector<hooks::Hook> declared = hooks::declaredHooks();
    ASSERT_FALSE(declared.empty());
    QStringList missing;
    for (const hooks::Hook& h : declared)
        if (!h.filled() && !allowed.contains(h.key()))
            missing << h.key();
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "empty after the program's registration:\n  " << missing.join(s("\n  ")).toStdString();
}

TEST_F(HookCompleteness, EveryNameTheCodeCallsIsRegisteredOrLeftEmptyOnPurpose) {
    const QSet<QString> allowed = leftEmpty();
    std::vector<CalledName> names = namesCalledInSources();
    ASSERT_FALSE(names.empty());
    for (CalledName& n : formsOfTheNavigatorRegistry())
        names.push_back(std::move(n));
    QSet<QString> missing;
    // A registry form that names a view shown in place of the list is no entry form.
    const auto views = hooks::keyedRegistry(s("navigator::views"));
    for (const CalledName& n : names) {
        const auto filled = hooks::keyedRegistry(n.registry);
        ASSERT_TRUE(filled) << n.registry.toStdString() << " is not declared";
        if (n.where == QLatin1String("menu/menubaum.csv") && views && views(n.name))
            continue;
        if (!filled(n.name) && !allowed.contains(key(n.registry, n.name)))
            missing.insert(key(n.registry, n.name) + s("  (") + n.where + QLatin1Char(')'));
    }
    QStringList sorted(missing.begin(), missing.end());
    sorted.sort();
    EXPECT_TRUE(sorted.isEmpty()) << "not registered by the program:\n  " << sorted.join(s("\n  ")).toStdString();
}

// The ways the sources name what they open, each as the gathering must see it.
TEST_F(HookCompleteness, TheGatheringSeesLiteralsTernariesVariablesParametersAndTables) {
    const std::vector<CalledName> names = namesCalledInSources();
    const auto seen = [&](const char* registry, const char* name, const char* where) {
        for (const CalledName& n : names)
            if (n.registry == s(registry) && n.name == s(name) && n.where == s(where))
                return true;
        return false;
    };
    const struct {
        const char* registry;
        const char* name;
        const char* where;
    } cases[] = {
        {"nav::subsystem", "Rabattanfragen", "navigator/MainTimers.cpp"},          // a literal to a periodic routine
        {"nav::subsystem", "ImportXML", "navigator/MainTimers.cpp"},               // a literal to an import
        {"nav::entryForm", "aufgab", "sales/panels/Termine.cpp"},                // a constant, asked whether registered
        {"nav::entryForm", "logikalimport_2", "exchange/cad/LogikalLink.cpp"},   // a variable set by a ternary
        {"nav::entryForm", "logikalimport_3", "exchange/cad/LogikalLink.cpp"},
        {"nav::entryForm", "datev4", "navigator/services/EntryToolbar.cpp"},       // a chain of ternaries
        {"nav::entryForm", "reg_buchen_simba", "navigator/services/EntryToolbar.cpp"},  // a table beside the call
        {"nav::entryForm", "uauftrag2", "sales/positions/editor/Editorbefehle.cpp"},  // a parameter its callers pass
        {"nav::subsystem", "leiharbeit_rechnung", "sales/leasing/Leihbefehle.cpp"},   // a constant of the header
        {"nav::entryForm", "artikel", "masters/forms/AdrHistorie.cpp"},               // a table's name from the schema
        {"nav::entryForm", "preisanpassung3", "articles/prices/forms/PreisReiter.cpp"},  // a table the code reads
        {"nav::entryForm", "preisevk", "articles/prices/forms/PreisanpassungRahmen.cpp"},  // a table beside a member
    };
    for (const auto& c : cases)
        EXPECT_TRUE(seen(c.registry, c.name, c.where)) << c.registry << "/" << c.name << " in " << c.where;
    // A call that computes its name is seen as such, so that its table is asked for.
    const std::vector<ComputedCall>& computed = gatheredFromSources().computed;
    EXPECT_TRUE(std::any_of(computed.begin(), computed.end(), [](const ComputedCall& c) {
        return c.where == u"articles/prices/forms/PreisanpassungRahmen.cpp" && c.argument == u"manuellForm_";
    }));
}

// The ways a fixture registers a name, each as the check of fixtures must see it; a stand-in
// injected under a name that says so is not counted.
TEST_F(HookCompleteness, TheFixtureGatheringSeesLiteralsLoopsAndHelpersButNoInjection) {
    const std::vector<Registration> registered = namesTestsRegister();
    const auto seen = [&](const char* registry, const char* name, const char* where) {
        for (const Registration& r : registered)
            if (r.registries.contains(s(registry)) && r.name == s(name) && r.where == s(where))
                return true;
        return false;
    };
    const struct {
        const char* registry;
        const char* name;
        const char* where;
    } cases[] = {
        {"nav::subsystem", "anrufen", "tests/navigator/MainTimersTest.cpp"},                 // a literal
        {"nav::entryForm", "tagplan", "tests/navigator/views/PlanungstafelTest.cpp"},        // a loop over a list
        {"nav::entryForm", "urlaub", "tests/navigator/EntryCommandsTest.cpp"},               // a recording helper's list
        {"nav::entryForm", "uauftrag2", "tests/sales/positions/editor/EditorbefehleTest.cpp"},  // a helper function
    };
    for (const auto& c : cases)
        EXPECT_TRUE(seen(c.registry, c.name, c.where)) << c.registry << "/" << c.name << " in " << c.where;
    EXPECT_FALSE(seen("nav::subsystem", "ImportXML", "tests/navigator/MainTimersTest.cpp")) << "injected";
}

// A name computed at run time (a registry row, a joined text) stands in a names table beside its
// call, so the gathering above still sees what it may be.
TEST_F(HookCompleteness, EveryComputedNameStandsInATableBesideItsCall) {
    const Gathered& g = gatheredFromSources();
    QStringList without;
    for (const ComputedCall& c : g.computed)
        if (!g.tables.contains(c.registry + u' ' + c.where))
            without << QStringLiteral("%1:%2 %3(%4)").arg(c.where).arg(c.line).arg(c.registry, c.argument.simplified());
    without.sort();
    EXPECT_TRUE(without.isEmpty()) << "computed names without a table beside the call:\n  " << without.join(s("\n  ")).toStdString();
}

// A fixture that fills a name the program leaves empty hides that the program cannot reach it;
// a stand-in for what only an outside program answers is injected under a name that says so.
TEST_F(HookCompleteness, NoFixtureFillsANameTheProgramLeavesEmptyButThroughAnInjection) {
    const std::vector<Registration> registered = namesTestsRegister();
    ASSERT_FALSE(registered.empty());
    QSet<QString> hidden;
    for (const Registration& r : registered) {
        bool filled = false;
        for (const QString& registry : r.registries)
            if (const auto keyed = hooks::keyedRegistry(registry))
                filled = filled || keyed(r.name);
        if (!filled)
            hidden.insert(r.registries.join(u'|') + u'/' + r.name + s("  (") + r.where + (r.helper.isEmpty() ? QString() : s(", through ") + r.helper) + u')');
    }
    QStringList sorted(hidden.begin(), hidden.end());
    sorted.sort();
    EXPECT_TRUE(sorted.isEmpty()) << "names a fixture fills that the program leaves empty:\n  " << sorted.join(s("\n  ")).toStdString();
}

// The same for a hook of a fixed slot: its setters and members are found beside its declaration.
TEST_F(HookCompleteness, NoFixtureFillsAHookTheProgramLeavesEmptyButThroughAnInjection) {
    const std::vector<StaticHook> hooks = staticHooksLeftEmpty();
    const auto setters = [&](const char* k) {
        for (const StaticHook& h : hooks)
            if (h.key == s(k))
                return h.setters;
        return QStringList{s("(not gathered)")};
    };
    EXPECT_TRUE(setters("production::machinelink/machineLink").contains(s("setMachineLink")));
    EXPECT_TRUE(setters("articles::costing/kalkFormeln").contains(s("setKalkFormeln")));
    EXPECT_TRUE(setters("frame::yearlyTurnoverRoutines/motorenbestand").contains(s("setYearlyTurnoverRoutines")));
    EXPECT_TRUE(setters("sales::outside::listenimport/zorder5").contains(s("setXmlAuftragsimport")));
    EXPECT_TRUE(setters("frame::yearlyTurnoverRoutines/motorenbestand").contains(s("setMotorenbestandRoutine")));
    EXPECT_FALSE(setters("frame::yearlyTurnoverRoutines/motorenbestand").contains(s("setJahresumsatzRoutine")));
    const QStringList filled = staticHooksTestsFill();
    EXPECT_TRUE(filled.isEmpty()) << "hooks a fixture fills that the program leaves empty:\n  " << filled.join(s("\n  ")).toStdString();
}

// The support log names every missing function once, because the user hears of one only
// through the routine that names its hook.
TEST_F(HookCompleteness, EveryNotAvailableIsSaidThroughTheRoutineThatNamesItsHook) {
    for (const SaidWithoutTheRoutine& a : kSaidWithoutTheRoutine)
        EXPECT_FALSE(s(a.reason).isEmpty()) << a.where;
    const QStringList outside = notAvailableOutsideTheRoutine();
    EXPECT_TRUE(outside.isEmpty()) << "said without the routine:\n  " << outside.join(s("\n  ")).toStdString();
}

TEST_F(HookCompleteness, EverySetterOfAHookSlotStandsBesideItsDeclaration) {
    const QStringList all = hookSetters(false);
    for (const char* seen : {"articles/costing/KalkWerte.cpp", "production/machinelink/MachineLink.cpp"})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.startsWith(s(seen)); })) << seen;
    const QStringList without = hookSetters(true);
    EXPECT_TRUE(without.isEmpty()) << "hook setters without a declaration beside them:\n  " << without.join(s("\n  ")).toStdString();
}

TEST_F(HookCompleteness, TheTableOfEmptyHooksHoldsOnlyHooksThatAreStillEmpty) {
    QHash<QString, std::function<bool()>> declared;
    for (const hooks::Hook& h : hooks::declaredHooks())
        declared.insert(h.key(), h.filled);
    QStringList stale;
    for (const app::HookLeftEmpty& h : bothTables()) {
        const QString registry = s(h.registry), name = s(h.name);
        EXPECT_FALSE(s(h.filler).isEmpty()) << key(registry, name).toStdString();
        bool filled = false;
        if (const auto keyed = hooks::keyedRegistry(registry))
            filled = keyed(name);
        else if (declared.contains(key(registry, name)))
            filled = declared.value(key(registry, name))();
        else {
            stale << key(registry, name) + s(" (not declared)");
            continue;
        }
        if (filled)
            stale << key(registry, name) + s(" (filled)");
    }
    EXPECT_TRUE(stale.isEmpty()) << "remove from the table of empty hooks:\n  " << stale.join(s("\n  ")).toStdString();
}

// A hook stays empty only for what cannot be built here; a row that could be built fails until
// it is.
TEST_F(HookCompleteness, EveryRowLeftEmptySaysWhyItCannotBeBuiltHere) {
    static const char* const kinds[] = {"outside program: ", "device: ", "file format not given: ", "one customer's own file: ",
                                        "no purpose given: "};
    QStringList without, toBuild;
    for (const app::HookLeftEmpty& h : app::hooksLeftEmpty()) {
        const QString reason = s(h.reason), row = key(s(h.registry), s(h.name));
        bool known = false;
        for (const char* kind : kinds)
            known = known || (reason.startsWith(s(kind)) && reason.size() > int(qstrlen(kind)));
        if (reason.startsWith(u"not built yet: "))
            toBuild << row + s(" — ") + reason;
        else if (!known)
            without << row + s(" — \"") + reason + u'"';
    }
    EXPECT_TRUE(without.isEmpty()) << "rows without a reason of a known kind:\n  " << without.join(s("\n  ")).toStdString();
    EXPECT_TRUE(toBuild.isEmpty()) << "rows whose purpose is given, to be built:\n  " << toBuild.join(s("\n  ")).toStdString();
}

// The main window's start gives the rights check the navigator registry: a type code's rights
// are those of its node's key, and the edition's nodes are known.
class MenuRegistryAtStart : public test::RoadTenant {};

TEST_P(MenuRegistryAtStart, TheRightsCheckKnowsTheTypeCodesOfTheRegistry) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    namespace B = fields::berechtigungen;
    constexpr int kOtherUser = 5;
    // A denial of right 2 for everybody on the offers' node (type code 10).
    db::DataSession session(db());
    db::Cursor& c = session.openTable(s(B::kTable), s(B::kTable), db::OpenSpec::none());
    c.appendWithDefaults(true);
    c.setValue(s(B::ber_cobjkey), db::Value(s("ANG")));
    c.setValue(s(B::ber_nuser), db::Value(qint64(0)));
    c.setValue(s(B::ber_nuserg), db::Value(qint64(-1)));
    c.setValue(s(B::ber_nrecht), db::Value(qint64(2)));
    ASSERT_TRUE(session.commit(c).ok);
    frame::invalidateRights();
    EXPECT_FALSE(frame::berechtigung(10, 2, kOtherUser));
    EXPECT_TRUE(frame::berechtigung(10, 3, kOtherUser));
    EXPECT_TRUE(frame::berechtigung(10, 2, 1));  // the administrator passes
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuRegistryAtStart, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
