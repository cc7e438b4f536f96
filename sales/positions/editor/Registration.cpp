/*
 * Takes the current set of position services, replaces three entries and sets it again, so hooks
 * filled elsewhere before this call are kept.
 */
#include "sales/positions/editor/Registration.h"

#include "articles/ArtikelKopieDienste.h"
#include "sales/positions/editor/Arbeitsschritte.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/PositionAnlegen.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Seriennummern.h"

namespace mivo::sales {

void registerPositionEditorServices() {
    PositionDienste dienste = positionDienste();
    // The lambda reads nadtid when the hook is called, so it follows the edit passed in, not the
    // state at registration.
    dienste.kalkloeschen = [](PositionEdit& edit) { kalkloeschen(edit, edit.nadtid); };
    dienste.posschritte = [](PositionEdit& edit) { vorgeschlageneSchritte(edit); };
    dienste.seriennummer = [](db::DataSession& session, qint64 adtid) { seriennummer(session, adtid); };
    setPositionDienste(std::move(dienste));
    articles::setPositionsEditor(positionAnlegen);
}

}  // namespace mivo::sales
