#include "sales/documents/editor/Nachfolgerwahl.h"

namespace mivo::sales {

namespace {
Nachfolgerwahl& gesetzt() {
    static Nachfolgerwahl wahl;
    return wahl;
}
}  // namespace

void setNachfolgerwahl(Nachfolgerwahl wahl) { gesetzt() = std::move(wahl); }
const Nachfolgerwahl& nachfolgerwahl() { return gesetzt(); }

}  // namespace mivo::sales
