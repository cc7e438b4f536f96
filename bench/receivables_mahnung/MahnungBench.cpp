// 2,000 invoices (MIVO_BENCH_ROWS) of 300 customers, one position each, with dunning texts.
// The run list and every letter's rows (titles, texts with placeholders, interest, own value)
// against the bare queries reading the same rows: the joined invoices, the texts and, per
// invoice, the header and positions its own value sums. Then the 300 letters to PDF through the
// report runner against the report engine rendering and writing the same rows; pages per second
// of ours as a counter. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"
#include "sales/receivables/Mahnbrief.h"
#include "sales/receivables/Mahnlauf.h"
#include "sales/receivables/Mahnliste.h"
#include "sales/receivables/Mahntexte.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace m = sales::mahnung;

namespace {

// Everything in the tenant is sized from this count, and unserLauf checks the run list against it,
// so invoices, ids and expected rows cannot drift apart.
const int kInvoices = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// Customers, each with an invoice however few there are: a letter each.
const int kCustomers = std::min(300, kInvoices);
// One id in three places that have to agree: the seeded person row, the login set in main, and the
// handler both sides use for an invoice without one of its own.
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// Seeded scratch database for one engine. Both benchmarks reach it through bench::perEngine and
// only read from it, so neither changes the rows the other one measures.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_mahnbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "adresse", "umsatzsteuer", "waehrung", "person",
                                     "texte", "buchungen", "zahlungen"});
        // One transaction around the whole seed. Without it each of the thousands of inserts would
        // commit on its own, which is slow on SQLite above all.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (?, 'Meyer')"), {kUser});
        QSqlQuery txt(d.handle());
        txt.prepare(s("INSERT INTO texte (txt_nid, txt_ntyp, txt_ntyp2, txt_cbez, txt_mtxt, txt_nmahngeb, txt_nmahnvz) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // Two texts per level, with odd ids for type 4 and even ids for type 5. Levels 0, 1 and 2
        // give the ids 1 to 6 and txt_nmahngeb 0, 5 and 10, so one query over types 4 and 5
        // returns six rows.
        for (int stufe = 0; stufe < 3; ++stufe) {
            bench::execPrepared(txt, {stufe * 2 + 1, 4, stufe, stufe ? s("%1. Mahnung").arg(stufe) : s("Zahlungserinnerung"),
                                      s("Bitte überweisen Sie <<restbetrag>> <<cwährung>> für <<auf_cfaufnr>> vom <<auf_deing>>."),
                                      stufe * 5, s("4.5")});
            bench::execPrepared(txt, {stufe * 2 + 2, 5, stufe, s(""), s("Mit freundlichen Grüßen"), 0, 0});
        }
        QSqlQuery adr(d.handle()), auf(d.handle()), pos(d.handle());
        adr.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_ckdnr, adr_lmahn) VALUES (?, ?, ?, ?)"));
        // Customer ids run from 1 without gaps because the invoices below compute theirs with a
        // modulo instead of looking it up.
        for (int k = 1; k <= kCustomers; ++k)
            bench::execPrepared(adr, {k, s("Kunde %1").arg(k), QString::number(10000 + k), true});
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_nust, auf_nwert, auf_nrestwert, "
                      "auf_nnetto, auf_nmahn, auf_mrans) VALUES (?, 13, ?, ?, ?, 1, 100, 100, 30, ?, ?)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge, adt_lintpos, adt_lstorno, "
                      "adt_labzugpos, adt_lober) VALUES (?, ?, '1', 100, 1, ?, ?, ?, ?)"));
        // The modulo deals the invoices round the customers: with 2,000 and 300, invoice 1 goes to
        // customer 2 and invoice 300 to customer 1, and each customer gets six or seven. The level
        // rises after each round, (i / 300) % 3, so customer 2 holds invoices 1, 301 and 601 at
        // levels 0, 1 and 2. The days spread over 1 January to 1 March, all before the 30 April
        // used in the run.
        for (int i = 1; i <= kInvoices; ++i) {
            bench::execPrepared(auf, {i, s("RE-%1").arg(i, 5, 10, QLatin1Char('0')), 1 + i % kCustomers,
                                      QDate(2026, 1, 1).addDays(i % 60), (i / kCustomers) % 3, s("Kunde\nStraße 1\n12345 Ort")});
            // The position takes its invoice's number as its own id. The flags stay false because
            // the bare read leaves out positions with adt_lintpos or adt_lstorno set.
            bench::execPrepared(pos, {i, i, false, false, false, false});
            ids.push_back(i);
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    std::vector<qint64> ids;

private:
    bench::ScratchDatabase scratch_;
};

