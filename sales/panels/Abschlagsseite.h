#pragma once

#include <QString>

#include <array>

namespace mivo::db {
class Database;
}
namespace mivo::sales {
class SalesDocument;
}

// The down-payment half of the conditions page: the six slots with their reminder buttons, the
// sum of down-payment invoices and the caption of the text for the final invoice. The slot
// fields are plain fields of the document's buffer, saved with it; only the reminders are
// written at once (by `createwvl`).
namespace mivo::sales::panels {

inline constexpr int kAbschlagSlots = 6;

// Task kind of the reminder of slot n (1 to 6).
constexpr int abschlagWiedervorlageArt(int slot) { return 190 + slot; }

// The slots whose reminder is on: a task of the document with kind 190 + n (`auf_naufid`,
// `auf_ntyp` 190 to 199, `auf_lnotify`). Index 0 is slot 1. A document not yet saved has none.
std::array<bool, kAbschlagSlots> erinnerungsMarken(db::Database& database, qint64 aufid);

// The pictures of a reminder button, relative to the program folder.
inline const char* const kBildErinnerung = "symbole\\checkkalender16x16.bmp";
inline const char* const kBildKalender = "symbole\\kalender16x16.bmp";
inline QString erinnerungsBild(bool markiert) { return QString::fromLatin1(markiert ? kBildErinnerung : kBildKalender); }

// The reminder button of slot n: `createwvl` with kind 190 + n and the slot's due date as the
// buffer holds it. False when nothing was written or n is no slot.
bool erinnerungAnlegen(SalesDocument& doc, int slot);

// "Summe Abschlagsrechnungen" is shown on invoices unless the global setting "Abschlagsrechnungen
// nicht von Schlussrechnung abziehen" is "1".
bool abschlagssummeSichtbar(int belegart);

// The caption "geleistete Abschlagszahlungen" is shown unless the global setting "ar_kumuliert"
// is "1"; the text itself always is.
bool abschlagstextBeschriftet();

}  // namespace mivo::sales::panels
