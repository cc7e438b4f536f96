#include "output/viewer/ViewerActions.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/CurrentReport.h"
#include "output/FileOutputs.h"
#include "output/ReportRun.h"
#include "output/Services.h"
#include "output/viewer/PreviewActions.h"
#include "output/viewer/ViewerServices.h"

#include <QRegularExpression>

namespace mivo::output {

namespace {

// The preview's buttons act on the report of the calling chain; without one they run over no
// rows (and the runner says so).
struct Chain {
    Chain() { setProgramPrintValues(own); }
    PrintContext& context() { return current ? current->context : own; }
    const ReportData& data() const { return current ? current->data : none; }

    const CurrentReport* current = currentReport();
    PrintContext own;
    ReportData none;
};

bool hasRows(const ReportData& data) { return data.rows || (data.database && !data.source.isEmpty()); }

ReportArgs argsOf(const QString& report, const QString& cfor) {
    ReportArgs args;
    args.creport = report;
    args.cfor = cfor;
    return args;
}

PreviewPages render(const QString& report, const QString& cfor, const QString&) {
    Chain chain;
    PreviewPages made;
    auto doc = renderPreview(chain.context(), chain.data(), argsOf(report, cfor), made.error);
    if (doc)
        made.pages = std::make_unique<report::Document>(std::move(*doc));
    return made;
}

PrintAnswer print(const QString& report, const QString& cfor, int firstPage, int lastPage) {
    Chain chain;
    if (!hasRows(chain.data()))
        return {PrintOutcome::NoData, chain.data().source};
    ReportArgs args = argsOf(report, cfor);
    args.ncopies = chain.context().ncopies;
    const bool printed = printReport(chain.context(), chain.data(), args, firstPage, lastPage);
    return {printed ? PrintOutcome::Printed : PrintOutcome::NotPrinted, {}};
}

void runReport(const ReportCall& call) {
    Chain chain;
    ReportArgs args = argsOf(call.report, call.cfor);
    args.nformat = call.nformat;
    args.noutput = call.noutput;
    args.cemail = call.cemail;
    args.coutfile = call.coutfile;
    prg_report(chain.context(), chain.data(), args);
}

// The shell's save dialog takes an extension: the first pattern of the filter gives it.
QString saveFile(const QString& caption, const QString& filter, const QString& defaultName) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)]+)"));
    const auto match = pattern.match(filter);
    const QString extension = match.hasMatch() ? match.captured(1) : QString();
    const QString chosen = shell().askSaveFile(caption, saveDialogStart(defaultName), extension).value_or(QString());
    if (!chosen.trimmed().isEmpty())
        rememberSaveFolder(chosen);
    return chosen;
}

// "Druckvorschau " of the image viewer: the layout as a preview over one row per page bitmap.
void printImages(const QString& layout, const QStringList& images) {
    report::Rows rows(QStringLiteral("images"), {QStringLiteral("cbild")});
    for (const QString& image : images)
        rows.addRow({expr::Value(image)});
    PrintContext context;
    setProgramPrintValues(context);
    ReportData data;
    data.rows = &rows;
    prg_report(context, data, argsOf(layout, {}));
}

}  // namespace

void setProgramPrintValues(PrintContext& context) {
    const frame::AppContext& app = frame::appContext();
    context.programFolder = app.paths.cdefpath;
    context.firm = app.run.cfirma;
    context.firmLogin = app.run.cfirmalogin;
    context.globalSetting = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")); };
}

void registerViewerActions() {
    PreviewActions actions;
    actions.render = render;
    actions.print = print;
    actions.prgReport = runReport;
    actions.saveFile = saveFile;
    setPreviewActions(std::move(actions));

    PicViewServices services;
    services.printImages = printImages;
    services.saveFile = saveFile;
    services.openFile = openFileDialog;
    services.stampMenu = stampMenuAtMouse;
    setPicViewServices(std::move(services));
}

}  // namespace mivo::output
