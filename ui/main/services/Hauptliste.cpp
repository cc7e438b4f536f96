/*
 * Keeps one shared slot with an owner pointer and a callback, which runs anew on each lookup.
 */
#include "ui/main/services/Hauptliste.h"

namespace mivo::nav {

namespace {
struct Eintrag {
    const void* besitzer = nullptr;
    HauptlisteQuelle quelle;
};
Eintrag& eintrag() {
    static Eintrag e;
    return e;
}
}  // namespace

void setHauptliste(const void* besitzer, HauptlisteQuelle quelle) { eintrag() = {besitzer, std::move(quelle)}; }

void clearHauptliste(const void* besitzer) {
    // After another owner has registered, a late clear by the previous one changes nothing.
    if (eintrag().besitzer == besitzer)
        eintrag() = {};
}

db::Cursor* hauptliste() { return eintrag().quelle ? eintrag().quelle() : nullptr; }

}  // namespace mivo::nav
