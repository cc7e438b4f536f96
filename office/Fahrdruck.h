#pragma once

#include "platform/report/Rows.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::office {

// `fahrdruck(nstatus)`: 1 the tour reports of a day (and a driver), 2 the task overview of a
// period, 3 the follow-ups of a period.
enum Fahrdruckmodus : int { kDruckFahrberichte = 1, kDruckAufgaben = 2, kDruckWiedervorlagen = 3 };

struct FahrdruckAuswahl {
    int modus = 0;
    QDate von, bis;
    qint64 fahrer = 0;  // mode 1; 0 = every driver
};

// The form's heading per mode, empty for any other.
QString fahrdruckTitel(int modus);
// The layout per mode ("reports/fahrbericht", ...), empty for any other.
QString fahrdruckBericht(int modus);

// `cLegende`: every status text as short text, ": ", full text, joined by ", ".
QString fahrdruckLegende(db::Database& db);

// The print cursor `CurTemp` from the rows of the main list `curerg` (deleted rows left out):
// mode 1 the day's rows (every day when `von` is empty) of the driver by tour number; mode 2
// the rows of the period with `cfirma` and one row per address text (`Anschrift`, every task
// once: the first postal text of its address, else an empty text) by date and time; mode 3
// the follow-ups from the start of `von` up to the start of the day after `bis`, list order.
report::Rows fahrdruckZeilen(db::Database& db, const db::Cursor& curerg, const FahrdruckAuswahl& auswahl);

// OK: the rows and the layout to the report runner (also with no row); false for a mode
// that prints nothing.
bool fahrdruck(output::PrintContext& context, db::Database& db, const db::Cursor& curerg, const FahrdruckAuswahl& auswahl);

}  // namespace mivo::office
