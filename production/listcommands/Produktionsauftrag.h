#pragma once

#include <QVariantMap>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::listcommands {

// `Basebutton25` "Produktionsauftrag": one production order of the own firm (kind 11, production
// flag, number from "PROD1", filed in the chosen folder of type 2011) from the marked rows: on
// the stock and demand lists (-3001, -3002) one position per article (`interne_id`) with a
// production quantity (`produktionsmenge` > 0); on the scrap list (-1299) a copy of each
// scrapped position (`interne_adtid`) for the scrapped quantity (`ausschuss`), the scrap record
// (`interne_id`) marked done. Everything in one transaction; then the articles' open-order
// quantities and the document form. Returns the new document, 0 when nothing was made.
qint64 produktionsauftrag(db::DataSession& session, int listentyp, const std::vector<QVariantMap>& markiert);

}  // namespace mivo::production::listcommands
