#include "purchase/fromsales/Umfang.h"

#include "platform/db/SqlText.h"
#include "purchase/fromsales/Bestell3Lauf.h"
#include "schema/Fields.h"

namespace mivo::purchase::fromsales {

namespace P = mivo::fields::auftragdetail;

Umfang umfang(const Bestell3Aufruf& aufruf) {
    Umfang u{db::sqlText(u"p.{} = ?", P::adt_naufid), {aufruf.aufid}};
    if (aufruf.adtid != 0) {
        u.bedingung += db::sqlText(u" AND p.{} = ?", P::adt_nid);
        u.params << aufruf.adtid;
    }
    return u;
}

}  // namespace mivo::purchase::fromsales
