/*
 * Turns the menu models into Qt menus and routes the chosen items back. The bar is built pad by
 * pad, with fillPopup() descending into submenus; an item either runs its command text through the
 * given runner or performs an edit command on the editor that had the focus. Refilling removes the
 * menus and shortcuts of the previous fill first. Context pop-ups take a separate path: they are
 * built from their own definition, shown modally, and answer with an entry number or with changed
 * check marks.
 */
#include "frame/forms/MenuBarWidget.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <memory>

namespace mivo::frame {
namespace {

// The platform edit commands a table row may place into a pop-up: slots of the focused editor.
const char* builtinSlot(const QString& name) {
    if (name == QLatin1String("_med_copy"))
        return "copy";
    if (name == QLatin1String("_med_cut"))
        return "cut";
    if (name == QLatin1String("_med_paste"))
        return "paste";
    if (name == QLatin1String("_med_undo"))
        return "undo";
    if (name == QLatin1String("_med_redo"))
        return "redo";
    if (name == QLatin1String("_med_slcta"))
        return "selectAll";
    // Null means an unknown command: fillPopup() greys such an item out and runEditCommand()
    // returns false.
    return nullptr;
}

bool istMenue(const QWidget* w) { return qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w); }

// The editor a command reaches from the focused widget: a spin box or an editable combo box
// works through its line edit.
QWidget* editorOf(QWidget* w, const char* slot) {
    if (!w)
        return nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->findChild<QLineEdit*>();
    // A combo box that is not editable has no line edit, so the result is null and the command
    // reports false.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    // The meta-object looks methods up by full signature, so "copy" has to become "copy()".
    const QByteArray signatur = QByteArray(slot) + "()";
    return w->metaObject()->indexOfMethod(signatur.constData()) >= 0 ? w : nullptr;
}

// Calls itself for each submenu. `path` holds the lower-case names of the pop-ups on the current
// branch: with a leading to b and b back to a, the third call finds "a" in it and leaves that
// submenu empty.
void fillPopup(QMenu* menu, const MenuBarModel& model, const QString& name, const MenuCommandRunner& run,
               QWidget* host, QStringList& path) {
    // The widget that had the focus when the pop-up opened: while it is open the focus is the menu's.
    auto vorher = std::make_shared<QPointer<QWidget>>();
    QObject::connect(menu, &QMenu::aboutToShow, [vorher] {
        if (QWidget* w = QApplication::focusWidget(); w && !istMenue(w))
            *vorher = w;
    });
    const MenuPopup* popup = model.popup(name);
    if (!popup || path.contains(name.toLower()))
        return;  // a cascade that leads back to itself is not followed
    path << name.toLower();
    for (const MenuEntry& e : popup->entries) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        QString text = e.prompt;
        // Text after the tab is shown in the shortcut column. It is display only; the key itself
        // is bound by the QShortcut below.
        if (!e.shortcutText.isEmpty())
            text += QLatin1Char('\t') + e.shortcutText;
        QAction* action = nullptr;
        if (!e.submenu.isEmpty()) {
            QMenu* sub = menu->addMenu(text);
            fillPopup(sub, model, e.submenu, run, host, path);
            // A submenu is represented by its menu action, so the name, number and enabled state
            // set below apply to it as well.
            action = sub->menuAction();
        } else {
            action = menu->addAction(text);
            if (!e.builtin.isEmpty()) {
                const char* slot = builtinSlot(e.builtin);
                if (!slot) {
                    action->setEnabled(false);
                } else {
                    const QString builtin = e.builtin;
                    QObject::connect(action, &QAction::triggered, [builtin, vorher] {
                        // When a shortcut fires the action, the editor still has the focus and is
                        // used directly. When the item is picked from the open menu, the
                        // remembered widget takes its place.
                        QWidget* w = QApplication::focusWidget();
                        runEditCommand(builtin, !w || istMenue(w) ? vorher->data() : w);
                    });
                }
            } else {
                const QString befehl = e.befehl;
                QObject::connect(action, &QAction::triggered, [run, befehl] { run(befehl); });
            }
        }
        action->setObjectName(e.nr);
        action->setData(e.number);
        // Only ever disables, so that an item greyed out for an unknown edit command is not
        // enabled again.
        if (!e.enabled)
            action->setEnabled(false);
        if (e.enabled && !e.shortcut.isEmpty() && e.submenu.isEmpty() && host) {
            auto* sc = new QShortcut(QKeySequence(e.shortcut), host);
            sc->setObjectName(QStringLiteral("shortcut_") + e.nr);
            sc->setContext(e.globalShortcut ? Qt::ApplicationShortcut : Qt::WindowShortcut);
            QObject::connect(sc, &QShortcut::activated, action, &QAction::trigger);
        }
    }
    // Removes this name again, so the same pop-up may appear in two sibling branches; only a
    // repeat within one branch is blocked.
    path.removeLast();
}

}  // namespace

bool runEditCommand(const QString& builtin, QWidget* focus) {
    const char* slot = builtinSlot(builtin);
    QWidget* editor = slot ? editorOf(focus, slot) : nullptr;
    return editor && QMetaObject::invokeMethod(editor, slot);
}

void fillMenuBar(QMenuBar* bar, const MenuBarModel& model, const MenuCommandRunner& run, QWidget* host) {
    bar->clear();
    // clear() leaves the pop-ups of the old bar alive as children
    for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    // Shortcuts belong to the host and survive the clearing of the bar. Left in place, the same
    // key would exist twice and Qt would treat it as ambiguous. The name prefix spares shortcuts
    // that the host created itself.
    if (host)
        for (QShortcut* old : host->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
            if (old->objectName().startsWith(QLatin1String("shortcut_")))
                delete old;
    for (const MenuPad& pad : model.pads) {
        QMenu* menu = bar->addMenu(pad.prompt);
        menu->setObjectName(pad.name);
        menu->menuAction()->setEnabled(pad.enabled);
        QStringList path;
        fillPopup(menu, model, pad.popup, run, host, path);
    }
}

// The menu belongs to `parent`; without one the caller has to delete it, as execPopupMenu() does
// in either case.
QMenu* createPopupMenu(const PopupDefinition& popup, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(popup.name);
    if (!popup.title.isEmpty())
        menu->setTitle(popup.title);
    for (const PopupEntry& e : popup.entries) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(e.text);
        a->setData(e.number);
        a->setEnabled(e.enabled);
        if (e.bold) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        if (popup.behaviour == PopupBehaviour::ToggleCheck) {
            a->setCheckable(true);
            a->setChecked(e.checked);
        }
        if (!e.shortcut.isEmpty())
            a->setShortcut(QKeySequence(e.shortcut));
    }
    return menu;
}

int execPopupMenu(PopupDefinition& popup, const QPoint& globalPos, QWidget* parent) {
    QMenu* menu = createPopupMenu(popup, parent);
    int chosen = 0;
    if (popup.behaviour == PopupBehaviour::ToggleCheck) {
        // mpopup2: a choice toggles its mark and the pop-up comes back until closed without one
        while (QAction* a = menu->exec(globalPos))
            if (PopupEntry* e = popup.entry(a->data().toInt()))
                e->checked = a->isChecked();
    } else if (QAction* a = menu->exec(globalPos)) {
        // Read before the menu is deleted, because the action goes with it.
        chosen = a->data().toInt();
    }
    delete menu;
    return chosen;
}

}  // namespace mivo::frame
