/*
 * Holds the single program-wide set of payment and archive services, lends it out by reference and
 * declares its entries to the hook catalogue.
 */
#include "purchase/invoices/Rechnungsdienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::purchase::invoices {

namespace {

Rechnungsdienste& registry() {
    // Built on first use, so calls during static initialisation find it ready.
    static Rechnungsdienste d;
    return d;
}

const hooks::Declaration kHooks("purchase::invoices::rechnungsdienste",
                                {MIVO_HOOK(rechnungsdienste(), zahlungBuchen), MIVO_HOOK(rechnungsdienste(), teilzahlungen),
                                 MIVO_HOOK(rechnungsdienste(), archivzustand), MIVO_HOOK(rechnungsdienste(), scannen),
                                 MIVO_HOOK(rechnungsdienste(), verschlagworten),
                                 MIVO_HOOK(rechnungsdienste(), dokumentAnzeigen),
                                 MIVO_HOOK(rechnungsdienste(), kontoauszugAnzeigen)});

}  // namespace

// Replaces the whole set: entries left empty in `dienste` lose their earlier registration.
void setRechnungsdienste(Rechnungsdienste dienste) { registry() = std::move(dienste); }
const Rechnungsdienste& rechnungsdienste() { return registry(); }

}  // namespace mivo::purchase::invoices