// The run list and the letters formed from it stay together because rechnungszeilen needs both.
struct Lauf {
    std::vector<m::Laufzeile> liste;
    std::vector<m::Brief> briefe;
};

// The measured side: list, letters, texts, then the rows of each letter. A failure or a short
// result throws, so an incomplete run cannot pass for a fast one.
Lauf unserLauf(Tenant& t) {
    Lauf l;
    l.liste = m::laufliste(t.db(), t.ids, {}, kUser);
    l.briefe = m::briefeBilden(l.liste, false);
    const m::Mahntexte texte = m::Mahntexte::lesen(t.db());
    // Taken by reference, so what rechnungszeilen puts into a letter stays in l.briefe, where
    // BM_BriefeAlsPdf gets its report rows from.
    for (m::Brief& b : l.briefe) {
        QString fehler;
        if (!m::rechnungszeilen(t.db(), b, l.liste, texte, {QDate(2026, 4, 30)}, &fehler))
            throw std::runtime_error(fehler.toStdString());
    }
    // One letter per customer is expected although a customer's invoices stand at different
    // levels. A change to the seed or to the false passed to briefeBilden has to keep that count.
    if (int(l.liste.size()) != kInvoices || int(l.briefe.size()) != kCustomers)
        throw std::runtime_error("run list incomplete");
    return l;
}

