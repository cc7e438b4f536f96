#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::postcosting {

// A row of the page's position list `curposkalk`; the first row "*Alle*" (id 0) stands for the
// whole document.
struct Listenposition {
    QString npos;      // position number, 20 characters
    QString produkt;   // product text, 80 characters
    qint64 nid = 0;
    db::Decimal wert;  // quantity × unit price
};

inline constexpr const char* kAlle = "*Alle*";

// "*Alle*" and the document's positions that are not cancelled, in text order of the number
// (1, 1.1, 10, 2), as stored.
std::vector<Listenposition> positionsliste(db::DataSession& session, qint64 naufid);

}  // namespace mivo::sales::postcosting
