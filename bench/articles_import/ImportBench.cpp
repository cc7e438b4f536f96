// The spreadsheet import (`artikelimport`) of an XLSX list of MIVO_BENCH_ROWS (default 10,000)
// rows with number, match code, description, purchase price, weight and grade, with a supplier,
// into an empty article table: read through QuaZip, every row through the commit pipeline with
// the standard hooks, in one transaction. Against the bare engine inserting the same article
// and supplier-price rows with prepared INSERTs in one transaction (goal: at most 2x), and
// once more with every column named, as the pipeline writes the rows.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/import/ArtikelImport.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/articles/Arbeitsmappen.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

// Sets the spreadsheet importer against two hand-written insert loops on the same generated rows.
// liste() feeds both sides: the Tenant constructor saves it as a workbook for the importer, while
// the bare loops read their values from it in memory. The three callbacks given to bench::compare
// for either side empty the two tables, do the writing and count the rows, so pruefen() depends on
// leeren() having come before the work. main registers the benchmarks before the run, prints the
// ratios after it and drops the tenants last.
const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 10000, 10);
constexpr int kUser = 7;
constexpr qint64 kLieferant = 1;
QString s(const char* t) { return QString::fromUtf8(t); }

// Row 0 holds the headings, so the result has kZeilen + 1 rows and the bare loops start at index
// 1. The price and weight are doubles with short cycles: row 1001 gets 1 / 4.0 = 0.25 and 21 /
// 10.0 = 2.1, while its number N-1001 occurs once.
test::Blatt liste() {
    test::Blatt b{{s("Artikelnummer"), s("Matchcode"), s("Bezeichnung1"), s("EK-Preis"), s("Gewicht"), s("Werkstoff")}};
    for (int i = 1; i <= kZeilen; ++i)
        b.push_back({s("N-%1").arg(i), s("Rohr %1").arg(i), s("Rohr nahtlos %1 mm").arg(i % 300), (i % 1000) / 4.0, (i % 70) / 10.0, s("1.4301")});
    return b;
}

// Holds one engine's scratch database and the workbook to import. The workbook lies in a temporary
// directory that is removed with this object, so datei is usable only while the Tenant lives.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_artimport")) {
        test::createSchemaTables(db(), {"artikel", "artlief", "mengeneinheit", "werkstoff", "preisgrp", "artpreis", "katzuordnung",
                                        "histuser", "loeschprotokoll", "aenderung_katzuordnung"});
        // leeren() leaves this row alone, so it is inserted once and serves all iterations. The
        // bare loops write the same key 1 into art_neinid and art_neinid2.
        db().exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)"));
        datei = dir.filePath(s("liste.xlsx"));
        // Writing the workbook belongs to the fixture, so its cost is in neither of the measured
        // callbacks.
        if (!test::schreibeXlsx(datei, liste()))
            throw std::runtime_error("the workbook could not be written");
    }
    db::Database& db() { return scratch_.db(); }
    // Supplier prices go first because they carry the key of their article in arl_nartid. The
    // other tables the constructor creates are not emptied.
    void leeren() {
        db().exec(s("DELETE FROM artlief"));
        db().exec(s("DELETE FROM artikel"));
    }
    // Counts whole tables, which proves a complete run only if they were empty before it. One
    // article and one supplier price are expected for every data row; a skipped or doubled row
    // throws.
    void pruefen() {
        if (db().scalar(s("SELECT COUNT(*) FROM artikel")).toInt() != kZeilen || db().scalar(s("SELECT COUNT(*) FROM artlief")).toInt() != kZeilen)
            throw std::runtime_error("not every row was written");
    }
    QTemporaryDir dir;
    QString datei;

private:
    bench::ScratchDatabase scratch_;
};

