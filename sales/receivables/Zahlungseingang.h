#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::zahlungseingang {

// The payments received list: each payment with each invoice or credit note whose payment
// link names it, the booked sums of the pair, the document's values and cash-discount terms.

struct Auswahl {
    std::optional<listen::Zeitraum> zeitraum;  // on the payment date; none: every payment
    qint64 kunde = 0;                          // the paid document's address; 0 = all
    bool nurUnberechtigt = false;              // only payments marked as unjustified deduction
    qint64 werk = 0;                           // only payments filed in a folder of the plant
};

inline constexpr int kTypZahlung = 65;  // the type code payments are filed under
inline const char* const kTitel = "Zahlungsseingang";
inline const char* const kReport = "reports\\zahlungseingang";
inline const char* const kCursor = "currechnung";

// Builds the session's `currechnung`, one row per payment and document; amounts of credit
// notes negated. Ordered by payment date, payment id, customer, payment amount and document
// number; with a plant by payment date and document number, with `kat_nwerid`.
void suchen(db::DataSession& session, const Auswahl& auswahl);

// Builds the rows and runs the report with `ctitel`, `cwerk`, `dvon` and `dbis` to the given
// output (an empty list prints an empty report).
void drucken(db::DataSession& session, const Auswahl& auswahl, output::PrintContext& context,
             const output::ReportArgs& ausgabe);

}  // namespace mivo::sales::zahlungseingang
