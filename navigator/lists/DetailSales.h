#pragma once

#include "navigator/lists/DetailBlocks.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The positions of the list's current sales document (inquiries, offers, orders, delivery
// notes, invoices, credit notes, coating and production deliveries, burn requests and orders,
// cases, packing slips, production orders), the invoices made from a recurring-invoice
// template, and with the revised production the open order positions of an article (-3002).
DetailBlock salesPositionsBlock();
// Every other list type forgets which documents were checked.
DetailBlock forgetPositionChecksBlock();

// The document kinds whose positions are checked before they are shown.
bool checkedKind(int typeCode);

// The memory of the position checks: moving through a list checks each document at most once
// in 10 seconds, never twice in a row, never in a picker.
class PositionChecks {
public:
    // The check of one document (recomputes its delivered, invoiced and produced quantities).
    using Check = std::function<void(db::Database&, qint64 document)>;

    // The document now shown: checked when due (see above). A failed check is not remembered,
    // so the next row change tries again.
    void consider(db::Database* db, qint64 document, bool mainWindow);
    // A list of another type: the memory goes, and the current entry is that list's row (as
    // after every row change), so coming back to a document checks it.
    void forget(qint64 current) {
        checked_.clear();
        current_ = current;
    }
    // The navigator's refresh-all: the current document is checked again when next shown.
    void resetCurrent() { current_ = 0; }
    qint64 current() const { return current_; }

    // Tests set the clock; the check defaults to the sales position check.
    std::function<QDateTime()> clock;
    Check check;

private:
    qint64 current_ = 0;               // akt_nid2
    QHash<qint64, QDateTime> checked_; // curpospruef: document -> last check
};
PositionChecks& positionChecks();

}  // namespace mivo::navigator::lists
