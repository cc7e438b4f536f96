/*
 * Puts the stock dialogs into the entry-form registry and adds a command to the position editor
 * that reaches one of them through that registry. The two forms that need the database fetch it
 * from the context when they are opened, so registration itself needs no tenant. Without a tenant
 * they answer false and build nothing.
 */
#include "app/StockInventoryForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/forms/PositionSeite.h"
#include "schema/Fields.h"
#include "stock/inventory/forms/BestaendeForm.h"
#include "stock/inventory/forms/BestandsdetailsForm.h"
#include "stock/inventory/forms/InventurForm.h"
#include "stock/inventory/forms/LagerplForm.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

namespace I = stock::inventory::forms;

// Ownership passes from the unique_ptr to Qt: with WA_DeleteOnClose the form deletes itself when
// it closes, so the pointer must be released before exec() or show(), or the form would be deleted
// twice. True means that the form was shown, not that it was accepted.
template <class Form>
bool zeigen(std::unique_ptr<Form> form, bool modal) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        form.release()->exec();
        return true;
    }
    form.release()->show();
    return true;
}

// The parcels of the main window's list: its `intern_alaid` column.
std::vector<qint64> listenParcels() {
    std::vector<qint64> out;
    const db::Cursor* c = navigator::hauptliste();
    // A missing list and a list without this column both end as -1 and give an empty result.
    const int feld = c ? c->fieldIndex(QStringLiteral("intern_alaid")) : -1;
    if (feld < 0)
        return out;
    // Rows that are not visible in the list are skipped, so the form covers what the user sees.
    // Repeated parcels are kept.
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->isVisible(r))
            out.push_back(c->value(r, feld).toInt());
    return out;
}

}  // namespace

void registerStockInventoryForms() {
    registerCatalogueForm<I::LagerplForm>(QStringLiteral("lagerpl"));  // lagerpl(nid, nkat)
    registerCatalogueForm<I::InventurForm>(QStringLiteral("inventur"));  // inventur(nid, nkat)
    // bestände: the parcels of the stock list shown, modal
    nav::registerEntryForm(QStringLiteral("bestände"), [](const nav::EntryFormCall&) {
        db::Database* db = frame::appContext().tenant.database;
        return db && zeigen(std::make_unique<I::BestaendeForm>(*db, listenParcels()), true);
    });
    // bestandsdetails(nartid, nmenge): not opened for an unknown article
    nav::registerEntryForm(QStringLiteral("bestandsdetails"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        // The quantity arrives as text; text that does not parse counts as 1.
        const auto menge = db::Decimal::parse(call.args.value(1).toString());
        auto form = std::make_unique<I::BestandsdetailsForm>(*db, call.args.value(0).toLongLong(), menge.value_or(db::Decimal(1)));
        // When the form reports that it did not open, the unique_ptr destroys it unshown and the
        // caller gets false.
        return form->geoeffnet() && zeigen(std::move(form), true);
    });
    sales::forms::registerPositionBefehl(QStringLiteral("Details zur Bestandsermittlung"), [](sales::forms::PositionSeitenKontext& k) {
        namespace D = mivo::fields::auftragdetail;
        const db::Cursor& p = k.edit.position();
        // The order of the arguments is fixed by the handler above: article first, then the
        // quantity as text, which it parses back to a decimal.
        nav::openEntryForm({QStringLiteral("bestandsdetails"),
                            {p.value(QString::fromUtf8(D::adt_nartid)).toInt(), p.value(QString::fromUtf8(D::adt_nmenge)).toDecimal().toString()},
                            true, false});
    });
}

}  // namespace mivo::app
