#include "masters/Anrufen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/WebLinks.h"
#include "platform/hooks/HookCatalog.h"

#include <QUrl>

namespace mivo::masters {

namespace {
Telefonie& registered() {
    static Telefonie t;
    return t;
}
}  // namespace

void setTelefonie(Telefonie telefonie) { registered() = std::move(telefonie); }

namespace {
const hooks::Declaration kHooks("masters", {{"telefonie", [] { return static_cast<bool>(registered()); }}});
}  // namespace

void anrufen(const QString& nummer, const QString& name) {
    const QString n = nummer.trimmed();
    if (n.isEmpty())
        return;
    if (registered()) {
        registered()(n, name.trimmed());
        return;
    }
    if (!frame::openUrl(QUrl(QStringLiteral("callto:") + n)))
        frame::basemsgbox(kTelefonieNichtVerfuegbar, frame::IconExclamation);
}

}  // namespace mivo::masters
