#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::sales::quotas {

// The turnover report of one month for the open document's customer (double click on the lower
// list of "Quot. Aufträge"): the turnover query `umsaetze` for the plant, the whole month, work
// in progress included and the customer's documents only, then "reports\rechnungsausgang" in
// the preview. Without the turnover query its message and no report; false then.
// `vorDemBericht` runs when the query is done, before the preview opens (the form's pointer).
bool monatsumsatzDrucken(db::DataSession& session, qint64 kunde, int monat, int jahr, qint64 werk, output::PrintContext& context,
                         const std::function<void()>& vorDemBericht = {});

}  // namespace mivo::sales::quotas
