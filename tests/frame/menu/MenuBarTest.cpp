#include "frame/menu/MenuBarModel.h"
#include "frame/menu/MenuTable.h"
#include "frame/menu/PopupMenus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace mivo::frame;

namespace {

// Two editions (index 0 and 1); pad "S" belongs only to edition 1.
const char* kFixture = R"(# fixture
nr;typ;menutext;name1;umenu;befehl;key;keytext;ldisabled;csystem
B;D;\<Bearbeiten;pad_b;bearb;;;;0;11
A;D;\<Datei;pad_a;datei;;;;0;11
S;D;\<Sonder;pad_s;sonder;;;;0;01
X;A;E\<xtras;pad_x;extras;;;;0;00
D;D;Gesperrt;pad_d;gesperrt;;;;1;11
A1;U;\<Öffnen;datei;;DO FORM oeffnen;;;0;11
A2;U;Speichern;datei;;DO speichern;CTRL+S;Strg+S;0;11
A3;U;\-;datei;;;;;0;11
A4;U;Drucken;datei;;DO drucken;CTRL+P;Strg+P;1;11
A5;U;Export;datei;;DO export;F9;F9;0;11
A6;U;\Alt;datei;;DO alt;F8;F8;0;11
A7;U;Nur Sonder;datei;;DO sonder;F7;F7;0;01
A8;U;Weitere;datei;weitere;;;;0;11
W1;U;Tief;weitere;;DO tief;;;0;11
Ax;U;Kaputt;datei;;DO kaputt;;;0;11
B_med_copy;U;\<Kopieren;bearb;;;;;0;11
X1;U;Befehl;extras;;DO FORM befehl;;;0;11
)";

std::vector<MenuLock> fixtureLocks() {
    return {
        {7, 0, QStringLiteral("A5")},     // user 7: Export
        {-30, 0, QStringLiteral("A1")},   // group 30 as the lock editor stores it: Öffnen
        {0, 40, QStringLiteral("A2  ")},  // group 40 in pers_grp: Speichern (trailing blanks)
        {8, 0, QStringLiteral("A5")},     // another user: not for user 7's groups
    };
}

QStringList padNames(const MenuBarModel& m) {
    QStringList out;
    for (const MenuPad& p : m.pads)
        out << p.name;
    return out;
}

struct UserCase {
    const char* name;
    int user;
    const char* berechtigung;
    QVector<int> groups;
    int nsystem;
    QStringList pads;
    QStringList enabled;   // items of "datei" shown enabled
    QStringList global;    // nr of items whose key is bound process-wide
};

void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class MenuBarUsers : public ::testing::TestWithParam<UserCase> {};

TEST_P(MenuBarUsers, PadsLocksAndShortcutsFollowUserEditionAndGroups) {
    const UserCase& c = GetParam();
    MenuUser user;
    user.personalNr = c.user;
    user.berechtigung = QString::fromLatin1(c.berechtigung);
    user.groups = c.groups;
    user.nsystem = c.nsystem;
    QStringList skipped;
    const MenuBarModel m = buildMenuBar(parseMenuTable(QString::fromUtf8(kFixture)), fixtureLocks(), user, &skipped);

    EXPECT_EQ(padNames(m), c.pads);
    EXPECT_EQ(skipped, QStringList{QStringLiteral("Ax")}) << "a faulty row is left out, the others are built";
    QStringList enabled, global;
    for (const MenuEntry& e : m.popup(QStringLiteral("datei"))->entries)
        if (e.enabled)
            enabled << e.nr;
    for (const MenuEntry* e : m.globalShortcuts())
        global << e->nr;
    global.sort();
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(global, c.global);
}