// The bare reads: the invoices with customer, rate, currency and handler, the texts, and per
// invoice the header and counting positions of its own value.
void bareLauf(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    // Collects a value from the reads so that they have a visible use. With the default seed it
    // ends at 15 from the texts plus 2,000 times 119 from the join and 100 from the position,
    // 438,015.
    double summe = 0;
    QSqlQuery txt = d.exec(s("SELECT txt_ntyp, txt_ntyp2, txt_cbez, txt_mtxt, txt_nmahngeb, txt_nmahnvz FROM texte WHERE txt_ntyp IN (4, 5) "
                             "AND row_deleted = %1").arg(f));
    while (txt.next())
        summe += txt.value(4).toDouble();
    // Values bind by position. The handler's placeholder stands in a join, ahead of the IN list,
    // so kUser must come first: ids 1, 2 and 3 give the list ?,?,? and the values 7, 1, 2, 3. The
    // statement carries one parameter more than there are invoices.
    QStringList marken;
    QVariantList werte{kUser};
    for (qint64 id : t.ids) {
        marken << s("?");
        werte << id;
    }
    // Left joins keep an invoice that has no currency, rate or handler. The loop below reads
    // columns 0, 6 and 12 by number, so a column added to the list belongs after those or the
    // numbers must follow.
    QSqlQuery q = d.exec(
        s("SELECT a.auf_nid, a.auf_nadrid, a.auf_nmahn, d.adr_lmahn, a.auf_nwert, a.auf_nabsrg, a.auf_nrestwert, a.auf_nrestwert2, "
          "a.auf_deing, a.auf_dbudat, a.auf_nnetto, a.auf_nstatus, u.ums_nsatz, a.auf_cfaufnr, a.auf_cbetreff, a.auf_mans, a.auf_mrans, "
          "a.auf_dmahn, a.auf_nzahid, a.auf_ndach, a.auf_narnr, d.adr_cdeb, d.adr_ckred, d.adr_cmatch, d.adr_ckdnr, d.adr_ckdlief, "
          "d.adr_cfax, w.wae_ckbez, p.per_cname, h.adr_ctel1, h.adr_cfax, h.adr_cmail FROM auftrag a "
          "LEFT JOIN adresse d ON d.adr_nid = a.auf_nadrid AND d.row_deleted = %1 LEFT JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust "
          "LEFT JOIN waehrung w ON w.wae_nid = d.adr_nwaeid AND d.adr_nwaeid <> 0 "
          "LEFT JOIN person p ON p.per_nid = CASE WHEN COALESCE(a.auf_nbearb, 0) = 0 THEN ? ELSE a.auf_nbearb END "
          "LEFT JOIN adresse h ON h.adr_nid = p.per_nadrid AND p.per_nadrid <> 0 AND h.row_deleted = %1 "
          "WHERE a.row_deleted = %1 AND a.auf_nid IN (%2)")
            .arg(f, marken.join(u',')),
        werte);
    // The ids are gathered first, so the statements per invoice start only after the join has been
    // read to its end.
    std::vector<qint64> gelesen;
    while (q.next()) {
        gelesen.push_back(q.value(0).toLongLong());
        // Open amount plus tax: 100 * (100 + 19) / 100 = 119.
        summe += q.value(6).toDouble() * (100 + q.value(12).toDouble()) / 100;
    }
    for (qint64 id : gelesen) {
        // The header counts with its execution alone; none of its columns enters the sum. The text
        // is the same for each invoice and only the id is bound, which is what lets a cached
        // statement serve them all.
        d.execCached(s("SELECT a.auf_lfestpreis, a.auf_nwert, a.auf_nrab2, a.auf_nabsrg, a.auf_nwertv, u.ums_nsatz FROM auftrag a "
                       "LEFT JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust WHERE a.auf_nid = ?"),
                     {id});
        QSqlQuery& p = d.execCached(s("SELECT adt_nvk, adt_nmenge, adt_ngew, adt_nqm FROM auftragdetail WHERE adt_naufid = ? "
                                      "AND row_deleted = %1 AND adt_lintpos = %1 AND adt_lstorno = %1").arg(f),
                                    {id});
        while (p.next())
            summe += p.value(0).toDouble() * p.value(1).toDouble();
    }
    // Keeps the compiler from dropping the sum and the reads feeding it.
    benchmark::DoNotOptimize(summe);
}

// Each side is given as three steps: before, work and after. Neither side needs the outer two
// here, since the work leaves nothing behind in the database.
void BM_LaufGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(unserLauf(t).briefe.size()); }, {}}, {{}, [&] { bareLauf(t); }, {}});
}

// The letterhead the run reads from the firm's own address before it prints, for both sides.
void briefkopf(expr::Variables& values) {
    values.set(s("eigene_firma"), s("Muster Metallbau GmbH"));
    values.set(s("eigene_anschrift"), s("Muster Metallbau GmbH\rWerkstraße 1\r12345 Musterstadt"));
    values.set(s("adresszeile"), s("Muster Metallbau GmbH, Werkstraße 1, 12345 Musterstadt"));
}

