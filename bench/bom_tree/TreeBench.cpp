// 1. The tree page's rebuild (`treerefresh`'s data and the tree model) of 300 top-level lines
//    (MIVO_BENCH_POSITIONS scales them), each on one of 30 assemblies of 33 lines, 10,200 rows
//    in all at the default, against the bare explosion: the same explosion per top-level line, its rows and
//    the top-level rows copied as texts into a plain model of rows. The page's line buffer is
//    read untimed (the page holds it).
// 2. The STL import of a 5,000-record file (MIVO_BENCH_ROWS scales it) into the line buffer and
//    its commit through the session's pipeline, against bare prepared INSERTs of every column of
//    the line table (as the pipeline writes a row) after the same file is read and split.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/bom/Aufloesung.h"
#include "articles/bom/Baumspalten.h"
#include "articles/bom/Baumwerte.h"
#include "articles/bom/Registration.h"
#include "articles/bom/StlImport.h"
#include "articles/bom/forms/BaumModell.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
using db::Decimal;

namespace {

const int kTop = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 300, 10);
const int kRecords = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000, 10);
// Thirty assemblies of 33 lines make 990 assembly lines over 200 parts, so parts repeat across
// assemblies.
constexpr int kAssemblies = 30, kPerAssembly = 33, kParts = 200;
// The tree and the import work on different products. Emptying the import's lines therefore leaves
// the tree's rows untouched.
constexpr qint64 kOwner = 1, kImportOwner = 2, kUser = 7;

// Ids wrap within 10 to 39, so any line index is valid: assembly(30) is 10 again. The owners 1 and
// 2 lie below this range and the parts, 1000 to 1199, above it.
qint64 assembly(int i) { return 10 + i % kAssemblies; }
qint64 part(int i) { return 1000 + i % kParts; }

// Provides the data for both benchmarks: a filled database and the STL file. The file lives in
// dir_, which deletes its folder on destruction, so the path in stl is valid only as long as the
// tenant.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bomtreebench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "artlief", "stugrp", "bestell", "bestelldetails", "histuser",
                                     "auftragdetail"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle()), line(d.handle());
        art.prepare("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_nek, art_nbestand) VALUES (?, ?, ?, ?, ?, ?)");
        // The parent column stu_nstuid2 is not listed and takes its default. bareRebuild finds the
        // top-level lines by stu_nstuid2 <= 0, so a default of null or above 0 would make it miss
        // them.
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cpos, stu_nsort, stu_cartbez, "
                     "stu_npreis, stu_nkalk1, stu_nkalk4, stu_nek, stu_nhoch, stu_nbreit, stu_ndick, stu_ngew) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1.2, 5, ?, 1000, 500, 3, 2.5)");
        for (qint64 id : {kOwner, kImportOwner})
            bench::execPrepared(art, {id, QStringLiteral("P-%1").arg(id), QStringLiteral("Produkt %1").arg(id), 1, 0, 0});
        for (int i = 0; i < kAssemblies; ++i)
            bench::execPrepared(art, {assembly(i), QStringLiteral("BG-%1").arg(i), QStringLiteral("Baugruppe %1").arg(i), 2, 50, 3});
        for (int i = 0; i < kParts; ++i)
            bench::execPrepared(art, {part(i), QStringLiteral("T-%1").arg(i), QStringLiteral("Teil %1").arg(i), 0, 10 + i % 9, 12345.5});
        qint64 id = 0;
        for (int a = 0; a < kAssemblies; ++a)
            for (int j = 0; j < kPerAssembly; ++j)
                bench::execPrepared(line, {++id, assembly(a), part(a * kPerAssembly + j), 1 + j % 3, QString::number(j + 1), j,
                                           QStringLiteral("Zeile; %1").arg(j), 10, 10});
        // With 300 lines over 30 assemblies, each assembly is used ten times. The position is
        // padded to three digits, "001" to "300", while the order comes from the numeric
        // stu_nsort.
        for (int i = 0; i < kTop; ++i)
            bench::execPrepared(line, {++id, kOwner, assembly(i), 1 + i % 4, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), i + 1,
                                       QStringLiteral(""), 50, 50});
        tx.commit();
        stl = dir_.filePath(QStringLiteral("teile.stl"));
        // The file object is local, so its destructor flushes and closes the file before any
        // benchmark reads it.
        QFile f(stl);
        f.open(QIODevice::WriteOnly);
        // This leading record does not start with H and is not counted as a line: a file for 5,000
        // records has 5,001 rows.
        f.write("0;Kopf\r\n");
        // The placeholder %4 appears twice and both are replaced by one arg call, so position and
        // remark share a number. Record 0 becomes "H;Teil 0;1000;100;1;1;S235;-;Bemerkung 1".
        for (int i = 0; i < kRecords; ++i)
            f.write(QStringLiteral("H;Teil %1;%2;%3;%4;%5;S235;-;Bemerkung %4\r\n")
                        .arg(i % kParts)
                        .arg(1000 + i % 7)
                        .arg(100 + i % 5)
                        .arg(i + 1)
                        .arg(1 + i % 3)
                        .toUtf8());
    }
    db::Database& db() { return scratch_.db(); }
    // Runs before every iteration of either side, so each import starts without lines and the
    // count in pruefen belongs to that run alone.
    void leeren() {
        db().exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", fields::stueckliste::kTable, fields::stueckliste::stu_nartid), {kImportOwner});
    }
    // Counts in the database and not in a session buffer, so rows that were imported but not
    // committed would be noticed.
    void pruefen() {
        const int n = db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", fields::stueckliste::kTable,
                                              fields::stueckliste::stu_nartid),
                                  {kImportOwner})
                          .toInt();
        if (n != kRecords)
            throw std::runtime_error("import incomplete");
    }
    QString stl;

