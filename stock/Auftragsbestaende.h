#pragma once

#include "stock/StockSettings.h"

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

// The stock group's recomputation: every stock article that is purchased and bound to no sales
// position (art_llager, art_lbestell, art_nadtid 0), in key order, gets its quantities bound in
// open orders (auftragsbestand) and, where purchasing registered it, its ordered quantity
// (bestellmenge_aktualisieren; without it the status line says so once). `schritt` hears of
// each article before it is recomputed (number from 1, count, short name); false stops the run.
// Each article is written on its own, through the session's commit steps. Returns the articles
// recomputed.
using AuftragsbestandSchritt = std::function<bool(int nummer, int anzahl, const QString& kurzname)>;
int auftragsbestaende(db::DataSession& session, const OpenOrderSettings& settings, const AuftragsbestandSchritt& schritt = {});

}  // namespace mivo::stock