INSTANTIATE_TEST_SUITE_P(
    Users, MenuBarUsers,
    ::testing::Values(
        UserCase{"Administrator", 1, "", {}, 0, {"pad_a", "pad_b", "pad_d", "pad_x"},
                 {"A1", "A2", "A5", "A8"}, {"A2", "A5"}},
        UserCase{"AdminRights", 5, "admin", {}, 0, {"pad_a", "pad_b", "pad_d", "pad_x"},
                 {"A1", "A2", "A5", "A8"}, {"A2", "A5"}},
        UserCase{"UserLockedOwnAndGroups", 7, "", {30, 40}, 0, {"pad_a", "pad_b", "pad_d"}, {"A8"}, {}},
        UserCase{"UserOneGroup", 9, "", {30}, 0, {"pad_a", "pad_b", "pad_d"}, {"A2", "A5", "A8"}, {"A2", "A5"}},
        UserCase{"OtherEdition", 9, "", {}, 1, {"pad_a", "pad_b", "pad_d", "pad_s"},
                 {"A1", "A2", "A5", "A7", "A8"}, {"A2", "A5", "A7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuBar, EntriesCarryPromptsShortcutsCascadesAndBuiltins) {
    MenuUser user;
    user.personalNr = 7;
    const MenuBarModel m = buildMenuBar(parseMenuTable(QString::fromUtf8(kFixture)), fixtureLocks(), user);

    const MenuPad& datei = m.pads.front();
    EXPECT_EQ(datei.prompt, QStringLiteral("&Datei"));
    EXPECT_EQ(datei.accessKey, QLatin1Char('D'));
    EXPECT_FALSE(m.pads.at(2).enabled) << "ldisabled pad";

    const MenuEntry* open = m.entry(QStringLiteral("A1"));
    EXPECT_EQ(open->number, 1);
    EXPECT_EQ(open->prompt, QStringLiteral("&Öffnen"));
    EXPECT_EQ(open->shortcutText, QStringLiteral("STRG+Ö"));
    EXPECT_EQ(open->shortcut, QStringLiteral("Ctrl+Ö"));
    EXPECT_EQ(open->befehl, QStringLiteral("DO FORM oeffnen"));

    EXPECT_EQ(m.entry(QStringLiteral("A2"))->shortcut, QStringLiteral("Ctrl+S"));
    EXPECT_EQ(m.entry(QStringLiteral("A2"))->shortcutText, QStringLiteral("Strg+S"));
    EXPECT_TRUE(m.entry(QStringLiteral("A3"))->separator);
    EXPECT_FALSE(m.entry(QStringLiteral("A4"))->enabled);
    EXPECT_TRUE(m.entry(QStringLiteral("A5"))->locked);
    EXPECT_FALSE(m.entry(QStringLiteral("A6"))->enabled) << "leading backslash";
    EXPECT_EQ(m.entry(QStringLiteral("A6"))->prompt, QStringLiteral("Alt"));
    EXPECT_EQ(m.entry(QStringLiteral("A7")), nullptr) << "not in the edition";
    EXPECT_EQ(m.entry(QStringLiteral("A8"))->submenu, QStringLiteral("weitere"));
    ASSERT_NE(m.popup(QStringLiteral("weitere")), nullptr);
    EXPECT_EQ(m.popup(QStringLiteral("weitere"))->entries.size(), 1u);
    EXPECT_EQ(m.entry(QStringLiteral("B_med_copy"))->builtin, QStringLiteral("_med_copy"));
}

TEST(MenuBar, TranslationHookRunsForOtherLanguagesAndAlwaysForAdminPads) {
    MenuUser user;
    user.personalNr = 1;
    user.translate = [](const QString& t) { return QStringLiteral("[") + t + QStringLiteral("]"); };
    MenuBarModel m = buildMenuBar(parseMenuTable(QString::fromUtf8(kFixture)), {}, user);
    EXPECT_EQ(m.pads.front().prompt, QStringLiteral("&Datei"));
    EXPECT_EQ(m.pads.back().prompt, QStringLiteral("[E&xtras]"));
    user.nsprache = 2;
    m = buildMenuBar(parseMenuTable(QString::fromUtf8(kFixture)), {}, user);
    EXPECT_EQ(m.pads.front().prompt, QStringLiteral("[&Datei]"));
}

TEST(MenuTable, BadInputNamesFileAndLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"nr;typ;menutext\nA;D;x\n", "Spalte \"name1\" fehlt"},
        {"nr;typ;menutext;name1\nA;Q;x;p\n", "Zeile 2: unbekannter Typ \"Q\""},
        {"nr;typ;menutext;name1\nA;D;\"offen;p\n", "Zeile 2: Anführungszeichen nicht geschlossen"},
    };
    for (const auto& c : cases) {
        try {
            parseMenuTable(QString::fromUtf8(c.text), QStringLiteral("t.csv"));
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.expected))) << e.what();
        }
    }
    const auto rows = parseMenuTable(QStringLiteral("nr;typ;menutext;name1;befehl\r\nA1;U;\"a;\"\"b\"\"\";p;DO x\r\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].menutext, QStringLiteral("a;\"b\""));
}

