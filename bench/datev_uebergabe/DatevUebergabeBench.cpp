// 10,000 invoices (MIVO_BENCH_INVOICES) of 500 customers handed over by the DATEV run: booking
// lines built, the tagged file written and handed to the control (one that reports success),
// the backup copy made and every invoice stamped in one transaction through the commit
// pipeline. Against one bare joined query over the same invoices, the same lines written with
// the same field helpers, the same copy and bare prepared updates in one transaction.
// SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "exchange/accounting/DatevDatei.h"
#include "exchange/accounting/DatevLauf.h"
#include "exchange/accounting/DatevSteuerung.h"
#include "frame/core/AppContext.h"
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

#include <stdexcept>

using namespace mivo;
namespace ac = mivo::exchange::accounting;
namespace A = mivo::fields::auftrag;

namespace {

// Also the number of stamps and of file lines that both sides must produce, so the checks follow
// when the variable changes it.
const int kRechnungen = bench::sizeFromEnvironment("MIVO_BENCH_INVOICES", 10000);
constexpr int kKunden = 500;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// Reports success for every file, as the control does after a clean hand-over.
class StilleSteuerung : public ac::DatevSteuerung {
public:
    // Neither method looks at the file it is given. Setting nError to 0 is the whole answer, so no
    // outside program takes part in the measured time.
    void kunden_erstellen(const QString&) override { nError = 0; }
    void buchungen_erstellen(const QString&) override { nError = 0; }
};

class Tenant {
public:
    // Creates the full tenant schema, then fills in one tax rate, the customers and the invoices.
    // The catalogue is set before the session of a run needs it, and the two folders exist before
    // the first file is written.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_datev_uebergabe")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
        // Converts a value to the form the engine stores for that field. Writing dates this way
        // lets the same set-up serve SQLite and PostgreSQL.
        const auto st = [&](const char* feld, const db::Value& v) { return db::toStorage(d.engine(), *meta.field(s(feld)), v); };
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery q(d.handle());
        // One tax rate of our own in place of the new tenant's defaults.
        d.exec(s("DELETE FROM umsatzsteuer"));
        // The 19 and the account 8400 return in the bare side's lines: as the factor 1.19 and as
        // Gegenkonto.
        q.prepare(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz, ums_cerlkto) VALUES (1, 19, '8400')"));
        bench::execPrepared(q, {});
        q.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cdeb, adr_cust) VALUES (?, ?, ?, ?)"));
        // Customer 3 gets 10003 in adr_cdeb. Every third customer has a text with blanks in
        // adr_cust and the others a single blank, so both filled and blank values pass through the
        // line builder.
        for (int i = 1; i <= kKunden; ++i)
            bench::execPrepared(q, {i, s("KUNDE%1").arg(i), QString::number(10000 + i), i % 3 == 0 ? s("DE 1234 %1").arg(i) : s(" ")});
        q.prepare(s("INSERT INTO auftrag (auf_nid, auf_cfaufnr, auf_nstatus, auf_nadrid, auf_nust, auf_nwert, auf_deing, auf_dbudat, auf_nnetto,"
                    " auf_cbetreff, auf_nkosid, auf_nrgtyp) VALUES (?, ?, 13, ?, 1, ?, ?, ?, 14, ?, 0, 0)"));
        for (int i = 1; i <= kRechnungen; ++i) {
            const QDate tag = QDate(2024, 1, 1).addDays(i % 360);
            // Invoice 7 belongs to customer 8, has the value 107.07 and the dates 8 and 9 January
            // 2024. The value is bound as text, so no binary fraction can disturb the cents on the
            // way in.
            bench::execPrepared(q, {i, s("RE-2024 %1").arg(i), 1 + i % kKunden, s("%1.%2").arg(100 + i).arg(i % 100, 2, 10, QLatin1Char('0')),
                                    st(A::auf_deing, db::Value(tag)), st(A::auf_dbudat, db::Value(tag.addDays(1))), s("Fenster Haus %1").arg(i)});
            // The same invoice as input for the run. Its ids and dates must match the row just
            // written, because the bare side reads them from the table instead.
            eintraege.push_back({i, 1 + i % kKunden, 1, tag, tag.addDays(1)});
        }
        tx.commit();
        programm = ordner.filePath(s("programm"));
        austausch = ordner.filePath(s("austausch"));
        QDir().mkpath(programm);
        QDir().mkpath(austausch);
    }
    db::Database& db() { return scratch_.db(); }
    // Brings both sides to the same start: no invoice stamped, no file, no backup. The backup
    // folder has to go because its file name comes from a fixed time and is the same in each pass,
    // and QFile::copy does not overwrite an existing file.
    void zuruecksetzen() {
        db().exec(s("UPDATE auftrag SET auf_tgebucht = ?"), {leer()});
        QFile::remove(datei());
        QDir(QDir(programm).filePath(s("datevsich"))).removeRecursively();
    }
    // The empty stamp: the first moment of year 1.
    QVariant leer() {
        const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
        // Goes through the same conversion as a real stamp, so the reset writes exactly the value
        // that the count in pruefen compares with.
        return db::toStorage(db().engine(), *meta.field(QString::fromLatin1(A::auf_tgebucht)), db::Value(QDateTime(QDate(1, 1, 1), QTime(0, 0))));
    }
    // Both sides write to this one path, which is why it is deleted before a pass and can be
    // checked by one method.
    QString datei() const { return QDir(programm).filePath(s("buchungen.txt")); }
    // Every invoice stamped and the file the same for both sides.
    void pruefen() {
        const int gestempelt = db().scalar(s("SELECT COUNT(*) FROM auftrag WHERE auf_tgebucht <> ?"), {leer()}).toInt();
        QFile f(datei());
        // A file that cannot be opened counts as empty and then fails the line check below.
        const QByteArray inhalt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // The first content seen becomes the measure for all later passes of both sides. An empty
        // one is never kept for long, as the line count then throws.
        if (erwartet.isEmpty())
            erwartet = inhalt;
        // Needs one line end per invoice, so a heading line or a line break inside a field would
        // fail as well. The contents are compared byte by byte, which makes field order and
        // rounding part of the check.
        if (gestempelt != kRechnungen || inhalt.count("\r\n") != kRechnungen || inhalt != erwartet)
            throw std::runtime_error("unexpected result: stamped " + std::to_string(gestempelt) + ", lines " + std::to_string(inhalt.count("\r\n")) +
                                     (inhalt != erwartet ? ", files differ" : ""));
    }
    std::vector<ac::DatevEintrag> eintraege;
    // Holds both folders below and deletes them with the tenant.
    QTemporaryDir ordner;
    QString programm, austausch;
    QByteArray erwartet;

