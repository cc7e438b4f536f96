#pragma once

#include "platform/report/Rows.h"
#include "sales/postcosting/Nachkalkdienste.h"

#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}

// The post-costing overview `nachkalküb` of a document or a position: target, actual and
// difference per cost kind, the revenue and the margin against target and actual costs.
namespace mivo::production::costing {

namespace nk = mivo::sales::postcosting;
using db::Decimal;

inline const char* const kUebersichtLayout = "nachkalkuebersicht";

struct Uebersichtzeile {
    QString kostenart;
    Decimal soll, ist, differenz;  // differenz = target − actual
    bool stunden = false;          // the hours row, not money
};

struct Uebersicht {
    QString nummer, betreff;  // auf_cfaufnr, auf_cbetreff
    std::vector<Uebersichtzeile> zeilen;  // hours, the six cost kinds, the total costs
    Decimal erloes;
    Decimal deckungSoll, deckungIst;    // revenue − costs
    Decimal prozentSoll, prozentIst;    // the margin in per cent of the costs
};

// The overview from the routine's totals as the post-costing page reckons them (the transport
// costs `ntk` among the other target costs).
Uebersicht uebersichtAus(const nk::Summen& summen, const Decimal& erloes, const Decimal& ntk, bool ganzerBeleg);

// Runs the post-costing for the call (its period, none = the whole time) and builds the
// overview; nullopt after a German message when the routine is missing or the document is not
// found.
std::optional<Uebersicht> uebersichtRechnen(db::DataSession& session, const nk::Uebersichtaufruf& aufruf);

// The rows the layout prints (`kostenart`, `soll`, `ist`, `differenz`, `einheit`).
report::Rows uebersichtliste(const Uebersicht& u);

// Prints the overview with the layout `nachkalkuebersicht`: with `alsErsterDesSatzes` as the
// first report of a set whose output waits for the reports that follow, else on its own with
// a preview. False when nothing was printed (the runner told the user).
bool uebersichtDrucken(const Uebersicht& u, const nk::Uebersichtaufruf& aufruf, output::PrintContext& druck, bool alsErsterDesSatzes);

}  // namespace mivo::production::costing
