#pragma once

#include "frame/menu/MenuTable.h"

#include <QChar>
#include <QString>
#include <QVector>
#include <functional>
#include <map>
#include <vector>

namespace mivo::frame {

// One menu lock: the item `gespMnr` is locked for the person `persNr` (a negative number is a
// user group, its folder id negated) or for the group `persGrp`.
struct MenuLock {
    int persNr = 0;
    int persGrp = 0;
    QString gespMnr;
};

// Whose locks apply and which edition is installed.
struct MenuUser {
    int personalNr = 0;          // the logged-in user
    QString berechtigung;        // "ADMIN" (any case) shows the administrator pads
    QVector<int> groups;         // every user group the user belongs to (folder ids, positive)
    int nsystem = 0;             // edition index: character nsystem + 1 of csystem
    int nsprache = 0;            // language index; 0 = texts as stored
    std::function<QString(const QString&)> translate;  // null = unchanged
};

struct MenuEntry {
    QString nr;
    int number = 0;          // within its pop-up; 0 for a built-in item
    QString builtin;         // "_med_copy" ...: a platform edit command stands for the item
    QString prompt;          // Qt text: "&" before the access key
    bool separator = false;
    bool enabled = true;
    bool locked = false;
    QString shortcut;        // portable key sequence ("Ctrl+F5"), empty: none
    QString shortcutText;    // shown beside the item ("STRG+D")
    bool globalShortcut = false;  // bound process-wide; only for items neither locked nor disabled
    QString befehl;
    QString submenu;         // name of a cascading pop-up
};

struct MenuPopup {
    QString name;
    std::vector<MenuEntry> entries;
};

struct MenuPad {
    QString name;
    QString prompt;          // Qt text with "&"
    QChar accessKey;         // Alt + this key; null: none
    bool enabled = true;
    bool adminOnly = false;
    QString popup;
};

struct MenuBarModel {
    std::vector<MenuPad> pads;
    std::map<QString, MenuPopup> popups;  // key: lower-case name

    const MenuPopup* popup(const QString& name) const;
    const MenuEntry* entry(const QString& nr) const;
    // Items whose key is bound process-wide.
    std::vector<const MenuEntry*> globalShortcuts() const;
};

// Builds the bar from the rows of the menu bar table. A row that cannot be built is left out
// (and reported through `skipped`), the others are built.
MenuBarModel buildMenuBar(std::vector<MenuTableRow> rows, const std::vector<MenuLock>& locks,
                          const MenuUser& user, QStringList* skipped = nullptr);

bool isMenuItemLocked(const QString& nr, const std::vector<MenuLock>& locks, const MenuUser& user);
bool belongsToEdition(const QString& csystem, int nsystem);

// "\<Datei" -> "&Datei" (a literal "&" doubled); the access key character, if any.
QString menuPromptToQt(const QString& prompt, QChar* accessKey = nullptr);
// A platform key name ("CTRL+F5", "ALT+X", "F2") as a portable Qt key sequence ("Ctrl+F5").
QString platformKeyToSequence(const QString& key);

}  // namespace mivo::frame
