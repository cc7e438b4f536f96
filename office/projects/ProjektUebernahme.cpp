#include "office/projects/ProjektUebernahme.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::office::projekte {

bool eintragUebernehmen(Projekt&, const QString&) {
    frame::basemsgbox(QStringLiteral("Die Übernahme eines Eintrags ist nicht verfügbar."), frame::IconExclamation, QStringLiteral("Projekt"));
    return false;
}

}  // namespace mivo::office::projekte