// Writes only the columns that matter for the list, with fixed values as literals in the SQL. The
// grade is appended to both texts, so "Rohr 1" is stored as "Rohr 1 1.4301".
void bareInserts(Tenant& t) {
    db::Database& d = t.db();
    const QDateTime jetzt = d.serverTime();
    db::Transaction tx(d);
    QSqlQuery art(d.handle()), arl(d.handle());
    art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_nek, art_ngew, art_cwerks, art_nfert, art_neinid, "
                  "art_neinid2, art_ngewart, art_nuser, art_dlaen) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 2, ?, ?)"));
    arl.prepare(s("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_lkz, arl_npreis, arl_nrab, arl_npreis2) VALUES (?, ?, ?, ?, ?, 0, 0)"));
    const test::Blatt b = liste();
    for (int i = 1; i < b.size(); ++i) {
        const auto& z = b[i];
        const qint64 id = d.nextId(s("artikel"), s(fields::artikel::art_nid));
        // The values are bound by position, so their order must follow the nine placeholders of
        // the prepared statement. Executing the query resets the position, and the next row starts
        // at the first placeholder again.
        for (const QVariant& v : QVariantList{id, z[0], z[1].toString() + s(" 1.4301"), z[2].toString() + s(" 1.4301"), z[3], z[4], z[5], kUser, jetzt})
            art.addBindValue(v);
        if (!art.exec())
            throw std::runtime_error("bare insert failed");
        // The article key drawn above is used again here and ties the price row to its article;
        // z[3] is the price already stored in art_nek.
        for (const QVariant& v : QVariantList{d.nextId(s("artlief"), s(fields::artlief::arl_nid)), id, kLieferant, true, z[3]})
            arl.addBindValue(v);
        if (!arl.exec())
            throw std::runtime_error("bare insert failed");
    }
    // A failed insert throws before this line, so a partly written list is never committed here.
    tx.commit();
}

// The same rows with every column of both tables named, as the commit pipeline writes them: the
// share of the ratio that the width of the article table (172 fields) costs any writer.
void bareAlleSpalten(Tenant& t) {
    db::Database& d = t.db();
    const QDateTime jetzt = d.serverTime();
    // Both lookups are dereferenced at once, so the database must have a catalogue that knows the
    // two tables.
    const db::TableMeta& art = *d.catalog()->table(s("artikel"));
    const db::TableMeta& arl = *d.catalog()->table(s("artlief"));
    // Builds a template row with one empty value per field, in the order of m.fields and already
    // in the engine's storage form. Doing it before the loop keeps the conversion out of the work
    // per row.
    auto leer = [&](const db::TableMeta& m) {
        QVariantList v;
        for (const db::FieldMeta& f : m.fields)
            v << db::toStorage(d.engine(), f, db::Value::empty(f.type));
        return v;
    };
    // Finds a field's index by a linear search. The index also fits the lists from leer(), because
    // they follow the same field order. An unknown name throws instead of returning an index that
    // would put a value in the wrong column.
    auto stelle = [](const db::TableMeta& m, const char* name) {
        for (int i = 0; i < int(m.fields.size()); ++i)
            if (m.fields[i].name == QLatin1String(name))
                return i;
        throw std::runtime_error("unknown field");
    };
    const QVariantList artLeer = leer(art), arlLeer = leer(arl);
    const int aId = stelle(art, fields::artikel::art_nid), aNr = stelle(art, fields::artikel::art_nnr), aKurz = stelle(art, fields::artikel::art_ckbez), aLang = stelle(art, fields::artikel::art_cname),
              aEk = stelle(art, fields::artikel::art_nek), aGew = stelle(art, fields::artikel::art_ngew), aWer = stelle(art, fields::artikel::art_cwerks), aE1 = stelle(art, fields::artikel::art_neinid),
              aE2 = stelle(art, fields::artikel::art_neinid2), aGa = stelle(art, fields::artikel::art_ngewart), aUser = stelle(art, fields::artikel::art_nuser), aZeit = stelle(art, fields::artikel::art_dlaen);
    const int lId = stelle(arl, fields::artlief::arl_nid), lArt = stelle(arl, fields::artlief::arl_nartid), lAdr = stelle(arl, fields::artlief::arl_nadrid), lKz = stelle(arl, fields::artlief::arl_lkz),
              lPreis = stelle(arl, fields::artlief::arl_npreis);
    db::Transaction tx(d);
    QSqlQuery qa(d.handle()), ql(d.handle());
    // The loops below bind one value per field in catalogue order, so this statement must list its
    // columns in that order too.
    qa.prepare(bench::insertAllFields(art));
    ql.prepare(bench::insertAllFields(arl));
    const test::Blatt b = liste();
    for (int i = 1; i < b.size(); ++i) {
        const auto& z = b[i];
        // Starting from a fresh copy means that fields not set below, such as art_nfert, keep
        // their empty value and take nothing over from the previous row.
        QVariantList a = artLeer;
        const qint64 id = d.nextId(s("artikel"), s(fields::artikel::art_nid));
        a[aId] = id;
        a[aNr] = z[0];
        a[aKurz] = z[1].toString() + s(" 1.4301");
        a[aLang] = z[2].toString() + s(" 1.4301");
        a[aEk] = z[3];
        a[aGew] = z[4];
        a[aWer] = z[5];
        a[aE1] = 1;
        a[aE2] = 1;
        a[aGa] = 2;
        a[aUser] = kUser;
        a[aZeit] = jetzt;
        for (const QVariant& v : a)
            qa.addBindValue(v);
        QVariantList l = arlLeer;
        l[lId] = d.nextId(s("artlief"), s(fields::artlief::arl_nid));
        l[lArt] = id;
        l[lAdr] = kLieferant;
        l[lKz] = true;
        l[lPreis] = z[3];
        for (const QVariant& v : l)
            ql.addBindValue(v);
        // The article is inserted first; if that fails, the supplier price is not attempted.
        if (!qa.exec() || !ql.exec())
            throw std::runtime_error("bare insert failed");
    }
    tx.commit();
}

