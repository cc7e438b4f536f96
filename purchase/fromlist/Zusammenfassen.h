#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::purchase::fromlist {

// `zusammenfassen`: the marked supplier documents of one supplier become one. The documents
// and every position are claimed under the logical record locks first (one held elsewhere, or
// open in a form of this program, stops the merge unchanged) and stay claimed until the end;
// then one transaction writes the new document (the oldest one's data, the attachments of all),
// the positions (equal article, drawing number, dimensions, unit price and a text that begins
// with the row's are added up, the earlier delivery date kept), every reference to the old
// positions and documents moved to the new ones, the folder rows, the renumbering ("001", ...;
// a number beginning with a non-breaking space is kept) and the deletion of the sources. A
// failure takes all of it back.
struct ZusammenfassenErgebnis {
    qint64 neu = 0;   // the new document; 0 when nothing was merged
    int anzahl = 0;   // the source documents merged (and deleted)
};
ZusammenfassenErgebnis zusammenfassen(db::DataSession& session, const std::vector<qint64>& belege, frame::RecordLocks* sperren);

// The word of the messages for a document kind: "Bestellungen", "Preisanfragen", ...
QString zusammenfassenWort(int besStatus);

}  // namespace mivo::purchase::fromlist