// The letters to PDF: ours through the runner (layout looked up, rows and values as the run sets
// them), the bare engine over the same rows with the layout read once.
void BM_BriefeAlsPdf(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Formed once, outside the comparison, so that both sides print the same letters and the
    // database work stays out of the PDF figures.
    const Lauf lauf = unserLauf(t);
    // Runs parallel to lauf.briefe: zeilen[i] holds the rows of briefe[i], and both sides use the
    // one index for rows and currency.
    std::vector<report::Rows> zeilen;
    for (const m::Brief& b : lauf.briefe)
        zeilen.push_back(m::berichtszeilen(b));
    QString error;
    const auto layout = report::readLayout(s(MIVO_SOURCE_ROOT "/reports/mahnung.report.json"), error);
    if (!layout)
        throw std::runtime_error(error.toStdString());
    // Shared by both sides. Assigning a new directory deletes the old one with its files, so each
    // pass starts empty and the count of PDFs cannot include letters from an earlier pass.
    std::unique_ptr<QTemporaryDir> ziel;
    // Counted on the bare side only and reset before each of its passes, so it ends as the pages
    // of one pass, not of all together.
    int seiten = 0;
    const auto ratio = bench::compare(
        state, key,
        {[&] { ziel = std::make_unique<QTemporaryDir>(); },
         [&] {
             output::PrintContext druck;
             druck.programFolder = s(MIVO_SOURCE_ROOT);
             briefkopf(druck.values);
             for (std::size_t i = 0; i < zeilen.size(); ++i) {
                 // The context serves all letters, so values that differ from letter to letter
                 // must be set again before each print.
                 druck.values.set(s("cwährung"), lauf.briefe[i].waehrung);
                 druck.values.set(s("zahlung_gebucht"), QDate(2026, 4, 30));
                 output::ReportData data;
                 // Only a pointer is handed over; zeilen must stay unchanged and alive until
                 // prg_report returns.
                 data.rows = &zeilen[i];
                 output::ReportArgs args;
                 args.creport = s(m::kMahnReport);
                 args.nformat = 1;
                 args.noutput = 4;
                 args.coutfile = QDir(ziel->path()).filePath(s("M%1.PDF").arg(i));
                 output::prg_report(druck, data, args);
             }
         },
         [&] {
             // The print loop takes no result from prg_report, so a letter that produced no file
             // shows up here: M0.PDF to M299.PDF must make 300.
             if (int(QDir(ziel->path()).entryList({s("*.PDF")}).size()) != kCustomers)
                 throw std::runtime_error("a letter is missing");
         }},
        {[&] {
             ziel = std::make_unique<QTemporaryDir>();
             seiten = 0;
         },
         [&] {
             for (std::size_t i = 0; i < zeilen.size(); ++i) {
                 expr::Variables values;
                 briefkopf(values);
                 // A PDF prints the letterhead and the footer, as the runner's PDF output sets them.
                 values.set(s("lkopf"), true);
                 values.set(s("lfuss"), true);
                 values.set(s("fusstext"), QString());
                 values.set(s("cwährung"), lauf.briefe[i].waehrung);
                 values.set(s("zahlung_gebucht"), QDate(2026, 4, 30));
                 report::RenderOptions options;
                 options.values = {&values};
                 QString err;
                 auto doc = report::render(*layout, zeilen[i], options, err);
                 // The order matters: without a document writePdf is not called, and err then
                 // holds the message from render.
                 if (!doc || !report::writePdf(*doc, QDir(ziel->path()).filePath(s("B%1.PDF").arg(i)), {}, err))
                     throw std::runtime_error(err.toStdString());
                 seiten += doc->pageCount();
             }
         },
         {}});
    // Rows and layout are the same on both sides, so the bare side's page count serves for ours.
    // 300 pages in 1,500 ms give 200 per second; the check avoids a division by zero.
    if (ratio && ratio->oursMs > 0)
        state.counters["pages_per_s"] = seiten * 1000.0 / ratio->oursMs;
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Qt reads the platform when the application object is built, so this must come before it. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // The service is held by pointer to a local, so it is taken out again below before messages
    // goes out of scope.
    frame::setMessageService(&messages);
    const auto lauf = bench::registerPerEngine("BM_LaufGegenBare", BM_LaufGegenBare, 9);
    const auto pdf = bench::registerPerEngine("BM_BriefeAlsPdf", BM_BriefeAlsPdf, 3);
    bench::run(argc, argv);
    std::printf("\n%d invoices of %d customers (ours against the bare work, median of the iterations):\n", kInvoices, kCustomers);
    bench::printRatios(lauf, "run list and letter rows", "(goal <= 2x)");
    bench::printRatios(pdf, "letters to PDF", "(goal <= 2x)");
    // The tenants outlive the benchmark functions. Clearing them here releases their databases
    // while the application object and the context still exist.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
