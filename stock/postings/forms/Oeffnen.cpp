#include "stock/postings/forms/Oeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "stock/postings/forms/BestandsbuchungForm.h"
#include "stock/postings/forms/ProduktionForm.h"
#include "stock/postings/forms/UmbuchungForm.h"

namespace mivo::stock::postings::forms {

namespace {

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
    return v.typeId() == QMetaType::Bool ? 0 : v.toLongLong();
}

}  // namespace

bool umbuchungOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    return db && zeigen(new UmbuchungForm(*db), call);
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
