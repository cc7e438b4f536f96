#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// The dates of an order position that pass on to its sub-positions when the user asks for it.
struct UnterpositionsTermine {
    std::vector<qint64> unterpositionen;  // the stored sub-positions
    QStringList felder;                   // the date fields the user really changed, in field order
    bool weitergeben = false;             // answered Yes
};

// Asks "Änderung Termine" when the order position (current row of `position`) has stored
// sub-positions and the user really changed one of the five dates passed on (delivery, actual
// delivery, production, production start, shipping); asks nothing otherwise. Before any write.
UnterpositionsTermine unterpositionsTermineFragen(db::DataSession& session, const db::Cursor& position, qint64 aufid,
                                                 const QSet<QString>& geaendert);

// Writes the chosen dates of `position` into each sub-position (inside the caller's transaction).
void unterpositionsTermineSchreiben(db::DataSession& session, const db::Cursor& position, const UnterpositionsTermine& t);

}  // namespace mivo::sales
