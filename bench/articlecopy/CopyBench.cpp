// copy_artikel of an article with 300 bill-of-material lines over two-level components (each
// component explodes into 2 lines of the first level and 4 of the second) and 200 set times, into
// a new article: one transaction through the commit pipeline with its standard hooks (stamps;
// the history is off during a copy), the explosion a plain recursive reader as the
// bill-of-material subsystem would register it. Against the bare engine writing the same rows:
// in one transaction the INSERT ... SELECT of the article, of the top lines, of each explosion
// level (quantities cumulated, parents set through window numbering) and of the set times,
// with the same stamps. Goal: at most 2x. Line count from MIVO_BENCH_ROWS (default 300).
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
// Measured (one run each, Release, shared 15-core machine): SQLite 1.40x-1.51x, PostgreSQL 2.5x-3.7x.
#include "frame/procs/BomCopy.h"
#include "articles/ArtikelKopie.h"
#include "articles/ArtikelKopieDienste.h"
#include "bench/support/BenchSupport.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <functional>
#include <iterator>
#include <stdexcept>

using namespace mivo;

namespace {

const int kLines = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 300);
constexpr int kTimes = 200;
constexpr int kComponents = 10;
constexpr qint64 kSource = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const kTables[] = {"artikel", "artzusatz", "stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale",
                               "postexte", "kalkpara", "auftragdetail", "auftrag", "adtzusatz", "histuser",
                               "loeschprotokoll", "aenderung_katzuordnung"};

