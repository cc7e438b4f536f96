// The take-over of an order of 2,000 positions (MIVO_BENCH_ROWS) with 20 earlier delivery notes
// into a new delivery note. The work list (open quantity of every position) against one bare
// aggregate that gives the same list; goal at most 2x. The run (header, positions, their side
// records and link rows, the recomputed delivered quantities and totals, one transaction)
// against bare inserts and updates of the same rows in one transaction, each written row with
// its history row as the commit writes it (new positions, side records, links, the updated
// order positions); goal at most 3x. The run with its re-read of the quantities taken meanwhile
// against the run without it; goal at most 1.2x.
// SQLite always, PostgreSQL when the PG* variables name a server.
// Measured: work list 1.14x-1.16x SQLite, 1.33x-1.46x PostgreSQL; run 2.3x-3.6x SQLite (the bare
// side gains more from the 64 MiB page cache than ours: 3.0x-3.2x without it), 0.92x-1.16x
// PostgreSQL; re-read 1.14x-1.19x. The run on SQLite stays above 2x: a third of it is the position
// check recounting the delivered quantities of the 2,000 order positions over their 42,000
// successor positions, and a sixth the re-read of the quantities taken meanwhile; the bare side
// writes the results without counting.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr int kLieferscheine = 20;
constexpr qint64 kAuftrag = 1;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_takeoverbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "posgruppen", "poszuordnung", "posschritte",
                                     "artikel", "journal", "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien", "katzuordnung",
                                     "histuser", "loeschprotokoll", "sperren", "berechtigungen", "adresse", "anschrift",
                                     "preisklasse_auftrag", "aufgaeb", "versand", "versanddetail", "bestell", "bestelldetails",
                                     "auftragbestell", "buchungen", "zahlungen", "schluesselmarke"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz, ums_nart) VALUES (1, 19, 1)"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr) VALUES (?, 11, 1, 'AU-1')"), {kAuftrag});
        QSqlQuery pos(d.handle()), kopf(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge, adt_nadtid2) VALUES (?, ?, ?, ?, ?, ?)"));
        kopf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_ndach) VALUES (?, 14, 1, ?, ?)"));
        for (int i = 1; i <= kPositions; ++i)
            bench::execPrepared(pos, {i, kAuftrag, QString::number(i).rightJustified(4, u'0'), s("1.25"), 100, 0});
        qint64 id = kPositions;
        for (int l = 1; l <= kLieferscheine; ++l) {
            bench::execPrepared(kopf, {1000 + l, s("LS-%1").arg(l), kAuftrag});
            for (int i = 1; i <= kPositions; ++i)
                bench::execPrepared(pos, {++id, 1000 + l, QString::number(i).rightJustified(4, u'0'), s("12.50"), 1, i});
        }
        tx.commit();
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'K14', 'LS-######', 1, 999999, 1)"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The open quantity of every position: the delivered quantities summed once, joined to the positions.
const QString kAggregat = s(
    "SELECT s.adt_nid, s.adt_npos, s.adt_nmenge, s.adt_nmenge - COALESCE(x.menge, 0) FROM auftragdetail s LEFT JOIN "
    "(SELECT d.adt_nadtid2 AS id, SUM(d.adt_nmenge) AS menge FROM auftragdetail d JOIN auftrag a ON a.auf_nid = d.adt_naufid "
    "WHERE a.auf_nstatus = 14 AND a.auf_lstorno = %1 AND a.row_deleted = %1 AND d.adt_lstorno = %1 AND d.row_deleted = %1 "
    "GROUP BY d.adt_nadtid2) x ON x.id = s.adt_nid "
    "WHERE s.adt_naufid = ? AND s.adt_lstorno = %1 AND s.row_deleted = %1 ORDER BY s.adt_npos");

sales::followup::Aufruf aufruf() {
    sales::followup::Aufruf a;
    a.nid = kAuftrag;
    a.nstatus = 14;
    return a;
}

void BM_ListeGegenAggregat(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::followup::TakeOver> take;
    int zeilen = 0;
    bench::compare(state, key,
                   {[&] { take = std::make_unique<sales::followup::TakeOver>(t.db()); },
                    [&] {
                        if (!take->starten(aufruf()))
                            throw std::runtime_error("start failed");
                    },
                    [&] {
                        if (int(take->liste().size()) != kPositions)
                            throw std::runtime_error("work list incomplete");
                        take.reset();
                    }},
                   {{},
                    [&] {
                        zeilen = 0;
                        QSqlQuery q = t.db().exec(kAggregat.arg(t.db().falseLiteral()), {kAuftrag});
                        while (q.next())
                            ++zeilen;
                    },
                    [&] {
                        if (zeilen != kPositions)
                            throw std::runtime_error("aggregate incomplete");
                    }});
}

