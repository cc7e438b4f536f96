#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseComboText;
}

namespace mivo::articles::bom {

// What changed the page's set of lines; the page rebuilds after it as its own kind does.
enum class Zeilenaenderung {
    Hinzugefuegt,  // "Hinzufügen", or "Zeile einfügen" without a line to insert in front of
    Eingefuegt,    // "Zeile einfügen" in front of the selected line
    Kopiert,
    Geloescht,
    Sortiert,
    Geaendert,     // lines recalculated (laser part, assembly update)
};

// A bill-of-material page as the line operations' button bar sees it: the grid page and the
// tree page both.
class Zeilenseite {
public:
    virtual ~Zeilenseite() = default;

    // The page's buffers: the form's session with `stueckliste`, `artikel` and `curstueckliste`.
    virtual db::DataSession& session() const = 0;
    virtual qint64 eigner() const = 0;  // the article whose bill is edited
    virtual qint64 getgrpid() const = 0;
    // The line of the line cursor's current row; 0 when none (on the tree page also while a row
    // beneath a top-level line is selected).
    qint64 aktuelleZeile() const;
    // The component lookup `artikel` of the current line.
    virtual ui::BaseComboText& komponente() const = 0;
    // After the lines changed, the line `id` current (0: none given): the page recalculates,
    // rebuilds its line list and refreshes; the tree page rebuilds its tree.
    virtual void zeilenGeaendert(Zeilenaenderung was, qint64 id) = 0;
    // The component in the lookup was taken over (the take-over of the line's component).
    virtual void komponenteGewaehlt() = 0;
    // `lchanged`: the current line recalculated.
    virtual void neuBerechnen() = 0;
    // `curloeschen` for "Löschen": the line cursor's rows, the line `markiert` ticked.
    virtual void loeschlisteAufbauen(qint64 markiert);
    // Before the sort dialog: the grid page refreshes its line list.
    virtual void vorSortieren() {}

    bool lpreisaktualisieren = false;  // a component was opened: take its prices at the next activation
};

// The component lookup reads the article table under the form's own alias `artikel` and leaves
// it on the component; the owner's row is put back, so that the form's save writes the owner.
void eignerHalten(db::DataSession& session, qint64 owner);

}  // namespace mivo::articles::bom
