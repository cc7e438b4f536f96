#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::nav {

// One row a delete changed, as the bin row keeps it.
struct MarkedRow {
    QString table;
    qint64 id = 0;
};

// Routines of the sales positions that deleting and restoring entries reach; their subsystem
// registers them at start. Each works in the caller's session and open transaction.
//
// `pos_löschen` for a whole document: marks every position of the document with its own
// dependent rows deleted, rechecks the positions they came from, appends every row it marked to
// `marked` and returns an empty text, or the German reason it cannot.
using PositionDelete = std::function<QString(db::DataSession& session, qint64 document, std::vector<MarkedRow>& marked)>;
// `pos_pruefen(document, 0, 13, false, true)`: rechecks a sales document's state; empty text or the reason.
using DocumentRecheck = std::function<QString(db::DataSession& session, qint64 document)>;

void registerPositionDelete(PositionDelete routine);  // empty: unregisters
void registerDocumentRecheck(DocumentRecheck routine);
const PositionDelete& positionDelete();
const DocumentRecheck& documentRecheck();

}  // namespace mivo::nav
