#pragma once

#include "stock/StockSettings.h"

#include <QStringList>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// The stock issue of printed delivery notes or invoices, document by document: every stock
// position through `lagbuchen_auftrag(document, -1)` (a document posted again takes its earlier
// postings back, so stock holds one posting however often it is printed, also when two
// workstations print it at once). Then the open-order quantity of each article posted is
// recomputed once for the run (what it counts no longer changes after the last posting), and the
// lines "<art_ckbez> Lagerbestand ist <art_nbestand>" of articles left below zero are returned,
// in posting order; empty when none is.
QStringList lagerbuchungenNachDruck(db::DataSession& session, const std::vector<qint64>& belege, int user,
                                                 const stock::PostingSettings& einstellungen,
                                                 const stock::OpenOrderSettings& offen);

}  // namespace mivo::sales::print
