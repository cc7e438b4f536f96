/*
 * Copies the running program's paths, firm and price right into a print context.
 */
#include "output/Programmkontext.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"

namespace mivo::output {

void programmDruckkontext(PrintContext& druck) {
    const frame::AppContext& ctx = frame::appContext();
    druck.programFolder = ctx.paths.cdefpath;
    druck.firm = ctx.run.cfirma;
    druck.firmLogin = ctx.run.cfirmalogin;
    druck.ldarfnichtpreis = ctx.user.ldarfnichtpreis;
    // Asked at each call, whereas the fields above are copied once.
    druck.globalSetting = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")); };
}

}  // namespace mivo::output
