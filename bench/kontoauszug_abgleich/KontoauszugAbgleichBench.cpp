// A statement file of 5,000 credit entries (MIVO_BENCH_ENTRIES), read before the timing, matched
// against 20,000 open invoices (MIVO_BENCH_OPEN): the invoice number as a whole word of the
// purpose text, amount, payments on it and entries booked before. Against the bare engine
// looking each entry's words up in the index on the lowered document number, with the payments
// and earlier entries read in the same query. SQLite always, PostgreSQL when the PG* variables
// name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "exchange/accounting/Kontoauszug.h"
#include "exchange/accounting/Mt940.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

using namespace mivo;
namespace ac = mivo::exchange::accounting;

namespace {

const int kEintraege = bench::sizeFromEnvironment("MIVO_BENCH_ENTRIES", 5000);
// Entry i pays invoice 3i + 1 (below): at least three open invoices per entry, whatever is asked.
const int kOffen = std::max(bench::sizeFromEnvironment("MIVO_BENCH_OPEN", 20000), 3 * kEintraege);

QString s(const char* t) { return QString::fromUtf8(t); }

// Invoice n: net 100 + n % 100 at 19 %, gross in the statement's notation.
int netto(int n) { return 100 + n % 100; }
QString brutto(int n) { return QString::number(netto(n) * 119 / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Entry i pays invoice 3i + 1 in full; every fifth names it across two purpose subfields.
QString auszugText() {
    QString t = s(":20:STARTUMS\r\n:25:37040044/0532013000\r\n:28C:00001/001\r\n:60F:C240301EUR0,00\r\n");
    qint64 cent = 0;  // the closing balance: what the entries add up to
    for (int i = 0; i < kEintraege; ++i) {
        const int rg = 3 * i + 1;
        cent += netto(rg) * 119;
        const QString nr = s("RG%1").arg(rg, 6, 10, QLatin1Char('0'));
        const QString zweck = i % 5 == 0 ? s("?20Zahlung %1?21%2 danke").arg(nr.left(4), nr.mid(4)) : s("?20Rechnung %1 vom 01.03.?21Kunde %2").arg(nr).arg(rg);
        t += s(":61:2403010301CR%1NTRFNONREF\r\n:86:166?00GUTSCHRIFT%2?32Kunde %3\r\n").arg(brutto(rg)).arg(zweck).arg(rg);
    }
    return t + s(":62F:C240301EUR%1,%2\r\n-\r\n").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_kontoauszug_abgleich")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery q(d.handle());
        // One tax rate of our own in place of the new tenant's defaults.
        d.exec(s("DELETE FROM umsatzsteuer"));
        q.prepare(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        bench::execPrepared(q, {});
        q.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, ?)"));
        for (int i = 1; i <= 500; ++i)
            bench::execPrepared(q, {i, s("KUNDE%1").arg(i)});
        q.prepare(s("INSERT INTO auftrag (auf_nid, auf_cfaufnr, auf_nstatus, auf_nadrid, auf_nust, auf_nwertv) VALUES (?, ?, 13, ?, 1, ?)"));
        for (int i = 1; i <= kOffen; ++i)
            bench::execPrepared(q, {i, s("RG%1").arg(i, 6, 10, QLatin1Char('0')), 1 + i % 500, netto(i)});
        // The bare lookup's own index: the tenant's case-insensitive index is keyed on the
        // program's folded text, which a hand-written program would not compare.
        d.exec(s("CREATE INDEX bare_auftrag_lower_nr ON auftrag (lower(auf_cfaufnr))"));
        tx.commit();
        datei = ac::mt940Lesen(auszugText());
        if (!datei.fehler.isEmpty() || datei.auszuege.size() != 1 || int(datei.auszuege[0].umsaetze.size()) != kEintraege)
            throw std::runtime_error("statement not read: " + datei.fehler.toStdString());
    }
    db::Database& db() { return scratch_.db(); }
    ac::Mt940Datei datei;
    std::vector<qint64> ergebnis;  // the matched invoice per entry, 0 for none or when not ticked

    // Every entry matched and ticked, and both sides the same.
    void pruefen(const std::vector<qint64>& ids) {
        for (int i = 0; i < kEintraege; ++i)
            if (int(ids.size()) != kEintraege || ids[std::size_t(i)] != 3 * i + 1)
                throw std::runtime_error("entry " + std::to_string(i + 1) + " not matched");
    }

private:
    bench::ScratchDatabase scratch_;
};

void BM_KontoauszugAbgleichAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    std::vector<qint64> ids;
    const ac::Bankleitzahlen blz;

    auto unsere = [&] {
        ids.clear();
        for (const ac::Auszugszeile& z : ac::auszugszeilen(d, t.datei, blz))
            ids.push_back(z.buchen ? z.regId : 0);
    };

    // Each entry's words looked up in the index on lower(auf_cfaufnr), in one prepared query per
    // entry that also sums the payments on the candidates and the earlier entries like it.
    auto blank = [&] {
        ids.clear();
        const QRegularExpression wort(s("[\\p{L}\\p{N}]+"));
        const int n = 8;
        QStringList frei;
        for (int i = 0; i < n; ++i)
            frei << s("?");
        QSqlQuery q(d.handle());
        q.setForwardOnly(true);
        q.prepare(s("SELECT a.auf_nid, a.auf_nwertv, u.ums_nsatz, (SELECT COALESCE(SUM(z.zah_nbetrag), 0) FROM zahlungen z WHERE z.zah_naufid = a.auf_nid),"
                    " (SELECT COUNT(*) FROM zahlungen z WHERE z.zah_ckonto = ? AND z.zah_ddatum = ? AND z.zah_nbetrag = ?)"
                    " FROM auftrag a JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust"
                    " WHERE lower(a.auf_cfaufnr) IN (%1) AND a.auf_nstatus = 13 AND (a.auf_lber IS NULL OR a.auf_lber = %2)")
                      .arg(frei.join(s(", ")), d.falseLiteral()));
        const ac::Mt940Auszug& a = t.datei.auszuege[0];
        for (const ac::Mt940Umsatz& u : a.umsaetze) {
            QStringList woerter;
            for (const QString* text : {&u.zweck, &u.zweckFlach})
                for (auto it = wort.globalMatch(*text); it.hasNext() && woerter.size() < n;)
                    woerter << it.next().captured().toLower();
            while (woerter.size() < n)
                woerter << QString();
            QVariantList werte{a.nummer, u.valuta, u.betrag.toString(2)};
            for (const QString& w : woerter)
                werte << w;
            bench::execPrepared(q, werte);
            qint64 id = 0;
            int anzahl = 0;
            while (q.next()) {
                ++anzahl;
                const double brutto = std::round(q.value(1).toDouble() * (100 + q.value(2).toDouble())) / 100;
                const bool passt = std::abs(brutto - u.betrag.toString(2).toDouble()) < 0.005 && q.value(3).toDouble() == 0 && q.value(4).toInt() == 0;
                id = passt ? q.value(0).toLongLong() : 0;
            }
            ids.push_back(anzahl == 1 ? id : 0);
        }
    };
    bench::compare(state, key, {{}, unsere, [&] { t.pruefen(ids); }}, {{}, blank, [&] { t.pruefen(ids); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const auto keys = bench::registerPerEngine("BM_KontoauszugAbgleichAgainstEngine", BM_KontoauszugAbgleichAgainstEngine, 5);
    bench::run(argc, argv);
    std::printf("\n%d entries matched against %d open invoices (ours against a bare indexed lookup per entry, median of the "
                "iterations):\n",
                kEintraege, kOffen);
    bench::printRatios(keys, "statement entries matched", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
