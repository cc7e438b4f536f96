// 1. kalkrefresh of an article with MIVO_BENCH_ROWS top-level lines (default 1000) in 20 cost
//    types, a tenth of them linked to purchase positions of ten documents, and two set times:
//    the article form's buffers opened and rolled up, against the bare engine's aggregate query
//    of the same figures (sums per cost type and factor with the line arithmetic in SQL, the
//    freight of the distinct documents and the set times), read whole. The program's side reads
//    the whole rows of the article, its lines and times into the buffers the form edits, and
//    keeps a report row per line; the bare side reads 40 sums.
// 2. StücklisteAlsUnterpositionen of a source with MIVO_BENCH_POSITIONS lines (default 300) over
//    60 components, each priced by the roll-up with fixture costing routines, against the bare
//    INSERTs of the same positions, side rows, calculation articles and copied lines and the
//    UPDATE of their prices, in one transaction. The bare side does less than the run must: it
//    writes no history rows and stamps (the run's session has the standard hooks), reads no
//    component article, computes each price from its line instead of opening and rolling up
//    the calculation article (and writing its figures back), and leaves the order stock of the
//    60 component articles as it is. The ratio is therefore not a like-for-like one.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
// Measured: roll-up SQLite 1.72x-1.91x (2.15x before the direct column reads; one loaded run
// 2.2x), PostgreSQL 2.5x-2.8x; sub-positions SQLite 7.8x-10x, PostgreSQL 5.5x-5.8x. The roll-up's
// own arithmetic costs about half the bare aggregate; the rest is opening the form's buffers
// (1,000 whole lines of 89 fields). The sub-positions write every field of each new row with
// history and stamps and open and roll up a calculation article per line, which the bare side
// leaves out (see above).
#include "articles/KalkDienste.h"
#include "articles/KalkRefresh.h"
#include "articles/Rechnen.h"
#include "sales/subpos/StuecklisteUnterpositionen.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;
using db::Decimal;
using namespace mivo::articles::rechnen;

namespace {

const int kLines = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 300);
constexpr int kUser = 1;
constexpr qint64 kArticle = 1, kSource = 2, kMain = 1;
// Line i falls in cost type 1 + i % 20 with the surcharge factor of block (i / 20) % 2: the
// roll-up has a row per cost type and factor the lines reach.
const int kKalkZeilen = std::min(kLines, 40);

articles::KalkDienste dienste() {
    articles::KalkDienste d;
    d.matKalkulieren = [](db::DataSession&, const articles::MatKalkAufruf&) {};
    d.zeitKalkulieren = [](db::DataSession& s, const articles::ZeitKalkAufruf& a) {
        articles::ZeitErgebnis e;
        const db::Cursor& t = *s.cursor(a.sollzeitAlias);
        const int te = t.fieldIndex(fields::sollzeit::sol_nte), satz = t.fieldIndex(fields::sollzeit::sol_nstdsatz);
        for (int r = 0; r < t.rowCount(); ++r)
            e.lohn = add(e.lohn, runden(div(mul(t.value(r, te).toDecimal(), t.value(r, satz).toDecimal()), zahl(60)), 2));
        return e;
    };
    d.kalkzuschlaege = [](db::DataSession&, qint64, const Decimal& betrag) {
        return articles::KalkZuschlaege{runden(mul(betrag, *Decimal::parse(u"1.1")), 2), {}};
    };
    return d;
}

