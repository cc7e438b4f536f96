#include "ui/base/PageRegistry.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::ui {

void befehlFehlt(const QString& befehl) {
    frame::basemsgbox(QStringLiteral("%1 nicht verfügbar").arg(befehl), frame::IconExclamation);
}

}  // namespace mivo::ui
