// A customer's position list of 1,000 rows (MIVO_BENCH_ROWS), each with its own new article,
// imported into an order: the article lookup and creation, the position editor's import mode for
// every row in one batch (take-over, calculation article, OK) and the list's values, all in one
// transaction; against the bare work:
// the lookup and the INSERT of the same article and position with their values, in one
// transaction. SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 3x.
// Then the text route's reader on a list of MIVO_BENCH_RECORDS rows (default 100,000), every cell
// of every row read as text as the import reads it, against reading the same file's bytes line by
// line without parsing. Goal: at most 5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/followup/PosPruefen.h"
#include "sales/outside/ListenImport.h"
#include "sales/outside/Positionsliste.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"
#include "tests/support/Ausschreibungsdateien.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kRows = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_listenimportbench")) {
        db::Database& d = db();
        test::createSchemaTables(
            d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "preisklassen", "preisklasse_auftrag", "buchungen", "journal",
                "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien", "katzuordnung", "histuser", "loeschprotokoll", "sperren",
                "berechtigungen", "adresse", "bürgschaft", "posgruppen", "anschrift", "kommunikation", "kdzusatz", "bankvbg",
                "waehrung", "zahlungen", "artikel", "artzusatz", "artlief", "artpreis", "masartikel", "preisgrp", "stueckliste",
                "sollzeit", "mengeneinheit", "oberfläche", "poszuordnung", "postexte", "kdfelder", "fertgrp", "fertigungsstufe",
                "fertstufe_pos", "posschritte", "tagplan", "zeichnungen", "positionstyp", "texte", "bearbeitungsteam", "zpositionen",
                "istzeit", "planung", "lagerbewegungen", "artikellng", "sprachen", "seriennr", "aufparam", "lieferans", "konten",
                "aufgaben", "auftragquoten", "zfelder", "zwerte", "bestell", "bestelldetails", "artschneid", "merkmale", "kalkpara",
                "auftragbestell", "materf", "felder", "schluesselmarke"});
        // These rows are what the documents and the list refer to: tax rate 1 and customer 1 stand
        // in every order header, and "Stk" is the unit written in each line of the list.
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'KUNDE')"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stk')"));
    }
    db::Database& db() { return scratch_.db(); }
    // Each iteration imports into a new document with articles of its own.
    qint64 neuerBeleg() {
        // The counter is document id, part of the order number and prefix of the article numbers
        // at once. Both sides draw from it, so no iteration meets the document or articles of
        // another.
        ++runde;
        db().exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_nadrid, auf_cfaufnr) VALUES (?, 11, 1, 1, ?)"),
                  {runde, s("AU-%1").arg(runde)});
        return runde;
    }
    // Builds the list for the current round, so it has to be called after neuerBeleg(). Called
    // twice in one round it would repeat the article numbers, and the lookup would find the
    // articles instead of having to create them.
    sales::outside::Positionsliste liste() const {
        sales::outside::Positionsliste l;
        l.zeilen.push_back({s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge"), s("Einheit"), s("Preis")});
        for (int i = 1; i <= kRows; ++i)
            l.zeilen.push_back({QVariant(double(i)), s("R%1-%2").arg(runde).arg(i), s("TRÄGER HEA %1").arg(i), QVariant(double(1 + i % 9)),
                                s("Stk"), QVariant(12.5)});
        return l;
    }
    qint64 runde = 0;

private:
    bench::ScratchDatabase scratch_;
};

void BM_ImportAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScopedAppContext context;
    context.context().tenant.database = &t.db();
    context.context().user.nuserlogin = kUser;
    // Document, list and id live outside the steps, because the untimed preparation fills them and
    // the timed step uses them.
    std::unique_ptr<sales::SalesDocument> doc;
    sales::outside::Positionsliste liste;
    qint64 bareBeleg = 0;
    bench::compare(
        state, key,
        {[&] {
             // First the new document, then the list, whose article numbers take up the new round.
             const qint64 auf = t.neuerBeleg();
             liste = t.liste();
             doc = std::make_unique<sales::SalesDocument>(t.db());
             frame::attachStandardHooks(doc->session(), kUser);
             // The import gets a document that is already open: the header is loaded by its key
             // and first() places the cursor on it. The members set after it repeat the id and
             // status 11 of the inserted row, as no loading routine does so here.
             doc->session().openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s(fields::auftrag::auf_nid), auf)).first();
             doc->aufnid = auf;
             doc->stand.nid = auf;
             doc->nstatus = 11;
         },
         [&] {
             if (!sales::outside::positionenAusListe(*doc, liste, s("/tmp/liste.xlsx")))
                 throw std::runtime_error("import failed");
         },
         [&] { doc.reset(); }},
        {[&] {
             bareBeleg = t.neuerBeleg();
             liste = t.liste();
         },
         [&] {
             db::Database& d = t.db();
             d.begin(db::Database::TxMode::Immediate);
             // The lookup stays in the bare work although it finds nothing in a fresh round, since
             // the import has to ask for each article as well.
             const QString suche = s("SELECT art_nid FROM artikel WHERE art_nnr = ? AND row_deleted = ") + d.falseLiteral();
             const QString artikel = s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_nfert, art_neinid, art_neinid2, "
                                       "art_nadrid) VALUES (?, ?, ?, ?, 1, 1, 1, 1)");
             const QString position = s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_cposlv, adt_ckonr, adt_nartid2, "
                                        "adt_mpos, adt_nmenge, adt_neinid, adt_nvk, adt_nvko) VALUES (?, ?, ?, ?, 'liste', ?, ?, ?, 1, ?, ?)");
             // Keys are reckoned instead of drawn, 100,000 to a round: document 2 starts at
             // 10,200,000 and its first line gets 10,200,001. The ranges of two rounds stay apart
             // as long as a list has at most 99,999 lines.
             const qint64 basis = 10'000'000 + bareBeleg * 100'000;
             // Row 0 is the heading, so the count starts at 1 and z is at the same time the
             // position's number, "001" for the first line.
             for (int z = 1; z < liste.zeilenAnzahl(); ++z) {
                 const QString nummer = liste.text(z, 1), text = liste.text(z, 2);
                 // The id is copied out at once, before the next statement runs; zero stands for
                 // an article not found.
                 QSqlQuery& q = d.execCached(suche, {nummer});
                 qint64 art = q.next() ? q.value(0).toLongLong() : 0;
                 if (art == 0) {
                     art = basis + z;
                     d.execCached(artikel, {art, nummer, text, text});
                 }
                 // Article and position may share the number basis + z, as they lie in different
                 // tables. The price is bound as a constant because every line of the list carries
                 // 12.5.
                 d.execCached(position, {basis + z, bareBeleg, QString::number(z).rightJustified(3, u'0'),
                                         liste.text(z, 0).rightJustified(8, u'0'), art, text, liste.text(z, 3), 12.5, 12.5});
             }
             d.commit();
         },
         {}});
}

