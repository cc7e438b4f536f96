#include "sales/positions/editor/PositionAnlegen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"

#include <stdexcept>

namespace mivo::sales {

qint64 positionAnlegen(db::DataSession& session, const articles::PositionAnlegen& a) {
    PositionEdit edit(session.database());
    PositionAufruf aufruf;
    aufruf.naufid = a.beleg;
    aufruf.nartid = a.artikel;
    aufruf.nmenge = a.menge;
    aufruf.cNewNumber = a.nummer;
    if (a.artikel <= 0 || positionOeffnen(edit, aufruf) != PositionOeffnung::Erledigt)
        throw std::runtime_error("Die Position für den Artikel wurde nicht angelegt.");
    return edit.position().id();
}

}  // namespace mivo::sales
