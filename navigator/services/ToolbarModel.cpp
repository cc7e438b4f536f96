/*
 * Keeps the toolbar members in tab order, places them from left to right and switches them by the
 * state of the list. Refresh applies the members' own visibility rules and then calls layout,
 * which handles separators, overflow and the logo. Both do nothing while the bar is locked or
 * norefresh is set, so callers group changes under the lock and refresh after releasing it.
 * buttonrefresh sets the enabled flags from the list state and ends in such a refresh when there
 * is a list.
 */
#include "navigator/services/ToolbarModel.h"

#include <algorithm>

namespace mivo::navigator {
namespace {
// Members with this tag prefix stay out of the flow: layout gives them no position and counts no
// width for them. Case and surrounding blanks do not matter.
bool nomove(const ToolbarMember& m) { return m.tag.trimmed().toLower().startsWith(QLatin1String("nomove")); }
bool visibleTag(const ToolbarMember& m) { return m.tag.trimmed().toLower().startsWith(QLatin1String("visible")); }
}  // namespace

void ToolbarModel::add(ToolbarMember member) {
    // upper_bound places a new member behind those with the same tabIndex, so equal ones keep the
    // order in which they were added. The insertion can move the elements, which invalidates
    // pointers obtained from member().
    auto at = std::upper_bound(members_.begin(), members_.end(), member.tabIndex,
                               [](int tab, const ToolbarMember& m) { return tab < m.tabIndex; });
    members_.insert(at, std::move(member));
}

ToolbarMember* ToolbarModel::member(const QString& name) {
    for (ToolbarMember& m : members_)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

void ToolbarModel::setVisible(const QString& name, bool visible) {
    ToolbarMember* m = member(name);
    if (!m || m->visible == visible)
        return;
    m->visible = visible;
    // A nomove member takes no space in the row, so the others need not be placed again.
    if (!nomove(*m))
        layout();
}

void ToolbarModel::setEnabled(const QString& name, bool enabled) {
    if (ToolbarMember* m = member(name))
        m->enabled = enabled;
}

void ToolbarModel::hideAllForStart() {
    lock();
    for (ToolbarMember& m : members_) {
        if (m.visible && !nomove(m) && !visibleTag(m)) {
            m.visible = false;
            m.enabled = false;
        }
    }
    unlock();
    // Follows the unlock because setVisible triggers layout, which would return at once under the
    // lock.
    if (ToolbarMember* shot = member(QStringLiteral("screenshot"))) {
        shot->enabled = true;
        setVisible(shot->name, true);
    }
}

void ToolbarModel::Refresh() {
    if (norefresh || locked())
        return;
    // Under the lock, a rule that changes the bar cannot start a layout halfway through the loop.
    // Separators are left out because layout decides on them.
    lock();
    for (ToolbarMember& m : members_)
        if (m.rule && !m.separator)
            m.visible = m.rule(context);
    unlock();
    layout();
}

void ToolbarModel::layout() {
    if (norefresh || locked())
        return;
    lock();
    ++layoutRuns;
    logoVisible = firmenlogo;
    int w = 0;
    const ToolbarMember* last = nullptr;
    // Separators are switched on again first, so one suppressed in an earlier run returns once it
    // has a neighbour. With A hidden in the row A, separator, B, the separator would come first
    // and is hidden; when A is shown again, it reappears.
    for (ToolbarMember& m : members_) {
        if (m.separator)
            m.visible = true;
        if (!m.visible || nomove(m))
            continue;
        if (m.separator && (last == nullptr || last->separator)) {
            m.visible = false;  // never first, never two side by side
            continue;
        }
        m.pos = QPoint(w, 0);
        w += m.width;
        last = &m;
    }
    // What does not fit stays shown, but is reached through the overflow button.
    overflowShown = barWidth > 0 && w > barWidth;
    // The overflow button takes its width from the right end. With a bar of 500 and a button of
    // 20, a member ending at 480 stays and one ending at 481 overflows.
    const int room = barWidth - kOverflowWidth;
    for (ToolbarMember& m : members_)
        m.overflow = overflowShown && m.visible && !nomove(m) && m.pos.x() + m.width > room;
    overflowPos = QPoint(std::max(0, room), 0);
    // The logo sits at the right edge; when the members reach into its place, it moves to a
    // position derived from the frame width.
    int x = barWidth - logoWidth;
    if (w > x)
        x = frameWidth + 100;
    logoPos = QPoint(x, 0);
    unlock();
}

// Returns true only when the bar was refreshed; a suppressed call and a missing list both give
// false.
bool buttonrefresh(ToolbarModel& bar, const ButtonState& s, bool lnobuttonrefresh) {
    if (lnobuttonrefresh)
        return false;
    auto startsWith = [](const QString& name, const char* prefix) {
        return name.toLower().startsWith(QLatin1String(prefix));
    };
    // Only adds: the named members are enabled and the rest keep their state, so the disabling
    // loops have to run before it.
    auto enableOnly = [&](const QStringList& names) {
        for (const QString& n : names)
            bar.setEnabled(n, true);
    };
    std::vector<ToolbarMember>& all = bar.members();
    if (!s.hasList) {
        for (ToolbarMember& m : all) {
            // The prefix test keeps every member whose name begins with "neu" or "suchen", so
            // "neuepos2" also keeps its state.
            const bool keep = startsWith(m.name, "neu") || startsWith(m.name, "suchen") || nomove(m) || m.lAlwaysEnabled;
            if (!keep)
                m.enabled = false;
        }
        enableOnly({QStringLiteral("screenshot"), QStringLiteral("xml"), QStringLiteral("papierkorb"),
                    QStringLiteral("kalender")});
        return false;
    }
    if (!s.recycleBin) {
        if (s.monthList) {
            for (ToolbarMember& m : all)
                if (!nomove(m) && !m.lAlwaysEnabled)
                    m.enabled = false;
            bar.setEnabled(QStringLiteral("bearbeiten"), true);
            if (s.nidGiven)
                bar.setEnabled(QStringLiteral("löschen"), true);
        } else if (s.hasMarkColumn) {
            // With nothing ticked, only the four buttons named below and the always enabled ones
            // remain usable. A list with neither a mark column nor a month view skips both
            // branches and keeps its flags.
            if (s.marked == 0) {
                for (ToolbarMember& m : all)
                    if (!m.lAlwaysEnabled)
                        m.enabled = false;
                enableOnly({QStringLiteral("neu"), QStringLiteral("papierkorb"), QStringLiteral("xml"),
                            QStringLiteral("kalender")});
            } else {
                for (ToolbarMember& m : all)
                    if (!m.lAlwaysEnabled)
                        m.enabled = true;
            }
        }
        bar.setVisible(QStringLiteral("wiederherstellen"), false);
        bar.setEnabled(QStringLiteral("drucken"), s.printDefinitions);
    } else {
        bar.lock();
        for (ToolbarMember& m : all)
            if (!m.lAlwaysEnabled)
                m.enabled = false;
        bar.unlock();
        // Made visible after the unlock so that the layout it triggers can run.
        bar.setVisible(QStringLiteral("wiederherstellen"), true);
        enableOnly({QStringLiteral("wiederherstellen"), QStringLiteral("papierkorb"), QStringLiteral("screenshot")});
    }
    // Placed after the disabling loops, which would otherwise switch the search button off again
    // while a filter is set.
    if (s.searchFilter)
        bar.setEnabled(QStringLiteral("suchen"), true);
    bar.Refresh();
    return true;
}

}  // namespace mivo::navigator