// One level of lines with their cumulated quantities and the set times of the source.
void explosion(db::DataSession& s, qint64 article) {
    const auto extra = [](std::vector<db::FieldMeta> f) {
        f.push_back({QStringLiteral("parent"), db::FieldType::Integer});
        f.push_back({QStringLiteral("mainparent"), db::FieldType::Integer});
        return f;
    };
    db::Cursor& lines = s.createCursor("curStckl", extra(s.tableMeta("stueckliste").fields));
    s.createCursor("curSollzeit", extra(s.tableMeta("sollzeit").fields));
    db::Cursor& l = s.select("bench_l", "SELECT * FROM stueckliste WHERE stu_nartid = ? ORDER BY stu_cpos", {article});
    for (int r = 0; r < l.rowCount(); ++r) {
        lines.append();
        for (int f = 0; f < l.fieldCount(); ++f)
            if (lines.hasField(l.fields()[std::size_t(f)].name))
                lines.setValue(l.fields()[std::size_t(f)].name, l.value(r, f));
        lines.setValue("mainparent", l.value(r, l.fieldIndex(fields::stueckliste::stu_nid)));
    }
    s.close("bench_l");
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_costbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "stugrp", "bestell", "bestelldetails", "kalkpara",
                                     "kategorien", "katzuordnung", "artlief", "adresse", "auftrag", "auftragdetail",
                                     "adtzusatz", "mengeneinheit", "histuser", "loeschprotokoll", "aenderung_katzuordnung",
                                     "schluesselmarke", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen",
                                     "fehlerprotokoll"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)");
        d.exec("INSERT INTO auftrag (auf_nid) VALUES (1)");
        d.exec("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_cprodukt) VALUES (1, 1, '1', 2, 'Anlage')");
        for (int g = 1; g <= 20; ++g)
            d.exec("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (?, ?)", {g, QStringLiteral("Gruppe %1").arg(g)});
        for (int b = 1; b <= 10; ++b)
            d.exec("INSERT INTO bestell (bes_nid, bes_nfracht) VALUES (?, ?)", {b, 5 + b});
        d.exec("INSERT INTO artikel (art_nid, art_ckbez, art_nmenge) VALUES (1, 'Rollup', 1), (2, 'Quelle', 1)");
        for (int c = 0; c < 60; ++c)
            d.exec("INSERT INTO artikel (art_nid, art_ckbez, art_nnr) VALUES (?, ?, ?)",
                   {100 + c, QStringLiteral("Teil %1").arg(c), QStringLiteral("T-%1").arg(c)});
        for (int t = 1; t <= 2; ++t)
            d.exec("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_nte, sol_ntr, sol_nstdsatz, sol_nmenge) VALUES (?, 1, ?, 30, 60, 1)",
                   {t, 6 * t});
        QSqlQuery line(d.handle());
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_ngrpid, stu_cpos, stu_nmenge, stu_npreis, "
                     "stu_nkalk1, stu_nkalk4, stu_ngew, stu_nkalk2, stu_nbfaktor, stu_nbeschichtung, stu_nbdtid) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 5, 1.25, 2, 1, 0.5, ?)");
        int id = 0;
        const auto add = [&](qint64 owner, int i) {
            ++id;
            for (const QVariant& v : QVariantList{id, owner, 100 + i % 60, 1 + i % 20, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                                  1 + i % 4, 10 + i % 7, (i / 20) % 2 ? 1.1 : 1.25, i % 10 == 0 ? 1 + i % 10 : 0})
                line.addBindValue(v);
            if (!line.exec())
                throw std::runtime_error("line insert failed");
        };
        for (int i = 0; i < kLines; ++i)
            add(kArticle, i);
        for (int i = 0; i < kPositions; ++i)
            add(kSource, i);
        for (int p = 1; p <= 10; ++p)
            d.exec("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid) VALUES (?, ?)", {p, p});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // Everything a run of the sub-positions added.
    void aufraeumen() {
        db::Database& d = db();
        d.exec("DELETE FROM stueckliste WHERE stu_nartid NOT IN (1, 2)");
        d.exec("DELETE FROM artikel WHERE art_nid > 2 AND art_nid < 100 OR art_nid >= 1000");
        d.exec("DELETE FROM auftragdetail WHERE adt_nid <> 1");
        d.exec("DELETE FROM adtzusatz");
        d.exec("DELETE FROM histuser");
    }

private:
    bench::ScratchDatabase scratch_;
};

