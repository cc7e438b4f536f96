// 200 delivery notes (MIVO_BENCH_DOCS) of 3 stock positions each, marked in a list and printed as
// one confirmed run of `drucken` to PDF with the after-print actions: each note's stock issue
// through the posting service, a filed PDF copy and an activity row. Against the same print run
// without after-print actions, plus the copies rendered by the bare engine from prepared rows
// and the bare SQL of the postings (parcel, movement, article) and of the activity rows.
// SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckfolgen.h"
#include "sales/print/Registration.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

using namespace mivo;

namespace {

const int kDocs = bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 200);
// Also the number of articles: position p of a note is for article p, so a note issues from three
// different articles.
constexpr int kPositions = 3;
// Stock enough for every document's two pieces of each article, whatever the count.
const qint64 kBestand = std::max<qint64>(1000000, 4LL * kDocs);
// Written by the bare side into the activity rows and given to the session hooks and the
// application context, so both sides work as the same user.
constexpr int kUser = 7;
// Names under which follow-ups are unregistered before a run. A follow-up registered under a name
// not listed here would stay active on the bare side and be counted twice there.
const char* const kFolgen[] = {"pruefzeugnisse", "mailuebergabe", "bestaetigung", "ablage", "listenmail", "adressbriefe", "druckstatus"};

QString s(const char* t) { return QString::fromUtf8(t); }

// Holds one engine's scratch database. The master data and documents are written once in the
// constructor; what a run changes in stock, movements and activities is put back by
// zuruecksetzen().
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_followbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "posgruppen", "preisklassen",
                                     "preisklasse_auftrag", "buchungen", "journal", "person", "umsatzsteuer", "nummern", "ntabelle",
                                     "kategorien", "katzuordnung", "histuser", "loeschprotokoll", "sperren", "berechtigungen",
                                     "adresse", "bürgschaft", "anschrift", "kommunikation", "kdzusatz", "bankvbg", "waehrung",
                                     "zahlungen", "artikel", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen",
                                     "fehlerprotokoll", "bestell", "bestelldetails", "stueckliste", "aenderung_katzuordnung",
                                     "schluesselmarke", "mengeneinheit", "aufgaben", "auferinner", "zeugnis", "auftragbestell"});
        // One transaction around the inserts, so that filling the tables does not pay for a commit
        // per row.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'Kunde')"));
        // The boolean is bound as a parameter, which lets the same statement run on engines that
        // write boolean literals differently.
        d.exec(s("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_lstd, lpl_nlagart) VALUES (1, 'Lager', ?, 1)"), {true});
        for (int a = 1; a <= kPositions; ++a) {
            d.exec(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_llager, art_nlagart, art_nek, art_nvk) VALUES (?, ?, ?, ?, 1, 2, 4)"),
                   {a, s("A%1").arg(a), s("Artikel %1").arg(a), true});
            // Parcel and article share their id (ala_nid = ala_nartid = a). The bare stock update
            // relies on this when it addresses the parcel by the article id.
            d.exec(s("INSERT INTO artlager (ala_nid, ala_nartid, ala_nlagid, ala_ddatum, ala_nek) VALUES (?, ?, 1, ?, 2)"),
                   {a, a, QDate(2026, 1, 1)});
        }
        QSqlQuery auf(d.handle()), pos(d.handle());
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_nadrid) VALUES (?, 14, 1, ?, 1)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge, adt_mpos, adt_nartid, adt_lintpos,"
                      " adt_lstorno, adt_labzugpos, adt_lober) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Note ids run from 1 to kDocs without gaps, because the bare side turns a note id into a
        // vector index by subtracting 1. Position ids run on across the notes: position 1 of note
        // 2 gets (2 - 1) * 3 + 1 = 4.
        for (int a = 1; a <= kDocs; ++a) {
            bench::execPrepared(auf, {a, s("LS-%1").arg(a, 4, 10, QLatin1Char('0'))});
            for (int p = 1; p <= kPositions; ++p)
                bench::execPrepared(pos, {(a - 1) * kPositions + p, a, QString::number(p), s("12.50"), s("2"),
                                          s("Position %1 des Lieferscheins %2").arg(p).arg(a), p, false, false, false, false});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

    // Every run starts from the same stock and no activities.
    void zuruecksetzen() {
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("DELETE FROM lagerbewegungen"));
        d.exec(s("DELETE FROM aufgaben"));
        // Both stock columns of the parcel and the stock of the article start at the same value,
        // which is what pruefen() subtracts the issued pieces from. With the movements deleted,
        // the bare side can number its own from 1 again.
        d.exec(s("UPDATE artlager SET ala_nbestand = ?, ala_nabestand = ?"), {kBestand, kBestand});
        d.exec(s("UPDATE artikel SET art_nbestand = ?"), {kBestand});
        tx.commit();
    }

