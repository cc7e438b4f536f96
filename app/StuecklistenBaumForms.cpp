/*
 * Registers a factory that builds a new tree page for the article form whenever `stueckliste_b` is
 * requested.
 */
#include "app/StuecklistenBaumForms.h"

#include "articles/bom/forms/StuecklistenBaum.h"

namespace mivo::app {

void registerStuecklistenBaumForms() {
    articles::registerArtikelSeite(QStringLiteral("stueckliste_b"), [](articles::ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::bom::StuecklistenBaum(k, parent);
    });
}

}  // namespace mivo::app
