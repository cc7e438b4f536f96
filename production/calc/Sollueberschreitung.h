#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

namespace mivo::db {
class DataSession;
}
namespace mivo::expr {
struct CallContext;
class Value;
}  // namespace mivo::expr

namespace mivo::production::calc {

inline const char* const kUeberschrittenReport = "reports\\soll_ueberschritten";
inline const char* const kUeberschrittenListe = "curbericht";

// The positions and work steps on which more hours were booked in the period (bookings of any
// kind, by their date) than their target: (quantity x the sum of set quantity x unit minutes +
// the sum of set-up minutes) / 60 over the set times of the position's articles. A pair needs
// both a target and a booking, a customer on its document and an existing work step. Into the
// cursor `curbericht` of the session by document number, then position number; returns the rows.
int sollUeberschrittenSuchen(db::DataSession& session, const sales::listen::Zeitraum& zeitraum);

// Lists and prints through "reports\soll_ueberschritten" with the given output (also with no rows).
bool sollUeberschrittenDrucken(db::DataSession& session, const sales::listen::Zeitraum& zeitraum, output::PrintContext& context,
                               const output::ReportArgs& ausgabe);

// `soll_ueberschritten`: asks the period (1 January 1900 to today proposed), lists and prints
// with the caller's format. A cancelled period prints nothing and leaves `labort` set. Outside
// a print run: "soll_ueberschritten nicht verfügbar".
expr::Value sollUeberschrittenBefehl(const expr::CallContext& call);

}  // namespace mivo::production::calc
