#pragma once

#include <QString>

namespace mivo::purchase {

// What a take-over dialog opened by name (`posueber2`, the supplied-material dialogs) hands
// back to the command that opened it: the caller resets it, the dialog fills it.
struct Uebernahmeergebnis {
    qint64 nbestell = 0;  // the new document; 0: none
    QString ckey;         // its folder key
    bool labort = false;  // cancelled
};
Uebernahmeergebnis& uebernahmeergebnis();

}  // namespace mivo::purchase
