#pragma once

#include "sales/positions/Stueckpreis.h"

#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}

// The price block of the position editor's main page as a headless model: what each price
// field shows and whether it may be edited. A panel binds to it; it writes nothing.
namespace mivo::sales {

// `vkpreis`: an article's sales price for a position of document `aufid` at a quantity. The
// article records' own (`verkaufspreis`, Verkaufspreis.h) is registered by
// registerPositionServices(); a costing may register another. Without one, using it stops with
// "Die Ermittlung des Verkaufspreises ist nicht verfügbar.".
using VkPreisDienst = std::function<Decimal(db::DataSession&, qint64 artnid, const Decimal& menge, qint64 aufid)>;
void setVkPreisDienst(VkPreisDienst dienst);
const VkPreisDienst& vkPreisDienst();

struct PositionsPreisDaten {
    PreisEingabe preis;
    Decimal menge;
    qint64 beleg = 0;            // adt_naufid: the document whose price group counts
    Decimal materialwert;        // adt_nek
    qint64 stammartikel = 0;     // adt_nartid2
    Decimal mindestpreis;        // art_nmivk of the master article
    Decimal stammpreis;          // vkpreis of the master article
    std::optional<Decimal> kalkpreis;  // empty without a bound calculation article
    int auftragsart = 0;         // auf_nstatus
    int rgtyp = 0;               // auf_nrgtyp
    bool zwischensumme = false;  // adt_lzwischen2
    bool alternativ = false, storniert = false, intern = false;
    qint64 eltern = 0;           // adt_nadtid
};

struct Preisblock {
    Decimal stueckpreis, gesamtwert, materialwert, mindestpreis, stammpreis;
    std::optional<Decimal> kalkpreis;
    bool grundpreisEditierbar = true, fixEditierbar = true;
    bool transportSichtbar = true, transportEditierbar = true;
    bool leistungsstandSichtbar = false, leistungsstandEditierbar = false;
    bool stammTasten = false;  // ">" and "<"
};

Preisblock preisblock(const PositionsPreisDaten& d);

// The master article's minimum and master-data price into `d` (both 0 without master article).
// Throws articles::DienstFehlt when `vkpreis` is not registered.
void stammpreiseLaden(db::DataSession& session, PositionsPreisDaten& d);

}  // namespace mivo::sales
