#include "purchase/bomlists/Registration.h"

#include "frame/procs/OrderBom.h"
#include "purchase/bomlists/Druckliste.h"

namespace mivo::purchase::bomlists {

namespace {

frame::OrderBomLine linie(const Druckzeile& z) {
    frame::OrderBomLine l;
    l.stu_nid = z.stu_nid;
    l.stu_nstuid2 = z.stu_nstuid2;
    l.stu_nuartid = z.stu_nuartid;
    l.stu_neinid2 = z.stu_neinid2;
    l.stu_cartbez = z.stu_cartbez;
    l.stu_cwerks = z.stu_cwerks;
    l.stu_cdin = z.stu_cdin;
    l.stu_nmenge = z.stu_nmenge;
    l.nmenge2 = z.nmenge;
    l.stu_nbreit = z.stu_nbreit;
    l.stu_nhoch = z.stu_nhoch;
    l.stu_ndick = z.stu_ndick;
    l.stu_ndu = z.stu_ndu;
    l.stu_ndu2 = z.stu_ndu2;
    l.stu_ngew = z.stu_ngew;
    l.baugruppe = z.baugruppe;
    return l;
}

}  // namespace

void registerBomListServices() {
    frame::setOrderBom([](db::DataSession& session, qint64 adtid, const db::Decimal& menge, bool ohneAufloesung) {
        Druckaufruf a;
        a.nid = adtid;
        a.nmenge = menge;
        a.lnorekursion = ohneAufloesung;
        std::vector<frame::OrderBomLine> out;
        if (const std::optional<std::vector<Druckzeile>> zeilen = stueckliste(session, a))
            for (const Druckzeile& z : *zeilen)
                out.push_back(linie(z));
        return out;
    });
}

}  // namespace mivo::purchase::bomlists
