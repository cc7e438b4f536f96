// The credit-limit check `limit` (no window, no volume) for one customer with 20,000 positions
// in 500 documents (200 orders, 150 delivery notes and 100 invoices drawing on the orders'
// positions, 50 credit notes), beside 100 documents of other customers, against the same seven
// sums computed by one bare SQL query with native arithmetic. Both read the same rows; the
// routine sums in exact decimals. The results of both sides are compared before timing.
#include "bench/support/BenchSupport.h"
#include "masters/Kreditlimit.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;
namespace A = F::adresse;
namespace O = F::auftrag;
namespace D = F::auftragdetail;
using db::Decimal;

namespace {

constexpr qint64 kCustomer = 1;
constexpr int kPerDocument = 40;
constexpr int kOrders = 200, kNotes = 150, kInvoices = 100, kCredits = 50, kOthers = 100;

// Turns cents into text with two places: 1234 becomes 12.34 and 5 becomes 0.05, which is why the
// remainder is padded with a zero. Meant for values from 0 up, as a negative remainder would put a
// sign behind the point. The INSERTs cast the text to NUMERIC, so no double is bound.
QString amount(int cents) { return QString::number(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0')); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("limit")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {A::kTable, O::kTable, D::kTable});
        fill(d);
    }
    db::Database& db() { return scratch_.db(); }

private:
    static void fill(db::Database& d) {
        db::Transaction tx(d);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, CAST('1000000' AS NUMERIC)), (2, CAST('5' AS NUMERIC))",
                           A::kTable, A::adr_nid, A::adr_nlimit));
        const QString doc = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), ?)", O::kTable,
                                        O::auf_nid, O::auf_nadrid, O::auf_nstatus, O::auf_nwertv, O::auf_nrgtyp);
        const QString pos = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, CAST(? AS NUMERIC), CAST(? AS NUMERIC), ?)",
                                        D::kTable, D::adt_nid, D::adt_naufid, D::adt_nmenge, D::adt_nvk, D::adt_nadtid2);
        // Both counters run on over all calls of document(), so ids are unique across kinds and
        // customers.
        qint64 docId = 0, posId = 0;
        // 200 * 40 = 8,000. Positions 1 to 8,000 are order positions of kCustomer only because the
        // orders are the first documents created below.
        const qint64 orderPositions = qint64(kOrders) * kPerDocument;
        auto document = [&](qint64 customer, int kind, int count, int rgtyp) {
            for (int k = 0; k < count; ++k) {
                const qint64 id = ++docId;
                d.execCached(doc, {id, customer, kind, amount(int(id % 997) * 131), rgtyp});
                for (int p = 0; p < kPerDocument; ++p) {
                    const qint64 n = ++posId;
                    // Order positions have no source; the others draw on one of the 8,000.
                    // Position 8,001 gets 1 + 56,007 % 8,000 = 8. As 7 and 8,000 share no factor,
                    // 8,000 positions in a row reach every order position once.
                    const qint64 source = kind == 11 ? 0 : 1 + (n * 7) % orderPositions;
                    const int qty = kind == 11 ? 1 + int(n % 10) : int(n % 4);  // some deliveries of 0
                    d.execCached(pos, {n, id, QString::number(qty), amount(25 + int(n % 4000)), source});
                }
            }
        };
        // Has to stay the first call: the sources of the later documents point at the position ids
        // handed out here.
        document(kCustomer, 11, kOrders, 0);
        document(kCustomer, 14, kNotes, 0);
        document(kCustomer, 13, kInvoices / 2, 0);
        // These invoices get rgtyp 3, which the bare query leaves out of the open invoices but
        // counts in the invoice total, so the two sums differ.
        document(kCustomer, 13, kInvoices / 2, 3);
        document(kCustomer, 51, kCredits, 0);
        document(2, 11, kOthers, 0);
        tx.commit();
        d.exec(QStringLiteral("ANALYZE"));
    }

    bench::ScratchDatabase scratch_;
};

