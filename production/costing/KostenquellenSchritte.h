#pragma once

#include "production/costing/KostenquellenBuch.h"
#include "production/costing/KostenquellenDaten.h"

#include <optional>

// The steps of the target material and the actual cost sources. A source answers nullopt when
// it found nothing to cost; the caller decides whether its data restart the actual totals.
namespace mivo::production::costing::quellen {

// Target material from the bills of material and its split by cost kind: `nmat`, `nsollmat`,
// `nsollmat_ek`, `nsollmat_mech` and the other target totals.
void sollmaterial(Kontext& k, nk::Summen& summen);
// Manual target values (`materf` rows −2), added to the target totals by cost kind.
void manuelleSollwerte(Kontext& k, nk::Summen& summen);

// Stock movements of the positions in the period, valued by `mat_kalkulieren`.
std::optional<Istbeitrag> lagerbuchungen(Kontext& k);
// The accounting import files, when they hold rows of the costed document.
std::optional<Istbeitrag> buchhaltungsimport(Kontext& k);

// Purchase orders: the delivered lines go into `kalkdetails2` and the delivered values into
// `nistmat_lief`…; the rows still to cost are the answer.
std::optional<Istbeitrag> bestellungen(Kontext& k, nk::Summen& summen, std::vector<nk::Kostenzeile>& kalkdetails2);
// Incoming-invoice cost lines and lines without invoice.
std::optional<Istbeitrag> kostenzeilen(Kontext& k);
// Incoming invoices of the family that no cost line names (whole document only).
std::optional<Istbeitrag> rechnungenOhneKostenzeilen(Kontext& k);
// Manual actual values (`materf` rows −1).
std::optional<Istbeitrag> manuelleIstwerte(Kontext& k);

// The cost lines booked on the cost centre "Laser mit Material": `nkosid`, `nistmat2`.
void laserMitMaterial(Kontext& k, nk::Summen& summen);

}  // namespace mivo::production::costing::quellen
