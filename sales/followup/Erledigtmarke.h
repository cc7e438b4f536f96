#pragma once

#include <QtGlobal>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::followup {

// The side record `auftragzusatz` of a document in a buffer of the session's own (alias
// "afz_<id>"), appended when the document has none.
db::Cursor& belegZusatz(db::DataSession& session, qint64 beleg);

// The done mark auf_lber of the document `kopf` stands on, set to `wert` with the journal entry
// "Erledigt" ("Haken gesetzt" or "Haken entfernt") and, with `mitDatum`, the done date afz_dber
// (today, or empty when removed). Nothing when the mark has that value already. Buffered only.
void erledigtMarkieren(db::DataSession& session, db::Cursor& kopf, bool wert, bool mitDatum);

}  // namespace mivo::sales::followup
