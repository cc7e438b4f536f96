// Fine planning: a planning run of 100 target times of one worker (MIVO_BENCH_ROWS), 144 minutes
// each, which fills six weeks of an 8-hour model, in one transaction, against the bare inserts
// of the day plans and week plans the run writes (the same rows, one transaction). Goal: at most
// 3x. Rough planning: the reservation grid of a document for 30 capacity groups over 50 weeks
// against the bare aggregate of its reservations per group and week with the groups read.
// Goal: at most 1.5x. SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "production/planning/Feinplaner.h"
#include "production/planning/Grobplanung.h"
#include "schema/Fields.h"
#include "tests/production/planning/Zeitmodell.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// Read once before main starts, so the fill, the run and the week check below all count with the
// same number of target times.
const int kSollzeiten = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 100);
constexpr int kGruppen = 30;
constexpr int kWochen = 50;
constexpr qint64 kAuftrag = 1;
constexpr int kUser = 7;
const QDate kStart(2026, 3, 2);

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    // The scratch database is built first, since the body already works through db(), which hands
    // it out. All rows go in under one commit, among them 30 groups x 10 documents x 50 weeks =
    // 15,000 reservations; without the transaction every insert would be a commit of its own.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_planbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "sollzeit", "arbeitsschritte", "person", "tagplan", "planung",
                                     "kapagrp", "kapares", "kategorien", "katzuordnung", "histuser", "loeschprotokoll",
                                     "schluesselmarke"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_dfert) VALUES (?, 11, 'AU-1', ?)"), {kAuftrag, kStart});
        d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_ckbez) VALUES (1, 'Schweißen', 'SW')"));
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (?, 'Müller')"), {test::kWerker});
        QSqlQuery pos(d.handle()), sol(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_dvon) VALUES (?, ?, ?, 1, ?)"));
        sol.prepare(s("INSERT INTO sollzeit (sol_nid, sol_nadtid, sol_narbid, sol_nmenge, sol_nte, sol_ntr) VALUES (?, ?, 1, 1, 144, 0)"));
        // Position i and its target time share the id i, which is why planen() can address both by
        // its loop counter. Quantity 1 at 144 minutes with 0 in the last column gives the 144
        // minutes that the week check reckons with.
        for (int i = 1; i <= kSollzeiten; ++i) {
            // The number is text padded to three places: 1 becomes "001", while 1000 keeps its
            // four digits because rightJustified does not cut.
            bench::execPrepared(pos, {i, kAuftrag, QString::number(i).rightJustified(3, u'0'), kStart});
            bench::execPrepared(sol, {i, i});
        }
        QSqlQuery grp(d.handle()), res(d.handle());
        grp.prepare(s("INSERT INTO kapagrp (kgr_nid, kgr_cbez) VALUES (?, ?)"));
        res.prepare(s("INSERT INTO kapares (krs_nid, krs_naufid, krs_nkgrid, krs_nkw, krs_njahr, krs_nzeit) VALUES (?, ?, ?, ?, ?, ?)"));
        qint64 id = 0;
        for (int g = 1; g <= kGruppen; ++g) {
            bench::execPrepared(grp, {g, s("Gruppe %1").arg(g)});
            // This document's 50 weeks from week 1 of 2026, and nine other documents' the same.
            for (qint64 auf = kAuftrag; auf < kAuftrag + 10; ++auf)
                for (int w = 0; w < kWochen; ++w) {
                    // The last step, w = 49, adds 343 days and lands on 10 December 2026, so the
                    // fifty weeks stay inside one year and no week comes twice for a group and
                    // document.
                    const sales::Kapawoche k = sales::kapawoche(QDate(2026, 1, 1).addDays(7 * w));
                    // The minutes differ from cell to cell and are never zero: group 1 in the
                    // first week gets 60 + 7 = 67, group 30 in the last gets 60 + 259 = 319.
                    bench::execPrepared(res, {++id, auf, g, k.kw, k.jahr, 60 + (g * 7 + w) % 600});
                }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Both sides of the comparison start from these empty tables. The bare side inserts the rows of an
// earlier run with their keys, so plans left standing would meet the same keys again.
void planeLeeren(db::Database& d) {
    db::Transaction tx(d);
    d.exec(s("DELETE FROM tagplan"));
    d.exec(s("DELETE FROM planung"));
    d.exec(s("DELETE FROM histuser"));
    tx.commit();
}

// Ours: the run's scheduler calls, one per target time, in one transaction.
void planen(db::DataSession& session) {
    db::Transaction tx(session.database());
    production::planning::Planungslauf lauf(session, QDate(2026, 1, 1));
    for (int i = 1; i <= kSollzeiten; ++i) {
        production::planning::Planungsauftrag a;
        a.position = i;
        a.sollzeit = i;
        a.werker[0] = test::kWerker;
        // Zero or less counts as a failure. The throw leaves before the commit, so a run that
        // planned just some of its target times cannot pass as a fast one.
        if (lauf.planung(a) <= 0)
            throw std::runtime_error("a target time was not planned");
    }
    tx.commit();
}

// One statement and its rows. The values of a row stand in the order of the columns in sql, so
// they can be bound by position.
struct Zeilen {
    QString sql;
    std::vector<QVariantList> werte;
};
// The rows the run wrote, as plain inserts.
Zeilen gelesen(db::Database& d, const char* tabelle) {
    // All columns are read, also those the commit steps fill, so that the bare side writes rows of
    // the same width as the run.
    QSqlQuery q = d.exec(s("SELECT * FROM %1").arg(s(tabelle)));
    Zeilen z;
    // The record comes from the result and not from a row, so the statement is complete even for
    // an empty table; werte then stays empty.
    const QSqlRecord r = q.record();
    QStringList namen;
    for (int i = 0; i < r.count(); ++i)
        namen << db::Database::quote(r.fieldName(i));
    z.sql = s("INSERT INTO %1 (%2) VALUES (%3)").arg(s(tabelle), namen.join(u','), db::placeholders(r.count()));
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < r.count(); ++i)
            v << q.value(i);
        z.werte.push_back(std::move(v));
    }
    return z;
}