void BM_LaufGegenInserts(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::followup::TakeOver> take;
    qint64 naechste = 0;  // the bare side's keys count down, apart from the keys the pipeline draws
    bench::compare(
        state, key,
        {[&] {
             frame::appContext().tenant.database = &t.db();
             take = std::make_unique<sales::followup::TakeOver>(t.db());
             if (!take->starten(aufruf()))
                 throw std::runtime_error("start failed");
             for (sales::followup::Zeile& z : take->liste())
                 z.menge2 = db::Decimal(1);
         },
         [&] {
             if (!take->ok().ok)
                 throw std::runtime_error("take-over failed");
         },
         [&] { take.reset(); }},
        {{},
         [&] {
             db::Database& d = t.db();
             const QDateTime jetzt = QDateTime::currentDateTime();
             d.begin(db::Database::TxMode::Immediate);
             const qint64 kopf = --naechste;
             d.execCached(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_ndach, auf_derst, auf_nerstuser) "
                            "VALUES (?, 14, 1, ?, ?, ?, ?)"),
                          {kopf, s("B-%1").arg(kopf), kAuftrag, jetzt, kUser});
             const QString pos = s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge, adt_nadtid2, adt_ncpyid, "
                                   "adt_crnr, adt_derst) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)");
             const QString zusatz = s("INSERT INTO adtzusatz (adz_nid, adz_nadtid) VALUES (?, ?)");
             const QString link = s("INSERT INTO poszuordnung (poz_nid, poz_nposid, poz_nposid2, poz_nstatus) VALUES (?, ?, ?, 11)");
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             const QString stand = s("UPDATE auftragdetail SET adt_ngeliefert = adt_ngeliefert + 1, row_version = row_version + 1 WHERE adt_nid = ?");
             for (int i = 1; i <= kPositions; ++i) {
                 const qint64 neu = --naechste;
                 const QString nr = QString::number(i).rightJustified(3, u'0');
                 d.execCached(pos, {neu, kopf, nr, s("12.50"), i, i, s("AU-1/") + nr, jetzt});
                 const qint64 zusatzId = --naechste, linkId = --naechste;
                 d.execCached(zusatz, {zusatzId, neu});
                 d.execCached(link, {linkId, neu, i});
                 d.execCached(history, {kUser, jetzt, s("auftragdetail"), neu, s("ADT_NMENGE:->1\r")});
                 d.execCached(stand, {i});
                 // Every written row of a table with history gets its history row in the commit.
                 d.execCached(history, {kUser, jetzt, s("adtzusatz"), zusatzId, s("ADZ_NADTID:->%1\r").arg(neu)});
                 d.execCached(history, {kUser, jetzt, s("poszuordnung"), linkId, s("POZ_NPOSID:->%1\rPOZ_NPOSID2:->%2\rPOZ_NSTATUS:->11\r").arg(neu).arg(i)});
                 d.execCached(history, {kUser, jetzt, s("auftragdetail"), i, s("ADT_NGELIEFERT:+1\r")});
             }
             d.execCached(s("UPDATE auftrag SET auf_nwert = (SELECT SUM(ROUND(adt_nvk * adt_nmenge, 2)) FROM auftragdetail "
                            "WHERE adt_naufid = ?) WHERE auf_nid = ?"),
                          {kopf, kopf});
             d.commit();
         },
         {}});
}

// The run with its re-read of what was taken meanwhile against the run without it: the run as
// it is, and the re-read alone (the source held, the taken quantities summed) in a transaction
// of its own; without the re-read the run takes its time less the re-read's.
void BM_LaufNachlesen(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::followup::TakeOver> take;
    int gelesen = 0;
    bench::compare(
        state, key,
        {[&] {
             frame::appContext().tenant.database = &t.db();
             take = std::make_unique<sales::followup::TakeOver>(t.db());
             if (!take->starten(aufruf()))
                 throw std::runtime_error("start failed");
             for (sales::followup::Zeile& z : take->liste())
                 z.menge2 = db::Decimal(1);
         },
         [&] {
             if (!take->ok().ok)
                 throw std::runtime_error("take-over failed");
         },
         [&] { take.reset(); }},
        {{},
         [&] {
             db::Database& d = t.db();
             db::Transaction tx(d, db::Database::TxMode::Immediate);
             d.holdRow(s(fields::auftrag::kTable), s(fields::auftrag::auf_nid), kAuftrag);
             gelesen = int(sales::followup::uebernommeneMengen(d, kAuftrag, 11, 14).size());
         },
         [&] {
             if (gelesen != kPositions)
                 throw std::runtime_error("re-read incomplete");
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // The registry names the number range of delivery notes.
    QTemporaryDir programm;
    QDir(programm.path()).mkpath(s("menu"));
    QFile registry(programm.filePath(s("menu/menubaum.csv")));
    registry.open(QIODevice::WriteOnly);
    registry.write("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n"
                   "VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\nK14;VERTRIEB;Lieferscheine;;2;14;;auftrag;;auftrag;auf_nid;1111;\n");
    registry.close();
    context.context().paths.cdefpath = programm.path();
    const auto liste = bench::registerPerEngine("BM_ListeGegenAggregat", BM_ListeGegenAggregat, 9);
    const auto lauf = bench::registerPerEngine("BM_LaufGegenInserts", BM_LaufGegenInserts, 5);
    const auto nachlesen = bench::registerPerEngine("BM_LaufNachlesen", BM_LaufNachlesen, 5);
    bench::run(argc, argv);
    std::printf("\nAn order of %d positions, %d delivery notes (ours against the bare work, median of the iterations):\n", kPositions,
                kLieferscheine);
    bench::printRatios(liste, "work list", "(goal <= 2x)");
    bench::printRatios(lauf, "take-over run, one transaction", "(goal <= 3x)");
    std::printf("\nThe run with its re-read against the run without it:\n");
    bench::printWithout(nachlesen, "take-over run", "(goal <= 1.2x)");
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
