#include "frame/core/DocumentTakeover.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {
DocumentTakeover& registered() {
    static DocumentTakeover takeover;
    return takeover;
}
}  // namespace

void setDocumentTakeover(DocumentTakeover takeover) { registered() = std::move(takeover); }

namespace {
const hooks::Declaration kHooks("frame", {{"documentTakeover", [] { return static_cast<bool>(registered()); }}});
}  // namespace

bool auftraguebernahme(const QString& kind, const QString& document) {
    if (registered())
        return registered()(kind, document);
    nichtVerfuegbar("documentTakeover",
                    QStringLiteral("Die Übernahme eines Dokuments (%1) ist in diesem Programm nicht verfügbar; es wurde "
                                   "nichts übernommen.")
                        .arg(kind),
                    IconExclamation, QStringLiteral("Dokumentübernahme"));
    return false;
}

}  // namespace mivo::frame
