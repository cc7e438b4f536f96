#include "app/CadForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/cad/Leistungsverzeichnis.h"
#include "exchange/cad/LogikalArtikelabgleich.h"
#include "exchange/cad/LogikalImport.h"
#include "exchange/cad/LogikalReport.h"
#include "exchange/forms/DstvNcForm.h"
#include "exchange/forms/GaebViewer.h"
#include "exchange/forms/ImportassistentForm.h"
#include "exchange/forms/LogiListenForm.h"
#include "exchange/forms/LogikalImportForm.h"
#include "exchange/forms/LogikalZusatzForm.h"
#include "exchange/forms/PreisklassenForm.h"
#include "exchange/forms/WscadForms.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "sales/print/Nachdruckdienste.h"
#include "output/viewer/PreviewActions.h"
#include "platform/db/DataSession.h"
#include "output/viewer/ViewerActions.h"
#include "frame/nav/Subsystems.h"
#include "sales/outside/Ausschreibung.h"

#include <QFileInfo>

namespace mivo::app {

namespace {

// The import form under `name` for (position id, calculation article id, position file).
bool logikalImportZeigen(const QString& name, const nav::EntryFormCall& c, const QString& datei) {
    return showEntryForm(std::make_unique<exchange::forms::LogikalImportForm>(listDialogSetup(name, exchange::forms::LogikalImportForm::kTyp),
                                                                              c.args.value(0).toLongLong(), c.args.value(1).toLongLong(), datei),
                         true);
}

// logikalimport_2 and logikalimport_3(position id, calculation article id, position data file):
// the bill of material taken back after the construction program's editor, without or with its
// costing. Both import the position XML beside the data file; without it nothing is touched.
bool logikalRueckuebernahme(const QString& name, const nav::EntryFormCall& c) {
    const QString datei = c.args.value(2).toString();
    const QString xml = exchange::cad::logikalPositionsexport(datei);
    if (xml.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Zur Positionsdatei \"%1\" gibt es keinen Positionsexport des Konstruktionsprogramms.\n"
                                         "Es wurde nichts importiert.")
                              .arg(QFileInfo(datei).fileName()),
                          frame::IconExclamation, QStringLiteral("LOGIKAL"));
        return false;
    }
    return logikalImportZeigen(name, c, xml);
}

}  // namespace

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
    // importassi([spreadsheet file]): without a file it asks for one.
    nav::registerEntryForm(QStringLiteral("importassi"), [](const nav::EntryFormCall& call) {
        auto form = W::importassistentForm(listDialogSetup(QStringLiteral("importassi"), W::ImportassistentForm::kTyp),
                                           call.args.value(0).toString());
        return form && showEntryForm(std::move(form), true);
    });
    nav::registerEntryForm(QStringLiteral("preisklassen"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<W::PreisklassenForm>(entryFormSetup(QStringLiteral("preisklassen"), W::PreisklassenForm::kTyp)),
                             call.modal);
    });
    // After an order is printed with the construction program: its last report filed with the order.
    sales::print::nachdruckdienste().addReport = [](qint64 auftrag, const QString& titel) {
        frame::AppContext& ctx = frame::appContext();
        exchange::cad::Berichtsablage ablage;
        ablage.ausdrucke = frame::getglobsetting(QStringLiteral("ausdrucke"));
        ablage.documentpath = frame::getglobsetting(QStringLiteral("documentpath"));
        ablage.programmordner = ctx.paths.cdefpath;
        ablage.benutzer = ctx.user.nuserlogin;
        db::DataSession session(*ctx.tenant.database);
        exchange::cad::addreport(session, auftrag, titel, ablage);
    };
    // logikalimport(position id, calculation article id, position XML): runs once and closes.
    nav::registerEntryForm(QStringLiteral("logikalimport"), [](const nav::EntryFormCall& c) {
        return logikalImportZeigen(QStringLiteral("logikalimport"), c, c.args.value(2).toString());
    });
    for (const QString& name : {QStringLiteral("logikalimport_2"), QStringLiteral("logikalimport_3")})
        nav::registerEntryForm(name, [name](const nav::EntryFormCall& c) { return logikalRueckuebernahme(name, c); });
    // logikal_zusatz(line id): the construction program's data of a bill-of-material line.
    nav::registerEntryForm(QStringLiteral("logikal_zusatz"), [](const nav::EntryFormCall& c) {
        return showEntryForm(std::make_unique<W::LogikalZusatzForm>(listDialogSetup(QStringLiteral("logikal_zusatz"), W::LogikalZusatzForm::kTyp),
                                                                    c.args.value(0).toLongLong()),
                             true);
    });
    // artikel_import_logikal(path of articles.mdb): the export's purchase data into the articles.
    nav::registerEntryForm(QStringLiteral("artikel_import_logikal"), [](const nav::EntryFormCall& c) {
        db::DataSession session(*frame::appContext().tenant.database);
        exchange::cad::artikelImportLogikal(session, c.args.value(0).toString());
        return true;
    });
    // logi_listen(position id, quantity): the construction program's lists of a position.
    nav::registerEntryForm(QStringLiteral("logi_listen"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<W::LogiListenForm>(listDialogSetup(QStringLiteral("logi_listen"), W::LogiListenForm::kTyp),
                                                                 call.args.value(0).toLongLong(), call.args.value(1).toDouble()),
                             true);
    });
}

}  // namespace mivo::app
