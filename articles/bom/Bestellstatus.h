#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::bom {

// Purchase kinds of a line (`stu_nbeskz`) offered on the pages.
inline constexpr int kBestellKeine = 1, kBestellAnfrage = 2, kBestellBestellung = 3, kBestellBrennauftrag = 4;

// "keine", "Preisanfrage" or "Bestellung" chosen (or replayed after the quantity or the length
// changed) for the current line of the page's line buffer: a purchase kind above 1 marks the
// line and derives its purchase size from its size, in stock lengths with the saw cut when the
// component has a stock length (and then its stock width); 0 or 1 unmarks it and clears the
// purchase-position and burn-position links. The component's stock sizes are read from the
// article table. False without a current line.
bool bestellartWaehlen(db::DataSession& session, int art, const Seitenpuffer& puffer = {});

// One purchase position linked to a line, with its document.
struct Einkaufsposition {
    int status = 0;          // `bes_nstatus` of the document: 0 order, 1 price request
    bool platziert = false;  // `bes_lbestellt`
    bool erledigt = false;   // `bes_lerledigt`
    Decimal bestellt, geliefert, zurueck;
};

// The state code (1 to 6) of the positions of one kind: 1 none; 2 none placed; 3 all placed;
// 5 some placed; then 4 when every row is done and delivered less sent back reaches the
// ordered quantity, 6 when some are.
int zustandsCode(const std::vector<Einkaufsposition>& positionen);

struct Bestellzustand {
    int pa = 1;  // price requests
    int bs = 1;  // orders
};

// The state of one marked line: the positions made from it (`bdt_nstuid`) and those named in
// its price requests, by kind; without any, its single linked purchase position when it still
// exists.
Bestellzustand bestellzustand(db::Database& db, qint64 stuid, const QString& anfragen, qint64 nbdtid);

// `bestell_status`: fills `pa` and `bs` of the marked rows (`stu_lbeskz`) of a page cursor with
// the picture names "image1" to "image6"; unmarked rows keep "image1".
void bestellStatus(db::DataSession& session, const QString& cursorAlias);

}  // namespace mivo::articles::bom
