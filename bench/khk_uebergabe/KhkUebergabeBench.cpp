// 5,000 invoices (MIVO_BENCH_INVOICES) with ten positions each over 20 articles of four revenue
// codes, handed over to Sage KHK by the outgoing run without proof: the list read, the revenue
// lines formed per document, the booking file written, the backup made and every invoice
// stamped and locked in one transaction through the commit pipeline, all under the tenant's
// hand-over lock. Against two bare queries (headers, positions), the same record helpers and
// file writer, the same backup and bare prepared updates in one transaction.
// SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "exchange/accounting/DatevEinstellungen.h"
#include "exchange/accounting/KhkDatei.h"
#include "exchange/accounting/KhkRechnungslauf.h"
#include "exchange/accounting/KhkSaetze.h"
#include "exchange/accounting/KhkUebergabe.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>

using namespace mivo;
namespace ac = mivo::exchange::accounting;
namespace A = mivo::fields::auftrag;

namespace {

// Read from the environment at start-up, hence const and not constexpr. The fixture, both sides'
// checks and the printed totals rely on this one value.
const int kRechnungen = bench::sizeFromEnvironment("MIVO_BENCH_INVOICES", 5000);
constexpr int kPositionen = 10;
constexpr int kKunden = 500;
constexpr int kArtikel = 20;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }
db::Decimal dec(const QVariant& v) { return db::storedDecimal(v); }

// One filled database per engine, kept across iterations. Both sides change the same rows and the
// same file, so zuruecksetzen() has to run before each side and pruefen() after it.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_khk_uebergabe")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
        // The inserts bypass the data layer, so date and flag values are first brought into the
        // engine's own stored form.
        const auto st = [&](const char* feld, const db::Value& v) { return db::toStorage(d.engine(), *meta.field(s(feld)), v); };
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery q(d.handle());
        d.exec(s("DELETE FROM umsatzsteuer"));
        q.prepare(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz, ums_cerlkto, ums_ccode, ums_cbez) VALUES (1, 19, '8400', '01', '19 %')"));
        bench::execPrepared(q, {});
        q.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cdeb) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kKunden; ++i)
            bench::execPrepared(q, {i, s("KUNDE%1").arg(i), QString::number(10000 + i)});
        q.prepare(s("INSERT INTO artikel (art_nid, art_erlkto) VALUES (?, ?)"));
        // Articles cycle through accounts 8410, 8420, 8430 and 8400. Ten consecutive articles
        // therefore touch all four, and each invoice gets four revenue lines.
        for (int i = 1; i <= kArtikel; ++i)
            bench::execPrepared(q, {i, QString::number(8400 + 10 * (i % 4))});
        QSqlQuery p(d.handle());
        p.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_nvk, adt_nmenge) VALUES (?, ?, ?, ?, ?)"));
        q.prepare(s("INSERT INTO auftrag (auf_nid, auf_cfaufnr, auf_nstatus, auf_nadrid, auf_nust, auf_nwert, auf_deing, auf_nsktag, auf_nsko,"
                    " auf_nnetto, auf_lfestpreis) VALUES (?, ?, 13, ?, 1, ?, ?, 14, 2, 30, ?)"));
        qint64 pos = 0;
        for (int i = 1; i <= kRechnungen; ++i) {
            db::Decimal summe;
            for (int k = 0; k < kPositionen; ++k) {
                // The cents are padded to two digits, so 1 becomes .01 and not .1: invoice 1,
                // position k = 1 costs 12.01. Whole prices run from 10 to 99.
                const db::Decimal vk = *db::Decimal::parse(s("%1.%2").arg(10 + (i + k) % 90).arg((i * k) % 100, 2, 10, QLatin1Char('0')));
                const int menge = 1 + k % 3;
                // Prices have two decimals and quantities are whole, so the sum is exact to the
                // cent and equals the total of the revenue lines. Invoice 1 comes to 296.87.
                summe = *db::Decimal::add(summe, *db::Decimal::mul(vk, db::Decimal(menge)));
                bench::execPrepared(p, {++pos, i, 1 + (i + k) % kArtikel, vk.toString(), menge});
            }
            // Six-digit padding makes the text order of the numbers the same as the order of the
            // ids up to 999999, which the ORDER BY on auf_cfaufnr relies on. Dates stay within
            // 2024, the last possible one being 25 December.
            bench::execPrepared(q, {i, s("RE-%1").arg(i, 6, 10, QLatin1Char('0')), 1 + i % kKunden, summe.toString(),
                                    st(A::auf_deing, db::Value(QDate(2024, 1, 1).addDays(i % 360))), st(A::auf_lfestpreis, db::Value(false))});
            ids.push_back(i);
        }
        tx.commit();
        programm = ordner.filePath(s("programm"));
        austausch = ordner.filePath(s("austausch"));
        QDir().mkpath(programm);
        QDir().mkpath(austausch);
        // Directory and file name are stored as settings here, while datei() builds the same path
        // by itself. Change one and the other must follow, or the check reads the wrong file.
        frame::saveglobsetting(s("verzeichnis"), austausch, ac::kDatevSektion);
        frame::saveglobsetting(s("buchungen"), s("EXPORT.DIF"), ac::kDatevSektion);
        frame::saveglobsetting(s("kunden"), QString(), ac::kDatevSektion);
    }
    db::Database& db() { return scratch_.db(); }
    // Puts back what a hand-over leaves behind: stamp, lock, export file and the dasifibu folder.
    // Without it the second side would start from invoices already handed over.
    void zuruecksetzen() {
        const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
        // No WHERE clause: all invoices go back to the empty stamp. The constructor leaves
        // auf_tgebucht out, so the first call also gives the column its defined starting value.
        db().exec(s("UPDATE auftrag SET auf_tgebucht = ?, auf_lsperre = ?"),
                  {leer(), db::toStorage(db().engine(), *meta.field(QString::fromLatin1(A::auf_lsperre)), db::Value(false))});
        QFile::remove(datei());
        QDir(QDir(programm).filePath(s("dasifibu"))).removeRecursively();
    }
    // "Not booked" is midnight on 1 January of year 1, not NULL, in the engine's stored form.
    // Reset and check must share this value, since pruefen() counts as stamped whatever differs
    // from it.
    QVariant leer() {
        const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
        return db::toStorage(db().engine(), *meta.field(QString::fromLatin1(A::auf_tgebucht)), db::Value(QDateTime(QDate(1, 1, 1), QTime(0, 0))));
    }
    QString datei() const { return QDir(austausch).filePath(s("EXPORT.DIF")); }
    // Every invoice stamped, a header per invoice, and the file the same for both sides.
    void pruefen() {
        const int gestempelt = db().scalar(s("SELECT COUNT(*) FROM auftrag WHERE auf_tgebucht <> ?"), {leer()}).toInt();
        QFile f(datei());
        // A file that cannot be opened counts as empty, so it has no headers and fails the check
        // below.
        const QByteArray inhalt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // The first result checked becomes the reference for both sides and all later iterations
        // on this tenant. From then on a single differing byte is an error.
        if (erwartet.isEmpty())
            erwartet = inhalt;
        if (gestempelt != kRechnungen || inhalt.count("\"RAD40\"") != kRechnungen || inhalt != erwartet)
            throw std::runtime_error("unexpected result: stamped " + std::to_string(gestempelt) + ", headers " +
                                     std::to_string(inhalt.count("\"RAD40\"")) + (inhalt != erwartet ? ", files differ" : ""));
    }
    std::vector<qint64> ids;
    QTemporaryDir ordner;
    QString programm, austausch;
    QByteArray erwartet;