private:
    QTemporaryDir dir_;
    bench::ScratchDatabase scratch_;
};

// --- 1. The tree rebuild ------------------------------------------------------------------------

std::unique_ptr<db::DataSession> seite;
// The session is kept in the namespace variable because preparation, measured work and cleanup are
// separate callbacks that all need it. This must run before treeRebuild or bareRebuild, which
// dereference it unchecked.
void openPage(Tenant& t, qint64 owner) {
    seite = std::make_unique<db::DataSession>(t.db());
    db::OpenSpec spec = db::OpenSpec::byKey(fields::stueckliste::stu_nartid, owner);
    spec.order = QStringLiteral("stu_nsort,stu_nid");
    seite->openTable("stueckliste", "stueckliste", spec);
}

// Every top-level line with the lines of its assembly.
const int kRows = kTop * (1 + kPerAssembly);

void treeRebuild() {
    articles::bom::BaumAufruf a;
    a.owner = kOwner;
    // The column list is used twice, for building the tree and for the model, and both must
    // receive the same one.
    a.spalten = articles::bom::sichtbareSpalten(articles::bom::ladecolumn(articles::bom::standardspalten({})));
    articles::bom::BaumAufbau b = articles::bom::baumAufbauen(*seite, a);
    articles::bom::BaumModell m;
    // The built tree is moved into the model, so b must not be read after this.
    m.setzen(std::move(b), a.spalten);
    // At the defaults this is 300 * 34 = 10,200 nodes; a tree that lost an assembly's lines would
    // otherwise look fast.
    if (m.knotenAnzahl() != kRows)
        throw std::runtime_error("tree incomplete");
    benchmark::DoNotOptimize(m.knotenAnzahl());
}

