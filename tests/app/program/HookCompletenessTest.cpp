// After the program's own registration every hook the code calls is filled, or stands in the
// one table of hooks left empty on purpose; the table holds nothing stale.

#include "app/HooksLeftEmpty.h"
#include "app/ProgramMain.h"
#include "app/ProgramRegistration.h"
#include "platform/hooks/HookCatalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Linking the program's entry makes this binary hold every object the program holds, so the
// catalog sees exactly the program's hooks.
int (*volatile const kProgram)(int, char**) = &app::programMain;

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
        keys.insert(key(QString::fromUtf8(h.registry), QString::fromUtf8(h.name)));
    return keys;
}

// Literal names the code passes to a keyed registry's callers, from the program's sources.
struct CalledName {
    QString registry;
    QString name;
    QString where;
};

std::vector<CalledName> namesCalledInSources() {
    const struct {
        const char* registry;
        QRegularExpression call;
    } patterns[] = {
        {"nav::subsystem", QRegularExpression(QString::fromUtf8(R"re((?:runSubsystem|hasSubsystem)\(\s*QStringLiteral\("([^"]+)"\))re"))},
        {"nav::entryForm", QRegularExpression(QString::fromUtf8(R"re(openEntryForm\(\s*\{\s*QStringLiteral\("([^"]+)"\))re"))},
        // The toolbar members' helpers (ui/main/ToolbarMembersListParts.h).
        {"nav::subsystem", QRegularExpression(QString::fromUtf8(R"re((?:routineByName|importRoutineOnClick)\(\s*QStringLiteral\("([^"]+)"\))re"))},
        {"nav::entryForm",
         QRegularExpression(QString::fromUtf8(R"re((?:formByName|formOnClick|formWithMarkedIds|importFormOnClick)\(\s*QStringLiteral\("([^"]+)"\))re"))},
    };
    std::vector<CalledName> names;
    const QDir root(QStringLiteral(MIVO_SOURCE_DIR));
    for (const char* folder : {"app", "articles", "exchange", "frame", "masters", "office", "output", "platform", "production", "purchase", "sales", "schema", "stock", "time", "ui"}) {
        QDirIterator it(root.filePath(QString::fromUtf8(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& p : patterns) {
                auto m = p.call.globalMatch(text);
                while (m.hasNext())
                    names.push_back({QString::fromUtf8(p.registry), m.next().captured(1), root.relativeFilePath(path)});
            }
        }
    }
    return names;
}

// Entry forms the navigator registry names for its nodes.
std::vector<CalledName> formsOfTheNavigatorRegistry() {
    std::vector<CalledName> names;
    QFile file(QDir(QStringLiteral(MIVO_SOURCE_DIR)).filePath(QStringLiteral("menu/menubaum.csv")));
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
            const QString form = fields.value(header.indexOf(QString::fromUtf8(column))).trimmed();
            if (!form.isEmpty())
                names.push_back({QStringLiteral("nav::entryForm"), form, QStringLiteral("menu/menubaum.csv")});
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
    EXPECT_TRUE(missing.isEmpty()) << "empty after the program's registration:\n  " << missing.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(HookCompleteness, EveryNameTheCodeCallsIsRegisteredOrLeftEmptyOnPurpose) {
    const QSet<QString> allowed = leftEmpty();
    std::vector<CalledName> names = namesCalledInSources();
    ASSERT_FALSE(names.empty());
    for (CalledName& n : formsOfTheNavigatorRegistry())
        names.push_back(std::move(n));
    QSet<QString> missing;
    // A registry form that names a view shown in place of the list is no entry form.
    const auto views = hooks::keyedRegistry(QStringLiteral("nav::views"));
    for (const CalledName& n : names) {
        const auto filled = hooks::keyedRegistry(n.registry);
        ASSERT_TRUE(filled) << n.registry.toStdString() << " is not declared";
        if (n.where == QLatin1String("menu/menubaum.csv") && views && views(n.name))
            continue;
        if (!filled(n.name) && !allowed.contains(key(n.registry, n.name)))
            missing.insert(key(n.registry, n.name) + QStringLiteral("  (") + n.where + QLatin1Char(')'));
    }
    QStringList sorted(missing.begin(), missing.end());
    sorted.sort();
    EXPECT_TRUE(sorted.isEmpty()) << "not registered by the program:\n  " << sorted.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(HookCompleteness, TheTableOfEmptyHooksHoldsOnlyHooksThatAreStillEmpty) {
    QHash<QString, std::function<bool()>> declared;
    for (const hooks::Hook& h : hooks::declaredHooks())
        declared.insert(h.key(), h.filled);
    QStringList stale;
    for (const app::HookLeftEmpty& h : bothTables()) {
        const QString registry = QString::fromUtf8(h.registry), name = QString::fromUtf8(h.name);
        EXPECT_FALSE(QString::fromUtf8(h.filler).isEmpty()) << key(registry, name).toStdString();
        bool filled = false;
        if (const auto keyed = hooks::keyedRegistry(registry))
            filled = keyed(name);
        else if (declared.contains(key(registry, name)))
            filled = declared.value(key(registry, name))();
        else {
            stale << key(registry, name) + QStringLiteral(" (not declared)");
            continue;
        }
        if (filled)
            stale << key(registry, name) + QStringLiteral(" (filled)");
    }
    EXPECT_TRUE(stale.isEmpty()) << "remove from the table of empty hooks:\n  " << stale.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
}  // namespace mivo
