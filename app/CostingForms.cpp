/*
 * Makes the routing and costing pages available to the article form and registers the table
 * costing as a form of its own. The pages are built on request from the article form's context and
 * parent widget, whereas the costing form receives just an id.
 */
#include "app/CostingForms.h"

#include "app/EntryFormSetup.h"
#include "articles/costing/forms/KalkulationSeite.h"
#include "articles/costing/forms/TabKalkulationForm.h"
#include "articles/costing/forms/VorgabezeitenSeite.h"

namespace mivo::app {

void registerCostingForms() {
    using articles::ArtikelSeitenKontext;
    // The two routing pages are one class. Only the flag differs, false here and true for
    // `vorgabezeiten2`, so a change to the class reaches both.
    articles::registerArtikelSeite(QStringLiteral("vorgabezeiten"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::costing::VorgabezeitenSeite(k, false, parent);
    });
    articles::registerArtikelSeite(QStringLiteral("vorgabezeiten2"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::costing::VorgabezeitenSeite(k, true, parent);
    });
    articles::registerArtikelSeite(QStringLiteral("kalkulation2"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::costing::KalkulationSeite(k, parent);
    });
    // kalkulation(owner): a sales document id, or the negated id of an article
    nav::registerEntryForm(QStringLiteral("kalkulation"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("kalkulation");
        // The sign travels on unchanged: document 42 arrives as 42, article 42 as -42. A missing
        // argument becomes 0.
        return showEntryForm(std::make_unique<articles::costing::TabKalkulationForm>(
                                 entryFormSetup(name, articles::costing::TabKalkulationForm::kTyp), call.args.value(0).toLongLong()),
                             call.modal);
    });
}

}  // namespace mivo::app
