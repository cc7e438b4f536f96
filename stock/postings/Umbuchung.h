#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"
#include "stock/postings/Buchungslauf.h"

#include <QDate>

#include <vector>

namespace mivo::stock::postings {

struct UmbuchungZeile {
    qint64 artikel = 0;
    db::Decimal menge;  // negative: from the target place back to the source place
};

// The transfer form's entries: two places (0: the routine chooses), a date and its lines.
struct Umbuchung {
    qint64 vonLagerort = 0;
    qint64 nachLagerort = 0;
    QDate datum;
    std::vector<UmbuchungZeile> zeilen;
};

// "Buchen" of the transfer form: every line with a quantity is an issue at the source place
// and a receipt at the target place, both with the text "Umbuchung". Lines are checked first
// (a quantity without article is refused), then all halves of all lines go in one
// transaction: one refused half and nothing of the transfer stays, so no one-sided move is
// left and pressing "Buchen" again never moves a line twice. Lines without quantity are skipped.
Buchungslauf umbuchen(StockContext& context, const Umbuchung& umbuchung);

}  // namespace mivo::stock::postings
