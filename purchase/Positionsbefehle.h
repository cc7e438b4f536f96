#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::purchase {

// The number text of the n-th position: three digits below 1000, four from 1000 on.
QString positionsnummerText(int wert);

// "Neu Nummerieren" on the buffered positions of the document: a sent document is refused
// ("Vorgang ist bereits abgeschlossen"); after the question the n-th position in the order of
// its number text, then its id, gets n × the step width (setting "schritte", 0 or empty
// counting as 1), and the positions are stored. True when renumbered.
bool neuNummerieren(db::Cursor& bestell, db::Cursor& positionen);

// One row of a tick list of the deletion dialog: its caption columns and the row's id.
struct LoeschZeile {
    bool auswahl = false;
    QStringList spalten;
    qint64 id = 0;
};
// The deletion dialog `löschen` over the rows; nullopt when cancelled, else the ticked ids.
using LoeschDialog = std::function<std::optional<QVector<qint64>>(const QVector<LoeschZeile>& zeilen)>;

// "Löschen" on a group heading: the document's groups offered, the chosen one ticked; each
// ticked group is deleted and its positions lose the group, stored at once, and
// "<count> Einträge gelöscht" is shown. The number of groups deleted.
int gruppenLoeschen(db::DataSession& session, qint64 besid, qint64 gewaehlt, const LoeschDialog& dialog);

// "Löschen" on positions: the document's positions offered, the current one ticked; ticked
// rows are deleted, the position table stored, and the called-off sum of every parent the
// positions named recomputed. The ids deleted (empty when cancelled).
QVector<qint64> positionenLoeschen(db::DataSession& session, db::Cursor& positionen, qint64 besid, const LoeschDialog& dialog);

// Asked before a position of a sent document is added or deleted; false when the user says No.
bool trotzAusgeloest(db::Cursor& bestell, const QString& frage);

}  // namespace mivo::purchase
