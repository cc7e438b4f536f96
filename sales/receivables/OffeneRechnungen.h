#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::offene {

// An invoice of the customer still to be paid.
struct OffeneRechnung {
    qint64 nid = 0;
    QString nummer;
    QDate datum, faellig;  // due: the date plus the net payment days
    db::Decimal offen;     // gross amount still open, as the payments left it
    int mahnstufe = 0;
};

// The address's invoices neither paid nor cancelled, oldest first.
std::vector<OffeneRechnung> offeneRechnungen(db::Database& database, qint64 adrid);

}  // namespace mivo::sales::offene
