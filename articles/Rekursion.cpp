/*
 * Holds the one explosion function of the process and forwards calls to it; until one is set, a
 * call shows a message and returns false.
 */
#include "articles/Rekursion.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

namespace {
RekursionFn& registered() {
    // Being local, the object is built on first use, so registering works even while other static
    // objects are still being initialised.
    static RekursionFn fn;
    return fn;
}
}  // namespace

void setRekursion(RekursionFn fn) { registered() = std::move(fn); }

bool rekursionVerfuegbar() { return bool(registered()); }

namespace {
const hooks::Declaration kHooks("articles", {{"rekursion", [] { return rekursionVerfuegbar(); }}});
}  // namespace

bool rekursion(db::DataSession& session, int level, qint64 nartid, const db::Decimal& nmenge) {
    if (!registered()) {
        frame::nichtVerfuegbar("rekursion", QStringLiteral("rekursion nicht verfügbar"), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    registered()(session, level, nartid, nmenge);
    return true;
}

}  // namespace mivo::articles