double rollUp(Tenant& t) {
    db::DataSession s(t.db());
    frame::use_table(s, "artikel", "artikel", fields::artikel::art_nid, kArticle);
    frame::use_table(s, "stueckliste", "stueckliste", fields::stueckliste::stu_nartid, kArticle);
    frame::use_table(s, "sollzeit", "sollzeit", fields::sollzeit::sol_nartid, kArticle);
    struct Stumm : articles::KalkSeite {
        void anzeigen(const articles::KalkErgebnis&) override {}
    } seite;
    articles::KostenKalkulation k(s, kArticle);
    k.setSeite(&seite);
    const auto p = k.kalkrefresh();
    if (!p || int(k.ergebnis().artgrp.size()) != kKalkZeilen)
        throw std::runtime_error("roll-up failed");
    return k.ergebnis().herstellkosten.toDouble();
}

double bareRollUp(Tenant& t) {
    db::Database& d = t.db();
    const QString live = d.falseLiteral();
    const QString p = QStringLiteral("ROUND(s.stu_npreis * (1 + s.stu_nkalk4 / 100), 2)");
    QSqlQuery q = d.exec(QStringLiteral("SELECT s.stu_ngrpid, g.grp_cbez, s.stu_nkalk1, SUM(s.stu_nmenge * %1), "
                                        "SUM(s.stu_nmenge * ROUND(%1 * s.stu_nkalk1, 2)), "
                                        "SUM(ROUND(s.stu_nbfaktor * s.stu_nbeschichtung * s.stu_nmenge, 2)), "
                                        "SUM(ROUND(CASE WHEN s.stu_ngew2 > 0 THEN s.stu_ngew2 ELSE s.stu_ngew END * s.stu_nmenge, 3)), "
                                        "SUM(ROUND(ROUND(CASE WHEN s.stu_ngew2 > 0 THEN s.stu_ngew2 ELSE s.stu_ngew END * s.stu_nmenge, 3) * s.stu_nkalk2, 2)) "
                                        "FROM stueckliste s LEFT JOIN stugrp g ON g.grp_nid = s.stu_ngrpid AND g.row_deleted = %2 "
                                        "WHERE s.stu_nartid = ? AND s.stu_nstuid2 <= 0 AND s.row_deleted = %2 "
                                        "GROUP BY s.stu_ngrpid, g.grp_cbez, s.stu_nkalk1 ORDER BY s.stu_ngrpid, s.stu_nkalk1")
                             .arg(p, live),
                         {kArticle});
    double vk = 0;
    int rows = 0;
    while (q.next()) {
        vk += q.value(4).toDouble() + q.value(5).toDouble();
        ++rows;
    }
    const double fracht = d.scalar(QStringLiteral("SELECT SUM(bes_nfracht) FROM bestell WHERE row_deleted = %1 AND bes_nid IN "
                                                  "(SELECT bdt_nbesid FROM bestelldetails WHERE row_deleted = %1 AND bdt_nid IN "
                                                  "(SELECT stu_nbdtid FROM stueckliste WHERE stu_nartid = ? AND stu_nstuid2 <= 0 "
                                                  "AND row_deleted = %1))")
                                       .arg(live),
                                   {kArticle})
                             .toDouble();
    const double lohn = d.scalar(QStringLiteral("SELECT SUM(ROUND(sol_nte * sol_nstdsatz / 60, 2)) FROM sollzeit WHERE "
                                                "sol_nartid = ? AND row_deleted = %1")
                                     .arg(live),
                                 {kArticle})
                            .toDouble();
    if (rows != kKalkZeilen)
        throw std::runtime_error("bare roll-up failed");
    return vk + fracht + lohn;
}

