#include "frame/menu/MenuBarModel.h"

#include "platform/db/TextMatch.h"

#include <QStringList>
#include <algorithm>
#include <exception>

namespace mivo::frame {
namespace {

bool isAdmin(const MenuUser& user) {
    return user.personalNr == 1 || user.berechtigung.trimmed().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0;
}

QString translated(const MenuUser& user, const QString& text, bool always) {
    if (user.translate && (always || user.nsprache != 0))
        return user.translate(text).trimmed();
    return text.trimmed();
}

MenuPopup& popupFor(MenuBarModel& model, const QString& name) {
    MenuPopup& p = model.popups[name.toLower()];
    if (p.name.isEmpty())
        p.name = name;
    return p;
}

// A leading "\" (not "\<", not "\-") shows the entry disabled.
bool stripDisabledMark(QString& prompt) {
    if (prompt.startsWith(QLatin1Char('\\')) && !prompt.startsWith(QLatin1String("\\<")) &&
        !prompt.startsWith(QLatin1String("\\-"))) {
        prompt.remove(0, 1);
        return true;
    }
    return false;
}

MenuPad buildPad(const MenuTableRow& row, const MenuUser& user, bool admin, MenuBarModel& model) {
    QString text = translated(user, row.menutext, admin);
    MenuPad pad;
    pad.name = row.name1;
    pad.adminOnly = admin;
    pad.enabled = admin || !row.ldisabled;
    if (stripDisabledMark(text))
        pad.enabled = false;
    pad.prompt = menuPromptToQt(text, &pad.accessKey);
    pad.popup = row.umenu;
    if (!row.umenu.isEmpty())
        popupFor(model, row.umenu);
    return pad;
}

MenuEntry buildItem(const MenuTableRow& row, const std::vector<MenuLock>& locks, const MenuUser& user) {
    MenuEntry e;
    e.nr = row.nr;
    e.locked = isMenuItemLocked(row.nr, locks, user);
    QString text = translated(user, row.menutext, false);
    const bool markedDisabled = stripDisabledMark(text);
    e.enabled = !e.locked && !row.ldisabled && !markedDisabled;
    if (text == QLatin1String("\\-")) {
        e.separator = true;
        e.enabled = false;
    }
    const QString rest = row.nr.mid(1);
    if (rest.startsWith(QLatin1Char('_'))) {
        e.builtin = rest.toLower();
    } else {
        bool ok = false;
        e.number = rest.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("item number");
    }
    QChar access;
    if (!e.separator)
        e.prompt = menuPromptToQt(text, &access);
    if (row.key.isEmpty()) {
        if (!access.isNull()) {
            e.shortcut = QStringLiteral("Ctrl+") + access.toUpper();
            e.shortcutText = QStringLiteral("STRG+") + access.toUpper();
        }
    } else {
        e.shortcut = platformKeyToSequence(row.key);
        e.shortcutText = row.keytext.isEmpty() ? row.key : row.keytext;
        e.globalShortcut = e.enabled && !e.separator && row.umenu.isEmpty() && !row.befehl.isEmpty();
    }
    e.befehl = row.umenu.isEmpty() ? row.befehl : QString();
    e.submenu = row.umenu;
    return e;
}

}  // namespace

const MenuPopup* MenuBarModel::popup(const QString& name) const {
    const auto it = popups.find(name.toLower());
    return it == popups.end() ? nullptr : &it->second;
}

const MenuEntry* MenuBarModel::entry(const QString& nr) const {
    for (const auto& [key, p] : popups)
        for (const MenuEntry& e : p.entries)
            if (e.nr == nr)
                return &e;
    return nullptr;
}

std::vector<const MenuEntry*> MenuBarModel::globalShortcuts() const {
    std::vector<const MenuEntry*> out;
    for (const auto& [key, p] : popups)
        for (const MenuEntry& e : p.entries)
            if (e.globalShortcut)
                out.push_back(&e);
    return out;
}

bool belongsToEdition(const QString& csystem, int nsystem) {
    return nsystem >= 0 && nsystem < csystem.size() && csystem.at(nsystem) == QLatin1Char('1');
}

bool isMenuItemLocked(const QString& nr, const std::vector<MenuLock>& locks, const MenuUser& user) {
    const QString key = db::rightTrimmed(nr);
    for (const MenuLock& l : locks) {
        if (db::rightTrimmed(l.gespMnr) != key)
            continue;
        if (l.persNr == user.personalNr && user.personalNr != 0)
            return true;
        // Group locks: the lock editor stores them under the negated group number; rows that
        // carry the group in pers_grp count as well.
        if (l.persNr < 0 && user.groups.contains(-l.persNr))
            return true;
        if (l.persGrp > 0 && user.groups.contains(l.persGrp))
            return true;
    }
    return false;
}

QString menuPromptToQt(const QString& prompt, QChar* accessKey) {
    QString out;
    QChar key;
    for (int i = 0; i < prompt.size(); ++i) {
        const QChar c = prompt.at(i);
        if (c == QLatin1Char('\\') && i + 2 < prompt.size() && prompt.at(i + 1) == QLatin1Char('<')) {
            if (key.isNull())
                key = prompt.at(i + 2);
            out += QLatin1Char('&');
            ++i;  // the '<'; the character itself follows normally
            continue;
        }
        if (c == QLatin1Char('&'))
            out += QLatin1String("&&");
        else
            out += c;
    }
    if (accessKey)
        *accessKey = key;
    return out;
}

QString platformKeyToSequence(const QString& key) {
    QStringList parts = key.trimmed().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    QStringList out;
    for (QString p : parts) {
        p = p.trimmed().toUpper();
        if (p == QLatin1String("CTRL") || p == QLatin1String("STRG"))
            out << QStringLiteral("Ctrl");
        else if (p == QLatin1String("ALT"))
            out << QStringLiteral("Alt");
        else if (p == QLatin1String("SHIFT"))
            out << QStringLiteral("Shift");
        else if (p == QLatin1String("DEL"))
            out << QStringLiteral("Del");
        else if (p == QLatin1String("INS"))
            out << QStringLiteral("Ins");
        else if (p == QLatin1String("ENTER"))
            out << QStringLiteral("Return");
        else if (p == QLatin1String("PGUP"))
            out << QStringLiteral("PgUp");
        else if (p == QLatin1String("PGDN"))
            out << QStringLiteral("PgDown");
        else if (p.size() > 1)
            out << p.left(1) + p.mid(1).toLower();
        else
            out << p;
    }
    return out.join(QLatin1Char('+'));
}

MenuBarModel buildMenuBar(std::vector<MenuTableRow> rows, const std::vector<MenuLock>& locks,
                          const MenuUser& user, QStringList* skipped) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MenuTableRow& a, const MenuTableRow& b) { return a.nr.trimmed() < b.nr.trimmed(); });
    MenuBarModel model;
    auto guarded = [&](const MenuTableRow& row, const auto& build) {
        try {
            build();
        } catch (const std::exception&) {
            if (skipped)
                *skipped << row.nr;
        }
    };
    // The pads stand in the table's order, the administrators' among the others ("Extras"
    // before "Hilfe"), not behind them.
    const bool admin = isAdmin(user);
    for (const MenuTableRow& row : rows)
        if (row.typ == QLatin1String("D") && belongsToEdition(row.csystem, user.nsystem))
            guarded(row, [&] { model.pads.push_back(buildPad(row, user, false, model)); });
        else if (admin && row.typ == QLatin1String("A"))
            guarded(row, [&] { model.pads.push_back(buildPad(row, user, true, model)); });
    for (const MenuTableRow& row : rows) {
        if (row.typ != QLatin1String("U") || !belongsToEdition(row.csystem, user.nsystem))
            continue;
        guarded(row, [&] {
            MenuEntry e = buildItem(row, locks, user);
            if (!e.submenu.isEmpty())
                popupFor(model, e.submenu);
            popupFor(model, row.name1).entries.push_back(std::move(e));
        });
    }
    return model;
}

}  // namespace mivo::frame
