/*
 * Holds the single link to the construction program that the whole process shares, reports to the
 * hook catalogue whether it is set, and words the message for when it is not.
 */
#include "articles/costing/Konstruktionsprogramm.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles::costing {

namespace {
// The static inside the function is created on first use, so it is ready even for a call made
// while other statics are still being initialised.
std::shared_ptr<Konstruktionsprogramm>& link() {
    static std::shared_ptr<Konstruktionsprogramm> l;
    return l;
}
const hooks::Declaration kHooks("articles::costing", {{"konstruktionsprogramm", [] { return link() != nullptr; }}});
}  // namespace

void setKonstruktionsprogramm(std::shared_ptr<Konstruktionsprogramm> l) { link() = std::move(l); }
// The pointer is borrowed and null until a link is set; setting another link can end the life of
// the object behind it.
Konstruktionsprogramm* konstruktionsprogramm() { return link().get(); }

QString konstruktionsprogrammFehlt() {
    return frame::nichtVerfuegbarText("konstruktionsprogramm", QStringLiteral("Konstruktionsprogramm nicht verfügbar"));
}

void konstruktionsprogrammFehltMelden() {
    frame::nichtVerfuegbar("konstruktionsprogramm", QStringLiteral("Konstruktionsprogramm nicht verfügbar"), frame::IconExclamation);
}

}  // namespace mivo::articles::costing
