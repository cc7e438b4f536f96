/*
 * Derives price visibility from user rights and masks hidden prices.
 */
#include "ui/base/PriceMask.h"

#include "frame/core/AppContext.h"

namespace mivo::ui {

PriceAccess priceAccess(PriceKind kind, const frame::UserSession& user) {
    PriceAccess a;
    switch (kind) {
    // Both flags keep their false defaults, so a box without a price is not restricted.
    case PriceKind::None:
        break;
    case PriceKind::Sales:
        a.hidden = user.ldarfnichtpreis;
        a.readOnly = user.ldarfnichtpreis || user.ldarfnichtvkaendern;
        break;
    case PriceKind::Purchase:
        a.hidden = user.ldarfnichtekpreis;
        a.readOnly = user.ldarfnichtekpreis || user.ldarfnichtekaendern;
        break;
    }
    return a;
}

// "12,50" becomes "*****"; an empty text stays empty.
QString maskedPriceText(const QString& shown) {
    return QString(shown.size(), QLatin1Char('*'));
}

}  // namespace mivo::ui
