#include "app/PositionCommandForms.h"

#include "platform/db/DbError.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Stammauftrag.h"
#include "sales/documents/forms/PositionBefehlKnoepfe.h"
#include "sales/positions/PositionKopieren.h"
#include "sales/positions/editor/PositionDienste.h"

namespace mivo::app {

namespace {

// The callers roll back on a throw; the reason was shown by the copy already.
void kopierenOderWerfen(db::DataSession& session, qint64 neu, qint64 quelle, bool kalkulation, bool nummer) {
    if (!sales::pos_kopieren(session, neu, quelle, kalkulation, nummer))
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Position wurde nicht kopiert."));
}

}  // namespace

void registerPositionCommandForms() {
    sales::forms::registerPositionBefehle();

    sales::BelegformDienste beleg = sales::belegformDienste();
    beleg.createstammauftrag = [](sales::SalesDocument& doc) { sales::createstammauftrag(doc); };
    sales::setBelegformDienste(std::move(beleg));

    sales::PositionDienste position = sales::positionDienste();
    position.posKopieren = kopierenOderWerfen;
    sales::setPositionDienste(std::move(position));
}

}  // namespace mivo::app
