/*
 * Opens the posting dialogs from registry calls. Each opener takes the tenant's database, returns
 * false without creating a form if there is none, and otherwise passes the new form to zeigen,
 * which decides between modal and modeless display.
 */
#include "stock/postings/forms/Oeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "stock/postings/forms/BestandsbuchungForm.h"
#include "stock/postings/forms/ProduktionForm.h"
#include "stock/postings/forms/UmbuchungForm.h"

namespace mivo::stock::postings::forms {

namespace {

// The form deletes itself on closing, so callers must not use the pointer afterwards. The constant
// true lets them chain the call behind the database check.
bool zeigen(QDialog* form, const nav::EntryFormCall& call) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (call.modal)
        form->exec();
    else
        form->show();
    return true;
}

qint64 zahl(const QVariantList& args, int i) {
    const QVariant v = args.value(i);
    // A true would otherwise convert to 1 and pass for an id. A missing argument is an invalid
    // QVariant and gives 0.
    return v.typeId() == QMetaType::Bool ? 0 : v.toLongLong();
}

}  // namespace

bool umbuchungOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    return db && zeigen(new UmbuchungForm(*db), call);
}

bool lagerumbuchOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    // Rows of free stock of purchase positions carry negative ids: no article to move.
    std::vector<qint64> artikel;
    for (const QVariant& paar : call.args.value(0).toList()) {
        const QVariantList p = paar.toList();
        const qint64 id = p.value(1).toLongLong();
        // Of (true, 17), (false, 18) and (true, -4), only 17 is taken.
        if (p.value(0).toBool() && id > 0)
            artikel.push_back(id);
    }
    auto* form = new UmbuchungForm(*db);
    // The form is filled before it is shown, since a modal exec() returns only after closing.
    if (!form->vorbelegen(artikel))
        frame::basemsgbox(QStringLiteral("Es wurden nur die ersten %1 von %2 markierten Artikeln übernommen.")
                              .arg(UmbuchungForm::kZeilen)
                              .arg(artikel.size()),
                          frame::IconExclamation, QStringLiteral("Umbuchung"));
    return zeigen(form, call);
}

bool produktionOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    return db && zeigen(new ProduktionForm(*db), call);
}

bool bestandsbuchungOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    return db && zeigen(new BestandsbuchungForm(*db, zahl(call.args, 0), zahl(call.args, 1)), call);
}

}  // namespace mivo::stock::postings::forms
