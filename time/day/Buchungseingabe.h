#pragma once

#include "time/day/Tagesrechnung.h"

#include <QString>

namespace mivo::db {
class Cursor;
}

namespace mivo::time::day {

class Arbeitstag;

// The edits of the current booking of a day's table (istzeit or istzeit2), pending until the
// day is saved, except the error-log row, which is a record of its own and stored at once.

// `savetime`: begin, end, break and hours of the current booking from the typed times. False
// when nothing changed (equal or invalid times).
bool zeitenUebernehmen(Arbeitstag& tag, db::Cursor& tabelle, const Zeiteingabe& eingabe, double getipptePause);

// The kind a cost centre gives (and, for an overtime-taken absence, the missing hours).
void kostenstelleGesetzt(Arbeitstag& tag, db::Cursor& tabelle, Kostenfeld feld);

enum class Referenzstand { Ok, AuftragNichtGefunden, PositionNichtGefunden, Leer };
QString referenzMeldung(Referenzstand stand);  // the wait window's text
// A typed "Vorgang/Pos.": the booking's document and position, or refused with the booking
// unchanged. A booking on a done or closed document is written to the error log once.
Referenzstand referenzSetzen(Arbeitstag& tag, db::Cursor& tabelle, const QString& text);
// The reference shown for the booking's document and position.
QString referenzText(Arbeitstag& tag, qint64 auftrag, qint64 position);

// "Hinzufügen": a new booking of the day, made current; returns its id.
qint64 buchungHinzufuegen(Arbeitstag& tag, db::Cursor& tabelle, bool uhrzeitenErfassen);

// "vom Vortag übernehmen" after the day was saved: the bookings of the nearest earlier day
// (up to four days back) copied into istzeit, moved by the days between. The count copied, -1
// when no earlier day was found.
int vomVortag(Arbeitstag& tag);

}  // namespace mivo::time::day
