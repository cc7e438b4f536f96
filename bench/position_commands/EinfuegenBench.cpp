// "Zwischenfügen" above the first of 2,000 positions (MIVO_BENCH_ROWS): the reading of the
// document's positions, the new numbers and their write in one transaction with the check that
// the reading still holds, against the bare work: the same SELECT and the UPDATE of each
// position with the stamps and the row-version check a commit writes, and a history row per
// changed row, in one transaction. SQLite always, PostgreSQL when the PG* variables name a
// server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/Neuordnen.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// Each side has a document of its own with the same number of positions, so neither renumbers rows
// the other has already changed.
constexpr qint64 kOurs = 1;
constexpr qint64 kBare = 2;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_einfuegenbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "person", "histuser", "loeschprotokoll", "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, 1)"));
        // Runs on across both documents, so the keys stay distinct: at 2,000 positions the second
        // document starts at 2001.
        int id = 0;
        for (qint64 beleg : {kOurs, kBare}) {
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus) VALUES (?, 11)"), {beleg});
            // Five places with leading zeros make the order as text the same as the order as
            // numbers, up to 99999. Both the search for the smallest number and the ORDER BY below
            // depend on that.
            for (int i = 1; i <= kPositions; ++i)
                bench::execPrepared(pos, {++id, beleg, QString::number(i).rightJustified(5, u'0')});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Nothing is set back between iterations; the numbers move on from where the last one left them.
// After one pass the bare document runs from 00002 to 02001, after two from 00003, and the work
// stays the same size.
void BM_EinfuegenAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(
        state, key,
        {[] {},
         [&] {
             // The reading is part of the timed work and is handed on to umnummerieren, which
             // needs it to tell whether the document has changed since.
             const sales::PositionsStand stand = sales::positionsStand(t.db(), kOurs);
             // Starts from the first entry, so the document must not be empty. The loop then takes
             // the smallest trimmed number as text and does not rely on the order of the reading.
             QString erste = stand.positionen.front().nummer;
             for (const sales::PosNummer& p : stand.positionen)
                 erste = std::min(erste, p.nummer.trimmed());
             const auto neu = sales::einfuegenNummern(stand.positionen, erste, 1);
             // Inserting above the first position has to give a new number for every position. A
             // smaller result or a refused write ends the benchmark instead of being timed.
             if (int(neu.size()) != kPositions || !sales::umnummerieren(t.db(), stand, neu))
                 throw std::runtime_error("renumbering failed");
         },
         [] {}},
        {[] {},
         [&] {
             db::Database& d = t.db();
             // Begun before the SELECT, so that reading and writing lie in one transaction and no
             // other writer gets between them on SQLite.
             d.begin(db::Database::TxMode::Immediate);
             QSqlQuery q = d.exec(s("SELECT adt_nid, adt_npos, row_version FROM auftragdetail WHERE adt_naufid = ? AND row_deleted = ") +
                                      d.falseLiteral() + s(" ORDER BY adt_npos"),
                                  {kBare});
             // The rows are collected before the first UPDATE, so the table is not changed while
             // its result is still being read. An entry holds new number, time, user, key, version
             // and old number, in that order.
             std::vector<QVariantList> werte;
             const QDateTime jetzt = QDateTime::currentDateTime();
             while (q.next()) {
                 const QString alt = q.value(1).toString().trimmed();
                 werte.push_back({QString::number(alt.toLongLong() + 1).rightJustified(5, u'0'), jetzt, kUser, q.value(0),
                                  q.value(2), alt});
             }
             const QString sql = s("UPDATE auftragdetail SET adt_npos = ?, adt_dlaen = ?, adt_nuser = ?, row_version = row_version + 1 "
                                   "WHERE adt_nid = ? AND row_version = ?");
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             for (const QVariantList& w : werte) {
                 // The first five entries match the five placeholders of the UPDATE; the old
                 // number, the sixth, serves the history row alone. For the first position that
                 // row begins with "ADT_NPOS:00001->00002".
                 d.execCached(sql, w.mid(0, 5));
                 d.execCached(history, {kUser, jetzt, s("auftragdetail"), w[3],
                                        s("ADT_NPOS:%1->%2\rADT_DLAEN:->%3\r").arg(w[5].toString(), w[0].toString(), jetzt.toString())});
             }
             d.commit();
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // The renumbering's session gets the program's commit steps (stamps, history).
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto einfuegen = bench::registerPerEngine("BM_EinfuegenAgainstBare", BM_EinfuegenAgainstBare, 15);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions (ours against the bare work, median of the iterations):\n", kPositions);
    bench::printRatios(einfuegen, "Insert above the first position, one transaction", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    // Takes back the setup installed above for new sessions, after the tenants are gone and before
    // main's locals end.
    db::DataSession::setSessionSetup({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
