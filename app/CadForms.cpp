#include "app/CadForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/DstvNcForm.h"
#include "exchange/forms/GaebViewer.h"
#include "exchange/forms/WscadForms.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "sales/outside/Ausschreibung.h"

namespace mivo::app {

void registerCadForms() {
    sales::outside::setAusschreibungsleser([](db::DataSession&) {
        return exchange::forms::gaeb2(listDialogSetup(QStringLiteral("gaeb2"), exchange::forms::GaebViewer::kTyp));
    });
    nav::registerEntryForm(QStringLiteral("dstv-nc"), [](const nav::EntryFormCall&) {
        auto form = exchange::forms::dstvNcForm(listDialogSetup(QStringLiteral("dstv-nc"), exchange::forms::DstvNcForm::kTyp));
        return form && showEntryForm(std::move(form), true);
    });
    namespace W = exchange::forms;
    nav::registerEntryForm(QStringLiteral("wscad"), [](const nav::EntryFormCall&) {
        auto form = W::wscadImportForm(entryFormSetup(QStringLiteral("wscad"), W::WscadImportForm::kTyp));
        return form && showEntryForm(std::move(form), false);
    });
    // wscad2([file]) hands its choice to the caller: "cartikel", "cnr", "npreis"; nothing on cancel.
    nav::registerSubsystem(QStringLiteral("wscad2"), [](const QVariantMap& args, QVariantMap& antwort) {
        W::WscadSucheForm form(listDialogSetup(QStringLiteral("wscad2"), W::WscadSucheForm::kTyp),
                               args.value(QStringLiteral("datei")).toString());
        form.exec();
        if (form.gewaehlt)
            antwort = W::wscadAntwort(*form.gewaehlt);
        return true;
    });
    nav::registerEntryForm(QStringLiteral("wscad3"), [](const nav::EntryFormCall&) {
        auto form = W::wscadBrowserForm(listDialogSetup(QStringLiteral("wscad3"), W::WscadBrowserForm::kTyp));
        return form && showEntryForm(std::move(form), true);
    });
    nav::registerEntryForm(QStringLiteral("wscad4"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<W::WscadDateienForm>(listDialogSetup(QStringLiteral("wscad4"), W::WscadDateienForm::kTyp)),
                             true);
    });
}

}  // namespace mivo::app
