#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings {

// "Auftrag/Position" as shown: the trimmed document number, "/", the trimmed position number;
// empty without a position.
QString positionsText(db::Database& db, qint64 adtid);

// What leaving a position field found: the position (0: none) and, when the text named
// none or a locked one, the message to show.
struct PositionsSuche {
    qint64 adtid = 0;
    QString meldung;
};

inline const QString kAuftragGesperrt = QStringLiteral("Auftrag ist gesperrt, Lagerbuchungen nicht zulässig");

// The source position typed as "document/position" or as a document number, among orders,
// cases and projects (kinds 11, 1111, 777); a document number alone takes its lowest position.
PositionsSuche quellPosition(db::Database& db, const QString& text);
// The target position of "Umbuchen Auftrag": any kind of document; a document number alone
// takes its first position in stored order.
PositionsSuche zielPosition(db::Database& db, const QString& text);
// Whether the position's document is locked for stock postings (`auf_lsperre2`).
bool positionGesperrt(db::Database& db, qint64 adtid);

}  // namespace mivo::stock::postings
