#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::papers {

// "Fertigungsauftrag bei Velmora anlegen": the saved production order, its date row, its note and
// one activity line per work step into the outside production database (global setting
// "velmorawws", over the outside connection of the document services). The questions (create the
// missing project, replace an earlier transfer) come first; then every write, the removal of the
// earlier transfer and the drawing of each new key (largest key or index plus one, the index row
// raised first so that a second writer waits) run in one outside transaction with bound values.
// A failed statement rolls everything back and shows the database's message; "Fertig" only after
// the commit. True when the production order was transferred.
bool fertigungsauftragUebertragen(db::DataSession& session, qint64 farnid);

}  // namespace mivo::production::papers