private:
    bench::ScratchDatabase scratch_;
};

void BM_KhkUebergabeAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    // A fixed moment, so that both sides stamp the invoices and make the backup with the same
    // time, whenever the benchmark runs.
    const QDateTime jetzt(QDate(2024, 3, 5), QTime(14, 7, 9));
    const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
    // Converted once, outside both lambdas, so the bare side's update loop only binds finished
    // values.
    const QVariant stempel = db::toStorage(d.engine(), *meta.field(QString::fromLatin1(A::auf_tgebucht)), db::Value(jetzt));
    const QVariant gesperrt = db::toStorage(d.engine(), *meta.field(QString::fromLatin1(A::auf_lsperre)), db::Value(true));

    auto unsere = [&] {
        ac::KhkRechnungslaufAuftrag a;
        // Reading the list belongs to the measured work, as the two queries do on the bare side.
        a.rechnungen = ac::khkRechnungsliste(d, t.ids, false);
        a.nachweisDrucken = false;
        a.monat = 3;
        a.jahr = 2024;
        a.programmordner = t.programm;
        a.jetzt = jetzt;
        db::DataSession session(d);
        const ac::KhkRechnungslaufErgebnis e = ac::khkRechnungslauf(session, a, {});
        // The run can return with fewer invoices stamped and throw nothing. Caught here, that is
        // reported as a stopped run before pruefen() compares files.
        if (int(e.gestempelt.size()) != kRechnungen)
            throw std::runtime_error("run stopped, stamped " + std::to_string(e.gestempelt.size()));
    };

    auto blank = [&] {
        QSqlQuery q(d.handle());
        q.setForwardOnly(true);
        // All positions are fetched in one pass and grouped in memory. The LEFT JOIN keeps
        // positions without a matching article, under an empty account.
        q.prepare(s("SELECT p.adt_naufid, p.adt_nvk, p.adt_nmenge, a.art_erlkto FROM auftragdetail p LEFT JOIN artikel a ON a.art_nid = p.adt_nartid2"));
        bench::execPrepared(q, {});
        // Invoice id, then account, then net sum. The ordered inner map yields accounts in
        // ascending order, which fixes the order of the revenue lines in a file compared byte by
        // byte.
        std::map<qint64, std::map<QString, db::Decimal>> linien;
        while (q.next()) {
            db::Decimal& z = linien[q.value(0).toLongLong()][q.value(3).toString().trimmed()];
            // Each position is brought to cents before it is added. For invoice 1, account 8420
            // collects 11.00 + 30.08 + 57.24 = 98.32.
            z = *db::Decimal::add(z, *db::Decimal::mul(dec(q.value(1)), dec(q.value(2)))->rescaled(2));
        }
        q.prepare(s("SELECT r.auf_nid, r.auf_cfaufnr, r.auf_nwert, r.auf_deing, r.auf_nsktag, r.auf_nsko, r.auf_nsktag2, r.auf_nsko2, r.auf_nnetto,"
                    " u.ums_nsatz, u.ums_ccode, a.adr_cdeb FROM auftrag r JOIN umsatzsteuer u ON u.ums_nid = r.auf_nust"
                    " JOIN adresse a ON a.adr_nid = r.auf_nadrid WHERE r.auf_nstatus = 13 ORDER BY r.auf_cfaufnr, r.auf_nid"));
        bench::execPrepared(q, {});
        std::vector<QStringList> zeilen;
        std::vector<qint64> ids;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            ids.push_back(id);
            const db::Decimal netto = dec(q.value(2));
            // fromParts(1, 2) is 0.01 and turns the percentage into a factor: 296.87 at 19 % gives
            // 56.4053, which is then brought to two decimals.
            const db::Decimal mwst = *db::Decimal::mul(netto, *db::Decimal::mul(dec(q.value(9)), db::Decimal::fromParts(1, 2)))->rescaled(2);
            ac::KhkAusgang k;
            k.buchungstext = ac::khkAusgangsText(false, false, q.value(1).toString());
            k.nummer = q.value(1).toString();
            k.debitor = q.value(11).toString();
            k.steuercode = q.value(10).toString().trimmed();
            k.konditionen = *ac::khkZahlungskonditionen({dec(q.value(4)), dec(q.value(5)), dec(q.value(6)), dec(q.value(7)), dec(q.value(8))}, nullptr);
            k.datum = q.value(3).toDate();
            k.nettotage = q.value(8).toInt();
            // Gross is the sum of net and the already rounded tax, so the three amounts in the
            // header always agree.
            k.betraege = {netto, mwst, *db::Decimal::add(netto, mwst)};
            // The header goes first, followed by its own revenue lines. An invoice without
            // positions would get a header alone.
            zeilen.push_back(ac::khkRad40(k));
            for (const auto& [konto, betrag] : linien[id])
                zeilen.push_back(ac::khkRae40(konto, k.steuercode, betrag));
        }
        ac::KhkBuchungsdatei datei;
        QString fehler;
        // The chain stops at the first step that fails, with its text in fehler. Throwing here,
        // ahead of the transaction, leaves the invoices unstamped when the file could not be
        // written.
        if (!datei.oeffnen(t.datei(), &fehler) || !datei.schreibe_datensatz(zeilen, &fehler) || !datei.schliessen(&fehler))
            throw std::runtime_error(fehler.toStdString());
        db::Transaction tx(d);
        QSqlQuery u(d.handle());
        u.prepare(s("UPDATE auftrag SET auf_tgebucht = ?, auf_lsperre = ? WHERE auf_nid = ?"));
        // One update per invoice by its key, all within a single commit, to match the one
        // transaction of the measured run.
        for (qint64 id : ids)
            bench::execPrepared(u, {stempel, gesperrt, id});
        tx.commit();
        // The backup needs the finished file, so it has to come after schliessen().
        ac::khkBuchungenSichern(t.programm, t.datei(), jetzt);
    };
    // Each side is a triple of reset, work and check, with the same reset and check for both.
    bench::compare(state, key, {[&] { t.zuruecksetzen(); }, unsere, [&] { t.pruefen(); }},
                   {[&] { t.zuruecksetzen(); }, blank, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any date is built: the fixed time of the run is a local time and would
    // otherwise depend on the machine's zone.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir daten;
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    context.context().paths.cdatapath = daten.path();
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Must be in place before the benchmarks open their DataSession. The bare side writes through
    // QSqlQuery and opens no such session.
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto keys = bench::registerPerEngine("BM_KhkUebergabeAgainstEngine", BM_KhkUebergabeAgainstEngine, 5);
    bench::run(argc, argv);
    std::printf("\n%d invoices with %d positions handed over (ours against two bare queries, the same lines and bare updates, "
                "median of the iterations):\n",
                kRechnungen, kRechnungen * kPositionen);
    bench::printRatios(keys, "invoices handed over", "(goal <= 2x)");
    // Tenants are released while the application object and the context still exist, not during
    // static destruction after main.
    bench::perEngine<Tenant>().clear();
    // messages is a local object, so the global pointer to it is withdrawn before it goes out of
    // scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
