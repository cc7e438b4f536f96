#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

// Shows the error text in the status line (when there is one) and appends one error row to the
// movement journal: quantity 0, no place, no parcel, dated `today`. Written through the
// session's commit, inside the caller's transaction when one is open. Returns the row's key.
qint64 lagerror(db::DataSession& session, const QString& cerror, const QString& clsnr, qint64 nbdtid,
                qint64 nartid, qint64 nperid, const QDate& today,
                const std::function<void(const QString&)>& statusText = {});

}  // namespace mivo::stock
