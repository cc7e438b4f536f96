#pragma once

#include "frame/locks/Sperren.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}
namespace mivo::sales {
class SalesDocument;
}

// The commands of the labour-leasing form without widgets: the worker commands of "Daten",
// time recording, the invoice and the release mark. The worker editor `pos_aül`, the time
// recording `zeiterfassung` and the invoice subsystem `leiharbeit_rechnung` are reached by their
// registered names; a missing one says it is not available and nothing is written.
namespace mivo::sales::leasing {

// What the commands need of the form they run in.
struct LeihUmgebung {
    std::function<bool()> speichern;                 // the form's save step
    std::function<bool()> haeltSperre;               // the form holds the document's record lock
    std::function<frame::SperrenResult()> sperren;   // the lock dialog on the document row
    std::function<void()> freigeben;                 // gives back a lock `sperren` took
    std::function<bool(db::DataSession&, const QString& caption)> liste;  // the tick list `löschen`; true: cancelled
};

// The block guard: a settled document says "Vorgang ist bereits abgeschlossen", a locked one
// "Vorgang ist gesperrt" (title "Warnung"); true then, and the command ends.
bool blockiert(const db::Cursor& auftrag);

// How the worker editor may open. The form's own record lock lets it edit; without it the lock
// is claimed through the dialog, whose answer decides: held (given back when the editor closes),
// read-only by the user's choice, or not at all.
enum class EditorZugang { Keiner, Bearbeiten, Lesend };
EditorZugang editorZugang(const LeihUmgebung& u, bool& freigeben);

// "Neue Position": save, guard, lock, then `pos_aül`(0, document).
bool neuePosition(SalesDocument& doc, const LeihUmgebung& u);
// "Kopieren": "Bitte wählen Sie eine Position zum Kopieren" without a selected worker; save,
// guard, lock, then `pos_aül`(0, document, worker row).
bool kopieren(SalesDocument& doc, const LeihUmgebung& u, qint64 adtid);
// "Löschen": guard, the tick list of every worker row (the selected one ticked), then each
// ticked worker row with its surcharge rows. Returns the rows deleted.
int loeschen(SalesDocument& doc, const LeihUmgebung& u, qint64 ausgewaehlt);
// The surcharge rows (`stundenzuschläge`) of the worker rows, then the rows themselves, in one
// transaction through the commit pipeline; other workers' rows stay.
void werkerEntfernen(db::DataSession& session, const std::vector<qint64>& adtids);
// "Zeiterfassung": save, guard, then `zeiterfassung`(document).
bool zeiterfassung(SalesDocument& doc, const LeihUmgebung& u);
// "Rechnung": save; "Keine Positionen" without worker rows; then the invoice subsystem, which
// opens the family's chosen invoice or makes one from the booked hours. True when an invoice
// was opened (the form then closes).
bool rechnung(SalesDocument& doc, const LeihUmgebung& u);
// "Rechnungsfreigabe" changed by the user: a journal entry of kind 5, stored at once.
void freigabeJournal(SalesDocument& doc);
QString freigabeTooltip(SalesDocument& doc);

inline const QString kWerkerEditor = QStringLiteral("pos_aül");
inline const QString kZeiterfassung = QStringLiteral("zeiterfassung");
inline const QString kRechnung = QStringLiteral("leiharbeit_rechnung");

}  // namespace mivo::sales::leasing
