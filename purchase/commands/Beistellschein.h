#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase::commands {

// A position of an order as the supplied-material dialog offers it.
struct BeistellZeile {
    qint64 bdtid = 0;
    QString pos, text;
    db::Decimal menge;  // offered: the order's quantity; chosen: what the note sends
    bool auswahl = true;
};

// The live positions of the order in position-number order, each offered with its quantity.
std::vector<BeistellZeile> beistellAngebot(db::Database& database, qint64 besid);

// The supplied-material notes made from the order (kind 6 naming it as predecessor), newest first.
struct Beistellschein {
    qint64 besid = 0;
    QString nummer;
};
std::vector<Beistellschein> beistellscheine(db::Database& database, qint64 besid);

struct BeistellErgebnis {
    qint64 besid = 0;  // the new note; 0 when nothing was made
    QString fehler;    // German, shown by the caller
};

// The supplied-material note of the chosen rows: kind 6, the order as predecessor, the order's
// supplier, addresses and sales order, each chosen row with a quantity above 0 as a position
// naming its source. Header and positions are written in one transaction and numbered from the
// range of `ckey`; a negative quantity, no chosen row or a gone order make nothing.
BeistellErgebnis beistellscheinAnlegen(db::DataSession& session, stock::StockContext& context, qint64 besid, const QString& ckey,
                                       const std::vector<BeistellZeile>& zeilen);

// `buchbeistell`: the printed and confirmed note issues the stock of each position with an
// article, its earlier postings reversed first, all in one transaction. False when a posting was
// refused (nothing of the note is posted then); `fehler` says why.
bool buchbeistell(db::DataSession& session, stock::StockContext& context, qint64 besid, QString* fehler = nullptr);

}  // namespace mivo::purchase::commands