private:
    bench::ScratchDatabase scratch_;
};

// Counts the matching files in a folder and its subfolders. A folder that does not exist gives 0,
// so a run that filed nothing shows up as a wrong count.
int dateien(const QString& ordner, const QString& muster) {
    int n = 0;
    for (QDirIterator it(ordner, {muster}, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

// Compares the two sides on one engine. The objects declared ahead of the lambdas are shared
// between preparation, run and check, and are rebuilt by each preparation.
void BM_NachdruckAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const QString program = s(MIVO_PRINT_PROGRAM);
    QString error;
    // Read once, outside the measured parts; the bare side renders its copies with it.
    const auto layout = report::readLayout(program + s("/reports/testbeleg.report.json"), error);
    if (!layout)
        throw std::runtime_error(error.toStdString());
    std::unique_ptr<db::DataSession> session;
    std::unique_ptr<QTemporaryDir> ziel;
    sales::print::DruckDialogStand dialog;
    std::unique_ptr<sales::print::DruckKontext> kontext;
    std::vector<report::Rows> zeilen;
    std::vector<std::vector<std::pair<qint64, qint64>>> posten;  // per note: (position, article)
    // Prepares either side in the same way: stock, target folder, session, marked list, dialog and
    // settings. The flag decides nothing but whether the after-print actions are registered, so
    // the print run itself is equal on both sides.
    auto vorbereiten = [&](bool folgen) {
        t.zuruecksetzen();
        // Registrations are not tied to a session and outlast a run. They are removed first in
        // both cases, so the bare side starts without them and the other side does not register on
        // top of old ones.
        for (const char* name : kFolgen)
            sales::print::unregisterDruckfolge(s(name));
        if (folgen)
            sales::print::registerNachdruckfolgen();
        // Replacing the object deletes the previous folder with its PDFs, so the check counts the
        // copies of the current run alone.
        ziel = std::make_unique<QTemporaryDir>();
        session = std::make_unique<db::DataSession>(t.db());
        frame::attachStandardHooks(*session, kUser);
        // The list the user would have marked: one row per note with the selection flag set, the
        // note's id in both id columns and the one address of the test data.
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
        // Matches the auf_nstatus with which the notes were inserted.
        dialog.nstatus = 14;
        dialog.auswahl = 2;
        sales::print::Druckeintrag e;
        e.text = s("Lieferschein");
        // The condition ties the positions to the note being printed through m.nid, so one command
        // serves the whole run.
        e.befehl = s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER");
        e.status2 = 1;
        dialog.gewaehlt = e;
        kontext = std::make_unique<sales::print::DruckKontext>();
        kontext->print.programFolder = program;
        // The copies go below the temporary folder. The bare side and pruefen() build the same
        // path, so the three places have to change together.
        const QString ablage = QDir(ziel->path()).filePath(s("ablage"));
        // The path is captured by value because the function is called during the print run, after
        // this lambda has returned and its locals are gone.
        kontext->print.globalSetting = [ablage](const QString& k) {
            if (k == s("druckok") || k == s("TIFAnlegen") || k == s("lagerbuchenls"))
                return s("1");
            if (k == s("ausdrucke"))
                return ablage;
            return s("0");
        };
        kontext->featureSwitch = [](const QString&) { return s("0"); };
    };
    // The print run as both sides execute it. A failed run throws, as its time would say nothing.
    auto drucken = [&] {
        QString file = QDir(ziel->path()).filePath(s("Lieferschein.pdf"));
        if (!sales::print::drucken(*session, dialog, *kontext, 1, 4, &file))
            throw std::runtime_error("drucken failed");
    };
    // Checks the outcome after either side, which also proves that the bare work leaves the same
    // numbers of copies, movements and activities as the real follow-ups.
    auto pruefen = [&] {
        // Looks in the filing folder alone, so the PDF requested by drucken() directly in the
        // temporary folder is not counted as a copy.
        const int kopien = dateien(QDir(ziel->path()).filePath(s("ablage")), s("*.PDF"));
        const int bewegungen = t.db().scalar(s("SELECT COUNT(*) FROM lagerbewegungen")).toInt();
        const int aktivitaeten = t.db().scalar(s("SELECT COUNT(*) FROM aufgaben")).toInt();
        // Each note takes two pieces of article 1. With 200 notes, 1000000 falls to 999600. These
        // are whole numbers far below the limit of a double, so comparing for equality is exact.
        const double bestand = t.db().scalar(s("SELECT art_nbestand FROM artikel WHERE art_nid = 1")).toDouble();
        if (kopien != kDocs || bewegungen != kDocs * kPositions || aktivitaeten != kDocs || bestand != double(kBestand - 2 * kDocs))
            throw std::runtime_error("unexpected result: copies " + std::to_string(kopien) + ", movements " +
                                     std::to_string(bewegungen) + ", activities " + std::to_string(aktivitaeten) + ", stock " +
                                     std::to_string(bestand));
        // Ends the session with its cursor here, so the next preparation does not meet one left
        // over from this run.
        session.reset();
    };
    // Each side is given as preparation, measured run and check.
    bench::compare(
        state, key, {[&] { vorbereiten(true); }, drucken, pruefen},
        {[&] {
             // Without follow-ups, so that drucken() below does the printing and the bare
             // statements do the rest.
             vorbereiten(false);
             zeilen.clear();
             posten.assign(std::size_t(kDocs), {});
             // The order of the columns has to match the order of the values passed to addRow()
             // below.
             const QStringList cols{s(fields::auftragdetail::adt_nid), s(fields::auftragdetail::adt_naufid), s(fields::auftragdetail::adt_mpos)};
             for (int a = 1; a <= kDocs; ++a)
                 zeilen.emplace_back(s("auftragdetail"), cols);
             QSqlQuery q = t.db().exec(s("SELECT adt_nid, adt_naufid, adt_mpos, adt_nartid FROM auftragdetail ORDER BY adt_naufid, adt_nid"));
             while (q.next()) {
                 // Note id to index: position 5 belongs to note 2 and lands in entry 1.
                 const std::size_t i = std::size_t(q.value(1).toInt() - 1);
                 zeilen[i].addRow({expr::Value(q.value(0).toLongLong()), expr::Value(q.value(1).toLongLong()),
                                   expr::Value(q.value(2).toString())});
                 posten[i].push_back({q.value(0).toLongLong(), q.value(3).toLongLong()});
             }
         },
         [&] {
             // The base of the comparison contains the full print run. The ratio therefore tells
             // what the follow-ups cost beyond printing plus the least work their results need.
             drucken();
             db::Database& d = t.db();
             // Prepared once and reused for all notes, so parsing the SQL hardly counts.
             QSqlQuery parzelle(d.handle()), bewegung(d.handle()), artikel(d.handle()), aufgabe(d.handle());
             parzelle.prepare(s("UPDATE artlager SET ala_nbestand = ala_nbestand - ?, ala_nabestand = ala_nabestand - ? WHERE ala_nid = ?"));
             bewegung.prepare(s("INSERT INTO lagerbewegungen (lag_nid, lag_nartid, lag_nmenge, lag_nadtid, lag_nalaid, lag_nplatz, lag_dldate)"
                                " VALUES (?, ?, ?, ?, ?, 1, ?)"));
             artikel.prepare(s("UPDATE artikel SET art_nbestand = art_nbestand - ? WHERE art_nid = ?"));
             aufgabe.prepare(s("INSERT INTO aufgaben (auf_nid, auf_naufid, auf_nadrid, auf_ddate, auf_ctime, auf_nprio, auf_ntyp,"
                               " auf_cbetreff, auf_manhang, auf_nuser) VALUES (?, ?, 1, ?, '10:00', 2, 101, 'Lieferschein', ?, ?)"));
             const QString ablage = QDir(ziel->path()).filePath(s("ablage"));
             // Runs on across the notes, which gives the movements the ids 1 to kDocs *
             // kPositions.
             qint64 bewegungId = 0;
             for (int a = 0; a < kDocs; ++a) {
                 const QString nummer = s("LS%1").arg(a + 1, 4, 10, QLatin1Char('0'));
                 const QString ordner = QDir(ablage).filePath(nummer + s("/Lieferschein"));
                 // Creates the missing parent folders as well; the PDF is written into this folder
                 // right after.
                 QDir().mkpath(ordner);
                 // The leading part is the same for all copies; the note's number, in the folder
                 // and in the file name, keeps them apart.
                 const QString kopie = QDir(ordner).filePath(s("Lieferschein20260101000000_") + nummer + s(".PDF"));
                 expr::Variables values;
                 values.set(s("cnummer"), nummer);
                 values.set(s("lkopf"), true);
                 values.set(s("ckopie"), s(""));
                 report::RenderOptions options;
                 // Holds a pointer to the local variables, which therefore have to live until the
                 // rendering is done.
                 options.values = {&values};
                 QString err;
                 auto doc = report::render(*layout, zeilen[std::size_t(a)], options, err);
                 if (!doc || !report::writePdf(*doc, kopie, {}, err))
                     throw std::runtime_error(err.toStdString());
                 // One transaction per note, opened after the PDF is written, so the write lock is
                 // not held while rendering. It covers ten statements: three for each of the three
                 // positions and one activity.
                 db::Transaction tx(d, db::Database::TxMode::Immediate);
                 for (const auto& [adt, art] : posten[std::size_t(a)]) {
                     // The article id serves as the parcel id here, which holds because the test
                     // data gives both the same number.
                     bench::execPrepared(parzelle, {2, 2, art});
                     // An issue is a negative quantity. The second art fills the parcel column.
                     bench::execPrepared(bewegung, {++bewegungId, art, -2, adt, art, QDate::currentDate()});
                     bench::execPrepared(artikel, {2, art});
                 }
                 // Activity and note share the id a + 1, as the loop counts from 0; the path of
                 // the copy is stored as the attachment.
                 bench::execPrepared(aufgabe, {a + 1, a + 1, QDate::currentDate(), kopie, kUser});
                 tx.commit();
             }
         },
         pruefen});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Has to be set before the application object is created, which reads it. A platform chosen by
    // the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // The service is a local object registered by pointer, so it is taken out again before main()
    // returns.
    frame::setMessageService(&messages);
    sales::registerDocumentServices();
    sales::print::registerPrintServices();
    const auto keys = bench::registerPerEngine("BM_NachdruckAgainstEngine", BM_NachdruckAgainstEngine, 3);
    bench::run(argc, argv);
    std::printf("\n%d delivery notes (ours against the print run without follow-ups plus bare work, median of the iterations):\n",
                kDocs);
    bench::printRatios(keys, "delivery notes, stock, copies, activities", "(goal <= 1.5x)");
    // Closes the databases while the application object still exists, since Qt's SQL drivers
    // depend on it.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
