#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

class SalesDocument;

// The document has document-level quotas (rows of `auftragquoten` without position).
bool dokumentQuotiert(db::Database& database, qint64 naufid);

// Guard before a position is inserted: the document is saved first; a done or locked document
// is refused with a warning, an order with document-level quotas asks. True when the position
// may be added.
bool checkorder(SalesDocument& doc);

// The positions' date field of a header date box (`auf_dvon` → `adt_dvon`, the ten dates of the
// header and dates page); another field name changes nothing.
QString positionsDatumsfeld(const QString& steuerquelle);

// A header date left by the user: asked once (unless workstation setting "Keine Abfrage für
// Positionen" is "1", the date was not changed, there are no positions or the document is a
// recurring-invoice template), on Yes written into that field of every position of the
// document in the session and those positions committed at once. True when they were.
bool fuerallepositionen(SalesDocument& doc, const QDate& wert, const QString& steuerquelle, bool geaendert);

// Free marker `nummer` (1 to 6) of the document into every position's side row (made where
// missing), committed at once. False for another number or a failed commit.
bool freiekugelklick(SalesDocument& doc, int nummer);

}  // namespace mivo::sales
