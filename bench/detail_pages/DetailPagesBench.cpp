// A row change on an address with MIVO_BENCH_DOCS (default 2,000) invoices, each with its VAT row
// and two payments: refreshgrid2 with the address pages on the invoices page (query, due date,
// gross and paid amounts, the common end) and the binding (the grid's table model, the text of
// every shown cell of the 40 rows a screen paints) against the bare engine selecting the same
// invoices with their VAT rate and the payment sums of the address's invoices, reading every
// value. Goal: at most 1.5x.
// SQLite always; PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"
#include "navigator/lists/DetailAddress.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailTableModel.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

const int kDocuments = bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 2000, 10);
// Upper bound of the rows whose cell texts are read in one run. The reload itself still covers
// every invoice of the address.
const int kScreenRows = 40;
QString s(const char* t) { return QString::fromUtf8(t); }

// Fixture kept once per engine. The benchmark reads from it without writing, so no reset is needed
// between iterations.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_detailpages")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"adresse", "auftrag", "person", "umsatzsteuer", "zahlungen"});
        // One transaction spans the whole fill, by default 6,000 documents and 12,000 payments, so
        // the inserts do not each commit on their own.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The documents use VAT keys 1 and 2 alternately (1 + i % 2). Both must exist here,
        // because the inner join in bare() would drop an invoice without its rate.
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19), (2, 7)"));
        QSqlQuery doc(d.handle()), pay(d.handle());
        doc.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_nust, auf_nwertv, auf_deing, auf_cbetreff, "
                      "auf_nnetto, auf_nmahn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        pay.prepare(s("INSERT INTO zahlungen (zah_nid, zah_naufid, zah_nbetrag, zah_ddatum) VALUES (?, ?, ?, ?)"));
        // The address's invoices and, beside them, other addresses' and other kinds' documents.
        int id = 0, payment = 0;
        for (int address = 1; address <= 3; ++address)
            for (int i = 1; i <= kDocuments; ++i) {
                // Counts on across the addresses, so with 2,000 documents each, address 2 owns the
                // ids 2001 to 4000 and its rows lie between those of the others.
                ++id;
                // Every fourth document gets kind 11 and is not an invoice. Both reads in bare()
                // filter on kind 13, and the expected row count further down follows from this
                // split.
                const int kind = i % 4 == 0 ? 11 : 13;
                // The values stand in the column order of the prepared INSERT. The cents are
                // padded to two digits: i = 907 gives "7.07", where an unpadded 7 would mean 70
                // cents. The dates repeat after 1,500 documents, so i = 1 and i = 1501 share a day
                // and need the id as second sort key.
                for (const QVariant& v : QVariantList{id, kind, s("RE-%1").arg(id), address, 1 + i % 2, s("%1.%2").arg(i % 900).arg(i % 100, 2, 10, QLatin1Char('0')),
                                                      QDate(2020, 1, 1).addDays(i % 1500), s("Lieferung %1").arg(i), 14 + i % 3 * 7, i % 4})
                    doc.addBindValue(v);
                // QSqlQuery reports a failure through its return value, so it has to be checked
                // here. exec() also resets the bind position, and the next addBindValue starts at
                // the first placeholder again.
                if (!doc.exec())
                    throw std::runtime_error("fixture insert failed");
                for (int p = 0; p < 2; ++p) {
                    // Document n gets the payments 2n - 1 and 2n, the second one higher by 1 and
                    // dated a day later. For i = 7 these are 7.50 and 8.50, so the sum is 16.00
                    // and the latest date is the second payment's.
                    for (const QVariant& v : QVariantList{++payment, id, s("%1.50").arg(i % 50 + p), QDate(2020, 2, 1).addDays(i % 1500 + p)})
                        pay.addBindValue(v);
                    if (!pay.exec())
                        throw std::runtime_error("fixture insert failed");
                }
            }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The same two reads the bare way: the invoices with their VAT rate, the payments summed per
