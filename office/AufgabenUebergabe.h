#pragma once

#include <QtGlobal>
#include <functional>

namespace mivo::db {
class DataSession;
}

// The hand-over of a saved entry to the workstation's calendar and task programs, asked for by
// the per-workstation settings `outlookaufgaben` and `tobitaufgaben`. Filled by the office
// integration; while it is empty a save that asks for it says "Aufgabenübergabe nicht
// verfügbar" and hands over nothing.
namespace mivo::office {

struct AufgabenUebergabe {
    // Exports the entry (its row pending in the session; identities written back there).
    std::function<void(db::DataSession& session, qint64 aufgabe, bool outlook, bool tobit)> uebergeben;
};
AufgabenUebergabe& aufgabenUebergabe();

inline const char* const kUebergabeNichtVerfuegbar = "Aufgabenübergabe nicht verfügbar";

}  // namespace mivo::office
