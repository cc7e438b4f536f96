/*
 * Supplies the post-costing services with an import for a single order. The handler looks up the
 * tenant at the time of the call, opens a session of its own with the standard hooks attached,
 * reads both database names from the global settings and shows the collected messages if the
 * import fails.
 */
#include "app/TimeImportForms.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "time/imports/Velmoraimport.h"

namespace mivo::app {

void registerTimeImportForms() {
    namespace nk = sales::postcosting;
    // Takes the current set, replaces one entry and puts the set back, so services registered
    // earlier stay in place.
    nk::NachkalkDienste d = nk::nachkalkDienste();
    d.velmorabde2 = [](const QString& auftragsnr) {
        frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database) {
            nk::dienstFehlt(QStringLiteral("velmorabde2"));
            return;
        }
        db::DataSession session(*ctx.tenant.database);
        frame::attachStandardHooks(session, ctx.user.nuserlogin);
        time::imports::Velmoraauftrag a;
        a.zeitdatenbank = frame::getglobsetting(QStringLiteral("velmorapze")).trimmed();
        a.produktionsdatenbank = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
        const auto b = time::imports::velmoraAuftragImport(session, a, auftragsnr.trimmed());
        if (!b.ok())
            frame::basemsgbox(b.meldungen.join(u'\n'), frame::IconStop, QStringLiteral("Velmora"));
    };
    nk::setNachkalkDienste(std::move(d));
}

}  // namespace mivo::app
