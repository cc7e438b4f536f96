#pragma once

#include "purchase/StockSettings.h"

#include <QStringList>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::output::print {

// The stock issue of printed delivery notes or invoices, document by document: every stock
// position through `lagbuchen_auftrag(document, -1)` (a document posted again takes its earlier
// postings back, so stock holds one posting however often it is printed, also when two
// workstations print it at once), then the open-order quantity of each posted article is
// recomputed. Returns, per document, the lines "<art_ckbez> Lagerbestand ist <art_nbestand>"
// of articles left below zero; a document without such articles gives an empty list.
// `einstellungen` and `offen` are the settings the posting and the recomputation read.
std::vector<QStringList> lagerbuchungenNachDruck(db::DataSession& session, const std::vector<qint64>& belege, int user,
                                                 const purchase::PostingSettings& einstellungen,
                                                 const purchase::OpenOrderSettings& offen);

}  // namespace mivo::output::print
