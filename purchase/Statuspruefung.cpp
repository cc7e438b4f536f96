/*
 * Derives completion marks from stored quantities and order states. A check on one document first
 * marks its delivered positions, then gathers the sales positions it serves and evaluates each
 * over the orders serving it, not just this one. The invoicing check stands apart: it changes the
 * cursor row and leaves saving to the caller. Because the queries read the database, buffered
 * changes must be written before these functions can take them into account.
 */
#include "purchase/Statuspruefung.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"

#include <QSqlQuery>

#include <set>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace P = F::auftragdetail;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// With quantities 10 and 5 invoiced as 10 and 3, the sum of open positions is 1 and the document
// stays unmarked; once the second reaches 5 the sum is 0 and the mark is set.
void rechnungstellungPruefen(db::Cursor& bestell) {
    if (bestell.eof() || bestell.bof() || bestell.id() == 0)
        return;
    db::Database& database = bestell.session().database();
    const QString no = database.falseLiteral();
    // Positions that count, and those of them not invoiced in full.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT COUNT(*), SUM(CASE WHEN {} < {} THEN 1 ELSE 0 END) FROM {} "
                                            u"WHERE {} = ? AND {} <> 0 AND {} = %1 AND \"row_deleted\" = %1",
                                            B::bdt_nueber, B::bdt_nmenge, B::kTable, B::bdt_nbesid, B::bdt_nmenge, B::bdt_lstorno)
                                    .arg(no),
                                {bestell.id()});
    // The count is tested first because SUM over no rows is NULL, which would read as 0 and mark a
    // document without countable positions.
    if (!q.next() || q.value(0).toInt() == 0 || q.value(1).toInt() != 0)
        return;
    const QString feld = n(bestell.value(n(S::bes_nstatus)).toInt() == 2 ? S::bes_lerledigt : S::bes_lueber);
    // Assigned only when still clear, so a document already marked is not changed again.
    if (!bestell.value(feld).toBool())
        bestell.setValue(feld, db::Value(true));
}

void bestellungPruefen(db::DataSession& session, qint64 besid) {
    if (besid == 0)
        return;
    db::Database& database = session.database();
    // The last condition restricts the update to positions without the mark, so repeating the
    // check does not rewrite those already marked.
    session.updateWhere(n(B::kTable), {{n(B::bdt_lerledigt2), true}},
                        db::sqlText(u"{} = ? AND {} <> 0 AND {} >= {} AND {} = %1", B::bdt_nbesid, B::bdt_nmenge, B::bdt_nmenge2,
                                    B::bdt_nmenge, B::bdt_lerledigt2)
                            .arg(database.falseLiteral()),
                        {besid});
}

// Counts the serving orders and, for each of the two flags, those lacking it. With three orders of
// which two are sent, the second column is 1 and the ordered mark stays as it is; at 0 it is set.
// The two marks are decided independently.
void bestellposPruefen(db::DataSession& session, qint64 adtid) {
    if (adtid == 0)
        return;
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    // The orders serving the position through a position of theirs or through a link.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT COUNT(*), SUM(CASE WHEN s.{} = %2 THEN 0 ELSE 1 END), SUM(CASE WHEN s.{} = %2 THEN 0 ELSE 1 END) FROM {} s "
                    u"WHERE s.{} = 0 AND s.{} = %1 AND s.\"row_deleted\" = %1 AND s.{} IN ("
                    u"SELECT b.{} FROM {} b WHERE b.{} = ? AND b.{} = %1 AND b.\"row_deleted\" = %1 "
                    u"UNION SELECT b.{} FROM {} l JOIN {} b ON b.{} = l.{} AND b.{} = %1 AND b.\"row_deleted\" = %1 "
                    u"WHERE l.{} = ? AND l.\"row_deleted\" = %1)",
                    S::bes_lbestellt, S::bes_lerledigt, S::kTable, S::bes_nstatus, S::bes_lohne, S::bes_nid, B::bdt_nbesid, B::kTable,
                    B::bdt_nadtid, B::bdt_lstorno, B::bdt_nbesid, L::kTable, B::kTable, B::bdt_nid, L::aub_nbdtid, B::bdt_lstorno,
                    L::aub_nadtid)
            .arg(no, database.trueLiteral()),
        {adtid, adtid});
    if (!q.next() || q.value(0).toInt() == 0)
        return;
    // Holds just the marks to be set; a mark whose condition fails is left out, so it is never
    // written as false.
    stock::FieldValues werte;
    if (q.value(1).toInt() == 0)
        werte.emplace_back(P::adt_lbestellt, db::Value(true));
    if (q.value(2).toInt() == 0)
        werte.emplace_back(P::adt_lkomplett, db::Value(true));
    // The query is released before the update runs on the same database.
    q.finish();
    if (werte.empty())
        return;
    // Only rows whose marks change pass the pipeline.
    QString where = db::sqlText(u"{} = ? AND (", P::adt_nid);
    // With both marks due, this yields a condition matching when either one is still clear. If one
    // is already set, it is written as true again along with the other, which changes nothing.
    for (std::size_t i = 0; i < werte.size(); ++i)
        where += (i ? QStringLiteral(" OR ") : QString()) + QString::fromLatin1(werte[i].first) + QStringLiteral(" = ") + no;
    where += QLatin1Char(')');
    QVariantMap map;
    for (const auto& [f, v] : werte)
        map.insert(QString::fromLatin1(f), v.toVariant());
    session.updateWhere(n(P::kTable), map, where, {adtid});
}

void bestellstatusPruefen(db::DataSession& session, qint64 besid) {
    if (besid == 0)
        return;
    bestellungPruefen(session, besid);
    db::Database& database = session.database();
    std::set<qint64> positionen;
    // The first half finds positions served directly, the second those reached through links.
    // Cancelled order positions are included here, but the check of each sales position filters
    // them out again.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 "
                                            u"UNION SELECT DISTINCT l.{} FROM {} l JOIN {} b ON b.{} = l.{} "
                                            u"WHERE b.{} = ? AND l.\"row_deleted\" = %1 AND b.\"row_deleted\" = %1",
                                            B::bdt_nadtid, B::kTable, B::bdt_nbesid, L::aub_nadtid, L::kTable, B::kTable, B::bdt_nid,
                                            L::aub_nbdtid, B::bdt_nbesid)
                                    .arg(database.falseLiteral()),
                                {besid, besid});
    // The ids are collected completely and the query finished before the loop, because the loop
    // runs queries and updates of its own. An id of 0 from a position without a sales position is
    // skipped there.
    while (q.next())
        positionen.insert(q.value(0).toLongLong());
    q.finish();
    for (qint64 adtid : positionen)
        bestellposPruefen(session, adtid);
}

}  // namespace mivo::purchase
