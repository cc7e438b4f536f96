#pragma once

#include <QString>
#include <functional>

namespace mivo::purchase::orderbom {

class StuecklisteForm;

// Buttons of the order-BOM form whose work belongs to the order-BOM outputs ("Importieren",
// "Drucken", "aus Kalkulation", "in Kalkulation"), filled by their registration. A button
// without one says that its function is not available.
using Stuecklistenknopf = std::function<void(StuecklisteForm&)>;
void setStuecklistenknopf(const QString& beschriftung, Stuecklistenknopf knopf);
const Stuecklistenknopf* stuecklistenknopf(const QString& beschriftung);

}  // namespace mivo::purchase::orderbom
