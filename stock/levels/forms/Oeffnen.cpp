/*
 * Turns the loosely typed arguments of a form call into ids and modes and runs the matching dialog
 * on the tenant's database, or only the price update when the call is silent.
 */
#include "stock/levels/forms/Oeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "stock/levels/forms/ArtlagerForm.h"
#include "stock/levels/forms/Bestandsdetails2Form.h"
#include "stock/postings/forms/Buchungskontext.h"

namespace mivo::stock::levels::forms {

namespace {
// A missing argument gives 0, and so does a boolean, which would otherwise convert to 1 and pass
// for an id.
qint64 zahl(const QVariantList& args, int i) {
    const QVariant v = args.value(i);
    return v.typeId() == QMetaType::Bool ? 0 : v.toLongLong();
}
bool zeigen(QDialog* form, const nav::EntryFormCall& call) {
    // With this attribute exec deletes the dialog when it ends, so the form must come from new and
    // must not be used afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
    (void)call;
    // Tells that the dialog was shown, not how the user closed it.
    return true;
}
}  // namespace

bool artlagerOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    if (call.args.value(2).toBool()) {
        StockContext k = postings::forms::buchungskontext(*db);
        return preiseAktualisieren(k, zahl(call.args, 0));
    }
    auto* f = new ArtlagerForm(*db, zahl(call.args, 0), zahl(call.args, 1));
    if (!f->gueltig()) {
        // A form that was never shown is never closed either, so it has to be deleted by hand
        // here.
        delete f;
        return false;
    }
    return zeigen(f, call);
}

bool bestandsdetails2Oeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    const int modus = int(zahl(call.args, 1));
    // Only 1 to 5 are cast to the enum: mode 3 becomes Bestandsart(3), while 0, 9 or a missing
    // mode falls back to Auftragsbestand.
    const Bestandsart art = modus >= 1 && modus <= 5 ? Bestandsart(modus) : Bestandsart::Auftragsbestand;
    return zeigen(new Bestandsdetails2Form(*db, zahl(call.args, 0), art), call);
}

}  // namespace mivo::stock::levels::forms
