#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

// Position numbers: dot-separated, zero-padded segments (001, 001.010). Every proposal reads
// segments as whole numbers and takes their maximum, so 004.600 never lifts the next top-level
// number and nothing repeats past 999 or past the 99th complaint.
namespace mivo::sales {

// The customer's step when set, else the global "schritte"; 0 or unreadable counts as 1.
int positionsSchritt(qint64 kundenSchritt, const QString& globalSchritte);
// Digits of a proposed segment: 3, or 4 at a step of 10 or more; longer values keep all digits.
int segmentBreite(int schritt);
QString segmentText(qint64 wert, int schritt);

// The next top-level number after the document's numbers `vorhandene`.
QString naechsteHauptnummer(const QStringList& vorhandene, int schritt);
// The next direct child of the position numbered `eltern`.
QString naechsteUnternummer(const QStringList& vorhandene, const QString& eltern, int schritt);
// The number of a complaint position made from the position numbered `quelle`:
// "R-<number>" when free, else that text with the next whole-number suffix.
QString reklamationsnummer(const QStringList& vorhandene, const QString& quelle);
// The bill-of-quantities number of a new top-level position in a supplement offer
// ("N2-004"); empty everywhere else.
QString nachtragsPosition(int auftragsart, qint64 nachtragsNr, const QString& sepposnrnachtrag,
                          const QString& vorschlag);

// Numbers of the live positions of document `aufid`.
QStringList dokumentNummern(db::Database& database, qint64 aufid);

// Renumbers, in the editor's buffer `positionen` (rows of one document), every sub-position
// of `alt` to begin with `neu` instead; the rest of each number stays. Nothing is committed:
// the change is stored or dropped with the editor. Returns how many rows changed.
int unterpositionenUmnummerieren(db::Cursor& positionen, const QString& alt, const QString& neu);

}  // namespace mivo::sales