// Both sides run on the same Tenant and start from emptied tables. The callbacks capture the
// tenant and the settings by reference, so these must stay alive until bench::compare returns.
void BM_ImportGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    articles::ImportEinstellungen e;
    // Naming a supplier is what makes the import write artlief rows, which pruefen() counts.
    e.lieferant = kLieferant;
    e.eintragTyp = 2;
    bench::compare(
        state, name,
        {[&] { t.leeren(); },
         [&] {
             // The session and its hooks are created inside the measured callback, so every import
             // starts with a new session and its setup counts towards our time.
             db::DataSession session(t.db());
             frame::attachStandardHooks(session, kUser);
             const auto r = articles::artikelImportieren(session, t.datei, e);
             // An import that ends in another status throws with its message, so it does not pass
             // as a fast run.
             if (r.status != articles::ImportStatus::Fertig)
                 throw std::runtime_error(r.meldung.toStdString());
         },
         [&] { t.pruefen(); }},
        {[&] { t.leeren(); }, [&] { bareInserts(t); }, [&] { t.pruefen(); }});
}

// Repeats the import with the same settings against bareAlleSpalten(), so the difference between
// the two ratios shows the share of the table width.
void BM_ImportGegenAlleSpalten(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    articles::ImportEinstellungen e;
    e.lieferant = kLieferant;
    e.eintragTyp = 2;
    bench::compare(
        state, name,
        {[&] { t.leeren(); },
         [&] {
             db::DataSession session(t.db());
             frame::attachStandardHooks(session, kUser);
             if (articles::artikelImportieren(session, t.datei, e).status != articles::ImportStatus::Fertig)
                 throw std::runtime_error("the import failed");
         },
         [&] { t.pruefen(); }},
        {[&] { t.leeren(); }, [&] { bareAlleSpalten(t); }, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_ImportGegenBare", BM_ImportGegenBare, 3);
    const std::vector<bench::EngineKey> alle = bench::registerPerEngine("BM_ImportGegenAlleSpalten", BM_ImportGegenAlleSpalten, 3);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "XLSX import", "(goal <= 2x)");
    bench::printRatios(alle, "XLSX import, bare naming every column");
    // Releases the scratch databases while the application object still exists; left to static
    // destruction, they would outlive it.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
