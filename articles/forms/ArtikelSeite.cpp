#include "articles/forms/ArtikelSeite.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/StandardForm2.h"

#include <QHash>

namespace mivo::articles {

namespace {
QHash<QString, ArtikelSeitenBauer>& bauerListe() {
    static QHash<QString, ArtikelSeitenBauer> liste;
    return liste;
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
    if (bauer)
        bauerListe().insert(klasse, std::move(bauer));
    else
        bauerListe().remove(klasse);
}

ArtikelSeitenBauer artikelSeitenBauer(const QString& klasse) {
    return bauerListe().value(klasse);
}

}  // namespace mivo::articles
