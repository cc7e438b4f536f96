#include "frame/procs/Registration.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/Database.h"

#include <exception>

namespace mivo::frame {

void registerFrameServices() {
    ErrorHandlerHooks errors = errorHandlerHooks();
    errors.quietLockRetry = [] { return gettestsetting(QStringLiteral("aenderungErrorhand")).trimmed() == u"1"; };
    errors.lockRetrySeconds = [] { return appContext().session.lockRetrySeconds; };
    // The tenant connection waits as long from the next statement on.
    errors.setLockRetrySeconds = [](int seconds) {
        AppContext& ctx = appContext();
        ctx.session.lockRetrySeconds = seconds;
        if (ctx.tenant.database)
            applySessionOptions(*ctx.tenant.database, ctx.session);
    };
    errors.developmentMode = [] { return appContext().run.lentwicklung; };
    // The tenant connection opens again with this session's lock wait; the retry then reads the
    // tables anew.
    errors.reconnect = [] {
        AppContext& ctx = appContext();
        if (!ctx.tenant.database || !ctx.tenant.database->reconnect())
            return false;
        try {
            applySessionOptions(*ctx.tenant.database, ctx.session);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    errors.supportAddress = [] { return getglobsetting(kSupportAddressSetting).trimmed(); };
    setErrorHandlerHooks(std::move(errors));

    setFileFormatStore({[] { return getsetting(QStringLiteral("dateiformat"), QStringLiteral("1")).toInt(); },
                        [](int position) { savesetting(QStringLiteral("dateiformat"), QString::number(position)); }});

    // The main window has one status line: the search text and the drawn number both go there.
    setNummernAnzeige({[](const QString& text) { setStatusText(text); }, [](const QString& text) { setStatusNotice(text); }});
}

}  // namespace mivo::frame
