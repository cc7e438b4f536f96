#include "app/StuecklistenForms.h"

#include "articles/bom/forms/StuecklistenSeite.h"

namespace mivo::app {

void registerStuecklistenForms() {
    articles::registerArtikelSeite(QStringLiteral("stueckliste"), [](articles::ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::bom::StuecklistenSeite(k, parent);
    });
}

}  // namespace mivo::app
