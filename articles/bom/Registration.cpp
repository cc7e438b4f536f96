#include "articles/bom/Registration.h"

#include "articles/KalkDienste.h"
#include "articles/Rekursion.h"
#include "articles/bom/Aufloesung.h"
#include "articles/bom/MatKalkulieren.h"
#include "frame/procs/BomCopy.h"

namespace mivo::articles::bom {

void registerBomServices() {
    // The article form's pages explode interactively: a cycle is told to the user.
    articles::setRekursion([](db::DataSession& session, int level, qint64 nartid, const db::Decimal& nmenge) {
        RekursionAufruf a;
        a.stufe = level;
        a.artikel = nartid;
        a.menge = nmenge;
        rekursion(session, a);
    });
    // The copy and the sub-position transfer explode one unit with set times; they judge a
    // cycle themselves (the error log keeps it either way).
    frame::setBomExplosion([](db::DataSession& session, qint64 articleId) {
        RekursionAufruf a;
        a.artikel = articleId;
        a.menge = db::Decimal(1);
        a.kreisMelden = false;
        rekursion(session, a);
    });
    KalkDienste d = kalkDienste();
    d.matKalkulieren = [](db::DataSession& session, const MatKalkAufruf& aufruf) { matKalkulieren(session, aufruf); };
    setKalkDienste(std::move(d));
}

}  // namespace mivo::articles::bom
