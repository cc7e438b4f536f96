#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace mivo::sales {
class SalesDocument;
}

// The milestones page of a sales document: its dates from the offer to the documentation, each
// with its calendar week, what leaving a changed date does to the positions and the journal,
// and the document's tasks and appointments.
namespace mivo::sales::panels {

// What leaving a changed date of the page does beyond the header.
enum class Uebernahme {
    Keine,         // the header only
    Positionen,    // offered for the same date of every position (`fuerallepositionen`)
    Liefertermin,  // journalled, then offered for the positions' delivery dates
};

struct Termin {
    const char* caption;
    const char* feld;  // date field of `auftrag`
    int gruppe;        // index into termingruppen()
    Uebernahme uebernahme;
    bool nurWoche;     // leaving refreshes only its own week label
};

// The page's dates in display order, and the headings of their three frames.
const std::array<Termin, 13>& termine();
const std::array<const char*, 3>& termingruppen();

// "KW " and the ISO week of the date (weeks from Monday, week 1 the first with four days in the
// new year); empty for an empty date.
QString kalenderwoche(const QDate& datum);

// A date of the page was left; `alt` is what it showed on entering. Nothing happens unless the
// user changed it, and a recurring-invoice template (53) stays apart from positions and journal.
// The delivery date writes a journal entry of kind 2001 (a reason is asked only when an order
// had a date before) and, unless the workstation settings "Keine Abfrage für Positionen" or
// "Keine Abfrage Liefertermin übernehmen" say "1", offers the date for the positions. True when
// positions were changed (they are committed at once).
bool terminVerlassen(SalesDocument& doc, const Termin& termin, const QDate& alt, bool geaendert);

// The document's tasks (kind 0) and appointments (kind 1) as the list shows them: the local
// cursor kTerminliste with the fields "datum", "betreff" and the task key "nid", ordered by
// date (empty dates last). They are read from the session's cursor "aufgaben", opened for the
// document when the form has not opened it, so tasks added or deleted but not yet saved show
// as they will be stored. With `serienBerechnen` an appointment series shows the first day from
// `heute` on, within 365 days, on which the series has an occurrence, and an empty date when
// it has none; without a series service the series keep their own date.
inline constexpr const char* kTerminliste = "curtermine";
inline constexpr const char* kAufgaben = "aufgaben";
struct Terminliste {
    int zeilen = 0;
    bool serienNichtVerfuegbar = false;  // series were asked for and no series service is there
};
Terminliste terminliste(SalesDocument& doc, bool serienBerechnen, const QDate& heute);

// `serientermine(day)`: the tasks whose appointment series has an occurrence on the day.
// Registered by the tasks subsystem.
using Serientermine = std::function<std::vector<qint64>(const QDate& tag)>;
void setSerientermine(Serientermine serientermine);

// Workstation setting "Serientermine berechnen" ("1" or "0", default "0").
bool serienBerechnen();
void setSerienBerechnen(bool an);

// The task form `aufgab` on a task; "Aufgabe nicht verfügbar" without one. True when it opened.
bool aufgabeOeffnen(qint64 aufgabe);
// The task form for a new task (kind 0) of the document and its customer, assigned to the two
// responsible clerks. A document not stored yet is saved first, so that the task never points
// at a document that may not come to exist; a failed save opens nothing.
bool aufgabeHinzufuegen(SalesDocument& doc);
// After "Möchten Sie den Datensatz wirklich löschen?" the task is deleted in the form's buffer
// (stored with the document's OK). Id 0 asks nothing. True when it was deleted.
bool aufgabeLoeschen(SalesDocument& doc, qint64 aufgabe);

}  // namespace mivo::sales::panels
