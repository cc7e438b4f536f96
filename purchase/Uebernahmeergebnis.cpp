/*
 * Holds one result object for the whole process, created on the first call and handed out by
 * reference.
 */
#include "purchase/Uebernahmeergebnis.h"

namespace mivo::purchase {

Uebernahmeergebnis& uebernahmeergebnis() {
    static Uebernahmeergebnis ergebnis;
    return ergebnis;
}

}  // namespace mivo::purchase
