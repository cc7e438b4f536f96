#pragma once

#include <QString>

namespace mivo::frame {
struct UserSession;
}

namespace mivo::ui {

// Which price a box shows: none, a sales price (`lpreis`) or a purchase price (`lekpreis`).
enum class PriceKind { None, Sales, Purchase };

struct PriceAccess {
    bool hidden = false;    // shown as one "*" per character, never holding the value
    bool readOnly = false;  // visible but not changeable
};

// From the user's rights: sales prices by ldarfnichtpreis / ldarfnichtvkaendern, purchase
// prices by ldarfnichtekpreis / ldarfnichtekaendern. A hidden price is read-only too.
PriceAccess priceAccess(PriceKind kind, const frame::UserSession& user);

// The shown text of a hidden price.
QString maskedPriceText(const QString& shown);

}  // namespace mivo::ui
