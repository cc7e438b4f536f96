#pragma once

#include "frame/menu/MenuBarModel.h"
#include "frame/menu/PopupMenus.h"

#include <QPoint>
#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

namespace mivo::frame {

using MenuCommandRunner = std::function<void(const QString& befehl)>;

// Fills the bar from the model (the bar is cleared first). Shortcuts are created on `host`
// only for items neither locked nor disabled: keys named in the table work process-wide,
// the Ctrl access keys inside the host window.
void fillMenuBar(QMenuBar* bar, const MenuBarModel& model, const MenuCommandRunner& run, QWidget* host);

// A built-in edit command of the table ("_med_copy", "_med_cut", "_med_paste", "_med_undo",
// "_med_redo", "_med_slcta") on the focused widget: line and text edits directly, spin boxes and
// editable combo boxes through their line edit. False when the widget has no such editor.
bool runEditCommand(const QString& builtin, QWidget* focus);

// A context pop-up as a QMenu; each action carries its entry number as data.
QMenu* createPopupMenu(const PopupDefinition& popup, QWidget* parent);
// Shows the pop-up at the position and returns the chosen entry's number, 0 when none.
// `spalten` keeps open and toggles check marks (read them from `popup` afterwards).
int execPopupMenu(PopupDefinition& popup, const QPoint& globalPos, QWidget* parent = nullptr);

}  // namespace mivo::frame
