/*
 * Holds the one registered terminal link and two built-in implementations, one that refuses every
 * request and one that works purely in memory. Callers go through terminalDevice, which falls back
 * to the refusing one while nothing is registered.
 */
#include "time/devices/TerminalDevice.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::time::devices {

bool KeinTerminalgeraet::senden(const Terminaldaten&, QString& fehler) {
    fehler = frame::nichtVerfuegbarText("terminalDevice", QString::fromUtf8(kDatafoxNichtVerfuegbar));
    return false;
}

std::optional<std::vector<Stempel>> KeinTerminalgeraet::abholen(const Terminal&, QString& fehler) {
    fehler = frame::nichtVerfuegbarText("terminalDevice", QString::fromUtf8(kDatafoxNichtVerfuegbar));
    return std::nullopt;
}

bool AufzeichnendesTerminalgeraet::senden(const Terminaldaten& daten, QString&) {
    gesendet.push_back(daten);
    return true;
}

// Each stamp is handed out once: with stamps queued for terminals 1, 2 and 1, asking for 1 returns
// two in queue order and leaves the one for 2. Without a match the result is an empty vector, not
// nullopt.
std::optional<std::vector<Stempel>> AufzeichnendesTerminalgeraet::abholen(const Terminal& terminal, QString&) {
    abgeholt.push_back(terminal.id);
    std::vector<Stempel> r;
    for (auto it = bereit.begin(); it != bereit.end();) {
        if (it->first == terminal.id) {
            r.push_back(it->second);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = bereit.erase(it);
        } else {
            ++it;
        }
    }
    return r;
}

namespace {
std::unique_ptr<TerminalDevice>& registriert() {
    static std::unique_ptr<TerminalDevice> geraet;
    return geraet;
}
// Empty, the terminals are answered "DataFox-Anbindung nicht verfügbar".
const hooks::Declaration kHooks("time::devices", {{"terminalDevice", [] { return registriert() != nullptr; }}});
}  // namespace

TerminalDevice& terminalDevice() {
    static KeinTerminalgeraet standard;
    return registriert() ? *registriert() : standard;
}

// Destroys the previously registered device, so a reference taken earlier from terminalDevice must
// not be used afterwards.
void setTerminalDevice(std::unique_ptr<TerminalDevice> geraet) { registriert() = std::move(geraet); }

}  // namespace mivo::time::devices
