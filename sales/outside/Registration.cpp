#include "sales/outside/Registration.h"

#include "frame/core/DocumentTakeover.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/outside/Auftragsuebernahme.h"
#include "sales/outside/PositionKonstruktion.h"
#include "sales/positions/editor/PositionDienste.h"

namespace mivo::sales::outside {

namespace {
Dateiauswahl& registriert() {
    static Dateiauswahl a;
    return a;
}
const hooks::Declaration kHooks("sales::outside", {{"dateiauswahl", [] { return static_cast<bool>(registriert()); }}});
}  // namespace

void setDateiauswahl(Dateiauswahl auswahl) { registriert() = std::move(auswahl); }
const Dateiauswahl& dateiauswahl() { return registriert(); }

void registerOutsideServices() {
    frame::setDocumentTakeover([](const QString& modus, const QString& eintrag) { return auftraguebernahme(modus, eintrag); });
    BelegformDienste d = belegformDienste();
    d.tobit = [](SalesDocument& doc, const QString& eintrag) { return eingangUebernehmen(doc, eintrag, dateiauswahl()); };
    setBelegformDienste(std::move(d));
    PositionDienste p = positionDienste();
    p.konstruktion = [](PositionEdit& edit, int art) { return positionKonstruieren(edit, art); };
    setPositionDienste(std::move(p));
}

}  // namespace mivo::sales::outside
