/*
 * Keeps one process-wide successor picker in a function-local static, which is constructed on
 * first use, so registration works whichever unit starts first; the hook entry asks for the picker
 * when queried, not when declared.
 */
#include "sales/documents/editor/Nachfolgerwahl.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::sales {

namespace {
Nachfolgerwahl& gesetzt() {
    static Nachfolgerwahl wahl;
    return wahl;
}
}  // namespace

void setNachfolgerwahl(Nachfolgerwahl wahl) { gesetzt() = std::move(wahl); }
const Nachfolgerwahl& nachfolgerwahl() { return gesetzt(); }

QString nachfolgerwahlFehlt() {
    return frame::nichtVerfuegbarText("nachfolgerwahl", QStringLiteral("Nachfolgerauswahl nicht verfügbar"));
}

namespace {
const hooks::Declaration kHooks("sales", {{"nachfolgerwahl", [] { return static_cast<bool>(nachfolgerwahl()); }}});
}  // namespace

}  // namespace mivo::sales
