// Placeholder until the opening rules land: loads or appends the article row only.
#include "articles/ArtikelOeffnen.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

namespace mivo::articles {

ArtikelOeffnung artikelOeffnen(db::DataSession& session, const ArtikelAufruf& aufruf, ArtikelFormStand& stand) {
    ArtikelOeffnung o;
    stand.nid = aufruf.nid;
    if (aufruf.nid > 0) {
        db::Cursor& c = session.openTable(QStringLiteral("artikel"), QStringLiteral("artikel"),
                                          db::OpenSpec::byKey(QStringLiteral("art_nid"), aufruf.nid));
        if (!c.first()) {
            frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconStop);
            return o;
        }
        o.artnid = aufruf.nid;
    } else {
        o.artnid = frame::neuer_datensatz(session, QStringLiteral("artikel"), QStringLiteral("art_nid"));
        stand.lneuerdatensatz = true;
    }
    o.offen = true;
    return o;
}

}  // namespace mivo::articles
