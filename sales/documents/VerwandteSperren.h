#pragma once

#include <QSet>
#include <QtGlobal>

#include <vector>

namespace mivo::frame {
class RecordLocks;
}

namespace mivo::sales {

// The record locks of the related positions a save writes, taken before its transaction (the lock
// rows are written on a connection of their own, which a write transaction on SQLite would block)
// and held until the save ends. Without the process's locks every position is free.
class VerwandteSperren {
public:
    VerwandteSperren();
    ~VerwandteSperren();
    VerwandteSperren(const VerwandteSperren&) = delete;
    VerwandteSperren& operator=(const VerwandteSperren&) = delete;

    // Claims the position for `user`; one another process holds stays not free.
    void nehmen(qint64 adtid, int user);
    // False for a position another process holds, or one not claimed before the transaction.
    bool frei(qint64 adtid) const;

private:
    frame::RecordLocks* locks_;
    QSet<qint64> frei_;
    std::vector<qint64> gehalten_;
};

}  // namespace mivo::sales