const int kListenzeilen = bench::sizeFromEnvironment("MIVO_BENCH_RECORDS", 100000, 10);

// The file's lines read and let go, nothing parsed.
std::size_t zeilenLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the list cannot be read");
    // The count of lines is also what the benchmark checks the file by before it measures.
    std::size_t n = 0;
    while (!f.atEnd()) {
        benchmark::DoNotOptimize(f.readLine());
        ++n;
    }
    return n;
}

// The reader and every cell of the list as text.
std::size_t listeLesen(const QString& pfad) {
    // Without a list the result carries the reason as text, which goes on in the exception, so a
    // failed reading is not timed as a quick one.
    const sales::outside::ListeLesen r = sales::outside::leseTextliste(pfad);
    if (!r.liste)
        throw std::runtime_error(r.fehler.toStdString());
    // The number of characters depends on every cell, so the caller's use of the sum keeps the
    // reading from being optimized away. The heading row is read too.
    std::size_t zeichen = 0;
    for (int z = 0; z < r.liste->zeilenAnzahl(); ++z)
        for (int c = 0; c < 7; ++c)
            zeichen += std::size_t(r.liste->text(z, c).size());
    return zeichen;
}

void BM_TextlisteGegenZeilen(benchmark::State& state) {
    // Static, so that the folder outlives a single call: the benchmark library may enter the
    // function more than once, and the file is then written the first time alone. The folder is
    // removed when the program ends.
    static QTemporaryDir ordner;
    const QString pfad = ordner.filePath(s("liste.csv"));
    if (!QFile::exists(pfad)) {
        const QByteArray inhalt = test::positionslisteDatei(kListenzeilen);
        QFile f(pfad);
        // A short write counts as a failure too. The file object ends with this block, which
        // flushes and closes it before the lines are counted.
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) {
            state.SkipWithError("the list cannot be written");
            return;
        }
    }
    // One line more than the records, for the heading: 100,000 rows make 100,001 lines. The check
    // also reads the file through once before the timing.
    if (zeilenLesen(pfad) != std::size_t(kListenzeilen) + 1) {
        state.SkipWithError("the list has not its rows");
        return;
    }
    // main prints the ratio under this same key, so the two must agree.
    bench::compare(state, "textliste", {{}, [&] { benchmark::DoNotOptimize(listeLesen(pfad)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(zeilenLesen(pfad)); }, {}});
}
// Registered by the macro before main runs, unlike the import. With manual time the library
// reports the times handed to it and not the length of the whole loop, which holds both sides.
BENCHMARK(BM_TextlisteGegenZeilen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // The hooks reach sessions that are opened inside the import as well, so their commits write
    // stamps and history under this user.
    frame::attachStandardHooksToEverySession([] { return kUser; });
    sales::registerPositionServices();
    // Taken after the registration, changed in one member and set again, so the other services
    // stay as registered. In the reverse order the registration could replace the changed one.
    sales::PositionDienste dienste = sales::positionDienste();
    dienste.posPruefen = [](db::DataSession& session, qint64 aufid, qint64 adtid, int, bool) {
        // A position given by id is checked alone, with 0 for the document: (5, 12) is passed on
        // as (0, 12). Without a position, (5, 0) stays as it is and names the document.
        sales::followup::pos_pruefen(session, adtid != 0 ? 0 : aufid, adtid);
    };
    sales::setPositionDienste(std::move(dienste));
    const auto import = bench::registerPerEngine("BM_ImportAgainstBare", BM_ImportAgainstBare, 2);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(import, "A list of 1,000 rows imported, one transaction", "(goal <= 3x)");
    std::printf("\nThe text route's reader, %d rows, every cell read (against the file read line by line):\n", kListenzeilen);
    bench::printRatio("-", "text list read", "textliste", "(goal <= 5x)");
    // From here the setup is undone: tenants first, then the session setup, then the pointer to
    // the local message service, all before main's objects are destroyed.
    bench::perEngine<Tenant>().clear();
    db::DataSession::setSessionSetup({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
