/*
 * Keeps the running balance of the cash book: a saved entry gets its closing balance stored and is
 * locked, and the balances of the later entries are worked out again. kassenbuchSpeichern writes
 * the entry and hands over to kassenbestandFestschreiben, which takes the opening balance from
 * kassenAnfangsbestand unless one is given. The column kas_nanfangsbestand holds the balance after
 * its own entry, which is the opening balance of the next one. Both saving methods work in a
 * transaction, so an entry and the chain behind it change together.
 */
#include "exchange/accounting/Kassenbuch.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
namespace K = F::kassenbuch;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
// A result that Decimal cannot form leaves the first operand unchanged.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

}  // namespace

Decimal kassenAnfangsbestand(db::Database& database, qint64 id) {
    Decimal out;
    // The highest key below `id` comes first, and only that row is read. With id 0, an entry not
    // yet written, the last entry of the book gives the balance; without a row the result stays a
    // default Decimal.
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND ({} < ? OR ? = 0) ORDER BY {} DESC", K::kas_nanfangsbestand,
                                    K::kTable, K::kas_nid, K::kas_nid)
                            .arg(database.falseLiteral());
    database.read(sql, {id, id}, [&](QSqlQuery& q) {
        if (q.next())
            out = db::storedDecimal(q.value(0));
    });
    return out;
}

// 100.00 opening, 50.00 in and 30.00 out give 120.00.
Decimal kassenBestand(const Decimal& anfang, const Kassenbucheintrag& e) { return minus(plus(anfang, e.ein), e.aus); }

Decimal kassenRechnungsbetrag(db::Database& database, qint64 rechnung) {
    namespace A = F::auftrag;
    namespace U = F::umsatzsteuer;
    Decimal out;
    // The test for a deleted VAT row stands in the join, not in WHERE, so an invoice without a
    // live VAT row is still found.
    const QString sql = db::sqlText(u"SELECT a.{}, u.{} FROM {} a LEFT JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1 WHERE a.{} = ?",
                                    A::auf_nwert, U::ums_nsatz, A::kTable, U::kTable, U::ums_nid, A::auf_nust, A::auf_nid)
                            .arg(database.falseLiteral());
    database.read(sql, {rechnung}, [&](QSqlQuery& q) {
        const db::Row row(q);
        if (!q.next())
            return;
        const Decimal hundert = Decimal::parse(u"100").value();
        // Rounded only at the end: 250.00 at 19 % is 250.00 × 119 = 29750, and divided by 100 it
        // gives 297.50. If a step cannot be computed, `out` keeps its default.
        const auto p = Decimal::mul(db::storedDecimal(row.value(A::auf_nwert)), plus(hundert, db::storedDecimal(row.value(U::ums_nsatz))));
        const auto b = p ? Decimal::div(*p, hundert) : std::nullopt;
        if (b)
            out = b->rescaled(2).value_or(*b);
    });
    return out;
}

qint64 kassenbuchSpeichern(db::DataSession& session, Kassenbucheintrag e, std::optional<Decimal> anfang) {
    db::Database& database = session.database();
    db::Transaction tx(database);
    // The lock is read from the table; `e.gesperrt` is not consulted. Date, text, customer and
    // supplier can still change on a locked entry.
    if (e.id != 0) {
        // A locked entry keeps what was stored for amounts and invoice.
        database.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", K::kas_lgesperrt, K::kas_nein, K::kas_naus, K::kas_naufid,
                                  K::kTable, K::kas_nid),
                      {e.id}, [&](QSqlQuery& q) {
                          const db::Row row(q);
                          if (q.next() && db::storedBool(row.value(K::kas_lgesperrt))) {
                              e.ein = db::storedDecimal(row.value(K::kas_nein));
                              e.aus = db::storedDecimal(row.value(K::kas_naus));
                              e.rechnung = row.id(K::kas_naufid);
                          }
                      });
    }
    const QVariantMap werte{{n(K::kas_dbuch), e.buchung},
                            {n(K::kas_ctext), e.text.left(30)},
                            {n(K::kas_naufid), e.rechnung},
                            {n(K::kas_nadrid), e.kunde},
                            {n(K::kas_nadrid2), e.lieferant},
                            {n(K::kas_nein), e.ein.toString(2)},
                            {n(K::kas_naus), e.aus.toString(2)}};
    if (e.id == 0)
        e.id = session.insertRow(n(K::kTable), werte);
    else
        session.updateWhere(n(K::kTable), werte, db::sqlText(u"{} = ?", K::kas_nid), {e.id});
    // Has to follow the write, as the amounts are read back from the table.
    kassenbestandFestschreiben(session, e.id, anfang);
    tx.commit();
    return e.id;
}

Decimal kassenbestandFestschreiben(db::DataSession& session, qint64 id, std::optional<Decimal> anfang) {
    db::Database& database = session.database();
    db::Transaction tx(database);
    Kassenbucheintrag e;
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", K::kas_nein, K::kas_naus, K::kTable, K::kas_nid), {id},
                  [&](QSqlQuery& q) {
                      const db::Row row(q);
                      if (q.next()) {
                          e.ein = db::storedDecimal(row.value(K::kas_nein));
                          e.aus = db::storedDecimal(row.value(K::kas_naus));
                      }
                  });
    // A typed opening balance is not stored itself. It lives on only in this entry's balance, and
    // is replaced when an earlier entry is saved and the chain is worked out again.
    const Decimal start = anfang ? *anfang : kassenAnfangsbestand(database, id);
    const Decimal bestand = kassenBestand(start, e);
    session.updateWhere(n(K::kTable), {{n(K::kas_nanfangsbestand), bestand.toString(2)}, {n(K::kas_lgesperrt), true}},
                        db::sqlText(u"{} = ?", K::kas_nid), {id});

    // The later entries follow the changed balance.
    struct Spaeter {
        qint64 id;
        Decimal ein, aus, gespeichert;
    };
    // Collected first, so the updates below run after the read has ended.
    std::vector<Spaeter> spaeter;
    database.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} > ? ORDER BY {}", K::kas_nid, K::kas_nein,
                              K::kas_naus, K::kas_nanfangsbestand, K::kTable, K::kas_nid, K::kas_nid)
                      .arg(database.falseLiteral()),
                  {id}, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next())
                          spaeter.push_back({row.id(K::kas_nid), db::storedDecimal(row.value(K::kas_nein)),
                                             db::storedDecimal(row.value(K::kas_naus)), db::storedDecimal(row.value(K::kas_nanfangsbestand))});
                  });
    Decimal laufend = bestand;
    // Key order matters, since each balance builds on the one before. If this entry now ends at
    // 120.00, a next one with 10.00 in must hold 130.00. Only a different value is written, and
    // the loop goes on after a match because a later balance may still differ.
    for (const Spaeter& s : spaeter) {
        laufend = minus(plus(laufend, s.ein), s.aus);
        if (laufend != s.gespeichert)
            session.updateWhere(n(K::kTable), {{n(K::kas_nanfangsbestand), laufend.toString(2)}}, db::sqlText(u"{} = ?", K::kas_nid), {s.id});
    }
    tx.commit();
    return bestand;
}

}  // namespace mivo::exchange::accounting
