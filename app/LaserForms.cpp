/*
 * Registers two article pages by name, each through a factory that builds a new page for the
 * context and parent widget it is given on the call.
 */
#include "app/LaserForms.h"

#include "articles/forms/ArtikelSeite.h"
#include "articles/laser/forms/LaserkalkSeite.h"
#include "articles/laser/forms/MaschinenSeite.h"

namespace mivo::app {

void registerLaserForms() {
    using articles::ArtikelSeitenKontext;
    articles::registerArtikelSeite(QStringLiteral("maschinen"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::laser::MaschinenSeite(k, parent);
    });
    articles::registerArtikelSeite(QStringLiteral("laserkalk2"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::laser::LaserkalkSeite(k, parent);
    });
}

}  // namespace mivo::app
