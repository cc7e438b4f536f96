/*
 * Reports an unavailable command, putting its name into the message text as well.
 */
#include "ui/base/PageRegistry.h"

#include "frame/dialogs/NichtVerfuegbar.h"

namespace mivo::ui {

void befehlFehlt(const QString& befehl) {
    frame::nichtVerfuegbar(befehl, QStringLiteral("%1 nicht verfügbar").arg(befehl), frame::IconExclamation);
}

}  // namespace mivo::ui
