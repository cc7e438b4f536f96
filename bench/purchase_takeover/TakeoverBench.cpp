// The take-over into a follow-up document against the bare engine, SQLite always, PostgreSQL
// when the PG* variables name a server.
//
// Offer: the open quantities of a source of 2,000 positions (MIVO_BENCH_ROWS) with their
// articles' stock, against one bare aggregate query of the same. Goal: at most 2x.
//
// Run: the take-over of every position into a call-off order (header, positions, 3,000
// purchase links, the sources' taken-over quantities, one transaction), against bare INSERTs of
// the same rows and UPDATEs of the sources in one transaction. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/takeover/Uebernahme.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Times the opening of a take-over offer and the whole take-over, each against hand-written SQL on
// one generated source document. The offer only reads; the run writes a new document and marks the
// source's positions as taken over, so zuruecksetzen goes before each run on both sides. The bare
// run copies the rows with kopieren and sets its own ids. Each side counts the positions it
// handled and throws if they are not kPositions, so that a run which did less work cannot pass as
// a fast one.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr qint64 kQuelle = 1;

QString s(const char* t) { return QString::fromUtf8(t); }
// A local int called n hides this helper in bareOffer and kopieren, so field names cannot be
// converted with it there.
QString n(const char* field) { return QString::fromLatin1(field); }
namespace B = fields::bestell;
namespace P = fields::bestelldetails;
namespace L = fields::auftragbestell;

// Holds one source document, with id kQuelle, and the articles, links and number range around it.
// The constructor fills everything in one transaction.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_uebernahmebench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"bestell", "bestelldetails", "auftragbestell", "stubestell", "stueckliste", "teillieferungen", "artikel",
                                     "anschrift", "adresse", "umsatzsteuer", "auftrag", "kategorien", "katzuordnung", "aenderung_katzuordnung", "nummern", "ntabelle",
                                     "texte", "histuser", "loeschprotokoll", "schluesselmarke", "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_mvort) VALUES (?, 0, 'B-1', 3, 'Vortext')"), {kQuelle});
        // The key 'BES' appears here, in the number range below and in the answer of dialoge(),
        // and 5012 is the type passed to angebotOeffnen; change them together.
        d.exec(s("INSERT INTO kategorien (kat_nid, kat_ckey, kat_ntyp) VALUES (1, 'BES', 5012)"));
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'BES', 'A-#######', 1, 9999999, 1)"));
        QSqlQuery art(d.handle()), pos(d.handle()), lnk(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_cname, art_nbestand) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 100; ++i)
            bench::execPrepared(art, {i, s("Artikel %1").arg(i), i});
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nmenge, bdt_npreis, bdt_npreis2, bdt_mpos, "
                      "bdt_cartnr, bdt_cabmess) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Every third position has article 0, for which no article row exists; the others spread
        // over articles 1 to 100. Position 3 gets 0, position 99 gets 0 as well, and position 100
        // gets 1 + 100 % 100 = 1.
        for (int i = 1; i <= kPositions; ++i)
            bench::execPrepared(pos, {i, kQuelle, QString::number(i).rightJustified(3, u'0'), i % 3 == 0 ? 0 : 1 + i % 100,
                                      QString::number(1 + i % 7) + s(".5"), s("12.35"), s("12.35"), s("Position %1\nzweite Zeile").arg(i),
                                      s("ART-%1").arg(i), s("10 x 20")});
        lnk.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbesid, aub_nbdtid, aub_nadtid, aub_naufid, aub_nmenge) VALUES (?, ?, ?, ?, ?, ?)"));
        int id = 0;
        // The first half of the positions gets two links, the rest one: 2,000 positions make 1,000
        // * 2 + 1,000 = 3,000 links, the number main prints as kPositions + kPositions / 2. A
        // braced list is evaluated from left to right, so 1000 + id already sees the raised id.
        for (int i = 1; i <= kPositions; ++i)
            for (int k = 0; k < (i <= kPositions / 2 ? 2 : 1); ++k)
                bench::execPrepared(lnk, {++id, kQuelle, i, 1000 + id, 7, s("0.5")});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

    // Takes back what a run made, so that every run starts from the same source.
    void zuruecksetzen() {
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The literal 1 stands for kQuelle in these statements and has to follow it if it changes.
        // Setting bdt_nmenge3 back to 0 is what reopens the source: the open quantity is
        // bdt_nmenge - bdt_nmenge3, which a full take-over brings down to 0.
        for (const char* sql : {"DELETE FROM auftragbestell WHERE aub_nbesid <> 1", "DELETE FROM bestelldetails WHERE bdt_nbesid <> 1",
                                "DELETE FROM bestell WHERE bes_nid <> 1", "DELETE FROM katzuordnung",
                                "UPDATE bestelldetails SET bdt_nmenge3 = 0 WHERE bdt_nbesid = 1"})
            d.exec(s(sql));
        tx.commit();
    }

