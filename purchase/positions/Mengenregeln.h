#pragma once

#include "platform/db/Decimal.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::purchase::positions {

// The quantity from packs: packs × quantity per pack for an article counted in pieces, the
// number of packs otherwise. Only the article's own packing units (a positive id) with
// positive packs and quantity per pack fix the quantity; nullopt leaves it to be typed.
std::optional<db::Decimal> packungsMenge(const db::Decimal& packs, const db::Decimal& proPack, qint64 vpeid, bool stueckArtikel);

struct Mengenpruefung {
    db::Decimal menge;
    int nvpe = 1;                              // pack size of the price
    bool mitArtikel = false;
    db::Decimal mindestmenge;                  // of the supplier data
    std::optional<db::Decimal> kontingent;     // the rest contingent when it is a number
    bool lagerWarnung = false;                 // setting "matamlager" is "0"
    int belegart = 0;                          // `bes_nstatus`
    db::Decimal bestand;                       // the stock shown
};
// The warnings on leaving the quantity, in the order they are shown; the value stays.
QStringList mengenWarnungen(const Mengenpruefung& p);

// After a changed quantity: the share of a new link (no sales position) that takes up what the
// links do not hold, when they hold less than the quantity and the first holds less; 0 when
// nothing is appended (no links, one larger link, several holding more).
db::Decimal zusatzVerknuepfung(const std::vector<db::Decimal>& anteile, const db::Decimal& menge);

// A quantity as the messages show it: without trailing zeros.
QString mengeText(const db::Decimal& menge);

}  // namespace mivo::purchase::positions
