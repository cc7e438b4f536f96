// Placeholder until the opening rules land: loads or appends the address row only.
#include "masters/AdresseOeffnen.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Cursor.h"

namespace mivo::masters {

bool adresseOeffnen(db::DataSession& session, const AdresseAufruf& aufruf, AdresseFormStand& stand) {
    stand.nid = aufruf.nadrid;
    stand.nkat = aufruf.nkat;
    stand.nparent = aufruf.nparent;
    stand.nzentrale = aufruf.nzentrale;
    stand.lpersonal = aufruf.lpersonal;
    if (aufruf.nadrid > 0) {
        db::Cursor& c = session.openTable(QStringLiteral("adresse"), QStringLiteral("adresse"),
                                          db::OpenSpec::byKey(QStringLiteral("adr_nid"), aufruf.nadrid));
        if (!c.first()) {
            frame::basemsgbox(QStringLiteral("Adresse nicht gefunden"), frame::IconStop);
            return false;
        }
        stand.nadrid = aufruf.nadrid;
    } else {
        stand.nadrid = frame::neuer_datensatz(session, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    }
    return true;
}

}  // namespace mivo::masters
