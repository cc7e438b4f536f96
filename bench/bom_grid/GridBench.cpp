// 1. The line cursor of the grid page rebuilt from the page's open buffer of a 1,000-line bill
//    (MIVO_BENCH_ROWS scales it), every line with a component, half the components with a
//    supplier price from the line's supplier, against the bare engine: the two lookups (the
//    components, their supplier prices) as prepared SELECTs over the same id lists and the
//    same row values built into plain vectors, in the same order. The buffer is read untimed on
//    both sides (the page holds it already).
// 2. The sub-line grid of a line whose component has 2,000 lines (twice MIVO_BENCH_ROWS) built
//    afresh, against the bare SELECTs: the line's stored sub-lines, the component's lines with
//    the components' stock, one SELECT per distinct component for its own lines (the next
//    level, empty here), the components' numbers and texts; rows built into plain vectors.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/Rechnen.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenpreise.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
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

// Builds the two grids of the bill-of-material page through the articles::bom functions and again
// with plain SELECTs and vectors, then prints the time ratios. Tenant's constructor fills one
// scratch database per engine with a long bill, an equally varied component with twice as many
// lines, and a second owner holding that component in a single line. The page session seite and
// the rows in bareLines are file-level state, so openPage must come before lineCursor and
// subLines, and readBare before bareLineCursor. Each side throws if its grid has the wrong number
// of rows.
const int kLines = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
const int kSubLines = 2 * kLines;
constexpr qint64 kOwner = 1, kAssembly = 2, kOwner2 = 3, kSupplier = 77;
constexpr int kComponents = 200;

// Wraps after 200 components, giving ids 100 to 299, clear of the three fixed article ids. With
// 1000 lines, each component is used by five of them.
qint64 component(int i) { return 100 + i % kComponents; }

class Tenant {
public:
    // Line ids run on across the three owners: kLines for kOwner, kSubLines for kAssembly, then
    // one for kOwner2. Everything is committed together at the end.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bomgridbench")) {
        db::Database& d = db();
        // Only artikel, stueckliste and artlief receive rows here; the other tables stay empty.
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "artlief", "stugrp", "bestell", "bestelldetails"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle()), line(d.handle()), price(d.handle());
        art.prepare("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_nek) VALUES (?, ?, ?, ?, ?)");
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cpos, stu_nsort, stu_cartbez, "
                     "stu_npreis, stu_nkalk1, stu_nkalk4, stu_nek, stu_nadrid, stu_nhoch, stu_nbreit, stu_ndick, stu_ngew, stu_nqm) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1.2, 5, ?, ?, 1000, 500, 3, 2.5, 0.5)");
        price.prepare("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_npreis) VALUES (?, ?, ?, ?)");
        for (qint64 id : {kOwner, kAssembly, kOwner2})
            bench::execPrepared(art, {id, QStringLiteral("P-%1").arg(id), QStringLiteral("Teil %1").arg(id), id == kAssembly ? 2 : 1, 0});
        for (int i = 0; i < kComponents; ++i) {
            bench::execPrepared(art, {component(i), QStringLiteral("K-%1").arg(i), QStringLiteral("Komponente %1").arg(i), 0, 10 + i % 9});
            if (i % 2 == 0)
                bench::execPrepared(price, {i + 1, component(i), kSupplier, 9 + i % 7});
        }
        qint64 id = 0;
        // Every third line has an empty text, so both ways of choosing the text are exercised. The
        // sort value scatters the lines: i = 1 gives 919 and i = 2 gives 838. It repeats after
        // 1000 lines, so a longer list contains ties.
        const auto add = [&](qint64 owner, qint64 comp, int i) {
            bench::execPrepared(line, {++id, owner, comp, 1 + i % 4, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                       (i * 7919) % 1000, i % 3 == 0 ? QStringLiteral("") : QStringLiteral("Zeile %1").arg(i), 10 + i % 5,
                                       10 + i % 9, i % 2 == 0 ? kSupplier : 0});
        };
        for (int i = 0; i < kLines; ++i)
            add(kOwner, component(i), i);
        for (int i = 0; i < kSubLines; ++i)
            add(kAssembly, component(i), i);
        add(kOwner2, kAssembly, 0);
        // The counter still holds the id of the line just added, the one in kOwner2 that uses
        // kAssembly. With 1000 lines this is 3001.
        line2_ = id;
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // Id of the line whose sub-lines the second measurement builds.
    qint64 line2() const { return line2_; }

