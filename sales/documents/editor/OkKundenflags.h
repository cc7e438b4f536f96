#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// The customer's flags after OK, inside the caller's transaction: for an inquiry, offer or
// order the flag "has inquiries" / "has open offers" / "has open orders" on the customer and
// every address whose main address it is; for an invoice or credit note with "kundedeb" the
// customer number as debtor number when it has none. True when the customer still has no
// debtor number and "debitorpruefen" asks for the warning (shown by the caller after the commit).
bool kundenflagsSchreiben(db::DataSession& session, int kind, qint64 kunde);

}  // namespace mivo::sales
