// The history lists of one address with 5,000 sales documents (six kinds over five years, a
// VAT rate each, 1,500 payments on the invoices) and 1,000 supplier documents, beside as many
// documents of another address: the sales cursor, the six sales tabs and the purchase cursor
// with its first tab, every year listed, against the same selects run bare and read row by
// row. Both sides read the same rows; the row counts are compared before timing.
#include "bench/support/BenchSupport.h"
#include "masters/AdressHistorie.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;
namespace O = F::auftrag;
namespace U = F::umsatzsteuer;
namespace Z = F::zahlungen;
namespace B = F::bestell;

namespace {

constexpr qint64 kAdresse = 1;
// Counts per address: the loops below run them for kAdresse and again for kAdresse + 1, so the
// tables hold twice as many documents, half of which the selects must filter out.
constexpr int kBelege = 5000, kBestellungen = 1000;
const int kArten[] = {9, 10, 11, 13, 14, 51};

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("history")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {O::kTable, U::kTable, Z::kTable, B::kTable});
        db::Transaction tx(d);
        // Rates 1 to 3 become 7, 14 and 21 percent. The documents below use the keys 1 to 4, so
        // every fourth one refers to a rate that has no row and takes the fallback of 19 in the
        // bare select.
        for (int i = 1; i <= 3; ++i)
            d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", U::kTable, U::ums_nid, U::ums_nsatz), {i, i * 7});
        const QString beleg = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                          O::kTable, O::auf_nid, O::auf_nadrid, O::auf_nstatus, O::auf_cfaufnr,
                                          O::auf_derst, O::auf_nwertv, O::auf_nust, O::auf_lohne);
        const QString zahlung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, ?, ?, ?)", Z::kTable, Z::zah_nid,
                                            Z::zah_naufid, Z::zah_nbetrag, Z::zah_ddatum);
        const QString bestellung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?)", B::kTable,
                                               B::bes_nid, B::bes_nadrid, B::bes_nstatus, B::bes_nextid, B::bes_derst,
                                               B::bes_ngeswert);
        qint64 zahlungen = 0;
        for (qint64 adr : {kAdresse, kAdresse + 1})
            for (int i = 0; i < kBelege; ++i) {
                // Gives each address its own block of ids without a gap: 1 to 5,000 for the first,
                // 5,001 to 10,000 for the second.
                const qint64 id = (adr - 1) * kBelege + i + 1;
                const int art = kArten[i % 6];
                // The day stays within 1 to 28, so the date is valid in every month: i = 13 gives
                // 14 February 2025. The pattern repeats after 420 documents, which leaves several
                // with the same date; the selects therefore also sort by id to get a fixed order.
                const QDateTime erst(QDate(2022 + i % 5, 1 + i % 12, 1 + i % 28), QTime(8, 0));
                // Every fiftieth document has auf_lohne set, which the select excludes: 100 of the
                // 5,000 per address drop out and 4,900 remain.
                d.execCached(beleg, {id, adr, art, QStringLiteral("B%1").arg(id), erst, double(i % 997) + 0.5, 1 + i % 4,
                                     i % 50 == 0});
                // The counter also supplies the payment id and runs on over both addresses, so the
                // ids stay unique. An invoice gets at most one payment here.
                if (art == 13 && zahlungen < 1500 * adr)
                    d.execCached(zahlung, {++zahlungen, id, 10.25, erst.date().addDays(20)});
            }
        for (qint64 adr : {kAdresse, kAdresse + 1})
            for (int i = 0; i < kBestellungen; ++i) {
                const qint64 id = (adr - 1) * kBestellungen + i + 1;
                // The status runs from 0 to 3, and 3 is not in the status list of the purchase
                // select, so 750 of the 1,000 orders are listed.
                d.execCached(bestellung, {id, adr, i % 4, QStringLiteral("E%1").arg(id),
                                          QDateTime(QDate(2022 + i % 5, 3, 1), QTime(9, 0)), double(i % 311)});
            }
        tx.commit();
        // Runs after the commit, so the planner has statistics on the filled tables before the
        // first select is timed.
        d.exec(QStringLiteral("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Our side: the cursors the history page builds, every year listed.
int ours(db::DataSession& s) {
    int rows = masters::curUmsatzFuellen(s, kAdresse).rowCount();
    // Tabs are numbered from 1, hence the inclusive upper bound. Each tab counts its documents
    // again after the full cursor has counted them, and verteilen() does the same on the bare
    // side.
    for (int i = 1; i <= masters::vertriebReiter().size(); ++i)
        rows += masters::pageumsatz(s, kAdresse, false, i, std::nullopt).rowCount();
    rows += masters::curEinkaufAllFuellen(s, kAdresse).rowCount();
    rows += masters::pageumsatz(s, kAdresse, true, 2, std::nullopt).rowCount();
    return rows;
}

// The bare side: the same two selects read value by value, their rows copied into one list per
// document kind.
struct Bare {
    // Built once per benchmark, outside the timed functions. Both statements must keep the
    // document kind as their fourth column, because verteilen() reads it by index 3.
    QString umsatz, einkauf;
};

Bare bareSql(db::Database& d) {
    const QString f = d.falseLiteral();
    Bare b;
    // One arg() call fills every %1 with the engine's false literal. The address is bound twice,
    // first for the payments and then for the documents. Payments are summed per document before
    // the join; joined directly, a document with two payments would appear as two rows. A net
    // value of 200 with no rate row gives 200 * 19 / 100 + 200 = 238 as nbrutto.
    b.umsatz = QStringLiteral(
        "SELECT %1 AS lsumme, a.auf_cfaufnr, a.auf_nid, a.auf_nstatus, a.auf_nust, a.auf_cbetreff, a.auf_deing, "
        "a.auf_dldate, a.auf_derst, a.auf_nwertv, a.auf_nkalk2, a.auf_creg, a.auf_crnr, a.auf_drdate, a.auf_dbudat, "
        "a.auf_dzdatum, a.auf_nmahn, a.auf_lber, a.auf_lstorno, a.auf_nrestwert, "
        "ROUND(a.auf_nwertv * COALESCE(u.ums_nsatz, 19) / 100 + a.auf_nwertv, 2) AS nbrutto, z.zahldatum, "
        "COALESCE(z.nzahlbetrag, 0) + 0.0 AS nzahlbetrag FROM auftrag a LEFT JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust "
        "AND u.row_deleted = %1 LEFT JOIN (SELECT p.zah_naufid AS naufid, MAX(p.zah_ddatum) AS zahldatum, "
        "SUM(COALESCE(p.zah_nbetrag, 0)) AS nzahlbetrag FROM zahlungen p JOIN auftrag d ON d.auf_nid = p.zah_naufid "
        "WHERE d.auf_nadrid = ? AND p.row_deleted = %1 GROUP BY p.zah_naufid) z ON z.naufid = a.auf_nid "
        "WHERE a.auf_nadrid = ? AND a.auf_nstatus IN (9, 10, 11, 13, 14, 51) AND a.auf_lohne = %1 AND a.row_deleted = %1 "
        "ORDER BY a.auf_derst DESC, a.auf_nid DESC")
                   .arg(f);
    b.einkauf = QStringLiteral("SELECT %1 AS lsumme, b.bes_nextid, b.bes_nid, b.bes_nstatus, b.bes_nust, b.bes_cbetreff, "
                               "b.bes_dbdate, b.bes_derst, b.bes_ngeswert, b.bes_ngeswert AS nbrutto, b.bes_lerledigt FROM "
                               "bestell b WHERE b.bes_nadrid = ? AND b.bes_nstatus IN (1, 0, 5, 2, 6, 10, 11, 4, 1214) AND "
                               "b.row_deleted = %1 ORDER BY b.bes_derst DESC, b.bes_nid DESC")
                    .arg(f);
    return b;
}

using Zeilen = std::vector<std::vector<QVariant>>;

// Copies each value out of the query, since the query moves on and its result is released at the
// end.
Zeilen lesen(db::Database& d, const QString& sql, const QVariantList& params) {
    QSqlQuery& q = d.execCached(sql, params);
    Zeilen out;
    const int cols = q.record().count();
    while (q.next()) {
        std::vector<QVariant> z;
        z.reserve(std::size_t(cols));
        for (int c = 0; c < cols; ++c)
            z.push_back(q.value(c));
        out.push_back(std::move(z));
    }
    // q refers to a statement that execCached() hands out by reference, so its result set is
    // closed here before the same text is run again.
    q.finish();
    return out;
}

// Returns the number of all rows plus the number found for each kind. A row whose kind is in arten
// counts twice, another one only once. The matching rows are really copied, with one pass over
// alle per kind.
int verteilen(const Zeilen& alle, const std::vector<int>& arten) {
    int rows = int(alle.size());
    for (int art : arten) {
        Zeilen liste;
        for (const auto& z : alle)
            if (z[3].toInt() == art)
                liste.push_back(z);
        rows += int(liste.size());
    }
    return rows;
}

// With this fixture the sales give 4,900 rows plus 4,900 spread over the six kinds, the purchases
// 750 plus the 250 of status 0, together 10,800. ours() has to reach the same sum.
int bare(db::Database& d, const Bare& b) {
    return verteilen(lesen(d, b.umsatz, {kAdresse, kAdresse}), {9, 10, 11, 14, 13, 51}) +
           verteilen(lesen(d, b.einkauf, {kAdresse}), {0});
}

void BM_History(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::DataSession session(t.db());
    const Bare sql = bareSql(t.db());
    const int a = ours(session), b = bare(t.db(), sql);
    // Equal counts are not enough, as two empty results would also agree, so 0 is refused too.
    if (a != b || a == 0) {
        // SkipWithError() only marks the run as failed and does not leave the function, so the
        // return has to follow.
        state.SkipWithError(("the rows differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(ours(session)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(t.db(), sql)); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();  // as the program's main() does
    QCoreApplication app(argc, argv);
    // Registration has to come before bench::run(); the keys it returns are needed again to print
    // the ratios.
    const auto keys = bench::registerPerEngine("history", BM_History, 20);
    bench::run(argc, argv);
    std::printf("\nHistory lists of an address with 5,000 sales and 1,000 supplier documents (cursors / bare selects):\n");
    bench::printRatios(keys, "history", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
