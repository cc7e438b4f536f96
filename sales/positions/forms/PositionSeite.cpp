/*
 * Keeps one shared table of page builders by container class and of form commands by name, which
 * the free functions fill and read; two hook declarations answer from the same table whether a
 * name has an entry.
 */
#include "sales/positions/forms/PositionSeite.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales::forms {

namespace {
// A static local is built on first use, so registrations made during static initialization find it
// ready in whatever order the files start up.
ui::PageRegistry<PositionSeitenKontext, PositionSeite>& registry() {
    static ui::PageRegistry<PositionSeitenKontext, PositionSeite> r;
    return r;
}
}  // namespace

void registerPositionSeite(const QString& klasse, PositionSeitenBauer b) { registry().registerSeite(klasse, std::move(b)); }
PositionSeitenBauer positionSeitenBauer(const QString& klasse) { return registry().seitenBauer(klasse); }

void registerPositionBefehl(const QString& befehl, PositionBefehl ausfuehren) { registry().registerBefehl(befehl, std::move(ausfuehren)); }

void positionBefehl(const QString& befehl, PositionSeitenKontext& kontext) { registry().befehl(befehl, kontext); }

namespace {
const hooks::Declaration kSeiten("sales::positionSeite",
                                 [](const QString& klasse) { return static_cast<bool>(registry().seitenBauer(klasse)); });
const hooks::Declaration kBefehle("sales::positionBefehl", [](const QString& befehl) { return registry().hasBefehl(befehl); });
}  // namespace

}  // namespace mivo::sales::forms
