/*
 * Registers the factory for the page `stueckliste2`, which builds a line editor under the given
 * parent each time it is called.
 */
#include "app/PositionskalkForms.h"

#include "articles/bom/forms/Zeileneditor.h"

namespace mivo::app {

void registerPositionskalkForms() {
    articles::bom::positionskalkSeiten().registerSeite(
        QStringLiteral("stueckliste2"), [](articles::bom::ZeileneditorKontext& k, QWidget* parent) -> ui::LazyPage* {
            return new articles::bom::Zeileneditor(k, parent);
        });
}

}  // namespace mivo::app
