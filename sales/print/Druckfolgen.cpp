/*
 * Keeps one process-wide list of after-print actions and runs those due at a given point of a run.
 * Names match in any letter case; registering a known name overwrites its entry in place, so it
 * keeps its turn in the order.
 */
#include "sales/print/Druckfolgen.h"

#include "platform/hooks/HookCatalog.h"

#include <algorithm>

namespace mivo::sales::print {

namespace {

struct Eintrag {
    Druckfolgezeitpunkt wann;
    QString name;
    DruckfolgeAktion aktion;
};

std::vector<Eintrag>& liste() {
    static std::vector<Eintrag> eintraege;
    return eintraege;
}

}  // namespace

void registerDruckfolge(Druckfolgezeitpunkt wann, const QString& name, DruckfolgeAktion aktion) {
    for (Eintrag& e : liste())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e = {wann, name, std::move(aktion)};
            return;
        }
    liste().push_back({wann, name, std::move(aktion)});
}

void unregisterDruckfolge(const QString& name) {
    std::erase_if(liste(), [&](const Eintrag& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool hasDruckfolge(const QString& name) {
    return std::any_of(liste().begin(), liste().end(), [&](const Eintrag& e) {
        // An entry registered with an empty action counts as missing, just as the run passes over
        // it.
        return e.aktion && e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

namespace {
const hooks::Declaration kFolgen("sales::print::druckfolge", [](const QString& name) { return hasDruckfolge(name); });
}  // namespace

void druckfolgenAusfuehren(Druckfolgezeitpunkt wann, Druckfolge& folge) {
    // A copy: an action may register or remove others while it runs.
    const std::vector<Eintrag> aktionen = liste();
    for (const Eintrag& e : aktionen) {
        // Tested before each action, so one that sets the flag stops its successors.
        if (folge.kontext.labort)
            break;
        if (e.wann == wann && e.aktion)
            e.aktion(folge);
    }
}

}  // namespace mivo::sales::print
