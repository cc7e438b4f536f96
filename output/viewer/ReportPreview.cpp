#include "output/viewer/ReportPreview.h"

#include "output/CurrentReport.h"
#include "output/PrintContext.h"
#include "output/viewer/RepView.h"

namespace mivo::output {

namespace {
QString textValue(const PrintContext& context, const QString& name) {
    return context.values.has(name) ? context.values.get(name).toDisplay() : QString();
}
}  // namespace

void RepViewPreviewService::show(const report::Document& doc, PrintContext& context) {
    PreviewRequest request;
    if (const CurrentReport* current = currentReport(); current && &current->context == &context) {
        request.crepfile = current->args.creport;
        request.cfor = current->args.cfor;
        request.cemail = current->args.cemail;
    }
    PreviewValues values;
    values.nkopie = context.copies.nkopie;
    values.ckopie = context.copies.ckopie;
    values.npagecount = context.npagecount;
    values.ctitel = textValue(context, QStringLiteral("ctitel"));
    values.cnummer = textValue(context, QStringLiteral("cnummer"));
    repview(request, doc, values, nullptr, beforeShow);
    context.copies.ngedruckt = values.ngedruckt;
    context.copies.nkopie = values.nkopie;
    context.copies.ckopie = values.ckopie;
}

void registerReportPreview() {
    static RepViewPreviewService service;
    setPreviewService(&service);
}

}  // namespace mivo::output