private:
    bench::ScratchDatabase scratch_;
    qint64 line2_ = 0;
};

// --- 1. The line cursor -----------------------------------------------------------------------

std::unique_ptr<db::DataSession> seite;
// Replaces the page session with a new one holding the owner's lines. For kOwner these are kLines
// rows, for kOwner2 a single one.
void openPage(Tenant& t, qint64 owner) {
    seite = std::make_unique<db::DataSession>(t.db());
    seite->openTable("stueckliste", "stueckliste", db::OpenSpec::byKey(fields::stueckliste::stu_nartid, owner));
}

// Works on the buffer openPage left in seite and counts the rows of the cursor built from it.
void lineCursor() {
    articles::bom::zeilenlisteAufbauen(*seite, kOwner, articles::bom::kGesamt, false);
    if (seite->cursor(articles::bom::kCurStueckliste)->rowCount() != kLines)
        throw std::runtime_error("line cursor incomplete");
}

// The buffer's rows as the bare side holds them (untimed).
struct BareLine {
    // The member order matches the SELECT in readBare, because the rows are built by position.
    qint64 id, comp, supplier, sort;
    QString pos, text, teil;
    Decimal menge, preis, kalk1, kalk4, nek, hoch, breit, dick, gew, gew2, qm;
};
std::vector<BareLine> bareLines;
// Runs before each bare run. The SELECT has no ORDER BY; sorting is left to bareLineCursor, where
// it counts towards the measured time.
void readBare(Tenant& t) {
    bareLines.clear();
    QSqlQuery q = t.db().exec("SELECT stu_nid, stu_nuartid, stu_nadrid, stu_nsort, stu_cpos, stu_cartbez, stu_cteil, stu_nmenge, "
                              "stu_npreis, stu_nkalk1, stu_nkalk4, stu_nek, stu_nhoch, stu_nbreit, stu_ndick, stu_ngew, stu_ngew2, "
                              "stu_nqm FROM stueckliste WHERE stu_nartid = ? AND stu_nstuid2 <= 0 AND row_deleted = " +
                                  t.db().falseLiteral(),
                              {kOwner});
    while (q.next()) {
        // Reads a column by its index in the SELECT; 7 to 17 are the decimals from menge to qm, in
        // the order of the struct.
        const auto dz = [&](int i) { return db::fromVariant(q.value(i)).toDecimal(); };
        bareLines.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                             q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), dz(7), dz(8), dz(9), dz(10), dz(11),
                             dz(12), dz(13), dz(14), dz(15), dz(16), dz(17)});
    }
}

struct Comp {
    QString nr, kbez;
    int fert = 0;
    Decimal ek;
};

// Fetches all requested articles with one SELECT, using one placeholder per id. Ids without a live
// article are simply absent from the result. Both bare grids use it.
QHash<qint64, Comp> bareComponents(db::Database& d, const QVariantList& ids) {
    QHash<qint64, Comp> out;
    QSqlQuery q = d.exec("SELECT art_nid, art_nnr, art_ckbez, art_nfert, art_nek FROM artikel WHERE row_deleted = " + d.falseLiteral() +
                             " AND art_nid IN (" + db::placeholders(ids.size()) + ")",
                         ids);
    while (q.next())
        out.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                                             db::fromVariant(q.value(4)).toDecimal()});
    return out;
}

