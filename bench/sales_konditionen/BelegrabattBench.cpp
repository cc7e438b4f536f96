// The document discount of the conditions page worked into 2,000 positions (MIVO_BENCH_ROWS):
// every position's discount and unit price in the open document's buffer, the value after
// them, and the save in one transaction through the commit pipeline (stamps, row-version
// check, history), against the bare work on the rows already read: the same prices computed,
// the UPDATE of each position with the stamps and the row-version check a commit writes, a
// history row per position, and the header's discount and value, in one transaction. The
// discount alternates between 10 and 20 % so every iteration changes every row. SQLite always,
// PostgreSQL when the PG* variables name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Belegrabatt.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace mivo;

namespace {

// Size of one document. The tenant stores this many positions twice, once for each side, so 2,000
// here means 4,000 rows in auftragdetail.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// Each side works on its own document in the same database. The writes raise row_version, so on a
// shared document one side would invalidate the versions the other had read.
constexpr qint64 kOurs = 1;
constexpr qint64 kBare = 2;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// Fixture with two equally filled documents. The prices differ from row to row but match between
// the documents, so both sides compute the same values.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_rabattbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "person", "histuser", "loeschprotokoll",
                                     "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvko, adt_nvk, adt_nvpe, adt_laktiv) "
                      "VALUES (?, ?, ?, 1, ?, ?, 1, ?)"));
        // Runs on across both documents because adt_nid must be unique in the table: with 2,000
        // positions the first document gets 1 to 2000, the second 2001 to 4000.
        int id = 0;
        for (qint64 beleg : {kOurs, kBare}) {
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus) VALUES (?, 11)"), {beleg});
            d.exec(s("INSERT INTO auftragzusatz (afz_nid, afz_naufid) VALUES (?, ?)"), {beleg, beleg});
            for (int i = 1; i <= kPositions; ++i) {
                // Whole prices from 10 to 106, repeating every 97 positions: i = 96 gives 106, i =
                // 97 gives 10 again. Base price and unit price start out equal, that is,
                // undiscounted.
                const double vko = 10.0 + i % 97;
                bench::execPrepared(pos, {++id, beleg, QString::number(i).rightJustified(5, u'0'), vko, vko, true});
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The document as the form holds it open: header, side row, positions and their side rows.
std::unique_ptr<sales::SalesDocument> oeffnen(db::Database& d, qint64 auf) {
    // Opens the cursors by hand and puts header and side row on their single record with first().
    // The position cursors are only opened, not placed on a row.
    auto doc = std::make_unique<sales::SalesDocument>(d);
    db::DataSession& ss = doc->session();
    ss.openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s(fields::auftrag::auf_nid), auf)).first();
    ss.openTable(s("auftragzusatz"), s(sales::SalesDocument::kZusatz), db::OpenSpec::byKey(s(fields::auftragzusatz::afz_naufid), auf)).first();
    ss.openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen), db::OpenSpec::byKey(s(fields::auftragdetail::adt_naufid), auf));
    // The side rows are keyed by position, not by document, so they are selected through the
    // document's positions. The fixture inserts none, so this cursor starts without rows.
    db::OpenSpec zusatz;
    zusatz.where = s("\"adz_nadtid\" IN (SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?)");
    zusatz.params = {auf};
    ss.openTable(s("adtzusatz"), s(sales::SalesDocument::kPosZusatz), zusatz);
    // The document's own fields are not filled by openTable. They have to agree with the opened
    // key and with the status 11 the tenant stored.
    doc->aufnid = auf;
    doc->nstatus = 11;
    doc->stand.nid = auf;
    return doc;
}

// One position as read before the bare update. Key and version stay QVariant because they are only
// bound again; the numbers feed the price calculation and the history text.
struct Zeile {
    QVariant id, version;
    double vko = 0, rab = 0, vk = 0;
};

