#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <optional>

namespace mivo::articles {

// The weight dialog: dimensions in, the weight and the dimensions as last shown out.
struct GewichtsWerte {
    db::Decimal hoch, breit, tief, du, dick, spezGewicht;
    QString werkstoff;
    int form = 0;
};
struct GewichtsAntwort {
    db::Decimal gewicht;
    GewichtsWerte werte;
};
// Nullopt when the user cancelled.
using Gewichtsdialog = std::function<std::optional<GewichtsAntwort>(qint64 artikel, const GewichtsWerte& werte)>;
void registriereGewichtsdialog(Gewichtsdialog dialog);
// Empty while no subsystem supplies it.
const Gewichtsdialog& gewichtsdialog();

}  // namespace mivo::articles