// Sorts the lines, collects their distinct components, fetches articles and supplier prices with
// one SELECT each, then builds the rows. The lookups come first so that the row loop runs no SQL.
void bareLineCursor(Tenant& t) {
    db::Database& d = t.db();
    // Pointers are sorted instead of the rows themselves; they stay valid because bareLines is not
    // changed in this function.
    std::vector<const BareLine*> order;
    // Reduces the lines to distinct components, so 1000 lines ask for 200 ids.
    QSet<qint64> set;
    for (const BareLine& b : bareLines) {
        order.push_back(&b);
        set.insert(b.comp);
    }
    // The id breaks ties between equal sort values, which makes the order independent of how the
    // database returned the rows.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->sort != b->sort ? a->sort < b->sort : a->id < b->id; });
    QVariantList ids;
    for (qint64 k : set)
        ids << k;
    const QHash<qint64, Comp> comps = bareComponents(d, ids);
    QHash<QPair<qint64, qint64>, Decimal> prices;
    // Reads the prices of these components from all suppliers; the line's own supplier is matched
    // later through the pair used as key.
    QSqlQuery p = d.exec("SELECT arl_nartid, arl_nadrid, arl_npreis FROM artlief WHERE row_deleted = " + d.falseLiteral() +
                             " AND arl_nartid IN (" + db::placeholders(ids.size()) + ") ORDER BY arl_nid",
                         ids);
    while (p.next()) {
        const QPair<qint64, qint64> k{p.value(0).toLongLong(), p.value(1).toLongLong()};
        // Rows arrive by ascending arl_nid and the first one for a pair is kept, so the lowest id
        // wins if a supplier has several prices for a component.
        if (!prices.contains(k))
            prices.insert(k, db::fromVariant(p.value(2)).toDecimal());
    }
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(order.size());
    for (const BareLine* b : order) {
        // On a const QHash this returns a value, which the reference keeps alive. An unknown
        // component gives an empty Comp instead of adding an entry.
        const Comp& c = comps[b->comp];
        const Decimal preis = articles::bom::aufrollen(b->preis, b->kalk4, b->kalk1, Decimal(1)).S;
        const QString text = b->text.trimmed().isEmpty() ? c.kbez.trimmed() : b->text.trimmed();
        rows.push_back({b->pos, c.nr, text, b->menge.toString(), preis.toString(), runden(mul(b->menge, preis), 2).toString(),
                        QStringLiteral("image1"), QStringLiteral("image1"), b->teil, b->hoch.toString(), b->breit.toString(),
                        b->dick.toString(), b->nek.toString(), prices.value({b->comp, b->supplier}, c.ek).toString(), b->pos, b->id,
                        b->comp, b->supplier, 0, 0, false, c.fert, false, 0, b->sort, b->qm.toString(),
                        (b->gew2.isZero() ? b->gew : b->gew2).toString(), QString()});
    }
    if (int(rows.size()) != kLines)
        throw std::runtime_error("bare line cursor incomplete");
    // The rows are not used afterwards, so this keeps the compiler from dropping the work that
    // built them.
    benchmark::DoNotOptimize(rows.data());
}

