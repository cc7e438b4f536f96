/*
 * Works out which toolbar buttons are visible, enabled and captioned for a type code and a set of
 * rights, then writes the result to the bar. The decision is built up in one map where a later
 * step overrides an earlier one: common defaults, the per-type table, the rights and a few final
 * corrections. The order of these steps is therefore part of the rules. Whatever no step touches
 * stays unset and leaves the bar's property as it was. Two helpers resolve the registry row of a
 * node and the key its rights are read on.
 */
#include "navigator/services/ToolButtons.h"

#include "navigator/services/ToolbarModel.h"

#include <initializer_list>

namespace mivo::navigator {
namespace {

// Shorthand for writing into the result. Naming a member creates its entry, and only the property
// concerned is set, so hiding a button does not decide whether it is enabled.
struct Switch {
    ToolButtons& out;
    void show(std::initializer_list<const char*> names, bool on = true) {
        for (const char* n : names)
            out.members[QString::fromUtf8(n)].visible = on;
    }
    void hide(std::initializer_list<const char*> names) { show(names, false); }
    void enable(const char* name, bool on = true) { out.members[QString::fromUtf8(name)].enabled = on; }
    void caption(const char* name, const char* text) { out.members[QString::fromUtf8(name)].caption = QString::fromUtf8(text); }
    // Answers from this run's decisions, not from the bar: a member without a decision counts as
    // not shown. The lookup uses find so that asking does not create an entry.
    bool shown(const char* name) const {
        const auto it = out.members.find(QString::fromUtf8(name));
        return it != out.members.end() && it->second.visible.value_or(false);
    }
    void pages(QStringList captions, int enabled, bool listHasRows) {
        out.pages = std::move(captions);
        out.enabledPage = enabled;
        out.pagesShown = listHasRows;
    }
};

// Shared by type -777 and types 777 to 779, so both show the same pages. Index 1, "Angebote", is
// the enabled one.
void projectPages(Switch& s, bool rows) {
    s.pages({QStringLiteral("Projektbeschreibung"), QStringLiteral("Angebote"), QStringLiteral("Rechnungen"), QStringLiteral("Notizen"),
             QStringLiteral("Werker")},
            1, rows);
}

// The first row of the per-type table that matches the type code.
void typeRow(Switch& s, const ToolButtonsInput& in) {
    const int t = in.typeCode;
    if (t < 0) {
        // Negative types start with these buttons hidden, and the cases below bring single ones
        // back. For -3001 "löschen" returns only with the feature switch on, so the hide has to
        // come first.
        s.hide({"neu", "löschen", "verschieben", "kopieren", "papierkorb"});
        if (among(t, {-68, -69, -65, -165, -71, -72, -1065, -1165}))
            s.show({"datev"});
        if (t == -3001) {
            s.show({"bestellen"});
            s.caption("bestellen", "Bestellen");
            if (in.aenderungenProduktion)
                s.show({"löschen"});
        }
        if (among(t, {-71, -72, -99999}))
            s.show({"löschen"});
        if (t == -43) {
            s.show({"planung"});
            s.enable("planung");
        }
        if (t == -99999)
            s.hide({"bearbeiten"});
        if (t == -508)
            s.show({"fehlzeit", "uebertrag"});
        if (t == -777) {
            s.show({"notiz"});
            projectPages(s, in.listHasRows);
        }
        // Negative types end here; the chain below is for the others. Type 0 passes through it
        // without a match.
        return;
    }
    // Only the first matching branch runs. A condition that fails on a user property falls
    // through: 508 without personnelDept matches nothing further and keeps the defaults.
    if (among(t, {1062, 2062, 2063})) {
        s.pages({QStringLiteral("Rechnungen/Gutschriften"), QStringLiteral("Lieferscheine"), QStringLiteral("Aufträge"),
                 QStringLiteral("Beschichtungslieferscheine")},
                1, in.listHasRows);
    } else if (among(t, {777, 778, 779})) {
        s.show({"notiz"});
        projectPages(s, in.listHasRows);
    } else if (t == 501) {
        s.show({"serienbrief"});
    } else if (t == 1) {
        s.show({"serienbrief", "serienmail", "tobit", "outlook", "notiz"});
        s.pages({QStringLiteral("Ansprechpartner"), QStringLiteral("Anfragen"), QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
                 QStringLiteral("Rechnungen"), QStringLiteral("Aktivitäten"), QStringLiteral("Notizen")},
                1, in.listHasRows);
    } else if (t == 11) {
        s.show({"quotierung", "nachkalk"});
    } else if (t == 42) {
        s.hide({"löschen", "kopieren", "verschieben", "plan", "werker"});
    } else if (among(t, {21, 27, 1021, 2021, 2027})) {
        s.show({"kalender"});
        s.enable("kalender");
    } else if (t == 26) {
        s.hide({"kopieren", "verschieben", "export"});
        if (in.personnelDept)
            s.show({"fehlzeit"});
    } else if (t == 40) {
        s.show({"löschen", "plan", "werker", "bestellen"});
        s.hide({"kopieren", "verschieben"});
    } else if (t == 41) {
        s.show({"löschen", "verschieben", "kopieren", "werker"});
        s.hide({"neu"});
        if (in.onePerson)
            s.show({"raffen", "raffen2"});
    } else if (t == 17) {
        s.caption("bestellen", "Anfragen");
    } else if (among(t, {8, 508}) && in.personnelDept) {
        s.show({"fehlzeit", "uebertrag"});
    } else if (t == 1066) {
        s.hide({"neu", "bearbeiten", "löschen", "kopieren", "verschieben"});
    } else if (t == 12) {
        s.show({"wscad"});
    } else if (t == 1111) {
        s.show({"nachkalk"});
    } else if (t == 1414) {
        s.hide({"neu"});
    }
}

}  // namespace

// Unknown names get a shared empty state, so the result can be read without a check. For a known
// name the reference lives only as long as this object and its entry.
const ToolButtonState& ToolButtons::state(const QString& name) const {
    static const ToolButtonState untouched;
    const auto it = members.find(name);
    return it == members.end() ? untouched : it->second;
}

ToolButtons toolbuttons(const ToolButtonsInput& in) {
    // Without a rights function every right counts as granted.
    const auto right = [&](int n) { return !in.right || in.right(n); };
    ToolButtons out;
    Switch s{out};
    const int t = in.typeCode;
    s.show({"neu", "bearbeiten", "drucken", "löschen", "kopieren", "verschieben", "suchen", "export", "papierkorb"});
    if (among(t, {1, 2, 9, 10, 11}))
        s.show({"xml"});
    if (t != 1 && t != 501)
        s.hide({"serienbrief", "serienmail", "tobit", "outlook", "notiz"});
    // The bar outlives the node: every list-bound member is hidden here and shown by its own lists.
    s.hide({"preis", "plan", "bestellen", "quotierung", "kalkulation", "werker", "raffen", "raffen2", "fehlzeit", "uebertrag", "datev",
            "nachkalk", "wscad", "neuepos2"});
    // Has to follow the hides above, as it shows again the buttons that belong to the type.
    typeRow(s, in);
    // A new position straight into the purchase document of the row.
    if ((among(t, {12, 19}) && right(38)) || (among(t, {112, 119}) && right(39)))
        s.show({"neuepos2"});
    if (among(t, {2, 7001, 62}) && right(45))
        s.show({"preis"});
    out.windowNewShown = in.picker;
    // Sets the "new" buttons for positive types before the rights are read, so a missing right 1
    // can still take them away below.
    if (t > 0) {
        s.enable("neu");
        s.enable("suchen");
        s.show({"suchen"});
        out.windowNewEnabled = true;
    }
    out.editCaption = QStringLiteral("Bearbeiten");
    out.windowEditEnabled = right(24);
    // Right 24 governs both the window's edit button and the toolbar's. It hides the button,
    // whereas a missing right 2 only changes its caption.
    if (s.shown("bearbeiten") && !right(24))
        s.hide({"bearbeiten"});
    // Each missing right takes something away and none adds anything. A user without rights 2 and
    // 3 sees the edit button as "Anzeigen" and no delete button.
    for (int r = 1; r <= 14; ++r) {
        if (right(r))
            continue;
        switch (r) {
        case 1:
            s.hide({"neu"});
            out.windowNewEnabled = false;
            break;
        case 2: out.editCaption = QStringLiteral("Anzeigen"); break;
        case 3: s.hide({"löschen"}); break;
        case 4: s.hide({"drucken"}); break;
        case 5: s.hide({"serienbrief"}); break;
        case 6: s.hide({"serienmail"}); break;
        case 7: s.hide({"export"}); break;
        case 10: s.hide({"kopieren"}); break;
        case 11: s.hide({"verschieben"}); break;
        // A fresh object is returned, so everything decided so far is dropped. applyToolButtons
        // sees the flag and leaves the bar untouched.
        case 12: {
            ToolButtons withdrawn;
            withdrawn.withdrawn = true;
            return withdrawn;
        }
        case 13: s.hide({"tobit"}); break;
        case 14: s.hide({"outlook"}); break;
        default: break;  // 8 and 9 switch nothing here
        }
    }
    // Written after the loop, because the check of right 2 may have changed the caption.
    out.members[QStringLiteral("bearbeiten")].caption = out.editCaption;
    // Overrides the per-type table: for -508 "uebertrag" ends hidden although the table shows it,
    // and for 8 both buttons depend on right 2 alone, whatever personnelDept says.
    if (t == -508) {
        s.show({"fehlzeit", "Basebutton66"}, right(2));
        s.hide({"uebertrag"});
    } else if (t == 8) {
        s.show({"fehlzeit", "uebertrag"}, right(2));
        s.hide({"Basebutton66"});
    }
    // The bar outlives the node: a type with a form takes back what a type without one disabled.
    // The charts of -43 (time plan, planning board) list no entries for it to open.
    s.enable("bearbeiten", in.hasEntryForm && t != -43);
    // Comes after the general enabling of "neu" for positive types and overrides it, since without
    // an entry form there is nothing to open.
    if (!in.hasEntryForm) {
        s.enable("neu", false);
        s.hide({"papierkorb"});
    }
    return out;
}

void applyToolButtons(ToolbarModel& bar, const ToolButtons& buttons) {
    if (buttons.withdrawn)
        return;
    // While the bar is locked, layout requests return at once. Refresh does the same, so it has to
    // follow the unlock; it then lays out once, and a member's own rule may replace the visibility
    // set here.
    bar.lock();
    for (const auto& [name, state] : buttons.members) {
        ToolbarMember* m = bar.member(name);
        if (!m)
            continue;  // a button the bar does not carry yet
        if (state.visible)
            m->visible = *state.visible;
        if (state.enabled)
            m->enabled = *state.enabled;
        // An empty caption means no change, so a caption cannot be cleared this way.
        if (!state.caption.isEmpty())
            m->caption = state.caption;
    }
    bar.unlock();
    bar.Refresh();
}

// The loop does not stop at a hit, so of several rows with the same type and key the last one
// wins. The pointer refers into `registry` and becomes invalid when that vector changes.
const nav::MenuBaumRow* registryRowOf(const std::vector<nav::MenuBaumRow>& registry, int typeCode, const QString& nodeKey) {
    const nav::MenuBaumRow* row = nullptr;
    for (const nav::MenuBaumRow& m : registry)
        if (m.nstatus == typeCode && m.key.trimmed() == nodeKey.trimmed())
            row = &m;
    return row ? row : nav::findType(registry, typeCode);
}

// Without a row, or with a blank second key, the node's own key is returned as it came; the second
// key is returned trimmed.
QString rightsKeyOf(const nav::MenuBaumRow* row, const QString& nodeKey) {
    return row && !row->key2.trimmed().isEmpty() ? row->key2.trimmed() : nodeKey;
}

}  // namespace mivo::navigator
