/*
 * Reads, saves and totals the deductions of one payment, with one line per account. abzugszeilen
 * lays the payment's stored rows over the list of accounts, abzuegeSpeichern writes such a list
 * back, and abzugssumme adds up the stored amounts. The row id that reading puts into abzug
 * decides on saving between insert (0) and update. Rows marked as deleted take no part in the
 * reads.
 */
#include "exchange/accounting/Abzuege.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
namespace A = F::abzuege;
namespace K = F::konten;
using db::Decimal;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

std::vector<Abzugszeile> abzugszeilen(db::Database& database, qint64 zahlung) {
    const QString nein = database.falseLiteral();
    // The rows arrive in id order and try_emplace keeps the first, so of two rows for one account
    // the lower id supplies the line.
    std::map<qint64, std::pair<qint64, Decimal>> gespeichert;  // account → (row, amount)
    database.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = ? ORDER BY {}", A::abz_nkonid, A::abz_nid,
                              A::abz_nbetrag, A::kTable, A::abz_nzahid, A::abz_nid)
                      .arg(nein),
                  {zahlung}, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next())
                          gespeichert.try_emplace(row.id(A::abz_nkonid), row.id(A::abz_nid), db::storedDecimal(row.value(A::abz_nbetrag)));
                  });
    std::vector<Abzugszeile> out;
    // The NULL test is needed because NULL <> 1 is not true in SQL: without it, accounts with an
    // empty kind would drop out of the list.
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND ({} IS NULL OR {} <> 1) ORDER BY {}", K::kon_nid,
                              K::kon_cbez, K::kTable, K::kon_nart, K::kon_nart, K::kon_nid)
                      .arg(nein),
                  {}, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next()) {
                          Abzugszeile z{row.id(K::kon_nid), row.text(K::kon_cbez).trimmed(), 0, Decimal()};
                          if (const auto it = gespeichert.find(z.konto); it != gespeichert.end()) {
                              z.abzug = it->second.first;
                              z.betrag = it->second.second;
                          }
                          out.push_back(z);
                      }
                  });
    return out;
}

bool abzuegeSpeichern(db::DataSession& session, qint64 zahlung, const std::vector<Abzugszeile>& zeilen) {
    db::Database& database = session.database();
    db::Transaction tx(database);
    for (const Abzugszeile& z : zeilen) {
        if (z.abzug == 0 && z.betrag.isZero())
            continue;
        const QVariantMap werte{{n(A::abz_nbetrag), z.betrag.toString(2)}, {n(A::abz_nzahid), zahlung}, {n(A::abz_nkonid), z.konto}};
        // The ids of new rows do not come back, as zeilen is const. Saving the same vector again
        // would insert those lines a second time, so read the lines anew first.
        if (z.abzug == 0) {
            session.insertRow(n(A::kTable), werte);
        } else if (session.updateWhere(n(A::kTable), werte, db::sqlText(u"{} = ?", A::abz_nid), {z.abzug}) == 0) {
            return false;  // the transaction rolls back
        }
    }
    tx.commit();
    return true;
}

// Sums over the stored rows, not over the accounts; a payment without rows gives the default
// Decimal.
Decimal abzugssumme(db::Database& database, qint64 zahlung) {
    Decimal out;
    database.read(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND {} = ?", A::abz_nbetrag, A::kTable, A::abz_nzahid)
                      .arg(database.falseLiteral()),
                  {zahlung}, [&](QSqlQuery& q) {
                      while (q.next())
                          out = Decimal::add(out, db::storedDecimal(q.value(0))).value_or(out);
                  });
    return out;
}

}  // namespace mivo::exchange::accounting
