#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "masters/persons/Urlaubskonto.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::masters::persons {

// The session's cursors of the person form, one transaction's worth of buffered rows.
inline constexpr const char* kPerson = "person";
inline constexpr const char* kZuordnung = "katzuordnung";
inline constexpr const char* kRechte = "berechtigungen";
inline constexpr const char* kUebertraege = "zeitübertrag";
inline constexpr const char* kSchicht = "schicht";
inline constexpr const char* kAdresse = "adresse";
inline constexpr const char* kArbeitsschritte = "persarbeits";

// The form's state besides the bound row.
struct PersonStand {
    qint64 nid = 0;       // the id the form was opened with; 0 for a new person until saved
    qint64 ordner = 0;    // folder current when a new person was asked for
    QString akt_ckey;     // that folder's key: number range and rights
    bool nummerVonHand = false;
    std::optional<QString> neuesPasswort;  // typed and repeated; hashed when saved
    QString vorschau;     // the number shown before the save drew the final one
    // The vacation grid once page "Urlaub" was shown (its edits are written back on save).
    std::optional<std::vector<Urlaubszeile>> urlaub;
    // The work-step tree once filled: (work step, ticked).
    std::optional<std::vector<std::pair<qint64, bool>>> arbeitsschritte;
};

enum class Oeffnen { Ok, NichtGefunden, Maschine };

// Opens the person (or a new row when stand.nid is 0) into the session's cursors: the new
// person's defaults, standard model and number preview; the filing into the folder it was
// created in and an old single production group as a folder row; last year's December
// carry-over row; the plant of the user groups. Everything stays in the buffers: Cancel
// leaves the tables as they were. "Person nicht gefunden" is shown when the row is missing.
Oeffnen personOeffnen(db::DataSession& session, PersonStand& stand, const QDate& heute = QDate::currentDate());

// The save's checks and steps in one transaction with one commit of every buffer of the
// form. False: the reason was shown, nothing was written, no number was consumed and the
// buffers keep the edits.
bool personSpeichern(db::DataSession& session, PersonStand& stand, const QDate& heute = QDate::currentDate());

// The caption: "Personalstammdaten:" Nachname, ", " Vorname and "     ID " with the id; the
// colon and the comma only between name parts given.
QString personTitel(db::DataSession& session);

// Whether the logged-in user may see passwords and change flags: person 1 or an administrator.
bool darfRechteAendern();

// The shift buttons: shift 1 to 3 stamps today's ISO week; 0 leaves the week.
void schichtWaehlen(db::DataSession& session, int schicht, const QDate& heute = QDate::currentDate());

// "Details": the employee address linked (created in the buffer when none or gone); its id.
qint64 mitarbeiterAdresse(db::DataSession& session);

}  // namespace mivo::masters::persons
