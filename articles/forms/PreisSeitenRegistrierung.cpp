/*
 * Enters three price pages of the article form in the page registry, each as a key with a factory
 * that builds the page for the context and parent it is given.
 */
#include "articles/forms/PreisSeitenRegistrierung.h"

#include "articles/forms/LieferantenSeite.h"
#include "articles/forms/StaffelpreiseSeite.h"
#include "articles/forms/VkPreiseSeite.h"

namespace mivo::articles {

void registerArtikelPreisSeiten() {
    registerArtikelSeite(QStringLiteral("lieferanten"), [](ArtikelSeitenKontext& k, QWidget* parent) { return new LieferantenSeite(k, parent); });
    registerArtikelSeite(QStringLiteral("staffelpreise"), [](ArtikelSeitenKontext& k, QWidget* parent) { return new StaffelpreiseSeite(k, parent); });
    registerArtikelSeite(QStringLiteral("VK-Preise"), [](ArtikelSeitenKontext& k, QWidget* parent) { return new VkPreiseSeite(k, parent); });
}

}  // namespace mivo::articles
