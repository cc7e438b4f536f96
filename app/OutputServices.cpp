#include "app/OutputServices.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/forms/DesktopOutputs.h"
#include "output/viewer/ReportPreview.h"
#include "output/viewer/ViewerActions.h"

namespace mivo::app {

void registerOutputServices() {
    output::registerDesktopOutputs();
    output::registerReportPreview();
    output::registerViewerActions();
}

void programmDruckkontext(output::PrintContext& druck) {
    const frame::AppContext& ctx = frame::appContext();
    druck.programFolder = ctx.paths.cdefpath;
    druck.firm = ctx.run.cfirma;
    druck.firmLogin = ctx.run.cfirmalogin;
    druck.ldarfnichtpreis = ctx.user.ldarfnichtpreis;
    druck.globalSetting = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")); };
}

}  // namespace mivo::app
