#pragma once

#include "stock/LagBuchen.h"
#include "stock/StockContext.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase {

// What a purchase position's stock postings follow from, as stored.
struct PositionsBestand {
    qint64 bdtid = 0, nartid = 0, nplaid = 0, nadtid = 0;
    db::Decimal geliefert, reklamiert, nb, nh, ndick;
    QDate datum;
    QString lsnr, charge;
    std::map<int, QString> serien;  // running number -> serial text (texts only)
    struct Link {
        qint64 nadtid = 0;
        db::Decimal geliefert;  // `aub_nmenge2`
    };
    std::vector<Link> links;
    struct Teil {
        qint64 id = 0, nplaid = 0;
        db::Decimal menge, reklamiert;
    };
    std::vector<Teil> teile;
};

struct Richtung {
    int vorzeichen = 1;        // -1: an issue (stock request, supplier standing for own stock)
    bool reservierung = false;
    bool bestandsbuchung = false;
};

// The postings of the usable delivered quantity: one piece per serial number; else per link in
// stored order, shares cut to what is usable, the rest without sales position, each share taken
// from the partial deliveries in order and naming them (one key: position, partial delivery,
// sales position); else per partial delivery, each naming it, for its usable quantity; else one. Every posting is marked not to
// reverse: the caller reverses first. Missing serial numbers are listed in `fehlend`.
std::vector<stock::Buchung> buchungenPlanen(const PositionsBestand& p, const Richtung& r, std::vector<int>* fehlend = nullptr);

struct BuchungsBeleg {
    int art = 0;
    bool direkt = false;
    qint64 lieferant = 0, auftrag = 0;
    std::optional<bool> lagerLieferant;  // the supplier's `adr_llager` when the caller read it
};

// Receipt, or issue for a stock request and a supplier standing for own stock (as stock
// postings proper); a reservation for a sales document that is no stock order under
// "lagernichtauftrag".
Richtung richtung(db::Database& database, const BuchungsBeleg& beleg, const stock::PostingSettings& settings);

// The position as its postings follow from it, read as stored.
PositionsBestand positionsBestand(db::Database& database, qint64 bdtid);

// Brings the postings of the partial deliveries `teile` of the position (0: the position's own
// delivery) to the plan, inside the caller's transaction, key by key (partial delivery, sales
// position): a key whose live postings hold the planned quantities and charges is left as it
// is, every other one is reversed by exactly that key and posted anew. Throws on a refused
// posting.
void abgleichendBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, qint64 nartid,
                       const std::vector<stock::Buchung>& plan, const std::set<qint64>& teile);

// Posts the plan inside the caller's transaction after reversing every earlier posting of the
// position (`frueher`: their number when the caller counted them). Throws on a refused posting.
void ersetzendBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, qint64 nartid, qint64 nplaid,
                     std::vector<stock::Buchung> plan, std::optional<int> frueher = std::nullopt);

// Replaces the stock postings of the position inside the caller's transaction: every earlier
// posting reversed, then the planned ones. Throws on a refused posting. Returns a notice for
// the user after the commit (no stock place), empty otherwise.
QString positionBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, const BuchungsBeleg& beleg);

}  // namespace mivo::purchase
