#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::db {
class DataSession;
}

// The position commands beside the tree of the header page, without widgets. Each works on the
// document the form shows; the tree is rebuilt and the totals recomputed by the form afterwards.
namespace mivo::sales {

class SalesDocument;

// What the commands reach beyond the document.
struct PositionBefehlUmgebung {
    // The tick list `löschen` over the session's `curloeschen`, captioned; true when cancelled.
    std::function<bool(db::DataSession&, const QString& caption)> liste;
    // Deletes (or with the last argument restores) one position with what belongs to it.
    std::function<bool(db::DataSession&, qint64 naufid, qint64 nposid, bool lundo)> posLoeschen;
    // The form's save step; empty: the document's own save.
    std::function<bool()> speichern;
    // The multiple-edit dialog `mehrfachbea` over the selection; true when positions changed.
    std::function<bool(SalesDocument&)> mehrfach;
};
// The program's: the tick list as registered (see setPositionsListe), `pos_loeschen`, the
// document's save.
PositionBefehlUmgebung standardUmgebung();
// The tick-list dialog and the multiple-edit dialog, registered by the forms layer.
void setPositionsListe(std::function<bool(db::DataSession&, const QString&)> liste);
// The positions and groups read again where the form holds no edit of them; the header takes
// the row as stored now as its reading (another window of the form, such as the position
// editor, wrote the document's totals), with this form's edits kept on top.
void positionenAuffrischen(SalesDocument& doc);
void setMehrfachDialog(std::function<bool(SalesDocument&)> dialog);

// Which commands are enabled. Rule A: not read-only, or the position functions do not follow the
// read-only state (`lockposfunc` "1"); rule B: not read-only. Packing lists get no new positions.
struct PositionsKnoepfe {
    bool neu = false, zwischen = false, neuordnen = false, bearbeiten = false, loeschen = false, wiederherstellen = false;
    bool schnell = false, zeiterfassung = false, hinzufuegen = false, kopieren = false, gruppe = false;
    bool unterposition = false, schaetzen = false;
    bool zeiterfassungSichtbar = true, hinzufuegenSichtbar = true, unterpositionSichtbar = true, schaetzenSichtbar = false;
};
PositionsKnoepfe positionsKnoepfe(const SalesDocument& doc, bool lreadonly, bool leiharbeit);

// A done document says "Vorgang ist bereits abgeschlossen", a locked one "Vorgang ist gesperrt"
// (stop symbol, title "Warnung"). True when refused.
bool abgeschlossenOderGesperrt(SalesDocument& doc);

// "Neue Position": save, refusal, the quota question of orders, then the position editor (or the
// labour-hours editor) for a new position of the document in the current group.
bool neuePosition(SalesDocument& doc, const PositionBefehlUmgebung& u);
// "Zwischenfügen": the order check, the selected position, the question, the renumbering in one
// transaction, then the position editor for a new position with the freed number.
bool zwischenfuegen(SalesDocument& doc, const PositionBefehlUmgebung& u);
// "123": every position renumbered (`neworder`) in one transaction after the question.
bool neuordnen(SalesDocument& doc);
// "Bearbeiten": several selected positions go to `mehrfachbea`; one node to its editor.
bool bearbeiten(SalesDocument& doc, const PositionBefehlUmgebung& u);
// "Löschen": groups (a group node is current) or positions through the tick list; positions
// with bookings are asked for one by one.
bool loeschen(SalesDocument& doc, const PositionBefehlUmgebung& u);
// "Wiederherst.": deleted groups or positions through the tick list.
bool wiederherstellen(SalesDocument& doc, const PositionBefehlUmgebung& u);
// "Neue Unterpos.": the position editor for a sub-position of the selected position.
bool neueUnterposition(SalesDocument& doc, const PositionBefehlUmgebung& u);

}  // namespace mivo::sales
