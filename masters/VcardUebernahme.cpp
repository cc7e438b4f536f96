/*
 * Keeps one exchangeable vCard import function and forwards calls to it, with a message and 0 as
 * the fallback while none is set.
 */
#include "masters/VcardUebernahme.h"

#include "frame/dialogs/MessageService.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::masters {

namespace {
VcardUebernahme& registriert() {
    // Created on first use, so it can be set or queried during static initialisation too.
    static VcardUebernahme fn;
    return fn;
}
}  // namespace

void setVcardUebernahme(VcardUebernahme uebernahme) { registriert() = std::move(uebernahme); }
bool vcardUebernahmeVerfuegbar() { return static_cast<bool>(registriert()); }

namespace {
// The lambda looks at the function when asked, so a later registration still counts.
const hooks::Declaration kHooks("masters", {{"vcardUebernahme", [] { return static_cast<bool>(registriert()); }}});
}  // namespace

qint64 appendFromVcfFile(db::DataSession& session, const QString& pfad) {
    if (!registriert()) {
        frame::basemsgbox(kVcardNichtVerfuegbar, frame::IconExclamation);
        return 0;
    }
    return registriert()(session, pfad);
}

}  // namespace mivo::masters
