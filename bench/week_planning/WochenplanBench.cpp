// The run `plan` over 1,000 ticked positions (MIVO_BENCH_POSITIONS) into one week and group, in
// one transaction that holds the positions, against the bare inserts of the planning rows it
// writes (the same rows, one transaction). Goal: at most 2x. SQLite always, PostgreSQL when the
// PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "production/weekplan/Einplanen.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// Set during static initialisation, before main() runs.
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 1000);
constexpr qint64 kAuftrag = 1;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// One order with kPositionen positions in a scratch database, and beside it the list of ticked
// positions that the run receives.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_wochenplanbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "planung", "fertgrp", "histuser", "loeschprotokoll", "schluesselmarke"});
        // One transaction around all the rows spares a commit for each insert.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 11, 'AU-1')"), {kAuftrag});
        d.exec(s("INSERT INTO fertgrp (fgr_nid, fgr_cbez) VALUES (1, 'Montage')"));
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk) VALUES (?, ?, ?, 3, 100)"));
        for (int i = 1; i <= kPositionen; ++i) {
            bench::execPrepared(pos, {i, kAuftrag, QString::number(i)});
            // Quantity, price and label repeat what the database holds for the position: 3 and 100
            // as in the INSERT, and for i = 12 the label AU-1/12, from the order number and
            // adt_npos. Change both places together.
            markiert.push_back({i, 0, 3, 100.0, s("AU-1/%1").arg(i)});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    std::vector<production::weekplan::MarkiertePosition> markiert;

private:
    bench::ScratchDatabase scratch_;
};

// Empties the planning rows and histuser together, so that each round starts from the same state
// and neither table grows from round to round.
void leeren(db::Database& d) {
    db::Transaction tx(d);
    d.exec(s("DELETE FROM planung"));
    d.exec(s("DELETE FROM histuser"));
    tx.commit();
}

// Plans into week 12 of 2025 and group 1, the one fertgrp row that Tenant inserts. A run that left
// positions out would do less work than the bare inserts, so a differing count stops the
// benchmark.
void einplanen(db::DataSession& session, const Tenant& t) {
    const auto e = production::weekplan::einplanen(session, {12, 2025, 1, true}, t.markiert);
    if (e.eingeplant != kPositionen)
        throw std::runtime_error("not every position was planned");
}

// One INSERT text and, for each row, its values in the order of that statement's columns.
struct Zeilen {
    QString sql;
    std::vector<QVariantList> werte;
};
// Turns the rows the run has written into a statement that writes them again. Column list,
// placeholders and values all follow the order of the record of SELECT *, so a new column in
// planung is carried along without a change here. The key values are copied as well, so the table
// is emptied before the rows go in again.
Zeilen gelesen(db::Database& d) {
    QSqlQuery q = d.exec(s("SELECT * FROM %1").arg(s(F::planung::kTable)));
    Zeilen z;
    const QSqlRecord r = q.record();
    QStringList namen;
    for (int i = 0; i < r.count(); ++i)
        namen << db::Database::quote(r.fieldName(i));
    z.sql = s("INSERT INTO %1 (%2) VALUES (%3)").arg(s(F::planung::kTable), namen.join(u','), db::placeholders(r.count()));
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < r.count(); ++i)
            v << q.value(i);
        z.werte.push_back(std::move(v));
    }
    return z;
}

void BM_Einplanen(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    frame::attachStandardHooks(session, kUser);
    // Clears what an earlier call may have left in this tenant; otherwise gelesen() would pick up
    // old rows too.
    leeren(d);
    // A trial run outside the comparison: its rows are the template for the bare side. The session
    // with its hooks then stays in use for all compared runs.
    einplanen(session, t);
    const Zeilen zeilen = gelesen(d);
    // einplanen() checks the count the run reports, this the rows that are really in the table.
    if (int(zeilen.werte.size()) != kPositionen)
        throw std::runtime_error("the run wrote another number of rows");
    bench::compare(state, key, {[&] { leeren(d); }, [&] { einplanen(session, t); }, {}},
                   {[&] { leeren(d); },
                    [&] {
                        // The transaction, the prepare and the commit belong to the bare work, as
                        // the run on the other side also brings its own transaction. The statement
                        // is prepared once and executed for each row.
                        db::Transaction tx(d);
                        QSqlQuery q(d.handle());
                        q.prepare(zeilen.sql);
                        for (const QVariantList& v : zeilen.werte)
                            bench::execPrepared(q, v);
                        tx.commit();
                    },
                    {}});
    state.counters["rows"] = double(zeilen.werte.size());
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The same user that attachStandardHooks() receives, so context and hooks agree.
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto lauf = bench::registerPerEngine("BM_Einplanen", BM_Einplanen, 5);
    bench::run(argc, argv);
    std::printf("\n%d ticked positions (ours against the bare work, median of the iterations):\n", kPositionen);
    bench::printRatios(lauf, "plan over the ticked positions", "(goal <= 2x)");
    // Releases the scratch databases while the QCoreApplication still exists.
    bench::perEngine<Tenant>().clear();
    // messages is a local object, so its pointer is withdrawn before main() ends.
    frame::setMessageService(nullptr);
    return bench::finish();
}
