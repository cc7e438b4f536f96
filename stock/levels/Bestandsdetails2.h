#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock::levels {

// What the stock page's figures are made of, one document position per row.
enum class Bestandsart {
    Auftragsbestand = 1,   // open sales order positions
    InProduktion = 2,      // open production order positions
    Reservierungen = 3,    // open stock requests
    LagerBestellungen = 4, // open stock purchase orders
    AbrufBestellungen = 5, // open call-off orders
};

struct Belegzeile {
    QString beleg;      // document number
    QString position;
    QDate datum;        // document date
    db::Decimal menge;  // the position's quantity
    db::Decimal offen;  // what of it counts in the figure
};

QString bestandsartTitel(Bestandsart art);
// The positions behind the article's figure of that kind, by document and position.
std::vector<Belegzeile> bestandsbelege(db::DataSession& session, qint64 artikel, Bestandsart art);

}  // namespace mivo::stock::levels