void BM_LineCursorAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { openPage(t, kOwner); }, [] { lineCursor(); }, [] { seite.reset(); }},
                   {[&] { readBare(t); }, [&] { bareLineCursor(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

// --- 2. The sub-line grid ---------------------------------------------------------------------

void subLines(Tenant& t) {
    // The row count is read only if the build succeeded, because || stops at the first true
    // operand.
    if (!articles::bom::unterzeilenAufbauen(*seite, kOwner2, t.line2(), false, false) ||
        seite->cursor(articles::bom::kCurStueckliste2)->rowCount() != kSubLines)
        throw std::runtime_error("sub-line grid incomplete");
}

// Has no untimed preparation: all its reading is part of the measured time. It reads the stored
// sub-lines, the component's lines, the level below and the article data, then builds the rows.
void bareSubLines(Tenant& t) {
    db::Database& d = t.db();
    const QString live = d.falseLiteral();
    // The fixture stores no sub-lines for this line, so the result is empty, but the cost of
    // asking is still counted.
    QSqlQuery stored = d.exec("SELECT * FROM stueckliste WHERE stu_nstuid2 = ? AND stu_nartid = ? AND row_deleted = " + live +
                                  " ORDER BY stu_nsort, stu_nid",
                              {t.line2(), kOwner2});
    while (stored.next()) {
    }
    QSqlQuery lines(d.handle());
    // Prepared once and run for kAssembly and then for each distinct component, 200 more times
    // with the default size.
    lines.prepare("SELECT s.*, a.art_nbestand, a.art_llager FROM stueckliste s LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid "
                  "AND a.row_deleted = " + live + " WHERE s.stu_nartid = ? AND s.stu_nstuid2 <= 0 AND s.row_deleted = " + live +
                  " ORDER BY s.stu_nsort, s.stu_cpos");
    struct Row {
        qint64 id, comp, sort;
        QString pos, text, teil;
        Decimal menge, preis, kalk1, kalk4, gew, gew2, qm;
    };
    std::vector<Row> rows;
    bench::execPrepared(lines, {kAssembly});
    QSet<qint64> comps;
    while (lines.next()) {
        // Columns are read by name, since s.* leaves their positions to the table definition.
        const auto v = [&](const char* f) { return lines.value(QString::fromUtf8(f)); };
        const auto dz = [&](const char* f) { return db::fromVariant(v(f)).toDecimal(); };
        rows.push_back({v(fields::stueckliste::stu_nid).toLongLong(), v(fields::stueckliste::stu_nuartid).toLongLong(),
                        v(fields::stueckliste::stu_nsort).toLongLong(), v(fields::stueckliste::stu_cpos).toString(),
                        v(fields::stueckliste::stu_cartbez).toString(), v(fields::stueckliste::stu_cteil).toString(),
                        dz(fields::stueckliste::stu_nmenge), dz(fields::stueckliste::stu_npreis), dz(fields::stueckliste::stu_nkalk1),
                        dz(fields::stueckliste::stu_nkalk4), dz(fields::stueckliste::stu_ngew), dz(fields::stueckliste::stu_ngew2),
                        dz(fields::stueckliste::stu_nqm)});
        comps.insert(rows.back().comp);
    }
    for (qint64 k : comps) {  // the next level of each distinct component
        // Running the statement again discards its previous result, so the lines of kAssembly must
        // already be copied into rows. The components have no lines of their own here.
        bench::execPrepared(lines, {k});
        while (lines.next()) {
        }
    }
    QVariantList ids;
    for (qint64 k : comps)
        ids << k;
    const QHash<qint64, Comp> c = bareComponents(d, ids);
    // Being stable, the sort keeps the query's order by position among equal sort values. With
    // 2000 lines, i = 0 and i = 1000 both have sort value 0, and "001" stays ahead of "1001".
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.sort < b.sort; });
    std::vector<std::vector<QVariant>> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        const Comp& k = c[r.comp];
        const Decimal preis = articles::bom::aufrollen(r.preis, r.kalk4, r.kalk1, Decimal(1)).S;
        // Brings the text to exactly 80 characters: shorter ones are padded with blanks and longer
        // ones cut. The line cursor's rows above keep their trimmed length.
        const QString text = (r.text.trimmed().isEmpty() ? k.kbez.trimmed() : r.text.trimmed()).leftJustified(80, u' ', true);
        out.push_back({r.pos, k.nr, text, r.menge.toString(), preis.toString(), runden(mul(r.menge, preis), 2).toString(),
                       QStringLiteral("image1"), QStringLiteral("image1"), r.teil, r.id, r.comp, kAssembly, kAssembly, false, 0,
                       r.qm.toString(), (r.gew2.isZero() ? r.gew : r.gew2).toString(), QString()});
    }
    if (int(out.size()) != kSubLines)
        throw std::runtime_error("bare sub-line grid incomplete");
    benchmark::DoNotOptimize(out.data());
}

void BM_SubLineGridAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The page is opened for kOwner2, whose buffer holds just the one line; the 2000 rows come
    // from its component while the clock runs. The bare side needs no preparation.
    bench::compare(state, name, {[&] { openPage(t, kOwner2); }, [&] { subLines(t); }, [] { seite.reset(); }},
                   {{}, [&] { bareSubLines(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Has to exist before the first tenant opens its database, because Qt finds its SQL drivers
    // through the plugin system.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    // The ini file is looked for in an empty temporary folder, so settings on the machine do not
    // enter through this path.
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    // Registration must precede bench::run; the returned keys are what printRatios later uses to
    // find the results.
    const auto lines = bench::registerPerEngine("BM_LineCursorAgainstBare", BM_LineCursorAgainstBare, 10);
    const auto subs = bench::registerPerEngine("BM_SubLineGridAgainstBare", BM_SubLineGridAgainstBare, 10);
    bench::run(argc, argv);
    // Prints the actual sizes, because MIVO_BENCH_ROWS changes both: a value of 500 gives 500
    // lines and 1000 sub-lines.
    std::printf("\nA bill of %d lines, a component of %d lines (ours against the bare work, median of the iterations):\n",
                kLines, kSubLines);
    bench::printRatios(lines, "line cursor", "<= 1.5x");
    bench::printRatios(subs, "sub-line grid", "<= 1.5x");
    // Closes the scratch databases while the application object is alive; the ratios have been
    // printed by then.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