// Makes one run before the timing and reads its plans back as the template for the bare side. Both
// sides therefore write the same number of rows with the same columns, whatever the planner
// decides.
void BM_Planungslauf(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    frame::attachStandardHooks(session, kUser);
    planeLeeren(d);
    planen(session);
    // Must happen before the comparison, whose first step deletes these rows.
    const Zeilen tage = gelesen(d, F::tagplan::kTable), wochen = gelesen(d, F::planung::kTable);
    // 144 minutes each against 40 hours a week: the weeks the target times fill, six at the default.
    const int noetig = (kSollzeiten * 144 + 2399) / 2400;
    // Year and week form one number, 2026 and week 10 giving 202610, so that the same week of two
    // years counts twice.
    const int gefuellt = d.scalar(s("SELECT COUNT(DISTINCT pla_njahr * 100 + pla_nkw) FROM planung")).toInt();
    // The needed weeks are rounded up: 100 target times are 14,400 minutes and (14,400 + 2,399) /
    // 2,400 gives 6, while 101 give 7. A run below that did less than the work to be measured, so
    // the benchmark is skipped with an error.
    if (gefuellt < noetig) {
        state.SkipWithError(("the run fills " + std::to_string(gefuellt) + " weeks, not " + std::to_string(noetig)).c_str());
        return;
    }
    bench::compare(state, key, {[&] { planeLeeren(d); }, [&] { planen(session); }, {}},
                   {[&] { planeLeeren(d); },
                    [&] {
                        db::Transaction tx(d);
                        // The statement is prepared once per table and executed for its rows, with
                        // day plans and week plans under the same commit.
                        for (const Zeilen* z : {&tage, &wochen}) {
                            QSqlQuery q(d.handle());
                            q.prepare(z->sql);
                            for (const QVariantList& v : z->werte)
                                bench::execPrepared(q, v);
                        }
                        tx.commit();
                    },
                    {}});
    state.counters["day_plans"] = double(tage.werte.size());
    state.counters["week_plans"] = double(wochen.werte.size());
}

void BM_Grobplanung(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    const auto fenster = production::planning::wochenfenster(1, 2026, 1, kWochen, QDate(2026, 1, 1));
    // Two fillings follow each other: the braces take the table and column names, then arg() puts
    // the engine's literal for false at %1. The document's id stays a bound parameter.
    const QString aggregat =
        db::sqlText(u"SELECT {}, {}, {}, SUM({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1 GROUP BY {}, {}, {}",
                    F::kapares::krs_nkgrid, F::kapares::krs_nkw, F::kapares::krs_njahr, F::kapares::krs_nzeit, F::kapares::kTable,
                    F::kapares::krs_naufid, F::kapares::krs_nkgrid, F::kapares::krs_nkw, F::kapares::krs_njahr)
            .arg(d.falseLiteral());
    const QString gruppen = db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1", F::kapagrp::kgr_nid,
                                        F::kapagrp::kgr_cbez, F::kapagrp::kTable)
                                .arg(d.falseLiteral());
    // Takes up the sums so that the bare side also fetches its values. It runs on over the
    // iterations and is not checked.
    double summe = 0;
    bench::compare(state, key,
                   {{}, [&] { benchmark::DoNotOptimize(&production::planning::kapagridBauen(session, kAuftrag, *fenster, 0)); }, {}},
                   {{},
                    [&] {
                        QSqlQuery g = d.exec(gruppen);
                        while (g.next())
                            benchmark::DoNotOptimize(g.value(1).toString());
                        QSqlQuery q = d.exec(aggregat, {kAuftrag});
                        while (q.next())
                            summe += q.value(3).toDouble();
                    },
                    {}});
    // Looks at the grid the last iteration left in the session, outside the timed part. It must
    // have 30 rows and 52 columns, the 50 weeks and two more, and a value in the second column of
    // its first row; otherwise the ratio would stand for an incomplete grid.
    const db::Cursor* grid = session.cursor(s(production::planning::kKapagrid));
    if (!grid || grid->rowCount() != kGruppen || grid->fieldCount() != kWochen + 2 || grid->value(0, 1).isNull())
        state.SkipWithError("the grid is not complete");
}

}  // namespace

int main(int argc, char** argv) {
    // Pinned ahead of everything that works with dates, so that local times come out the same on
    // every machine.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // The fixed time model replaces the services before a benchmark runs, since the check on
    // filled weeks rests on days of 8 hours.
    time::setZeitDienste(test::festesModell(time::zeitDienste()));
    const auto lauf = bench::registerPerEngine("BM_Planungslauf", BM_Planungslauf, 5);
    const auto grob = bench::registerPerEngine("BM_Grobplanung", BM_Grobplanung, 20);
    bench::run(argc, argv);
    std::printf("\n%d target times of one worker (ours against the bare work, median of the iterations):\n", kSollzeiten);
    bench::printRatios(lauf, "planning run", "(goal <= 3x)");
    bench::printRatios(grob, "rough-planning grid, 30 groups x 50 weeks", "(goal <= 1.5x)");
    // The tenants go while the application object still exists, because Qt's database connections
    // should be closed before it ends. The message service is taken back next, as it points to a
    // local of main.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
