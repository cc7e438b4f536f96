#include "app/PurchaseFromSalesForms.h"

#include "app/EntryFormSetup.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "purchase/fromsales/forms/Bestell3Form.h"
#include "purchase/fromsales/forms/EinkaufAltForm.h"

namespace mivo::app {

namespace {

// A value that is no number opens nothing: the caller passed something else than an id.
std::optional<qint64> zahl(const QVariantList& args, int i) {
    if (i >= args.size() || !args.at(i).isValid() || args.at(i).isNull())
        return 0;
    bool ok = false;
    const qint64 v = args.at(i).toLongLong(&ok);
    if (!ok) {
        frame::basemsgbox(QStringLiteral("Der Einkauf lässt sich mit diesen Angaben nicht öffnen."), frame::IconStop);
        return std::nullopt;
    }
    return v;
}

// (sales document, position, article): the article counts only without a sales document.
bool einkauf(const nav::EntryFormCall& call) {
    const auto aufid = zahl(call.args, 0);
    const auto adtid = aufid ? zahl(call.args, 1) : std::nullopt;
    const auto artid = adtid ? zahl(call.args, 2) : std::nullopt;
    if (!artid)
        return false;
    namespace P = purchase::fromsales::forms;
    return showEntryForm(
        std::make_unique<P::EinkaufAltForm>(listDialogSetup(QStringLiteral("einkauf_alt"), 11), *aufid, *adtid, *artid), true);
}

}  // namespace

void registerPurchaseFromSalesForms() {
    namespace P = purchase::fromsales::forms;
    nav::registerEntryForm(QStringLiteral("bestell3"), [](const nav::EntryFormCall& call) {
        const auto aufid = zahl(call.args, 0);
        const auto nart = aufid ? zahl(call.args, 1) : std::nullopt;
        const auto adtid = nart ? zahl(call.args, 2) : std::nullopt;
        const auto artid = adtid ? zahl(call.args, 3) : std::nullopt;
        if (!artid)
            return false;
        // The documents it lists are opened as windows of their own, so it is one as well.
        return showEntryForm(std::make_unique<P::Bestell3Form>(listDialogSetup(QStringLiteral("bestell3"), 11),
                                                               purchase::fromsales::Bestell3Aufruf{*aufid, int(*nart), *adtid, *artid}),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("einkauf_alt"), einkauf);
    nav::registerEntryForm(QStringLiteral("einkauf"), einkauf);
}

}  // namespace mivo::app
