#pragma once

#include <QList>
#include <QString>

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::purchase::invoicecheck {

// The logical record locks of the purchase documents of an open check: a second workstation
// checking one of them is refused, so that no quantity is invoiced twice. Held until the check
// is finished or dropped. Without locks (no login) every document is free.
class Pruefsperre {
public:
    Pruefsperre() = default;
    ~Pruefsperre();
    Pruefsperre(const Pruefsperre&) = delete;
    Pruefsperre& operator=(const Pruefsperre&) = delete;

    void setLocks(frame::RecordLocks* locks) { locks_ = locks; }
    bool aktiv() const { return locks_ != nullptr; }
    // Claims the document for `user`. When another workstation holds it: the message that the
    // check is open elsewhere, and false.
    bool nehmen(db::Database& database, qint64 besid, const QString& nummer, int user);
    // Before the finishing writes: whether every document is still held.
    bool gehalten() const;
    void freigeben();

private:
    frame::RecordLocks* locks_ = nullptr;
    QList<qint64> gehalten_;
};

// "Die Rechnungsprüfung der Bestellung <n> ist an einem anderen Arbeitsplatz geöffnet ...".
QString anderswoText(const QString& nummer, const QString& wer);

}  // namespace mivo::purchase::invoicecheck
