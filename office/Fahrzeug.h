#pragma once

#include "office/Terminserie.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::office {

inline constexpr int kTypFahrzeug = 200;
// Aliases of the vehicle form's buffers beside the vehicle itself.
inline constexpr const char* kTuevAufgabe = "tuevaufgabe";
inline constexpr const char* kTuevSerie = "tuevserie";
inline constexpr const char* kInspektion = "inspektion";

// The long text of a vehicle's appointments: name, "KFZ-Nr.:" plate, "Zulassung :" date,
// lines ended by CR.
QString fahrzeugMemo(const db::Cursor& fahrzeug);

// `termin`: the next date of a yearly TÜV series not before today; none for any other rule,
// without a start, or after the series' end.
QDate naechsterTuev(const Serienregel& regel, const QDate& heute);

// Opening: the TÜV series of the vehicle read into the buffer `kTuevSerie` (a series task that
// no longer exists clears `fzg_nserid`). The rule, none without a series.
std::optional<Serienregel> tuevSerieOeffnen(db::DataSession& session, db::Cursor& fahrzeug);

// The series button without a series: the appointment task ("TÜV-" and the name) and its
// yearly series every two years from `tag` are appended to the form's buffers and the vehicle
// points to the task; all is stored with the vehicle on OK, nothing before. The rule.
Serienregel tuevSerieAnlegen(db::DataSession& session, db::Cursor& fahrzeug, const QDate& tag, int benutzer,
                             const QDateTime& jetzt);
// Writes an edited rule back into the buffered series row.
void tuevSerieAendern(db::DataSession& session, const Serienregel& regel);

// OK's inspection appointment ("Inspektion-" and the name) in the form's buffer: none while the
// inspection date is empty; the linked task is rewritten, or a new one made when there is none
// or `aendern` (asked only when the linked task has another date) answers No.
void inspektionsTermin(db::DataSession& session, db::Cursor& fahrzeug, int benutzer, const QDateTime& jetzt,
                       const std::function<bool()>& aendern);

}  // namespace mivo::office
