#include "articles/KalkDienste.h"

namespace mivo::articles {

namespace {
KalkDienste& registry() {
    static KalkDienste d;
    return d;
}
}  // namespace

void setKalkDienste(KalkDienste dienste) { registry() = std::move(dienste); }
const KalkDienste& kalkDienste() { return registry(); }

DienstFehlt::DienstFehlt(const QString& funktion)
    : std::runtime_error((funktion + QStringLiteral(" nicht verfügbar")).toStdString()) {}

}  // namespace mivo::articles