// The bare side: the same explosion per top-level line; every row copied as texts into a model.
void bareRebuild() {
    db::Database& d = seite->database();
    QSqlQuery top = d.exec("SELECT stu_nid, stu_nuartid, stu_nmenge, stu_cpos, stu_cartbez, stu_npreis FROM stueckliste WHERE stu_nartid = ? "
                           "AND stu_nstuid2 <= 0 AND row_deleted = " + d.falseLiteral() + " ORDER BY stu_nsort, stu_nid",
                           {kOwner});
    std::vector<QStringList> model;
    model.reserve(std::size_t(kRows));
    std::vector<std::pair<qint64, Decimal>> lines;
    while (top.next()) {
        model.push_back({top.value(3).toString(), top.value(4).toString(), db::fromVariant(top.value(2)).toDecimal().toString(),
                         db::fromVariant(top.value(5)).toDecimal().toString()});
        // Component and quantity are collected first, so this query is read to its end before the
        // explosions start their own reads on the same database.
        lines.push_back({top.value(1).toLongLong(), db::fromVariant(top.value(2)).toDecimal()});
    }
    for (const auto& [komponente, menge] : lines) {
        articles::bom::RekursionAufruf e;
        e.artikel = komponente;
        // The quantity of the top-level line goes into the explosion, as the same assembly appears
        // under lines with quantities from 1 to 4.
        e.menge = menge;
        e.ohneZeiten = true;
        articles::bom::rekursion(*seite, e);
        // The explosion leaves its rows in a named cursor of the session instead of returning
        // them. The cursor is looked up again after each call, so no reference is carried over
        // from the previous explosion.
        const db::Cursor& c = *seite->cursor(articles::bom::kCurStckl);
        namespace stu = fields::stueckliste;
        const auto f = [&c](const char* name) { return c.fieldIndex(QString::fromUtf8(name)); };
        // Field positions are resolved once per explosion, which spares a lookup by name for each
        // of its 33 rows and eight columns.
        const int pos = f(stu::stu_cpos), text = f(stu::stu_cartbez), m = f(stu::stu_nmenge), preis = f(stu::stu_npreis),
                  hoch = f(stu::stu_nhoch), breit = f(stu::stu_nbreit), dick = f(stu::stu_ndick), teil = f(stu::stu_cteil);
        for (int r = 0; r < c.rowCount(); ++r)
            model.push_back({c.value(r, pos).toString(), c.value(r, text).toString(), c.value(r, m).toDecimal().toString(),
                             c.value(r, preis).toDecimal().toString(), c.value(r, hoch).toDecimal().toString(),
                             c.value(r, breit).toDecimal().toString(), c.value(r, dick).toDecimal().toString(), c.value(r, teil).toString()});
    }
    // Top-level rows come first and the exploded rows follow, so the model is flat and its order
    // differs from the tree. Only the number of rows is compared.
    if (int(model.size()) != kRows)
        throw std::runtime_error("bare tree incomplete");
    benchmark::DoNotOptimize(model.data());
}

void BM_TreeRebuildAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Both sides open the page in the first callback and drop it in the last, so each iteration
    // starts from freshly read lines and no session outlives the tenant's database.
    bench::compare(state, name, {[&] { openPage(t, kOwner); }, [] { treeRebuild(); }, [] { seite.reset(); }},
                   {[&] { openPage(t, kOwner); }, [] { bareRebuild(); }, [] { seite.reset(); }});
}

// --- 2. The STL import ------------------------------------------------------------------------------

void stlImport(Tenant& t) {
    db::DataSession s(t.db());
    // The hooks are attached before the table is opened and changed, so whatever they do for these
    // rows is part of the measured import.
    frame::attachStandardHooks(s, kUser);
    db::OpenSpec spec = db::OpenSpec::byKey(fields::stueckliste::stu_nartid, kImportOwner);
    s.openTable("stueckliste", "stueckliste", spec);
    const articles::bom::ImportErgebnis e = articles::bom::stlImportieren(s, {kImportOwner, 0, {}}, t.stl);
    // The record count is checked as well as the flag, so a partly read file cannot pass as a
    // success.
    if (!e.ok || e.zeilen != kRecords)
        throw std::runtime_error("import failed");
    // The import fills the session's buffer; the rows reach the database here, which is why the
    // commit belongs to the measured work.
    if (!s.commitAll().ok)
        throw std::runtime_error("commit failed");
}