void BM_BelegrabattAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::SalesDocument> doc;
    std::vector<Zeile> zeilen;
    QVariant kopfVersion;
    int lauf = 0, lauf2 = 0;
    bench::compare(
        state, key,
        {[&] { doc = oeffnen(t.db(), kOurs); },
         [&] {
             // The counter is raised before the test, so the first run gives 10, the second 20,
             // the third 10.
             const auto rabatt = db::Decimal(++lauf % 2 ? 10 : 20);
             // A false result ends the benchmark, since otherwise a run with nothing to save would
             // count as a very fast one.
             if (!sales::panels::rabattVerlassen(*doc, sales::panels::Rabattfeld::InPositionen, rabatt))
                 throw std::runtime_error("the discount did not change");
             if (!doc->session().commitAll())
                 throw std::runtime_error("the save failed");
         },
         [&] { doc.reset(); }},
        {[&] {
             // Has to be read again before every run: the previous one raised each row_version,
             // and an UPDATE with the old version would match no row.
             db::Database& d = t.db();
             zeilen.clear();
             QSqlQuery q = d.exec(s("SELECT adt_nid, row_version, adt_nvko, adt_nrab, adt_nvk FROM auftragdetail WHERE adt_naufid = ? AND "
                                    "row_deleted = ") +
                                      d.falseLiteral(),
                                  {kBare});
             while (q.next())
                 zeilen.push_back({q.value(0), q.value(1), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
             kopfVersion = d.scalar(s("SELECT row_version FROM auftrag WHERE auf_nid = ?"), {kBare});
         },
         [&] {
             db::Database& d = t.db();
             // A separate counter with the same rule, so both sides go through the same sequence
             // of discounts.
             const double rabatt = ++lauf2 % 2 ? 10 : 20;
             const QDateTime jetzt = QDateTime::currentDateTime();
             const QString sql = s("UPDATE auftragdetail SET adt_nrab = ?, adt_nvk = ?, adt_dlaen = ?, adt_nuser = ?, "
                                   "row_version = row_version + 1 WHERE adt_nid = ? AND row_version = ?");
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             d.begin(db::Database::TxMode::Immediate);
             double wert = 0;
             for (const Zeile& z : zeilen) {
                 // Rounds to cents by rounding the price times 100: 11.00 at 10 % gives 11 * 90 =
                 // 990, then 9.90.
                 const double vk = std::round(z.vko * (100 - rabatt)) / 100;
                 // The unit price can be added as the line total because every position is stored
                 // with quantity 1.
                 wert += vk;
                 d.execCached(sql, {rabatt, vk, jetzt, kUser, z.id, z.version});
                 d.execCached(history, {kUser, jetzt, s("auftragdetail"), z.id,
                                        s("ADT_NRAB:%1->%2\rADT_NVK:%3->%4\r").arg(z.rab).arg(rabatt).arg(z.vk).arg(vk)});
             }
             // Comes after the loop because the header's value is the sum built up there.
             d.execCached(s("UPDATE auftrag SET auf_nrab = ?, auf_nwert = ?, auf_dlaen = ?, auf_nuser = ?, row_version = row_version + 1 "
                            "WHERE auf_nid = ? AND row_version = ?"),
                          {rabatt, wert, jetzt, kUser, kBare, kopfVersion});
             d.execCached(history, {kUser, jetzt, s("auftrag"), kBare, s("AUF_NRAB:->%1\rAUF_NWERT:->%2\r").arg(rabatt).arg(wert)});
             d.commit();
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The same user the bare statements write into their stamps and history rows.
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // Registers the address of a local object, so it must be taken back before main returns.
    frame::setMessageService(&messages);
    // The document's session gets the program's commit steps (stamps, history).
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto rabatt = bench::registerPerEngine("BM_BelegrabattAgainstBare", BM_BelegrabattAgainstBare, 15);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions (ours against the bare work, median of the iterations):\n", kPositions);
    bench::printRatios(rabatt, "Document discount into the positions, one transaction", "(goal <= 2x)");
    // Releases the tenants while the QCoreApplication still exists, since Qt's SQL classes rely on
    // it.
    bench::perEngine<Tenant>().clear();
    db::DataSession::setSessionSetup({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
