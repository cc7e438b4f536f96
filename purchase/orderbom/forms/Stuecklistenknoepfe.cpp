#include "purchase/orderbom/forms/Stuecklistenknoepfe.h"

#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::purchase::orderbom {

namespace {
QHash<QString, Stuecklistenknopf>& knoepfe() {
    static QHash<QString, Stuecklistenknopf> alle;
    return alle;
}
bool gefuellt(const char* beschriftung) { return stuecklistenknopf(QString::fromUtf8(beschriftung)) != nullptr; }
const hooks::Declaration kHooks("purchase::orderbom", {{"Importieren", [] { return gefuellt("Importieren"); }},
                                                       {"Drucken", [] { return gefuellt("Drucken"); }},
                                                       {"aus Kalkulation", [] { return gefuellt("aus Kalkulation"); }},
                                                       {"in Kalkulation", [] { return gefuellt("in Kalkulation"); }}});

}  // namespace

void setStuecklistenknopf(const QString& beschriftung, Stuecklistenknopf knopf) { knoepfe().insert(beschriftung, std::move(knopf)); }

const Stuecklistenknopf* stuecklistenknopf(const QString& beschriftung) {
    const auto it = knoepfe().constFind(beschriftung);
    return it == knoepfe().cend() || !*it ? nullptr : &*it;
}

}  // namespace mivo::purchase::orderbom
