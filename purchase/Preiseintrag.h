#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// `preis_eintragen`: the position's prices, discount and surcharges into the supplier's price
// row of the article (`artlief`, created when missing), the previous values kept in their
// "vorher" fields. Through the session's pipeline, inside the caller's transaction. False with
// the reason in `cmsg` when the position has no article or its document no supplier.
bool preisEintragen(db::DataSession& session, qint64 bdtid, QString& cmsg);

}  // namespace mivo::purchase
