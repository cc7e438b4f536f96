#include "purchase/orderbom/forms/Stuecklistenknoepfe.h"

#include <QHash>

namespace mivo::purchase::orderbom {

namespace {
QHash<QString, Stuecklistenknopf>& knoepfe() {
    static QHash<QString, Stuecklistenknopf> alle;
    return alle;
}
}  // namespace

void setStuecklistenknopf(const QString& beschriftung, Stuecklistenknopf knopf) { knoepfe().insert(beschriftung, std::move(knopf)); }

const Stuecklistenknopf* stuecklistenknopf(const QString& beschriftung) {
    const auto it = knoepfe().constFind(beschriftung);
    return it == knoepfe().cend() || !*it ? nullptr : &*it;
}

}  // namespace mivo::purchase::orderbom
