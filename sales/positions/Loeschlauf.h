#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <stdexcept>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// A step of a position deletion or undo that cannot be done; the caller rolls back.
struct LoeschFehler : std::runtime_error {
    explicit LoeschFehler(const QString& grund) : std::runtime_error(grund.toStdString()), text(grund) {}
    QString text;
};

// One row a position deletion marked deleted.
struct GeloeschteZeile {
    QString tabelle;
    qint64 id = 0;
};

// What one deletion of one position marked, kept in the recycle-bin row of the position
// (`papierkorb`, one "<table>;<id>" a line), so that its undo restores exactly this and no row
// that was deleted before on purpose.
struct Loeschlauf {
    std::vector<GeloeschteZeile> zeilen;

    QString text() const;
    static Loeschlauf ausText(const QString& text);
    std::vector<qint64> ids(const QString& tabelle) const;
};

// `pos_pruefen(document, position, kind, true, true)` over a position linked to one being deleted
// or restored, while that one is marked "wird gelöscht". Registered by the program; throws
// LoeschFehler when it cannot.
using PositionPruefung = std::function<void(db::DataSession&, qint64 aufid, qint64 adtid, int art)>;
void setPositionPruefung(PositionPruefung pruefung);  // empty: unregisters
const PositionPruefung& positionPruefung();

// The bills of material of the position that have a line with a production order.
int fertigungsStuecklisten(db::DataSession& session, qint64 adtid);

// Marks the live position with its side record, day and week plans, quotas, links, calculation
// rows and values, and calculation articles with their bill of material and set times deleted;
// time bookings stay. Rechecks its source positions while it is marked "wird gelöscht", the order
// stock of its master article and of the calculation's components, and writes the bin row.
// In the caller's transaction, without questions; LoeschFehler when the position is not live.
Loeschlauf positionLoeschen(db::DataSession& session, qint64 adtid);

// Restores what the position's latest deletion marked (the position alone when no bin row
// names it) but its quotas and calculation rows and values; rechecks as the deletion did. In the
// caller's transaction; LoeschFehler when the position is not there.
void positionWiederherstellen(db::DataSession& session, qint64 adtid);

}  // namespace mivo::sales

namespace mivo::sales {

// Every live position of the document deleted as positionLoeschen does, in key order, in the
// caller's transaction; what all of them marked.
Loeschlauf belegPositionenLoeschen(db::DataSession& session, qint64 naufid);

}  // namespace mivo::sales
