#pragma once

#include "sales/documents/editor/SalesDocument.h"

namespace mivo::sales {

// What an activation leaves for the form to do with its widgets.
struct BelegAktivierung {
    bool baumNeuAufbauen = false;   // positions were added: rebuild the tree
    bool lesend = false;            // locked or booked: every control read-only
    bool fokusSetzen = false;       // first activation on page 1: customer box or division field
    bool hinweiseZeigen = false;    // first activation: the important notes
    bool staffelnNeu = false;       // offer tiers re-read from the stored document
};

// The form became the active window.
BelegAktivierung belegAktivieren(SalesDocument& doc);

}  // namespace mivo::sales
