/*
 * Keeps one process-wide weight dialog callback, replaced by each registration and handed out by
 * reference, and declares to the hook catalogue whether one is set.
 */
#include "articles/forms/Gewichtsdialog.h"

#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::articles {

namespace {
// Built on first use, so a registration from another file's static initialiser finds it alive.
Gewichtsdialog& dialog() {
    static Gewichtsdialog d;
    return d;
}
}  // namespace

void registriereGewichtsdialog(Gewichtsdialog d) { dialog() = std::move(d); }
const Gewichtsdialog& gewichtsdialog() { return dialog(); }

namespace {
const hooks::Declaration kHooks("articles", {{"gewichtsdialog", [] { return static_cast<bool>(gewichtsdialog()); }}});
}  // namespace

}  // namespace mivo::articles