// The rows explosion of a component, read level by level as the subsystem's recursion does.
void explodieren(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    std::vector<std::pair<qint64, double>> zeilen;
    std::function<void(qint64, double)> abstieg = [&](qint64 a, double faktor) {
        QSqlQuery& q = db.execCached(s("SELECT stu_nid, stu_nuartid, stu_nmenge FROM stueckliste WHERE stu_nartid = ? AND "
                                       "stu_nstuid2 <= 0 AND row_deleted = ") + db.falseLiteral() + s(" ORDER BY stu_nid"),
                                     {a});
        std::vector<std::tuple<qint64, qint64, double>> ebene;
        while (q.next())
            ebene.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble());
        for (const auto& [id, k, m] : ebene) {
            zeilen.emplace_back(id, m * faktor);
            if (k != 0 && k != a)
                abstieg(k, m * faktor);
        }
    };
    abstieg(artikel, 1);
    QStringList ids{s("0")};
    for (const auto& z : zeilen)
        ids << QString::number(z.first);
    // One row per path: a sub-assembly used twice appears twice.
    const db::Cursor& roh = session.select(s("curStckl_roh"), s("SELECT * FROM stueckliste WHERE stu_nid IN (%1)").arg(ids.join(u',')));
    QHash<qint64, int> zeileVon;
    for (int r = 0; r < roh.rowCount(); ++r)
        zeileVon.insert(roh.value(r, roh.fieldIndex(s(fields::stueckliste::stu_nid))).toInt(), r);
    db::Cursor& c = session.createCursor(s("curStckl"), roh.fields());
    const int mengeFeld = c.fieldIndex(s(fields::stueckliste::stu_nmenge));
    for (const auto& [id, menge] : zeilen) {
        c.append();
        const int r = zeileVon.value(id);
        for (int f = 0; f < c.fieldCount(); ++f)
            c.setValue(c.position(), f, f == mengeFeld ? db::Value::numeric(menge, 3) : roh.value(r, f));
    }
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_copybench")) {
        db::Database& d = db();
        test::createSchemaTables(d, QStringList(std::begin(kTables), std::end(kTables)));
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle()), stu(d.handle()), sol(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert) VALUES (?, ?, ?, ?)"));
        stu.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cartbez, stu_cpos) "
                      "VALUES (?, ?, ?, ?, ?, ?)"));
        sol.prepare(s("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_narbid, sol_nte, sol_ntr) VALUES (?, ?, ?, ?, ?)"));
        const auto run = [](QSqlQuery& q, const QVariantList& v) {
            for (const QVariant& x : v)
                q.addBindValue(x);
            if (!q.exec())
                throw std::runtime_error("fixture insert failed");
        };
        qint64 artId = kSource, stuId = 0;
        run(art, {kSource, s("Q-1"), s("Quelle"), 1});
        // component k = 2 + 3k: lines to D (twice), D has two lines to E
        std::vector<qint64> komponenten;
        for (int k = 0; k < kComponents; ++k) {
            const qint64 c = ++artId, dd = ++artId, ee = ++artId;
            run(art, {c, s("C-%1").arg(k), s("Baugruppe"), 2});
            run(art, {dd, s("D-%1").arg(k), s("Teil"), 0});
            run(art, {ee, s("E-%1").arg(k), s("Schraube"), 0});
            for (int j = 0; j < 2; ++j) {
                run(stu, {++stuId, c, dd, 2, s("Teil"), s("%1").arg(j)});
                run(stu, {++stuId, dd, ee, 3, s("Schraube"), s("%1").arg(j)});
            }
            komponenten.push_back(c);
        }
        for (int i = 0; i < kLines; ++i)
            run(stu, {++stuId, kSource, komponenten[std::size_t(i % kComponents)], 1 + i % 4, s("Zeile %1").arg(i),
                      s("%1").arg(i, 3, 10, QLatin1Char('0'))});
        for (int i = 0; i < kTimes; ++i)
            run(sol, {i + 1, kSource, 1 + i % 7, 5 + i % 3, 10});
        tx.commit();
        // Each side's copies are removed for good after its run, so both start alike.
        d.exec(s("DELETE FROM histuser"));
    }
    db::Database& db() { return scratch_.db(); }
    // Removes every article above the fixture's with its lines and set times.
    void aufraeumen() {
        const qint64 grenze = 1 + 3 * kComponents;
        db::Transaction tx(db(), db::Database::TxMode::Immediate);
        db().exec(s("DELETE FROM stueckliste WHERE stu_nartid > ?"), {grenze});
        db().exec(s("DELETE FROM sollzeit WHERE sol_nartid > ?"), {grenze});
        db().exec(s("DELETE FROM artikel WHERE art_nid > ?"), {grenze});
        tx.commit();
    }
    // Rows of the copy: the article, the lines (top and exploded) and the set times.
    void pruefen() {
        const qint64 grenze = 1 + 3 * kComponents;
        const int lines = db().scalar(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid > ?"), {grenze}).toInt();
        const int times = db().scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid > ?"), {grenze}).toInt();
        if (lines != kLines * 7 || times != kTimes)
            throw std::runtime_error("the copy has " + std::to_string(lines) + " lines and " + std::to_string(times) + " set times");
        aufraeumen();
    }

private:
    bench::ScratchDatabase scratch_;
};

using Spalten = bench::CopyColumns;
using Ersatz = bench::ColumnReplacements;
Spalten spalten(const char* table, const QString& a, const Ersatz& ersatz) {
    return bench::copyColumns(*schema::Registry::instance().table(s(table)), a, ersatz);
}

