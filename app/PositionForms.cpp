#include "app/PositionForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/positions/forms/PositionForm.h"

namespace mivo::app {

namespace {

// position(nid, naufid, ncopy, npogid, nadtid2, nartid, nmenge, cNewNumber, lclose, limport,
// lneuKalk): every argument may be left out; an empty or logical false number counts as 0.
sales::PositionAufruf positionAufruf(const QVariantList& a) {
    const auto zahl = [&](int i) { return a.value(i).typeId() == QMetaType::Bool ? 0 : a.value(i).toLongLong(); };
    sales::PositionAufruf r;
    r.nid = zahl(0);
    r.naufid = zahl(1);
    r.ncopy = zahl(2);
    if (a.value(3).typeId() == QMetaType::Bool)
        r.reklamation = a.value(3).toBool();
    else
        r.npogid = zahl(3);
    r.nadtid2 = zahl(4);
    r.nartid = zahl(5);
    if (a.size() > 6 && a.value(6).typeId() != QMetaType::Bool && !a.value(6).toString().trimmed().isEmpty())
        if (const auto m = db::Decimal::parse(a.value(6).toString().trimmed()))
            r.nmenge = *m;
    if (a.value(7).typeId() == QMetaType::QString)
        r.cNewNumber = a.value(7).toString();
    r.lclose = a.value(8).toBool();
    r.limport = a.value(9).toBool();
    r.lneuKalk = a.value(10).toBool();
    return r;
}

}  // namespace

void registerPositionForms() {
    nav::registerEntryForm(QStringLiteral("position"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        const QString name = QStringLiteral("position");
        auto form = std::make_unique<sales::forms::PositionForm>(entryFormSetup(name, sales::forms::PositionForm::kTyp), *tenant,
                                                                 positionAufruf(call.args));
        if (form->oeffnung() == sales::PositionOeffnung::Leiharbeit) {
            // A labour-leasing document has its own position editor, called with the first four arguments.
            nav::EntryFormCall reg = call;
            reg.form = QStringLiteral("pos_reg");
            reg.args = call.args.mid(0, 4);
            return nav::openEntryForm(reg);
        }
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
