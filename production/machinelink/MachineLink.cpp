#include "production/machinelink/MachineLink.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::production::machinelink {

bool KeineMaschinenanbindung::senden(Schnittstelle, const std::vector<Maschinenauftrag>&, QString& fehler) {
    fehler = frame::nichtVerfuegbarText("machineLink", QString::fromUtf8(kMaschinenanbindungNichtVerfuegbar));
    return false;
}

std::optional<std::vector<time::devices::Stempel>> KeineMaschinenanbindung::maschinendaten(QString& fehler) {
    fehler = frame::nichtVerfuegbarText("machineLink", QString::fromUtf8(kMaschinenanbindungNichtVerfuegbar));
    return std::nullopt;
}

bool AufzeichnendeMaschinenanbindung::senden(Schnittstelle ziel, const std::vector<Maschinenauftrag>& auftraege, QString&) {
    gesendet.emplace_back(ziel, auftraege);
    return true;
}

std::optional<std::vector<time::devices::Stempel>> AufzeichnendeMaschinenanbindung::maschinendaten(QString&) {
    return std::exchange(bereit, {});
}

namespace {
std::unique_ptr<MachineLink>& registriert() {
    static std::unique_ptr<MachineLink> link;
    return link;
}
// Empty, the machines are answered "Maschinenanbindung nicht verfügbar".
const hooks::Declaration kHooks("production::machinelink", {{"machineLink", [] { return registriert() != nullptr; }}});
}  // namespace

MachineLink& machineLink() {
    static KeineMaschinenanbindung standard;
    return registriert() ? *registriert() : standard;
}

void setMachineLink(std::unique_ptr<MachineLink> link) { registriert() = std::move(link); }

}  // namespace mivo::production::machinelink
