/*
 * Registers the factories for the article form's detail pages and the function behind the weight
 * dialog. Nothing is built at this point: a page comes into being when its factory is called with
 * a context and a parent, the dialog when its function is called.
 */
#include "articles/forms/DetailSeitenRegistrierung.h"

#include "articles/MaterialForm.h"
#include "articles/forms/AbmessungenSeite.h"
#include "articles/forms/BilderSeite.h"
#include "articles/forms/BundeslandSeite.h"
#include "articles/forms/DetailsSeite.h"
#include "articles/forms/ErloeskontenSeite.h"
#include "articles/forms/Formel2.h"
#include "articles/forms/ParameterSeite.h"
#include "articles/forms/ZubehoerSeite.h"
#include "frame/core/AppContext.h"

namespace mivo::articles {

namespace {
// Seite can't be deduced from the text argument, so each call names it; the type needs a
// constructor taking context and parent.
template <class Seite>
void seite(const char* klasse) {
    registerArtikelSeite(QString::fromUtf8(klasse), [](ArtikelSeitenKontext& k, QWidget* parent) { return new Seite(k, parent); });
}
}  // namespace

void registerArtikelDetailSeiten() {
    seite<ParameterSeite>("parameter");
    seite<ZubehoerSeite>("zubehoer");
    seite<BilderSeite>("bilder");
    seite<DetailsSeite>("Details");
    seite<ErloeskontenSeite>("Erlöskonten");
    seite<BundeslandSeite>("Bundesland");
    // Registered by hand, since this page's constructor also takes the material forms.
    registerArtikelSeite(QStringLiteral("Abmessungen"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new AbmessungenSeite(k, materialformen(), parent);
    });
    // An empty answer stands for two cases, no tenant database and a cancelled dialog; the caller
    // can't tell them apart.
    registriereGewichtsdialog([](qint64, const GewichtsWerte& w) -> std::optional<GewichtsAntwort> {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return std::nullopt;
        Formel2 d(*database, materialformen(), w);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.ergebnis();
    });
}

}  // namespace mivo::articles