private:
    bench::ScratchDatabase scratch_;
};

void BM_DatevUebergabeAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    // A fixed moment instead of the clock: the stamp and the backup name come out the same on both
    // sides and in each pass.
    const QDateTime jetzt(QDate(2024, 3, 5), QTime(14, 7, 9));
    const db::TableMeta& meta = *schema::Registry::instance().table(QString::fromLatin1(A::kTable));
    // Converted once, outside the measured part, and then bound unchanged for all the updates.
    const QVariant stempel = db::toStorage(d.engine(), *meta.field(QString::fromLatin1(A::auf_tgebucht)), db::Value(jetzt));

    auto unsere = [&] {
        ac::DatevLaufAuftrag a;
        a.einstellungen.verzeichnis = t.austausch;
        a.einstellungen.berater = s("1001");
        a.einstellungen.mandant = s("42");
        // Both are off for the run, and the bare side likewise writes nothing but the booking
        // file.
        a.einstellungen.debitoren = a.einstellungen.kreditoren = false;
        a.eintraege = t.eintraege;
        a.programmordner = t.programm;
        a.jetzt = jetzt;
        StilleSteuerung st;
        // A new session per pass, built inside the measured part. It gets its hooks from the
        // registration in main, not here.
        db::DataSession session(d);
        const ac::DatevLaufErgebnis e = ac::datevLauf(session, st, a);
        // Reports a stopped run with its own count at once; pruefen afterwards looks at what
        // really reached the table and the file.
        if (!e.fertig || e.gestempelt != kRechnungen)
            throw std::runtime_error("run stopped, stamped " + std::to_string(e.gestempelt));
    };

    auto blank = [&] {
        const auto feld = [](const char* tag, const QString& wert) { return ac::datevFeld(s(tag), wert); };
        QSqlQuery q(d.handle());
        // Has to be set before the query runs. Qt then need not keep rows already read, which
        // suits a single pass from start to end.
        q.setForwardOnly(true);
        // The order by auf_nid decides the order of the lines, and the file must equal the other
        // side's byte for byte. The joins fetch customer and tax rate with the invoice, so no
        // further query is needed per row.
        q.prepare(s("SELECT a.auf_nid, a.auf_cfaufnr, a.auf_cbetreff, a.auf_deing, a.auf_dbudat, a.auf_nnetto, a.auf_nwert, ad.adr_cdeb, ad.adr_cust,"
                    " u.ums_nsatz, u.ums_cerlkto FROM auftrag a JOIN adresse ad ON ad.adr_nid = a.auf_nadrid JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust"
                    " WHERE a.auf_nstatus = 13 ORDER BY a.auf_nid"));
        bench::execPrepared(q, {});
        QStringList zeilen;
        std::vector<qint64> ids;
        while (q.next()) {
            ids.push_back(q.value(0).toLongLong());
            QString nr = q.value(1).toString();
            // The stored numbers contain a blank: "RE-2024 7" becomes "RE-20247" before it is cut
            // to 20 characters.
            nr.remove(QLatin1Char(' '));
            const QDate eing = q.value(3).toDate(), budat = q.value(4).toDate();
            // Decimal arithmetic from net to gross: (100 + 19) / 100 = 1.19, and invoice 7 with
            // 107.07 comes to 127.4133 before datevBetrag formats it.
            const db::Decimal faktor = db::Decimal::div(db::Decimal::add(db::Decimal(100), db::storedDecimal(q.value(9))).value(), db::Decimal(100)).value();
            const db::Decimal umsatz = db::Decimal::mul(db::storedDecimal(q.value(6)), faktor).value();
            // Belegfeld2 is the date in auf_deing plus auf_nnetto days: 8 January plus 14 gives
            // 220124 for invoice 7, and Datum is 0901. The empty Kost1 and Kost2 are passed too,
            // and the order of the fields must stay as it is for the files to match.
            zeilen << ac::datevZeile({feld("Belegfeld1", nr.left(20)), feld("Belegfeld2", eing.addDays(q.value(5).toInt()).toString(s("ddMMyy"))),
                                      feld("Text", q.value(2).toString().trimmed().left(30)), feld("Datum", budat.toString(s("ddMM"))),
                                      feld("Konto", q.value(7).toString().trimmed()), feld("Kost1", QString()), feld("Kost2", QString()),
                                      feld("Waehrungskennung", s("EUR")), feld("Gegenkonto", q.value(10).toString().trimmed()),
                                      feld("Umsatz", ac::datevBetrag(umsatz, 12)), feld("EG-ID", q.value(8).toString())});
        }
        QString fehler;
        if (!ac::datevSchreiben(t.datei(), zeilen, &fehler))
            throw std::runtime_error(fehler.toStdString());
        const QDir programm(t.programm);
        // The reset removed this folder, and QFile::copy does not create missing folders.
        programm.mkpath(s("datevsich"));
        QFile::copy(t.datei(), programm.filePath(s("datevsich/") + ac::datevSicherungsname(s("buchung"), jetzt)));
        db::Transaction tx(d);
        QSqlQuery u(d.handle());
        u.prepare(s("UPDATE auftrag SET auf_tgebucht = ? WHERE auf_nid = ?"));
        // Runs over the ids gathered while reading, after file and copy are written, so an error
        // in writing leaves the invoices unstamped.
        for (qint64 id : ids)
            bench::execPrepared(u, {stempel, id});
        tx.commit();
    };
    // Both sides get the same reset and the same check, so neither can gain time by leaving out
    // lines or stamps.
    bench::compare(state, key, {[&] { t.zuruecksetzen(); }, unsere, [&] { t.pruefen(); }},
                   {[&] { t.zuruecksetzen(); }, blank, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Has to come before the benchmarks run, since the measured side creates its sessions itself
    // and attaches nothing to them.
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto keys = bench::registerPerEngine("BM_DatevUebergabeAgainstEngine", BM_DatevUebergabeAgainstEngine, 5);
    bench::run(argc, argv);
    std::printf("\n%d invoices handed over (ours against one bare query, the same lines and bare updates, median of the "
                "iterations):\n",
                kRechnungen);
    bench::printRatios(keys, "invoices handed over", "(goal <= 2x)");
    // Removes the scratch databases and the temporary folders while the application object is
    // still alive.
    bench::perEngine<Tenant>().clear();
    // The message service is a local object, so the global pointer to it is cleared before main
    // returns.
    frame::setMessageService(nullptr);
    return bench::finish();
}