private:
    bench::ScratchDatabase scratch_;
};

// Answers in code what would otherwise need a user: whatever the arguments, the folder is "BES"
// and the permission is granted, so a run never waits for input.
purchase::takeover::Dialoge dialoge() {
    purchase::takeover::Dialoge d;
    d.ordner = [](int) { return std::optional<QString>(QStringLiteral("BES")); };
    d.recht = [](const QString&, int) { return true; };
    return d;
}

void oursOffer(Tenant& t) {
    const std::optional<purchase::takeover::Angebot> a = purchase::takeover::angebotOeffnen(t.db(), kQuelle, 5012);
    if (!a || int(a->zeilen.size()) != kPositions)
        throw std::runtime_error("offer has the wrong number of rows");
}

void bareOffer(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    // The LEFT JOIN keeps positions with article 0, whose stock then comes back as NULL. The
    // article's row_deleted test belongs in the ON clause; in the WHERE clause it would drop those
    // positions and the count below would fail.
    QSqlQuery& q = d.execCached(s("SELECT p.bdt_nid, p.bdt_npos, p.bdt_cartnr, p.bdt_mpos, p.bdt_nmenge, p.bdt_nmenge - p.bdt_nmenge3, a.art_nbestand "
                                  "FROM bestelldetails p LEFT JOIN artikel a ON a.art_nid = p.bdt_nartid AND a.row_deleted = %1 "
                                  "WHERE p.bdt_nbesid = ? AND p.row_deleted = %1 ORDER BY p.bdt_npos, p.bdt_nid")
                                    .arg(f),
                                {kQuelle});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 7; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    q.finish();
    if (n != kPositions)
        throw std::runtime_error("bare offer found the wrong number of rows");
}

// Opens the offer anew in each run, since the take-over changes the quantities an offer is built
// from. Opening it is therefore part of the measured time.
void oursRun(Tenant& t) {
    const std::optional<purchase::takeover::Angebot> a = purchase::takeover::angebotOeffnen(t.db(), kQuelle, 5012);
    if (!a)
        throw std::runtime_error("no offer");
    const std::optional<purchase::takeover::Ergebnis> e = purchase::takeover::uebernehmen(t.db(), *a, {}, dialoge());
    if (!e || e->anzahl != kPositions)
        throw std::runtime_error("take-over failed");
}

// Copies every column of the rows the query gives, with the changes, by prepared INSERTs.
int kopieren(db::Database& d, const QString& table, const QString& select, const QVariantList& params,
             const std::function<void(QSqlRecord&, int)>& aendern) {
    // Reading and inserting need separate queries, because the SELECT is still being stepped
    // through while rows go into the same table. The changes must therefore move each copy out of
    // the SELECT's WHERE condition, or SQLite might return the new rows as well.
    QSqlQuery von(d.handle());
    von.prepare(select);
    for (const QVariant& p : params)
        von.addBindValue(p);
    if (!von.exec())
        throw std::runtime_error("bare select failed");
    QSqlQuery nach(d.handle());
    int n = 0;
    while (von.next()) {
        QSqlRecord r = von.record();
        aendern(r, n);
        // The INSERT is prepared once, with the first row, as the column names are known only from
        // its record. The callback may change values but must leave the set of fields alike for
        // all rows. If the SELECT finds nothing, no INSERT is prepared and the result is 0.
        if (n == 0) {
            QStringList namen, marken;
            for (int c = 0; c < r.count(); ++c) {
                namen << db::Database::quote(r.fieldName(c));
                marken << s("?");
            }
            // The three-argument arg() replaces all markers in one pass, so a percent sign in a
            // column name would not be taken for a marker.
            nach.prepare(s("INSERT INTO %1 (%2) VALUES (%3)").arg(table, namen.join(u','), marken.join(u',')));
        }
        QVariantList werte;
        for (int c = 0; c < r.count(); ++c)
            werte << r.value(c);
        bench::execPrepared(nach, werte);
        ++n;
    }
    return n;
}

