#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase {

// What a control of the status panel edits.
enum class StatusArt { Marke, Datum, Person, Text, Zahl, Lagerplatz };

// What a control does beyond its field when the user changes it.
enum class StatusAktion {
    Keine,
    Versandt,            // sender and date of sending stamped
    Erledigt,            // the completion mark: quantities and stock postings
    ErledigtDatum,       // offered to the positions' delivery dates
    Storno,              // offered to the positions' cancelled flags
    Terminsicherung,     // checker and date of the date assurance stamped
    RechnungGeprueft,    // positions checked, checker and date stamped
    KomplettBerechnet,   // unticking resets the invoice take-over
    GutschriftErwartet,  // journal entry of kind 122
    BestaetigterTermin,  // offered to the positions' confirmed dates
    Bereitstellung,      // copied into the positions' stock places
};

struct StatusFeld {
    const char* feld = "";
    QString caption;  // the box's caption or the label before the field; empty: none
    StatusArt art = StatusArt::Marke;
    StatusAktion aktion = StatusAktion::Keine;
    QString tooltip;
};

struct StatusGruppe {
    QString titel;  // may be empty: the group shows without a caption
    std::vector<StatusFeld> felder;
};

// The status panel ("Status") of a document kind: its groups in display order with the
// captions of the kind; what the kind does without is left out. `mangel`: the setting
// "Bestellung in Folge von Mangel" is "1".
std::vector<StatusGruppe> bestellStatus(int nstatus, bool mangel);

// The sent box was clicked (ticked or unticked): the user is the sender, an empty document
// date becomes today.
void versandtGeklickt(db::Cursor& bestell, qint64 user, const QDate& heute);
// "Term. versandt am" was clicked: the user is the checker, an empty date becomes today.
void terminsicherungGeklickt(db::Cursor& bestell, qint64 user, const QDate& heute);
// "geprüft " changed: every buffered position takes the mark, unticking empties their invoice
// numbers; the check date becomes today and the checker the user.
void rechnungGeprueftGeaendert(db::Cursor& bestell, db::Cursor& positionen, qint64 user, const QDate& heute);
// "Bestellung komplett berechnet" unticked: after "Alle übernommenen Mengen und die Rechnungs
// Nr. zurücksetzen?" the positions' taken-over quantities, checked marks and invoice numbers
// and the links' billed shares are reset at once. False when the user said No.
bool komplettBerechnetZurueck(db::Database& database, db::Cursor& positionen, qint64 besid);
// A date box left with a date: on Yes to `frage` every buffered position takes it into `feld`.
// False when nothing was written.
bool datumInPositionen(db::Cursor& positionen, const char* feld, const QDate& datum, const QString& frage);
// The cancel box changed: on Yes to "In Positionen übernehmen ?" every buffered position takes
// the flag.
bool stornoInPositionen(db::Cursor& bestell, db::Cursor& positionen);
// The readiness place changed to `platz`: when a position holds another place, the question
// "Soll der Lagerort auch in die Positionen eingetragen werden?" decides; then every position
// takes it. False when nothing was written.
bool bereitstellungInPositionen(db::Cursor& positionen, qint64 platz);

}  // namespace mivo::purchase