void bareCopy(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const QString jetzt = d.serverTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    const QString zeit = pg ? s("CAST(? AS timestamp)") : s("?");
    // The stamps the commit writes: creation while empty (always, for new rows) and the program's change.
    const auto stempel = [&](const char* prefix, Ersatz e) {
        for (const char* f : {"derst", "dlaen", "dlaen2"})
            e.insert(s(prefix) + s(f), {zeit, jetzt});
        return e;
    };
    const qint64 ziel = d.nextId(s("artikel"), s(fields::artikel::art_nid));
    const Spalten a = spalten("artikel", s("q"), stempel("art_", {{s(fields::artikel::art_nid), {s("?"), ziel}},
                                                                 {s(fields::artikel::art_ckbez), {s("?"), s("Quelle - Kopie")}},
                                                                 {s(fields::artikel::art_nbestand), {s("0"), {}}},
                                                                 {s(fields::artikel::art_naufbest), {s("0"), {}}}}));
    d.exec(s("INSERT INTO artikel (%1) SELECT %2 FROM artikel q WHERE q.art_nid = ?").arg(a.cols, a.exprs),
           a.params + QVariantList{kSource});
    // Keys: a block above every key, as the counters would hand out.
    const qint64 basis = d.scalar(s("SELECT MAX(stu_nid) FROM stueckliste")).toLongLong() + 1;
    const QString top = s("DENSE_RANK() OVER (ORDER BY t.stu_nid)");
    const QString lebend = s(" AND t.row_deleted = ") + d.falseLiteral();
    auto zeilen = [&](const QString& id, const QString& parent, const QString& menge, const QString& von, const QString& al) {
        const Spalten z = spalten("stueckliste", al,
                                  stempel("stu_", {{s(fields::stueckliste::stu_nid), {id, {}}}, {s(fields::stueckliste::stu_nartid), {s("?"), ziel}},
                                                   {s(fields::stueckliste::stu_nstuid2), {parent, {}}}, {s(fields::stueckliste::stu_nmenge), {menge, {}}},
                                                   {s(fields::stueckliste::stu_nbdtid), {s("0"), {}}},
                                                   {s(fields::stueckliste::stu_lerledigt), {pg ? s("false") : s("0"), {}}}}));
        d.exec(s("INSERT INTO stueckliste (%1) SELECT %2 FROM %3 WHERE t.stu_nartid = ? AND t.stu_nstuid2 <= 0")
                       .arg(z.cols, z.exprs, von) + lebend,
               z.params + QVariantList{kSource});
    };
    const QString n = QString::number(kLines);
    zeilen(s("%1 + ROW_NUMBER() OVER (ORDER BY t.stu_nid) - 1").arg(basis), s("t.stu_nstuid2"), s("t.stu_nmenge"),
           s("stueckliste t"), s("t"));
    zeilen(s("%1 + %2 + ROW_NUMBER() OVER (ORDER BY t.stu_nid, c.stu_nid) - 1").arg(basis).arg(n),
           s("%1 + %2 - 1").arg(basis).arg(top), s("t.stu_nmenge * c.stu_nmenge"),
           s("stueckliste t JOIN stueckliste c ON c.stu_nartid = t.stu_nuartid AND c.stu_nstuid2 <= 0"), s("c"));
    zeilen(s("%1 + %2 * 3 + ROW_NUMBER() OVER (ORDER BY t.stu_nid, c.stu_nid, e.stu_nid) - 1").arg(basis).arg(n),
           s("%1 + %2 - 1").arg(basis).arg(top), s("t.stu_nmenge * c.stu_nmenge * e.stu_nmenge"),
           s("stueckliste t JOIN stueckliste c ON c.stu_nartid = t.stu_nuartid AND c.stu_nstuid2 <= 0 "
             "JOIN stueckliste e ON e.stu_nartid = c.stu_nuartid AND e.stu_nstuid2 <= 0"),
           s("e"));
    const qint64 solBasis = d.scalar(s("SELECT MAX(sol_nid) FROM sollzeit")).toLongLong() + 1;
    const Spalten z = spalten("sollzeit", s("t"),
                              stempel("sol_", {{s(fields::sollzeit::sol_nid), {s("%1 + ROW_NUMBER() OVER (ORDER BY t.sol_nid) - 1").arg(solBasis), {}}},
                                               {s(fields::sollzeit::sol_nartid), {s("?"), ziel}}}));
    d.exec(s("INSERT INTO sollzeit (%1) SELECT %2 FROM sollzeit t WHERE t.sol_nartid = ?").arg(z.cols, z.exprs) + lebend,
           z.params + QVariantList{kSource});
    tx.commit();
}

void BM_CopyAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::setBomExplosion(explodieren);
    articles::KopieEinstellungen einstellungen;
    bench::compare(
        state, name,
        {{},
         [&] {
             db::DataSession aufrufer(t.db());
             if (articles::copy_artikel(aufrufer, {.ncopy = kSource}, einstellungen) == 0)
                 throw std::runtime_error("copy_artikel failed");
         },
         [&] { t.pruefen(); }},
        {{}, [&] { bareCopy(t); }, [&] { t.pruefen(); }}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_CopyAgainstBare", BM_CopyAgainstBare, 5);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "copy_artikel", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    frame::setBomExplosion({});
    return bench::finish();
}
