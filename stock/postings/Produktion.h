#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"
#include "stock/postings/Buchungslauf.h"

#include <QDate>

#include <vector>

namespace mivo::stock::postings {

struct ProduktionsZeile {
    qint64 artikel = 0;
    db::Decimal menge;  // produced
};

// The production report's entries: the production place (0: the routine chooses per
// posting), the date and the produced articles.
struct Produktionsmeldung {
    qint64 lagerort = 0;
    QDate datum;
    std::vector<ProduktionsZeile> zeilen;
};

// "Buchen" of the production report: for each line with a quantity a receipt of the article
// and an issue of each top-level line of its bill of material (component quantity × produced
// quantity), at the production place, with an empty text. Stored sub-lines of an assembly
// taken over into the bill are not issued besides their top line: the assembly is issued as
// such. Each posting stands on its own (the routine's error rows stay); the refusals are named
// by line and article.
Buchungslauf produktionMelden(StockContext& context, const Produktionsmeldung& meldung);

}  // namespace mivo::stock::postings
