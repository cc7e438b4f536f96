// The totals of the sales document form against the bare engine, SQLite always, PostgreSQL when
// the PG* variables name a server.
//
// `awert` (value, set time, weight, area and the boxes it fills) of one opened document with
// 2,000 positions (MIVO_BENCH_ROWS) in 100 groups, a tenth of them outside the document
// discount, every twentieth alternative, against one bare SQL aggregate of the same counting
// positions' line totals, set times, weights and areas. Goal: at most 2x.
//
// Opening: `belegOeffnen` of that document (every cursor, completions, side row, totals not
// included) against the bare SELECTs of the document, its side row, positions, their side rows
// and groups. Goal: at most 1.5x (the tree on top is measured with the tree).
// Measured: awert 1.54x-1.55x SQLite, 1.38x-1.46x PostgreSQL, totals equal; opening 0.57x-0.64x,
// 1.16x-1.17x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// A hundred groups, each with a position however few there are.
const int kGroups = std::min(100, kPositions);
// Line prices from 1.35 up to a bound that keeps the document's value near 22.5 million at any
// count of positions (5,000 at the default), within its header field N(10,2).
const int kPreisspanne = std::max(1, 10000000 / kPositions);
constexpr qint64 kDocument = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_totalsbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "umsatzsteuer", "posgruppen",
                                     "histuser", "adresse", "lieferans", "konten", "kategorien", "katzuordnung", "journal",
                                     "nummern", "ntabelle"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_nrab2, auf_nrestwert) VALUES (?, 11, 1, 3, 100)"),
               {kDocument});
        d.exec(s("INSERT INTO auftragzusatz (afz_nid, afz_naufid) VALUES (1, ?)"), {kDocument});
        QSqlQuery grp(d.handle()), pos(d.handle()), zus(d.handle());
        grp.prepare(s("INSERT INTO posgruppen (pog_nid, pog_naufid, pog_cgrp) VALUES (?, ?, ?)"));
        for (int g = 1; g <= kGroups; ++g)
            bench::execPrepared(grp, {g, kDocument, s("Gruppe %1").arg(g)});
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_npogid, adt_nvk, adt_nmenge, adt_laktiv, "
                      "adt_nsoll_te, adt_nsoll_tr, adt_ngew, adt_nqm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        zus.prepare(s("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_lkeinrabatt) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kPositions; ++i) {
            bench::execPrepared(pos, {i, kDocument, QString::number(i).rightJustified(4, u'0'), 1 + i % kGroups,
                                      QString::number(1 + (i * 37) % kPreisspanne) + s(".35"), QString::number(1 + i % 7) + s(".5"),
                                      i % 20 == 0, QString::number(i % 45) + s(".25"), QString::number(i % 9), s("1.125"),
                                      s("0.50")});
            bench::execPrepared(zus, {i, i, i % 10 == 0});
        }
        tx.commit();
        // The form as the program's opening leaves it: the stored document's state, its cursors and
        // buffers (totals are computed on a document known to be stored).
        frame::appContext().tenant.database = &d;
        doc_ = std::make_unique<sales::SalesDocument>(d);
        sales::BelegAufruf aufruf;
        aufruf.nid = kDocument;
        if (sales::belegOeffnen(*doc_, aufruf) != sales::BelegOeffnung::Offen)
            throw std::runtime_error("opening the document failed");
    }
    db::Database& db() { return scratch_.db(); }
    sales::SalesDocument& doc() { return *doc_; }

private:
    bench::ScratchDatabase scratch_;
    std::unique_ptr<sales::SalesDocument> doc_;
};

QString ours(Tenant& t) {
    const sales::BelegSummenAnzeige a = sales::awert(t.doc(), false);
    return a.summe.toString(2) + QLatin1Char('/') + a.zeitStunden.toString(2);
}

