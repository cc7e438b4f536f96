/*
 * Reads the change records of one address, with the users' short codes, into a cursor by a single
 * query.
 */
#include "masters/AdressAenderungen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters {

namespace H = mivo::fields::histuser;
namespace P = mivo::fields::person;
namespace AD = mivo::fields::adresse;

db::Cursor& adressAenderungen(db::DataSession& session, qint64 adresse) {
    // The left join keeps records whose user has no person row. The brackets tie the row number to
    // the table name, as other tables can use the same number. A record that meets both sides of
    // the OR is not doubled.
    const QString sql = db::sqlText(u"SELECT h.{} AS dupdated, p.{} AS cuser, h.{} AS ctable, h.{} AS changes, "
                                    u"h.{} AS crechner FROM {} h LEFT JOIN {} p ON p.{} = h.{} "
                                    u"WHERE (h.{} = ? AND h.{} = ?) OR h.{} = ? ORDER BY h.{} DESC",
                                    H::dupdated, P::per_ckz, H::ctable, H::changes, H::crechner, H::kTable, P::kTable,
                                    P::per_nid, H::nuser, H::ctable, H::nid, H::adrnr, H::dupdated);
    return session.select(QStringLiteral("curhistorie"), sql, {QString::fromLatin1(AD::kTable), adresse, adresse});
}

}  // namespace mivo::masters
