#include "app/CadForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/cad/Leistungsverzeichnis.h"
#include "exchange/forms/DstvNcForm.h"
#include "exchange/forms/GaebViewer.h"
#include "exchange/forms/LogiListenForm.h"
#include "exchange/forms/WscadForms.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "output/viewer/PreviewActions.h"
#include "output/viewer/ViewerActions.h"
#include "frame/nav/Subsystems.h"
#include "sales/outside/Ausschreibung.h"

namespace mivo::app {

void registerCadForms() {
    // The tender print of the report preview; registered after the viewer's own actions.
    output::PreviewActions actions = output::previewActions();
    actions.gaeblv = [](const QString& cfor, int mode, const QString& file, bool show) {
        output::PrintContext context;
        output::setProgramPrintValues(context);
        exchange::cad::gaeblv(context, *frame::appContext().tenant.database, cfor, mode, file, show);
    };
    output::setPreviewActions(std::move(actions));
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
    // logi_listen(position id, quantity): the construction program's lists of a position.
    nav::registerEntryForm(QStringLiteral("logi_listen"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<W::LogiListenForm>(listDialogSetup(QStringLiteral("logi_listen"), W::LogiListenForm::kTyp),
                                                                 call.args.value(0).toLongLong(), call.args.value(1).toDouble()),
                             true);
    });
}

}  // namespace mivo::app