// The same counting rule, rounding and sums in one statement.
QString bare(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    const QString sql =
        s("SELECT ROUND(CAST(COALESCE(SUM(CASE WHEN z.adz_lkeinrabatt = %1 THEN ROUND(p.adt_nvk * p.adt_nmenge, 2) END), 0) "
          "* (1 - a.auf_nrab2 / 100.0) AS NUMERIC), 2) + COALESCE(SUM(CASE WHEN z.adz_lkeinrabatt <> %1 THEN "
          "ROUND(p.adt_nvk * p.adt_nmenge, 2) END), 0), SUM(ROUND(p.adt_nsoll_te * p.adt_nmenge + p.adt_nsoll_tr, 2)), "
          "SUM(p.adt_ngew), SUM(p.adt_nqm) FROM auftrag a JOIN auftragdetail p ON p.adt_naufid = a.auf_nid "
          "LEFT JOIN adtzusatz z ON z.adz_nadtid = p.adt_nid AND z.row_deleted = %1 WHERE a.auf_nid = ? AND "
          "p.row_deleted = %1 AND p.adt_laktiv = %1 AND p.adt_lstorno = %1 AND p.adt_lintpos = %1 AND "
          "p.adt_lzwischen2 = %1 AND p.adt_lober = %1 AND p.adt_nadtid = 0 GROUP BY a.auf_nrab2")
            .arg(f);
    QSqlQuery& q = d.execCached(sql, {kDocument});
    if (!q.next())
        throw std::runtime_error("bare aggregate gave no row");
    const QString r = QString::number(q.value(0).toDouble(), 'f', 2) + QLatin1Char('/') +
                      QString::number(q.value(1).toDouble() / 60.0 + 1e-9, 'f', 2);
    q.finish();
    return r;
}

void oursOpen(Tenant& t) {
    frame::appContext().tenant.database = &t.db();
    sales::SalesDocument doc(t.db());
    sales::BelegAufruf a;
    a.nid = kDocument;
    if (sales::belegOeffnen(doc, a) != sales::BelegOeffnung::Offen || doc.cursor(sales::SalesDocument::kPositionen).rowCount() != kPositions)
        throw std::runtime_error("opening failed");
}

void bareOpen(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    const QString sqls[] = {
        s("SELECT * FROM auftrag WHERE auf_nid = ? AND row_deleted = %1"),
        s("SELECT * FROM auftragzusatz WHERE afz_naufid = ? AND row_deleted = %1"),
        s("SELECT * FROM auftragdetail WHERE adt_naufid = ? AND row_deleted = %1 ORDER BY adt_nid"),
        s("SELECT * FROM adtzusatz WHERE adz_nadtid IN (SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ? AND "
          "row_deleted = %1) AND row_deleted = %1 ORDER BY adz_nid"),
        s("SELECT * FROM posgruppen WHERE pog_naufid = ? AND row_deleted = %1 ORDER BY pog_nid"),
    };
    int rows = 0;
    for (const QString& sql : sqls) {
        QSqlQuery& q = d.execCached(sql.arg(f), {kDocument});
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                rows += q.value(i).isNull() ? 0 : 1;
        q.finish();
    }
    if (rows == 0)
        throw std::runtime_error("bare opening read nothing");
}

void BM_OpenAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { oursOpen(t); }, {}}, {{}, [&] { bareOpen(t); }, {}});
}

void BM_TotalsAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    QString o, b;
    bench::compare(state, key, {{}, [&] { o = ours(t); }, {}},
                   {{}, [&] { b = bare(t); },
                    [&] {
                        if (!o.isEmpty() && o != b)
                            throw std::runtime_error(("totals differ: " + o + " / " + b).toStdString());
                    }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto summen = bench::registerPerEngine("BM_TotalsAgainstBare", BM_TotalsAgainstBare, 20);
    const auto oeffnen = bench::registerPerEngine("BM_OpenAgainstBare", BM_OpenAgainstBare, 10);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions in %d groups (ours against the bare work, median of the iterations):\n", kPositions,
                kGroups);
    bench::printRatios(summen, "awert", "(goal <= 2x)");
    bench::printRatios(oeffnen, "opening", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