TEST(MenuTable, AMissingTableNamesTheFileAndWhatToDo) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("menu/tb_menu.csv"));
    try {
        readMenuTable(file);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Menütabelle ") + QDir::toNativeSeparators(file) +
                                    QStringLiteral(" fehlt"))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("installieren Sie das Programm erneut"))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("Defpath in mivo.cfg"))) << e.what();
    }
}

TEST(MenuTable, ShippedTableBuildsForAdministratorAndUser) {
    const auto rows = readMenuTable(QStringLiteral(MIVO_SHIPPED_MENU));
    MenuUser admin;
    admin.personalNr = 1;
    QStringList skipped;
    const MenuBarModel a = buildMenuBar(rows, {}, admin, &skipped);
    EXPECT_TRUE(skipped.isEmpty()) << skipped.join(QLatin1Char(',')).toStdString();
    bool hasBefehl = false, hasPassword = false, hasQuit = false;
    for (const auto& [key, p] : a.popups)
        for (const MenuEntry& e : p.entries) {
            hasBefehl |= e.befehl.contains(QLatin1String("FORM befehl"), Qt::CaseInsensitive);
            hasPassword |= e.befehl.contains(QLatin1String("FORM passwort2"), Qt::CaseInsensitive);
            hasQuit |= e.befehl.contains(QLatin1String("DO beenden"), Qt::CaseInsensitive);
        }
    EXPECT_TRUE(hasBefehl && hasPassword && hasQuit);
    MenuUser user;
    user.personalNr = 12;
    EXPECT_LT(buildMenuBar(rows, {}, user).pads.size(), a.pads.size()) << "the command window pad is for admins";
    // The administrators' pad stands in the table's order: "Extras" before "Hilfe", which is last.
    const QStringList pads = padNames(a);
    ASSERT_TRUE(pads.contains(QStringLiteral("pad_extras")) && !pads.isEmpty());
    EXPECT_EQ(pads.last(), QStringLiteral("pad_hilfe"));
    EXPECT_EQ(pads.indexOf(QStringLiteral("pad_extras")), pads.indexOf(QStringLiteral("pad_hilfe")) - 1);
}

TEST(PopupMenus, EntriesFollowBusinessUnitsAndToolbar) {
    EXPECT_EQ(popupNames().size(), 11);
    const PopupDefinition one = popupDefinition(QStringLiteral("nodemenu"), 1);
    const PopupDefinition two = popupDefinition(QStringLiteral("NodeMenu"), 2);
    EXPECT_EQ(one.entry(16), nullptr);
    ASSERT_NE(two.entry(16), nullptr);
    EXPECT_EQ(two.entry(16)->text, QStringLiteral("Ordnerstruktur aus Unternehmenbereichen erstellen"));
    EXPECT_TRUE(one.entry(1)->bold);
    EXPECT_FALSE(one.entry(14)->enabled);
    EXPECT_EQ(one.entry(10), nullptr) << "numbers jump from 9 to 11";

    EXPECT_EQ(popupDefinition(QStringLiteral("spalten")).behaviour, PopupBehaviour::ToggleCheck);
    EXPECT_EQ(popupDefinition(QStringLiteral("spalten")).title, QStringLiteral("Verfügbare Spalten"));
    EXPECT_EQ(popupDefinition(QStringLiteral("rightclick")).entry(3)->shortcut, QStringLiteral("Ctrl+V"));

    ItemMenuButtons buttons;
    buttons.move = false;
    buttons.print = false;
    const PopupDefinition items = itemmenu(buttons);
    QStringList enabled;
    for (const PopupEntry& e : items.entries)
        if (e.enabled)
            enabled << QString::number(e.number);
    EXPECT_EQ(enabled, (QStringList{"1", "3", "5", "8"}));
}

}  // namespace
