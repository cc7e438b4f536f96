/*
 * Copies the prices of one stored purchase position into the supplier's price row for its article.
 * It first reads position and document together, refuses when article or supplier is missing, then
 * looks for an existing price row and either inserts a new one or updates the old one while moving
 * its former values into the second set of fields. The position is read from the database, so its
 * changes must be written before the call. The message text is set on success as well as on
 * refusal.
 */
#include "purchase/Preiseintrag.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace R = F::artlief;

bool preisEintragen(db::DataSession& session, qint64 bdtid, QString& cmsg) {
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    // The outer join keeps the position row even when its document is missing or marked deleted;
    // that case then ends at the supplier check with its own message.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT b.{}, s.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{} FROM {} b "
                                            u"LEFT JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 WHERE b.{} = ?",
                                            B::bdt_nartid, S::bes_nadrid, B::bdt_npreis, B::bdt_npreis2, B::bdt_nrab, B::bdt_ntz, B::bdt_ntza,
                                            B::bdt_ntzb, B::bdt_nlz, B::bdt_nsz, B::bdt_cartnr, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid,
                                            B::bdt_nid)
                                    .arg(no),
                                {bdtid});
    // The row reads through the query, so it can be set up before the first next() and shows
    // whichever record the query stands on.
    const db::Row row(q);
    if (!q.next() || row.id(B::bdt_nartid) == 0) {
        cmsg = QStringLiteral("Die Position hat keinen Artikel; es wurde kein Preis eingetragen.");
        return false;
    }
    const qint64 artikel = row.id(B::bdt_nartid);
    const qint64 lieferant = row.id(S::bes_nadrid);
    if (lieferant == 0) {
        cmsg = QStringLiteral("Der Beleg hat keinen Lieferanten; es wurde kein Preis eingetragen.");
        return false;
    }
    const auto d = [&](const char* name) { return stock::toDecimal(row.value(name)); };
    // Each value is rounded to the decimals given here before it is written; the price date
    // becomes today.
    stock::FieldValues neu{{R::arl_npreis, db::Value::numeric(d(B::bdt_npreis), 3)}, {R::arl_npreis2, db::Value::numeric(d(B::bdt_npreis2), 2)},
                           {R::arl_nrab, db::Value::numeric(d(B::bdt_nrab), 2)},     {R::arl_ntz, db::Value::numeric(d(B::bdt_ntz), 2)},
                           {R::arl_ntza, db::Value::numeric(d(B::bdt_ntza), 4)},     {R::arl_ntzb, db::Value::numeric(d(B::bdt_ntzb), 4)},
                           {R::arl_nlz, db::Value::numeric(d(B::bdt_nlz), 2)},       {R::arl_nsz, db::Value::numeric(d(B::bdt_nsz), 3)},
                           {R::arl_dpreis, db::Value(QDate::currentDate())}};
    const QString cartnr = row.text(B::bdt_cartnr).trimmed();
    // A position without an article number leaves the number already stored with the supplier as
    // it is.
    if (!cartnr.isEmpty())
        neu.emplace_back(R::arl_cartnr, db::Value(cartnr));
    // The last value has been read from this query through the row; it is released before the next
    // statements run.
    q.finish();
    // If the supplier has several price rows for the article, the one with the lowest id is taken.
    QSqlQuery alt = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 "
                                              u"ORDER BY {}",
                                              R::arl_nid, R::arl_npreis, R::arl_npreis2, R::arl_nrab, R::arl_ntz, R::arl_nlz, R::arl_nsz,
                                              R::arl_ntza, R::kTable, R::arl_nartid, R::arl_nadrid, R::arl_nid)
                                      .arg(no),
                                  {artikel, lieferant});
    // A new row needs its two keys in addition to the prices, and it gets no former values because
    // there are none.
    if (!alt.next()) {
        neu.emplace_back(R::arl_nartid, db::Value(artikel));
        neu.emplace_back(R::arl_nadrid, db::Value(lieferant));
        stock::insertRow(session, R::kTable, neu);
        cmsg = QStringLiteral("Der Preis wurde als neuer Lieferantenpreis eingetragen.");
        return true;
    }
    const db::Row bisher(alt);
    const qint64 id = bisher.id(R::arl_nid);
    const auto a = [&](const char* name) { return stock::toDecimal(bisher.value(name)); };
    // The former values come from the row as read before the update. With 4.20 stored and 4.50 on
    // the position, arl_npreis becomes 4.500 and arl_npreis3 4.200.
    neu.insert(neu.end(), {{R::arl_npreis3, db::Value::numeric(a(R::arl_npreis), 3)}, {R::arl_npreis4, db::Value::numeric(a(R::arl_npreis2), 3)},
                           {R::arl_nrab2, db::Value::numeric(a(R::arl_nrab), 2)},     {R::arl_ntz2, db::Value::numeric(a(R::arl_ntz), 2)},
                           {R::arl_nlz2, db::Value::numeric(a(R::arl_nlz), 2)},       {R::arl_nsz2, db::Value::numeric(a(R::arl_nsz), 3)},
                           {R::arl_ntza2, db::Value::numeric(a(R::arl_ntza), 4)},     {R::arl_dpreis2, db::Value(QDate::currentDate())}});
    // Released only now, because the former values above were still read through this query.
    alt.finish();
    stock::updateRow(session, R::kTable, R::arl_nid, id, neu);
    cmsg = QStringLiteral("Der Preis wurde beim Lieferanten eingetragen.");
    return true;
}

}  // namespace mivo::purchase