// The bare side: the same sums in one statement.
QString bareQuery(db::Database& d) {
    // Works from the documents down: docs keeps the customer's valid documents, pos their
    // positions, ord the value per order position, moved the delivered and invoiced values per
    // source position, open joins the last two. An order position of 10 at 2.00 with 3 delivered
    // and 1 invoiced adds 20 - 6 = 14 to the first sum and 6 - 2 = 4 to the second. The LEFT JOIN
    // keeps order positions nothing was drawn from. The field names below fill the {} in order, so
    // both must change together.
    return db::sqlText(
               u"WITH docs AS (SELECT {} AS id, {} AS kind, {} AS rgtyp, {} AS wert FROM {} WHERE {} = ? AND {} > 10 "
               u"AND {} = %1 AND {} = %1 AND {} = %1 AND \"row_deleted\" = %1), "
               u"pos AS (SELECT p.{} AS id, p.{} AS src, p.{} AS qty, p.{} AS vk, o.kind FROM docs o JOIN {} p ON p.{} = o.id "
               u"WHERE p.\"row_deleted\" = %1 AND p.{} = %1 AND p.{} = %1 AND p.{} = %1 AND p.{} = %1), "
               u"ord AS (SELECT id, ROUND(qty * vk, 2) AS wert FROM pos WHERE kind = 11), "
               u"moved AS (SELECT src, ROUND(SUM(CASE WHEN kind = 14 THEN qty * vk ELSE 0 END), 2) AS lief, "
               u"ROUND(SUM(CASE WHEN kind = 13 THEN qty * vk ELSE 0 END), 2) AS rech FROM pos "
               u"WHERE kind IN (13, 14) AND qty <> 0 AND vk <> 0 AND src <> 0 GROUP BY src), "
               u"open AS (SELECT o.wert, COALESCE(m.lief, 0) AS lief, COALESCE(m.rech, 0) AS rech FROM ord o "
               u"LEFT JOIN moved m ON m.src = o.id) "
               u"SELECT (SELECT COALESCE(SUM(wert - lief), 0) FROM open), (SELECT COALESCE(SUM(lief - rech), 0) FROM open), "
               u"(SELECT COALESCE(SUM(wert), 0) FROM docs WHERE kind = 13 AND rgtyp <= 2), "
               u"(SELECT COALESCE(SUM(wert), 0) FROM docs WHERE kind = 51), "
               u"(SELECT COALESCE(SUM(wert), 0) FROM docs WHERE kind = 14), "
               u"(SELECT COALESCE(SUM(CASE WHEN kind = 13 THEN wert WHEN kind = 51 THEN -wert ELSE 0 END), 0) FROM docs)",
               O::auf_nid, O::auf_nstatus, O::auf_nrgtyp, O::auf_nwertv, O::kTable, O::auf_nadrid, O::auf_nstatus,
               O::auf_labruf, O::auf_lstorno, O::auf_lber,  //
               D::adt_nid, D::adt_nadtid2, D::adt_nmenge, D::adt_nvk, D::kTable, D::adt_naufid,  //
               D::adt_laktiv, D::adt_lstorno, D::adt_lintpos, D::adt_lzwischen2)
        .arg(d.falseLiteral());
}

// Brings a sum to two places, whether the driver delivers a double or text, so that a binary
// remainder of native arithmetic does not count as a difference. A value that cannot be converted
// becomes Decimal() and raises no error here.
Decimal cents(const QVariant& v) {
    const auto d = v.typeId() == QMetaType::Double ? Decimal::fromDouble(v.toDouble()) : Decimal::parse(v.toString());
    return d ? d->rescaled(2).value_or(Decimal()) : Decimal();
}

// Returns the six sums in column order, which has to match the list in ours(). Without a result
// row the vector stays empty and so differs from the other side.
std::vector<Decimal> bare(db::Database& d, const QString& sql) {
    QSqlQuery& q = d.execCached(sql, {kCustomer});
    std::vector<Decimal> out;
    if (q.next())
        for (int i = 0; i < 6; ++i)
            out.push_back(cents(q.value(i)));
    q.finish();
    return out;
}

std::vector<Decimal> ours(db::Database& d) {
    masters::LimitEnvironment env;
    const auto s = masters::limit(d, env, kCustomer, false);
    // An empty result means that nothing was summed. Timing it would compare a skipped check with
    // the full query.
    if (!s)
        throw std::runtime_error("the check was skipped");
    return {s->aufbestand, s->offlief, s->offrech, s->offgut, s->lief_gesamt, s->rech_gesamt};
}

void BM_Limit(benchmark::State& state, db::Engine engine, std::string name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const QString sql = bareQuery(t.db());
    const std::vector<Decimal> a = ours(t.db()), b = bare(t.db(), sql);
    // Compares length and values, once and before any timing.
    if (a != b) {
        QString text;
        // Walks over a and checks the index against b, because b is shorter when the query gave no
        // row.
        for (std::size_t i = 0; i < a.size(); ++i)
            text += a[i].toString() + QStringLiteral(" / ") + (i < b.size() ? b[i].toString() : QString()) + u' ';
        state.SkipWithError(("the sums differ: " + text.toStdString()).c_str());
        return;
    }
    bench::compare(state, name, {{}, [&] { benchmark::DoNotOptimize(ours(t.db())); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(t.db(), sql)); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        // UseManualTime() makes the library take the time the benchmark reports instead of timing
        // the loop itself, and Iterations() fixes the number of rounds. The name is passed twice:
        // once for the library, once as the key for the ratio.
        benchmark::RegisterBenchmark(("limit/" + en).c_str(), BM_Limit, e, "limit/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
    }
    bench::run(argc, argv);
    std::printf("\nCredit-limit check of a customer with 20,000 positions in 500 documents (routine / one bare query):\n");
    // The key is put together again from these literals, so they have to match what engineName()
    // returned at registration.
    for (const char* engine : {"SQLite", "PostgreSQL"})
        bench::printRatio(engine, "limit", std::string("limit/") + engine, "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
