// After the program's own registration every hook the code calls is filled, or stands in the
// one table of hooks left empty on purpose with why it cannot be built here; the table holds
// nothing stale; the main window's start hands the navigator registry to the rights check.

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
    static const QRegularExpression wrapped(s(R"re(^QString::from(?:Utf8|Latin1)\(\s*(\w+)\s*\)$)re"));
    if (const auto m = wrapped.match(e); m.hasMatch())
        e = m.captured(1);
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

std::vector<CalledName> namesCalledInSources() {
    static const QRegularExpression declaration(
        s(R"re(^(?:const\s|(?:QString|QVariantMap|QVariantList|int|bool|char|qint64|std::\w+)\s*[&*\s]\s*\w))re"));
    std::vector<CalledName> names;
    const QDir root(s(MIVO_SOURCE_DIR));
    for (const char* folder : {"app", "articles", "exchange", "frame", "masters", "office", "output", "platform", "production", "purchase", "sales", "schema", "stock", "time", "ui"}) {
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
            for (const NamedCall& c : kNamedCalls) {
                const QRegularExpression call(s(c.pattern));
                for (auto m = call.globalMatch(src.text); m.hasNext();) {
                    const auto hit = m.next();
                    const QString argument = argumentAt(src.text, int(hit.capturedEnd()));
                    if (declaration.match(argument).hasMatch())
                        continue;  // the routine's own declaration
                    // What stays computed (a registry row, a joined text) is for a table to name.
                    if (const auto found = namesOf(argument, src, src.text, int(hit.capturedStart())))
                        for (const QString& n : *found)
                            names.push_back({s(c.registry), n, src.path});
                }
            }
            for (auto m = namesTable().globalMatch(src.text); m.hasNext();) {
                const auto hit = m.next();
                const QString registry = hit.captured(1) == u"Form" ? s("nav::entryForm") : s("nav::subsystem");
                int depth = 1, end = int(hit.capturedEnd());
                while (end < src.text.size() && depth > 0) {
                    if (src.text.at(end) == u'"') {
                        const int after = afterLiteral(src.text, end);
                        names.push_back({registry, src.text.mid(end + 1, after - end - 2), src.path});
                        end = after;
                        continue;
                    }
                    depth += src.text.at(end) == u'{' ? 1 : src.text.at(end) == u'}' ? -1 : 0;
                    ++end;
                }
            }
        }
    }
    return names;
}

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
    const auto views = hooks::keyedRegistry(s("nav::views"));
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
        {"nav::subsystem", "Rabattanfragen", "ui/main/MainTimers.cpp"},          // a literal to a periodic routine
        {"nav::subsystem", "ImportXML", "ui/main/MainTimers.cpp"},               // a literal to an import
        {"nav::entryForm", "aufgab", "sales/panels/Termine.cpp"},                // a constant, asked whether registered
        {"nav::entryForm", "logikalimport_2", "exchange/cad/LogikalLink.cpp"},   // a variable set by a ternary
        {"nav::entryForm", "logikalimport_3", "exchange/cad/LogikalLink.cpp"},
        {"nav::entryForm", "datev4", "ui/main/services/EntryToolbar.cpp"},       // a chain of ternaries
        {"nav::entryForm", "reg_buchen_simba", "ui/main/services/EntryToolbar.cpp"},  // a table beside the call
        {"nav::entryForm", "uauftrag2", "sales/positions/editor/Editorbefehle.cpp"},  // a parameter its callers pass
        {"nav::subsystem", "leiharbeit_rechnung", "sales/leasing/Leihbefehle.cpp"},   // a constant of the header
    };
    for (const auto& c : cases)
        EXPECT_TRUE(seen(c.registry, c.name, c.where)) << c.registry << "/" << c.name << " in " << c.where;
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
