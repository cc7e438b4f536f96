// 200 invoices (MIVO_BENCH_DOCS) of 10 positions each, marked in a list and printed as one run of
// `drucken` to PDF files (one per invoice, named after its number), against the bare engine:
// the same layout rendered over the same positions, read before the clock starts, and written
// as the same PDFs. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Registration.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QGuiApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// The constructor, the marked list, the bare side and the check all use this count, so a different
// size needs no other change.
const int kDocs = bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 200);
constexpr int kPositions = 10;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// One engine's scratch database with the invoices. It is filled once and shared by both sides, and
// nothing here resets it between runs.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_printbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "posgruppen", "preisklassen",
                                     "preisklasse_auftrag", "buchungen", "journal", "person", "umsatzsteuer", "nummern", "ntabelle",
                                     "kategorien", "katzuordnung", "histuser", "loeschprotokoll", "sperren", "berechtigungen",
                                     "adresse", "bürgschaft", "anschrift", "kommunikation", "kdzusatz", "bankvbg", "waehrung",
                                     "zahlungen"});
        // A single commit for all rows keeps the setup short, above all on SQLite, where each
        // commit is written through to disk.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'Kunde')"));
        QSqlQuery auf(d.handle()), pos(d.handle());
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_nadrid) VALUES (?, 13, 1, ?, 1)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge, adt_mpos, adt_lintpos, adt_lstorno,"
                      " adt_labzugpos, adt_lober) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Invoice ids are 1 to kDocs without gaps, which the bare side needs to find the entry of
        // an invoice by its id. Position ids follow on: position 4 of invoice 3 gets (3 - 1) * 10
        // + 4 = 24.
        for (int a = 1; a <= kDocs; ++a) {
            bench::execPrepared(auf, {a, s("RE-%1").arg(a, 4, 10, QLatin1Char('0'))});
            for (int p = 1; p <= kPositions; ++p)
                bench::execPrepared(pos, {(a - 1) * kPositions + p, a, QString::number(p), s("12.50"), s("2"),
                                          s("Position %1 der Rechnung %2").arg(p).arg(a), false, false, false, false});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// What the bare side reads before its measured run. Both lists are parallel: entry a - 1 holds the
// positions and the number of invoice a.
struct Vorbereitet {
    std::vector<report::Rows> zeilen;
    QStringList nummern;
};

// Measures the print run against rendering and writing the same positions directly. Preparation,
// run and check share the objects declared ahead of the lambdas.
void BM_DruckenAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const QString program = s(MIVO_PRINT_PROGRAM);
    QString error;
    const auto layout = report::readLayout(program + s("/reports/testbeleg.report.json"), error);
    if (!layout)
        throw std::runtime_error(error.toStdString());
    std::unique_ptr<db::DataSession> session;
    std::unique_ptr<QTemporaryDir> ziel;
    sales::print::DruckDialogStand dialog;
    std::unique_ptr<sales::print::DruckKontext> kontext;
    Vorbereitet bare;
    // Used by both sides. It looks at the top level of the folder only. Two invoices written under
    // the same name would overwrite each other and make the count too low, so it also proves that
    // the names differ.
    auto pruefen = [&] {
        const int pdfs = int(QDir(ziel->path()).entryList({s("*.pdf")}).size());
        if (pdfs != kDocs)
            throw std::runtime_error("expected one PDF per invoice, got " + std::to_string(pdfs));
    };
    bench::compare(
        state, key,
        {[&] {
             // A fresh folder for each run; the old one is removed with its PDFs, which would
             // otherwise be counted again.
             ziel = std::make_unique<QTemporaryDir>();
             session = std::make_unique<db::DataSession>(t.db());
             frame::attachStandardHooks(*session, kUser);
             // Stands for the list in which the user has marked the invoices; drucken() gets it
             // through the session.
             db::Cursor& erg = session->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                                   {s("interne_id"), db::FieldType::Integer},
                                                                   {s("interne_aufid"), db::FieldType::Integer},
                                                                   {s("interne_adrid"), db::FieldType::Integer}});
             for (int a = 1; a <= kDocs; ++a) {
                 erg.append();
                 erg.setValue(s("auswahl"), db::Value(true));
                 erg.setValue(s("interne_id"), db::Value(qint64(a)));
                 erg.setValue(s("interne_aufid"), db::Value(qint64(a)));
                 erg.setValue(s("interne_adrid"), db::Value(qint64(1)));
             }
             dialog = {};
             // The same value as auf_nstatus in the inserted invoices.
             dialog.nstatus = 13;
             dialog.auswahl = 2;
             sales::print::Druckeintrag e;
             e.text = s("Rechnung");
             // The condition picks the positions of the invoice being printed, so the one command
             // fits all marked rows.
             e.befehl = s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER");
             dialog.gewaehlt = e;
             kontext = std::make_unique<sales::print::DruckKontext>();
             kontext->print.programFolder = program;
             // Answers every setting and every feature switch with "0", so the run does not depend
             // on stored configuration.
             kontext->print.globalSetting = [](const QString&) { return s("0"); };
             kontext->featureSwitch = [](const QString&) { return s("0"); };
         },
         [&] {
             // One name is passed for the whole run, yet the check expects a PDF per invoice. The
             // variable is local and handed over by address, so each run starts with the same
             // name.
             QString file = QDir(ziel->path()).filePath(s("Rechnung.pdf"));
             if (!sales::print::drucken(*session, dialog, *kontext, 1, 4, &file))
                 throw std::runtime_error("drucken failed");
         },
         [&] {
             pruefen();
             // Drops the session and its cursor after the measured part; the next preparation
             // builds new ones.
             session.reset();
         }},
        {[&] {
             ziel = std::make_unique<QTemporaryDir>();
             // Has to be emptied first. With the old entries left in place, new ones would be
             // appended behind them and the rows read below would pile up in the old ones.
             bare = {};
             // Names and values are matched by position, so this order, that of the SELECT and
             // that of addRow() belong together.
             const QStringList cols{s(fields::auftragdetail::adt_nid), s(fields::auftragdetail::adt_naufid), s(fields::auftragdetail::adt_mpos)};
             QSqlQuery q = t.db().exec(s("SELECT adt_nid, adt_naufid, adt_mpos FROM auftragdetail ORDER BY adt_naufid, adt_nid"));
             // Creates the entries for all invoices before the rows are read, because the loop
             // below writes into them by index.
             for (int a = 1; a <= kDocs; ++a) {
                 bare.zeilen.emplace_back(s("auftragdetail"), cols);
                 // The number becomes the file name: invoice 7 gives RE0007 and the file
                 // RE0007.pdf.
                 bare.nummern << s("RE%1").arg(a, 4, 10, QLatin1Char('0'));
             }
             // One query fetches the positions of all invoices and the order id sorts them into
             // their entries: 201 lands in entry 200.
             while (q.next())
                 bare.zeilen[std::size_t(q.value(1).toInt() - 1)].addRow(
                     {expr::Value(q.value(0).toLongLong()), expr::Value(q.value(1).toLongLong()), expr::Value(q.value(2).toString())});
         },
         [&] {
             // The measured part has no database access; it renders from memory and writes the
             // files.
             for (int a = 0; a < kDocs; ++a) {
                 expr::Variables values;
                 values.set(s("cnummer"), bare.nummern[a]);
                 values.set(s("lkopf"), true);
                 values.set(s("ckopie"), s(""));
                 report::RenderOptions options;
                 // Only the address is stored, so values has to stay alive until render() has
                 // returned.
                 options.values = {&values};
                 QString err;
                 auto doc = report::render(*layout, bare.zeilen[std::size_t(a)], options, err);
                 // A failed rendering and a failed write both end the benchmark with the engine's
                 // own message, since err is passed to both.
                 if (!doc || !report::writePdf(*doc, QDir(ziel->path()).filePath(bare.nummern[a] + s(".pdf")), {}, err))
                     throw std::runtime_error(err.toStdString());
             }
         },
         [&] { pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Set ahead of the application object, which picks its platform on construction. Offscreen
    // lets fonts and PDFs work without a display, and a value from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The same user as in the session hooks, so context and session agree.
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // The print services have to be registered before the first benchmark calls drucken().
    sales::print::registerPrintServices();
    const auto keys = bench::registerPerEngine("BM_DruckenAgainstEngine", BM_DruckenAgainstEngine, 5);
    bench::run(argc, argv);
    std::printf("\n%d invoices of %d positions (ours against the bare engine, median of the iterations):\n", kDocs, kPositions);
    bench::printRatios(keys, "invoices to PDF", "(goal <= 1.5x)");
    // The tenants are kept beyond the benchmark functions and are released here, before the
    // application object goes out of scope.
    bench::perEngine<Tenant>().clear();
    // Takes back the pointer to the local message service before that object is destroyed.
    frame::setMessageService(nullptr);
    return bench::finish();
}
