#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

#include <QDate>
#include <QString>
#include <vector>

// What the document mode of the post-costing hands from its frame (family, positions, period)
// to the target-material and actual-cost sources.
namespace mivo::production::costing {

using db::Decimal;
namespace nk = mivo::sales::postcosting;

// One document of the family whose positions, bookings, purchases and costs belong to the
// costing (`curxauf`).
struct Familienbeleg {
    qint64 aufNid = 0;
    int aufNstatus = 0;
    int aufNnkstatus = 0;
};

// One position taken into the costing (`curpos`).
struct Kostenposition {
    qint64 pos = 0;   // adt_nid
    qint64 art = 0;   // the position's costing article (kind 3, 4 or 5); 0 when none
    Decimal menge;    // adt_nmenge
    QString posnr;    // adt_npos
    qint64 art2 = 0;  // adt_nartid2, the master article
    int adtNrev = 0;
    qint64 aufNid = 0;
    QString adtCzgnr;
};

// The normalised call (nadtid 0 or a position, the period filled in) with the frame's lists.
struct Kalkulationsbasis {
    nk::NachkalkAufruf aufruf;
    bool ohneSonderpositionen = false;  // nadtid was -1
    bool vkStattEk = false;             // "VK anstatt EK Preis bei Material" not 0
    std::vector<Familienbeleg> familie;
    std::vector<Kostenposition> positionen;
};

}  // namespace mivo::production::costing
