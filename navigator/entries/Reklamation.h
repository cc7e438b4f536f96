#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::entries {

// The number of a rework position made from the position numbered `source`: "<source>.R",
// or with the first free counter from 1 on ("10.R1", "10.R2", ...) when the document's numbers
// `taken` already hold it. Numbers compare trimmed, as they stand blank-filled in the field.
QString reworkPositionNumber(const QStringList& taken, const QString& source);

// What the complaint dialog answers for one part: quantity and reason; nullopt: cancelled.
struct ComplaintAnswer {
    double quantity = 1;
    QString reason;
};
using ComplaintDialog = std::function<std::optional<ComplaintAnswer>(const QString& text)>;

struct ReklamationRequest {
    qint64 productionOrder = 0;  // the marked `fertauftrag` row
    QString listKey;             // the list's key: the copy is filed there, without questions
    qint64 listFolder = 0;
    int listType = 0;
    // The complaint dialog; empty: the registered subsystem "reklamation" (text in, "nmenge"
    // and "cgrund" out).
    ComplaintDialog dialog;
};

struct ReklamationOutcome {
    bool ok = false;
    qint64 newOrder = 0;          // the copy of the production order
    QStringList positionNumbers;  // the rework positions, in order
};

// `reklamation()`: rework of a complaint about a produced part. Asks quantity and reason for
// every part of the production order (its bill-of-material lines and its own position) first,
// then copies the order as a numbered sub-copy and, in one transaction, adds per part a copy
// of the complained sales position numbered ".R" with the quantity and reason, and for a
// bill-of-material line a new header under that position with a copy of the line filed under
// the new production order. Needs `pos_kopieren`; without it nothing is written.
ReklamationOutcome reklamation(db::Database& db, const ReklamationRequest& request, int userId);

}  // namespace mivo::navigator::entries