void bareInserts(Tenant& t) {
    db::Database& d = t.db();
    const db::TableMeta& m = *d.catalog()->table(QString::fromUtf8(fields::stueckliste::kTable));
    // A row of empty values in the engine's storage form, one per field in catalog order. Each
    // record starts as a copy of it, so columns the file does not supply are still bound.
    QVariantList leer;
    for (const db::FieldMeta& f : m.fields)
        leer << db::toStorage(d.engine(), f, db::Value::empty(f.type));
    // Finds a field's index in the catalog's list, which is also its index in the row. An unknown
    // name throws, because a wrong index would silently fill another column.
    const auto stelle = [&](const char* name) {
        for (int i = 0; i < int(m.fields.size()); ++i)
            if (m.fields[std::size_t(i)].name == QLatin1String(name))
                return i;
        throw std::runtime_error("unknown field");
    };
    namespace stu = fields::stueckliste;
    const int iId = stelle(stu::stu_nid), iArt = stelle(stu::stu_nartid), iPos = stelle(stu::stu_cpos), iBez = stelle(stu::stu_cartbez),
              iHoch = stelle(stu::stu_nhoch), iBreit = stelle(stu::stu_nbreit), iMenge = stelle(stu::stu_nmenge),
              iWerks = stelle(stu::stu_cwerks), iBem = stelle(stu::stu_mbem), iSort = stelle(stu::stu_nsort), iK1 = stelle(stu::stu_nkalk1);
    QFile f(t.stl);
    f.open(QIODevice::ReadOnly);
    // The file ends with a line break, so splitting leaves an empty last piece; SkipEmptyParts
    // removes it, and v.front() below relies on every line having content.
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    db::Transaction tx(d);
    QSqlQuery q(d.handle());
    q.prepare(bench::insertAllFields(m));
    for (const QString& z : zeilen) {
        // Empty fields are dropped too, which would shift later ones to the left. The generated
        // records have none: the "-" fills index 7 and keeps the remark at index 8.
        const QStringList v = z.split(u';', Qt::SkipEmptyParts);
        if (v.front() != u"H")
            continue;
        QVariantList w = leer;
        // The id is requested for every row, so the bare side bears the cost of numbering too.
        w[iId] = d.nextId(QString::fromUtf8(stu::kTable), QString::fromUtf8(stu::stu_nid));
        w[iArt] = kImportOwner;
        // Name and material are joined, so record 0 gets "Teil 0 S235"; the material is also
        // stored in its own column.
        w[iBez] = v[1] + u' ' + v[6];
        // The numbers stay texts as split from the file, and their conversion is left to the
        // driver and the database.
        w[iHoch] = v[2];
        w[iBreit] = v[3];
        w[iPos] = v[4];
        w[iMenge] = v[5];
        w[iWerks] = v[6];
        // Unlike the indexed reads above, value(8) gives an empty text when a record ends before
        // the remark.
        w[iBem] = v.value(8);
        w[iSort] = 1;
        w[iK1] = 1.25;
        // Values are bound by position, so their order has to match the columns of the insert
        // statement. After exec the binding starts again at the first placeholder.
        for (const QVariant& x : w)
            q.addBindValue(x);
        if (!q.exec())
            throw std::runtime_error("bare insert failed");
    }
    tx.commit();
}

void BM_StlImportAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The same emptying and the same count surround both sides, so a side that stored too few or
    // too many rows stops the run.
    bench::compare(state, name, {[&] { t.leeren(); }, [&] { stlImport(t); }, [&] { t.pruefen(); }},
                   {[&] { t.leeren(); }, [&] { bareInserts(t); }, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    // The settings path points into a new, empty temporary folder, so no settings file of the
    // machine is picked up through it.
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    // The services are registered before the benchmarks run, since the explosion and the import
    // are called from inside them.
    articles::bom::registerBomServices();
    const auto tree = bench::registerPerEngine("BM_TreeRebuildAgainstBare", BM_TreeRebuildAgainstBare, 5);
    const auto stl = bench::registerPerEngine("BM_StlImportAgainstBare", BM_StlImportAgainstBare, 3);
    bench::run(argc, argv);
    std::printf("\nTree of %d top-level lines, %d rows; STL file of %d records (ours against the bare work, median of the "
                "iterations):\n",
                kTop, kRows, kRecords);
    bench::printRatios(tree, "tree rebuild", "<= 1.5x");
    bench::printRatios(stl, "STL import", "<= 2x");
    // Drops the databases and the STL files while the application object and the context still
    // exist.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