void BM_RollUpAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {{}, [&] { benchmark::DoNotOptimize(rollUp(t)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bareRollUp(t)); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

void unterpositionen(Tenant& t) {
    db::DataSession s(t.db());
    frame::attachStandardHooks(s, kUser);
    if (!sales::stuecklisteAlsUnterpositionen(s, {kMain, kSource, 0, false}))
        throw std::runtime_error("sub-positions failed");
    if (t.db().scalar("SELECT COUNT(*) FROM auftragdetail").toInt() != kPositions + 2)
        throw std::runtime_error("sub-positions incomplete");
}

// The same rows written bare: per line its position, side row, calculation article and copied
// line, the production position with its own, and the prices, in one transaction.
void bareUnterpositionen(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    QSqlQuery lines = d.exec("SELECT stu_nid, stu_cpos, stu_nuartid, stu_nmenge, stu_npreis, stu_nkalk1 FROM stueckliste "
                             "WHERE stu_nartid = ? ORDER BY stu_cpos",
                             {kSource});
    std::vector<QVariantList> rows;
    while (lines.next())
        rows.push_back({lines.value(0), lines.value(1), lines.value(2), lines.value(3), lines.value(4), lines.value(5)});
    QSqlQuery pos(d.handle()), zus(d.handle()), art(d.handle()), stu(d.handle()), preis(d.handle());
    pos.prepare("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nartid2, adt_lintpos, adt_neinid) "
                "VALUES (?, 1, ?, ?, ?, ?, 1)");
    zus.prepare("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_nstuid) VALUES (?, ?, ?)");
    art.prepare("INSERT INTO artikel (art_nid, art_nfert, art_nadtid) VALUES (?, 4, ?)");
    stu.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_npreis, stu_nkalk1) VALUES (?, ?, ?, 1, ?, ?)");
    preis.prepare("UPDATE auftragdetail SET adt_nvk = ?, adt_nvko = ?, row_version = row_version + 1 WHERE adt_nid = ?");
    rows.push_back({0, QStringLiteral("000"), 0, 1, 0, 0});
    // Keys above every fixture row and every row of our side, whatever the sizes.
    qint64 id = 100000 + 10 * qint64(kLines + kPositions);
    const auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error("bare insert failed");
    };
    for (const QVariantList& r : rows) {
        const qint64 p = ++id, a = ++id;
        run(pos, {p, QStringLiteral("1.") + r[1].toString(), r[3].toDouble() * 2, r[2], true});
        run(zus, {++id, p, r[0]});
        run(art, {a, p});
        if (r[0].toLongLong() != 0)
            run(stu, {++id, a, r[2], r[4], r[5]});
        const double vk = std::round(r[4].toDouble() * r[5].toDouble() * 110) / 100;
        run(preis, {vk, vk, p});
    }
    tx.commit();
}

void BM_UnterpositionenAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.aufraeumen(); }, [&] { unterpositionen(t); }, {}},
                   {[&] { t.aufraeumen(); }, [&] { bareUnterpositionen(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    context.context().user.nuserlogin = kUser;
    articles::setKalkDienste(dienste());
    frame::setBomExplosion(explosion);
    std::vector<std::string> rollups, subpos;
    for (db::Engine e : bench::engines()) {
        rollups.push_back("BM_RollUpAgainstBare/" + bench::engineName(e));
        subpos.push_back("BM_UnterpositionenAgainstBare/" + bench::engineName(e));
    }
    std::size_t i = 0;
    for (db::Engine e : bench::engines()) {
        benchmark::RegisterBenchmark(rollups[i].c_str(), BM_RollUpAgainstBare, e, rollups[i])
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        benchmark::RegisterBenchmark(subpos[i].c_str(), BM_UnterpositionenAgainstBare, e, subpos[i])
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(4);
        ++i;
    }
    bench::run(argc, argv);
    std::printf("\nRoll-up of %d lines, sub-positions from %d lines (ours against the bare work, median of the iterations):\n",
                kLines, kPositions);
    i = 0;
    for (db::Engine e : bench::engines()) {
        bench::printRatio(bench::engineName(e), "roll-up", rollups[i]);
        bench::printRatio(bench::engineName(e), "sub-positions", subpos[i]);
        ++i;
    }
    articles::setKalkDienste({});
    frame::setBomExplosion({});
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
