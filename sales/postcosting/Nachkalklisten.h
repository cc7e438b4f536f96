#pragma once

#include "platform/report/Rows.h"
#include "sales/postcosting/Nachkalkergebnis.h"

#include <QDate>
#include <functional>

namespace mivo::output {
struct PrintContext;
}

namespace mivo::sales::postcosting {

class Nachkalkulation;

inline const char* const kLohnliste = "reports\\nachkalklohn";
inline const char* const kMaterialliste = "reports\\nachkalkmat";
inline const char* const kNachkalkulation3 = "reports\\nachkalkulation3";

// The lists of a period: the time lines (`curbericht`, by cost centre, position, then date or
// name), the actual cost lines (`cureing`, by supplier and date) and the sums per work step and
// worker (`curbericht2`, in hours). Only lines dated within the period count.
report::Rows detailliste(const std::vector<Zeitzeile>& zeilen, const QDate& dvon, const QDate& dbis, int nOrder, bool details);
report::Rows materialliste(const std::vector<Kostenzeile>& zeilen, const QDate& dvon, const QDate& dbis);
report::Rows schrittsummen(const std::vector<Zeitzeile>& zeilen, const QDate& dvon, const QDate& dbis);
// Appends the rows of `von` column by column of the same name; columns `ziel` lacks are dropped.
void anhaengen(report::Rows& ziel, const report::Rows& von);

// What the print command calls of its host: the save of the document (the sales document form
// draws its number on the first save; the position form commits its tables).
struct ListenHost {
    std::function<void()> speichern;
};

// "Drucken" (and with `exportieren` "Excel-Export"): saves, asks for the period and the lists,
// recomputes the page for that period (nothing written back) and prints each list with its
// layout, or hands it to the spreadsheet export; the overview first when asked for. False when
// cancelled or nothing could be asked.
bool nachkalkDrucken(Nachkalkulation& nk, const ListenHost& host, bool exportieren, output::PrintContext& druck, const QDate& heute);

}  // namespace mivo::sales::postcosting
