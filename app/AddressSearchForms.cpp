#include "app/AddressSearchForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "masters/forms/AdresseSuchenDialog.h"

namespace mivo::app {

void registerAddressSearchForms() {
    // adressesuchen(): no arguments; a window of its own, "OK" opens the address form.
    nav::registerEntryForm(QStringLiteral("adressesuchen"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<masters::AdresseSuchenDialog>(entryFormSetup(QStringLiteral("adressesuchen"), 0)), false);
    });
}

}  // namespace mivo::app