// invoice of the address.
int bare(db::Database& d) {
    // The bound 2 is the address with interne_id 2 in the list that BM_AdressseitenGegenBare
    // builds; the two must change together. Both %1 marks are filled by the one arg() call with
    // the engine's spelling of false.
    QSqlQuery q = d.exec(s("SELECT a.auf_cfaufnr, a.auf_deing, a.auf_cbetreff, a.auf_nwertv, a.auf_nnetto, u.ums_nsatz, a.auf_nmahn, a.auf_nid "
                           "FROM auftrag a JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust AND u.row_deleted = %1 "
                           "WHERE a.row_deleted = %1 AND a.auf_nstatus = 13 AND a.auf_nadrid = ? ORDER BY a.auf_deing DESC, a.auf_nid DESC")
                             .arg(d.falseLiteral()),
                         {2});
    int n = 0;
    while (q.next()) {
        // DoNotOptimize keeps the compiler from dropping reads whose values nobody uses.
        for (int c = 0; c < 8; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    // The subquery repeats the filter of the first read, so payments of kind 11 documents and of
    // other addresses stay out of the sums.
    QSqlQuery p = d.exec(s("SELECT zah_naufid, SUM(zah_nbetrag), MAX(zah_ddatum) FROM zahlungen WHERE row_deleted = %1 AND zah_naufid IN "
                           "(SELECT auf_nid FROM auftrag WHERE row_deleted = %1 AND auf_nstatus = 13 AND auf_nadrid = ?) GROUP BY zah_naufid")
                             .arg(d.falseLiteral()),
                         {2});
    while (p.next())
        for (int c = 0; c < 3; ++c)
            benchmark::DoNotOptimize(p.value(c));
    return n;
}

void BM_AdressseitenGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // This function runs once per registered engine and the blocks are global, so each run clears
    // them before registering its own.
    navigator::lists::clearDetailBlocks();
    navigator::lists::registerDetailBlock(navigator::lists::addressPagesBlock());
    // Names, kinds and the cells of each row below are matched by position, six of each.
    const QStringList names = {s("interne_id"), s("telefon"), s("telefon_privat"), s("mobiltelefon"), s("email"), s("firma")};
    const std::vector<navigator::lists::ColumnKind> kinds = {navigator::lists::ColumnKind::Integer, navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Text,
                                                  navigator::lists::ColumnKind::Text,    navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Text};
    navigator::lists::ResultSet list(names, kinds, 0);
    list.setRows({{qint64(1), s("040 1"), QString(), QString(), s("a@b.de"), s("Alpha")},
                  {qint64(2), s("040 2"), QString(), QString(), s("c@d.de"), s("Beta")}});
    navigator::lists::DetailRequest r;
    // The request holds plain pointers to the database and to the list, which both outlive the
    // timed runs.
    r.db = &t.db();
    r.typeCode = 1;
    r.page = 5;
    r.list = &list;
    r.row = 1;
    // Answers each setting with its fallback, so no stored setting can change the measured grid.
    r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
    // Multiples of four are not invoices: 2000 - 500 = 1500. Integer division also fits other
    // sizes, such as 10 - 2 = 8.
    const int invoices = kDocuments - kDocuments / 4;
    int ours = 0, roh = 0;
    bench::compare(
        state, name,
        {{}, [&] {
             std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
             // The rows are moved out before the rest of the grid goes to the model. Declared
             // first, they also outlive the model.
             navigator::lists::ResultSet rows = std::move(g->rows);
             navigator::lists::DetailTableModel model(rows, std::move(*g));
             // With fewer than 40 invoices the loop stops at the last row.
             for (int row = 0; row < std::min(model.rowCount(), kScreenRows); ++row)
                 for (int c = 0; c < int(model.look().columns.size()); ++c)
                     benchmark::DoNotOptimize(model.data(model.index(row, c), Qt::DisplayRole));
             // Takes the full row count, not the 40 painted rows, for the check against the bare
             // side.
             ours = model.rowCount();
         }, {}},
        {{}, [&] { roh = bare(t.db()); },
         [&] {
             // The fixed expectation matters as well as the comparison, since two empty results
             // would agree with each other. The check sits on the bare side and needs a count that
             // the other side has already stored.
             if (ours != roh || ours != invoices)
                 throw std::runtime_error(QStringLiteral("the detail grid (%1) and the bare query (%2) found different rows").arg(ours).arg(roh).toStdString());
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QGuiApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_AdressseitenGegenBare", BM_AdressseitenGegenBare, 7);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "row change on an address, invoices page", "(goal <= 1.5x)");
    // Destroys the fixtures and their databases while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
