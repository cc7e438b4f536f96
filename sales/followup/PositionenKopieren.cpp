#include "sales/followup/PositionenKopieren.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::sales::followup {

KopierErgebnis positionenKopieren(db::Database&, qint64, const std::vector<GewaehltePosition>&, const KopierOptionen&) {
    frame::basemsgbox(QStringLiteral("Die Übernahme der Positionen ist nicht verfügbar."), 0, QStringLiteral("Positionen übernehmen"));
    return {};
}

}  // namespace mivo::sales::followup
