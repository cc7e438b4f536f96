#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// The document's side row in auftragzusatz, written when it has none; returns its key.
qint64 auftragzusatz(db::DataSession& session, qint64 naufid);

// The document's price classes from the global ones: with replace the document's rows are
// replaced, otherwise they are copied only when the document has none. One transaction.
// Returns the number of rows written.
int preisklassen_erstellen(db::DataSession& session, qint64 naufid, bool replace = false);

}  // namespace mivo::sales
