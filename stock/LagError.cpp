/*
 * Shows an error text first and journals it second, so the text is already displayed if the insert
 * fails.
 */
#include "stock/LagError.h"

#include "stock/RowWriter.h"
#include "schema/Fields.h"

namespace mivo::stock {

qint64 lagerror(db::DataSession& session, const QString& cerror, const QString& clsnr, qint64 nbdtid,
                qint64 nartid, qint64 nperid, const QDate& today,
                const std::function<void(const QString&)>& statusText) {
    namespace L = mivo::fields::lagerbewegungen;
    // The default is an empty std::function, which would throw when called.
    if (statusText)
        statusText(cerror);
    // Year and date both come from `today`, so they agree; an invalid date would give year 0.
    return insertRow(session, L::kTable,
                     {{L::lag_nbtdid, db::Value(nbdtid)},
                      {L::lag_nartid, db::Value(nartid)},
                      {L::lag_dldate, db::Value(today)},
                      {L::lag_nbjahr, db::Value(today.year())},
                      {L::lag_nlnr, db::Value(clsnr)},
                      {L::lag_cerror, db::Value(cerror)},
                      {L::lag_nresuser, db::Value(nperid)}});
}

}  // namespace mivo::stock
