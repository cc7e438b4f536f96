#include "articles/forms/ArtikelSeite.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "ui/base/StandardForm2.h"

namespace mivo::articles {

namespace {
ui::PageRegistry<ArtikelSeitenKontext, ArtikelSeite>& registry() {
    static ui::PageRegistry<ArtikelSeitenKontext, ArtikelSeite> r;
    return r;
}
}  // namespace

db::Cursor* ArtikelSeitenKontext::artikel(bool melden) const {
    db::Cursor* c = form.session().cursor(QStringLiteral("artikel"));
    if (c && c->locateById(artnid))
        return c;
    if (melden)
        frame::basemsgbox(QStringLiteral("interner fehler"));
    return nullptr;
}

void registerArtikelSeite(const QString& klasse, ArtikelSeitenBauer bauer) {
    registry().registerSeite(klasse, std::move(bauer));
}

ArtikelSeitenBauer artikelSeitenBauer(const QString& klasse) {
    return registry().seitenBauer(klasse);
}

namespace {
const hooks::Declaration kSeiten("articles::artikelSeite",
                                 [](const QString& klasse) { return static_cast<bool>(registry().seitenBauer(klasse)); });
}  // namespace

}  // namespace mivo::articles
