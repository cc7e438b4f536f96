#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::frame {

struct PopupEntry {
    int number = 0;
    QString text;
    bool separator = false;
    bool bold = false;
    bool enabled = true;
    bool checked = false;   // `spalten` entries
    QString shortcut;       // `rightclick`: the clipboard keys
};

// How choosing an entry behaves: close and report the number (`mpopup`), toggle its check
// mark and stay open (`mpopup2`, the column chooser), or run the platform's clipboard action.
enum class PopupBehaviour { CloseWithChoice, ToggleCheck, Clipboard };

struct PopupDefinition {
    QString name;
    QString title;
    PopupBehaviour behaviour = PopupBehaviour::CloseWithChoice;
    std::vector<PopupEntry> entries;

    PopupEntry* entry(int number);
    const PopupEntry* entry(int number) const;
};

// The context pop-ups every window may open.
QStringList popupNames();
// The named pop-up; `businessUnits` is the row count of `werk` (`nodemenu` offers the folder
// structure from business units only for more than one). An unknown name gives no entries.
PopupDefinition popupDefinition(const QString& name, int businessUnits = 1);

// The toolbar buttons of the main window that `itemmenu` follows.
struct ItemMenuButtons {
    bool edit = true;
    bool move = true;
    bool copy = true;
    bool remove = true;
    bool print = true;
};
// `itemmenu` with the entries disabled whose toolbar button is not shown.
PopupDefinition itemmenu(const ItemMenuButtons& buttons);

}  // namespace mivo::frame
