/*
 * Opens the price forms from two sides. The commands collect the main list's articles, pack them
 * into one argument and call the navigator's form registry under the same name; the openers
 * registered there unpack that argument and build the window. registerPriceForms must therefore
 * have run before such a command is used. Bulk forms stay open beside the program, the other
 * dialogs block until closed.
 */
#include "app/PriceForms.h"

#include "articles/prices/forms/PreisReiter.h"
#include "articles/prices/forms/Preisanpassung2Form.h"
#include "purchase/forms/PreisanpassungForm.h"
#include "articles/prices/forms/PreiseErfassenDialog.h"
#include "articles/prices/forms/PreisevkDialog.h"
#include "articles/prices/forms/PreisverlaufDialog.h"
#include "articles/prices/forms/PreisvglDialog.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/expr/Commands.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

// Returns a reference without a check, so a tenant must be open before any of these forms is
// called.
db::Database& mandant() { return *frame::appContext().tenant.database; }

// Shows a modeless bulk form at the place its arguments give.
template <class Form>
bool fensterZeigen(const nav::EntryFormCall& call) {
    // Allocated on the heap because the function returns while the window is still open;
    // WA_DeleteOnClose then frees it. It is placed before show so that it does not first appear
    // elsewhere.
    auto* form = new Form(mandant(), articles::prices::ausArgument(call.args.value(0)));
    form->setAttribute(Qt::WA_DeleteOnClose);
    articles::prices::anPositionAusArgumenten(*form, call.args);
    form->show();
    return true;
}

// The dialog lives on the stack, since exec returns only once it is closed. The answer is true
// however the user left it.
template <class Dialog>
bool listeZeigen(const nav::EntryFormCall& call) {
    Dialog dialog(mandant(), articles::prices::ausArgument(call.args.value(0)));
    dialog.exec();
    return true;
}

// The rows of the main list with their marks, as the toolbar hands them on; empty without a list.
articles::prices::Artikelliste hauptlistenArtikel() {
    articles::prices::Artikelliste liste;
    db::Cursor* c = navigator::hauptliste();
    // Both columns are required; a list without marks or ids counts as no list.
    if (!c || !c->hasField(QStringLiteral("auswahl")) || !c->hasField(QStringLiteral("interne_id")))
        return liste;
    // The column positions are looked up once, ahead of the loop over the rows.
    const int auswahl = c->fieldIndex(QStringLiteral("auswahl"));
    const int id = c->fieldIndex(QStringLiteral("interne_id"));
    // Rows hidden in the list are skipped, but unmarked ones are passed on with their mark as
    // false: three visible rows with one mark give three entries.
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->isVisible(r))
            liste.push_back({c->value(r, auswahl).toBool(), c->value(r, id).toInt()});
    return liste;
}

}  // namespace

void registerPriceCommands(expr::CommandRegistry& registry) {
    // name is captured by value, as the loop's list is gone when the command runs. The articles
    // are collected inside the function, so each call sees the list as it is then.
    for (const QString& name : {QStringLiteral("preisanpassung"), QStringLiteral("preisanpassung2")})
        registry.registerForm(name, [name](const expr::CallContext&) {
            return expr::Value(nav::openEntryForm({name, {articles::prices::alsArgument(hauptlistenArtikel())}, false, false}));
        });
}

void registerPriceForms() {
    using namespace articles::prices;
    // preisanpassung(list of (mark, article id)[, x, y]) and its sibling tabs
    nav::registerEntryForm(QStringLiteral("preisanpassung"), fensterZeigen<purchase::forms::PreisanpassungForm>);
    nav::registerEntryForm(QStringLiteral("preisanpassung2"), fensterZeigen<Preisanpassung2Form>);
    nav::registerEntryForm(QStringLiteral("preise"), listeZeigen<PreiseErfassenDialog>);
    nav::registerEntryForm(QStringLiteral("preisevk"), listeZeigen<PreisevkDialog>);
    // preisverlauf(article id[, supplier id])
    nav::registerEntryForm(QStringLiteral("preisverlauf"), [](const nav::EntryFormCall& call) {
        // Without a supplier the second id is 0.
        PreisverlaufDialog dialog(mandant(), call.args.value(0).toLongLong(), call.args.value(1).toLongLong());
        dialog.exec();
        return true;
    });
    // preisvgl(line id, purchase position id[, the caller's session as a pointer])
    nav::registerEntryForm(QStringLiteral("preisvgl"), [](const nav::EntryFormCall& call) {
        // A missing third argument gives a null pointer. A given session stays the caller's
        // property and must live until the dialog closes, which holds while the caller waits for
        // this call.
        auto* aufrufer = static_cast<db::DataSession*>(call.args.value(2).value<void*>());
        PreisvglDialog dialog(mandant(), call.args.value(0).toLongLong(), call.args.value(1).toLongLong(), aufrufer);
        // A comparison that could not open is answered with false and never shown.
        if (!dialog.geoeffnet())
            return false;
        dialog.exec();
        return true;
    });
}

}  // namespace mivo::app
