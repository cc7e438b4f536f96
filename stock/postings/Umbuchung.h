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

// "Buchen" of the transfer form: every line with a quantity, in order, is an issue at the
// source place and a receipt at the target place, both with the text "Umbuchung", the two in
// one transaction of their own. A line whose one half is refused goes back whole, so no
// one-sided move is left; the lines before and after it are posted all the same. A line
// without article gets the routine's two error rows "kein Artikel eingegeben". `gebucht`
// counts the lines moved, `fehler` names each refused half. Lines without quantity are skipped.
Buchungslauf umbuchen(StockContext& context, const Umbuchung& umbuchung);

}  // namespace mivo::stock::postings
