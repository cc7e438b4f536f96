/*
 * Lists one week's capacity reservations for display: a single joined query reads group, order
 * number, customer, subject, minutes and order id, and the loop turns each result row into one
 * Reservierungszeile. Nothing is summed, so several reservations of the same order and group stay
 * separate rows.
 */
#include "production/capacity/Kapadetails.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::capacity {

namespace {
namespace K = mivo::fields::kapares;
namespace A = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;
namespace G = mivo::fields::kapagrp;
}  // namespace

QString kapadetailsTitel(int kw, int jahr) { return QStringLiteral("reservierte Kapazitäten für KW %1/%2").arg(kw).arg(jahr); }

std::vector<Reservierungszeile> kapadetails(db::Database& db, int kw, int jahr) {
    std::vector<Reservierungszeile> out;
    // The loop below reads the columns by position, so the SELECT order and the indexes 0 to 5
    // have to change together. The pieces ending in AND rely on the lebt() condition that follows
    // them. The reservation id comes last in the sort, so rows of the same group and order keep a
    // stable sequence.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT g.{}, a.{}, d.{}, a.{}, r.{}, a.{} FROM {} r JOIN {} a ON a.{} = r.{} AND ", G::kgr_cbez,
                                      A::auf_cfaufnr, AD::adr_cmatch, A::auf_cbetreff, K::krs_nzeit, A::auf_nid, K::kTable, A::kTable,
                                      A::auf_nid, K::krs_naufid) +
                              lebt(db, QStringLiteral("a")) +
                              db::sqlText(u" JOIN {} d ON d.{} = a.{} AND ", AD::kTable, AD::adr_nid, A::auf_nadrid) + lebt(db, QStringLiteral("d")) +
                              db::sqlText(u" JOIN {} g ON g.{} = r.{} AND ", G::kTable, G::kgr_nid, K::krs_nkgrid) + lebt(db, QStringLiteral("g")) +
                              db::sqlText(u" WHERE r.{} = ? AND r.{} = ? AND ", K::krs_nkw, K::krs_njahr) + lebt(db, QStringLiteral("r")) +
                              db::sqlText(u" ORDER BY g.{}, a.{}, r.{}", G::kgr_cbez, A::auf_cfaufnr, K::krs_nid),
                          {kw, jahr});
    // Minutes become hours here: 100 minutes give 1.67.
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                       q.value(3).toString().trimmed(), runden2(q.value(4).toDouble() / 60.0), q.value(5).toLongLong()});
    return out;
}

}  // namespace mivo::production::capacity
