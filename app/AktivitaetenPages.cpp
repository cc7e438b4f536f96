#include "app/AktivitaetenPages.h"

#include "sales/documents/forms/BelegAktivitaetenSeite.h"
#include "sales/documents/forms/BelegQuotenSeite.h"

namespace mivo::app {

void registerAktivitaetenPages() {
    sales::forms::registerBelegPanel(QStringLiteral("aktivitaeten"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::forms::BelegAktivitaetenSeite(k, parent));
    });
    sales::forms::registerBelegPanel(QStringLiteral("quoten"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::forms::BelegQuotenSeite(k, parent));
    });
}

}  // namespace mivo::app