// Does in plain SQL what the take-over writes: the document, its positions and their links are
// copied under new ids, then the source is marked, all in one transaction.
void bareRun(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // After a reset only the source is left in bestell, so neu is 100000001 and the copied
    // positions get ids from 1000000010 upward, well clear of the source's 1 to kPositions.
    const qint64 neu = 100000000 + d.scalar(s("SELECT COUNT(*) FROM bestell")).toLongLong();
    kopieren(d, s("bestell"), s("SELECT * FROM bestell WHERE bes_nid = ?"), {kQuelle}, [&](QSqlRecord& r, int) {
        r.setValue(n(B::bes_nid), neu);
        r.setValue(n(B::bes_nstatus), 5);
        r.setValue(n(B::bes_ndach), kQuelle);
    });
    const int kopiert = kopieren(d, s("bestelldetails"), s("SELECT * FROM bestelldetails WHERE bdt_nbesid = ? ORDER BY bdt_npos"), {kQuelle},
                           [&](QSqlRecord& r, int i) {
                               // The parent link has to be set first, while bdt_nid still holds
                               // the source position's id; the next line overwrites it.
                               r.setValue(n(P::bdt_nparent3), r.value(n(P::bdt_nid)));
                               r.setValue(n(P::bdt_nid), neu * 10 + i);
                               r.setValue(n(P::bdt_nbesid), neu);
                               r.setValue(n(P::bdt_npos), QString::number(i + 1).rightJustified(3, u'0'));
                           });
    kopieren(d, s("auftragbestell"), s("SELECT * FROM auftragbestell WHERE aub_nbesid = ? ORDER BY aub_nid"), {kQuelle}, [&](QSqlRecord& r, int i) {
        r.setValue(n(L::aub_nbdtid), neu * 10 + r.value(n(L::aub_nbdtid)).toLongLong() - 1);
        r.setValue(n(L::aub_nid), neu * 10 + i);
        r.setValue(n(L::aub_nbesid), neu);
    });
    QSqlQuery upd(d.handle());
    // Setting the taken-over quantity to the full quantity leaves nothing open. The ids 1 to
    // kPositions are the ones the Tenant gave the source's positions.
    upd.prepare(s("UPDATE bestelldetails SET bdt_nmenge3 = bdt_nmenge WHERE bdt_nid = ?"));
    for (int i = 1; i <= kPositions; ++i)
        bench::execPrepared(upd, {i});
    tx.commit();
    if (kopiert != kPositions)
        throw std::runtime_error("bare run copied the wrong number of rows");
}

void BM_OfferAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { oursOffer(t); }, {}}, {{}, [&] { bareOffer(t); }, {}});
}

// Both sides start with a reset, or the second run would meet a source already taken over and the
// documents of the run before.
void BM_RunAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {[&] { t.zuruecksetzen(); }, [&] { oursRun(t); }, {}}, {[&] { t.zuruecksetzen(); }, [&] { bareRun(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The offer is registered before the run: the last run is not followed by a reset, so in the
    // other order the offer would be measured on a source already taken over.
    const auto angebot = bench::registerPerEngine("BM_OfferAgainstBare", BM_OfferAgainstBare, 20);
    const auto lauf = bench::registerPerEngine("BM_RunAgainstBare", BM_RunAgainstBare, 5);
    bench::run(argc, argv);
    std::printf("\nA source of %d positions with %d links (ours against the bare work, median of the iterations):\n", kPositions,
                kPositions + kPositions / 2);
    bench::printRatios(angebot, "offer of the positions", "(goal <= 2x)");
    bench::printRatios(lauf, "take-over of the positions with their links", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
