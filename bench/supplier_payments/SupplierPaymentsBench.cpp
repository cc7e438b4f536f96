// 2,000 incoming invoices (MIVO_BENCH_ROWS) each paid in full by the supplier payment routine,
// one call per invoice as "Bezahlt" makes them, against the bare engine doing the same work per
// invoice in a transaction of its own: the invoice held and read, its bookings summed, the
// payment row inserted, the sum read again and the paid date written, with a history row for
// each row written as the commit pipeline keeps one. SQLite always, PostgreSQL when the PG*
// variables name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/Lieferantenzahlung.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kInvoices = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr int kUser = 7;
const QDate kDatum(2026, 4, 10);

QString s(const char* t) { return QString::fromUtf8(t); }

// Invoices 1..n are ours, n+1..2n the bare side's; each 100.00 net, 119.00 gross.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_supplierpay")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"eingangsrg", "buchungen", "adresse", "umsatzsteuer", "journal", "person", "histuser",
                                     "loeschprotokoll", "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_ckred) VALUES (1, 'Stahl Nord', '70001')"));
        QSqlQuery erg(d.handle());
        erg.prepare(s("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_nadrid, erg_crgnr, erg_nrgnetto, erg_nrgbrutto) VALUES (?, 0, 1, ?, 100, 119)"));
        for (int i = 1; i <= 2 * kInvoices; ++i)
            bench::execPrepared(erg, {i, s("R-%1").arg(i)});
        tx.commit();
        leer_ = d.scalar(s("SELECT erg_dbezahlt FROM eingangsrg WHERE erg_nid = 1"));
    }
    db::Database& db() { return scratch_.db(); }
    // Untimed: the side's invoices open again, without bookings.
    void zuruecksetzen(int erste) {
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("DELETE FROM buchungen WHERE buc_nergid BETWEEN ? AND ?"), {erste, erste + kInvoices - 1});
        d.exec(s("UPDATE eingangsrg SET erg_dbezahlt = ?, erg_nuebid = 0 WHERE erg_nid BETWEEN ? AND ?"),
               {leer_, erste, erste + kInvoices - 1});
        tx.commit();
    }
    void pruefen(int erste) {
        const int offen = db().scalar(s("SELECT COUNT(*) FROM eingangsrg WHERE erg_nid BETWEEN ? AND ? AND erg_dbezahlt = ?"),
                                      {erste, erste + kInvoices - 1, leer_})
                              .toInt();
        if (offen != 0)
            throw std::runtime_error("invoices left open");
    }

private:
    bench::ScratchDatabase scratch_;
    QVariant leer_;
};

void bareBezahlen(db::Database& d, qint64& naechste) {
    const QString f = d.falseLiteral();
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                              "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    for (int id = kInvoices + 1; id <= 2 * kInvoices; ++id) {
        d.begin(db::Database::TxMode::Immediate);
        if (pg)
            d.execCached(s("SELECT 1 FROM eingangsrg WHERE erg_nid = ? FOR UPDATE"), {id}).finish();
        QSqlQuery& r = d.execCached(s("SELECT erg_nrgnetto, erg_nrgbrutto FROM eingangsrg WHERE erg_nid = ? AND row_deleted = %1").arg(f), {id});
        r.next();
        r.finish();
        const QString summe = s("SELECT SUM(buc_nbetragbrutto), SUM(buc_nbetragnetto) FROM buchungen WHERE buc_nergid = ? AND row_deleted = %1").arg(f);
        d.execCached(summe, {id}).finish();
        const qint64 buc = --naechste;
        d.execCached(s("INSERT INTO buchungen (buc_nid, buc_nergid, buc_cart, buc_ddatum, buc_nbetragnetto, buc_nbetragbrutto, buc_nuebid) "
                       "VALUES (?, ?, 'AZ', ?, '100.00', '119.00', 0)"),
                     {buc, id, kDatum});
        d.execCached(history, {kUser, jetzt, s("buchungen"), buc, s("BUC_NBETRAGBRUTTO:->119.00\r")});
        d.execCached(summe, {id}).finish();
        d.execCached(s("UPDATE eingangsrg SET erg_dbezahlt = ?, erg_nuebid = 0, row_version = row_version + 1 WHERE erg_nid = ?"), {kDatum, id});
        d.execCached(history, {kUser, jetzt, s("eingangsrg"), id, s("ERG_DBEZAHLT:->10.04.2026\r")});
        d.commit();
    }
}

void BM_BezahlenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The bare rows count down from -1, so that the keys ours draws above every stored key never meet them.
    qint64 naechste = 0;
    bench::compare(state, key,
                   {[&] { t.zuruecksetzen(1); },
                    [&] {
                        db::DataSession session(t.db());
                        frame::attachStandardHooks(session, kUser);
                        for (int id = 1; id <= kInvoices; ++id)
                            if (!purchase::zahlungBuchen(session, {id, kDatum, {}, {}, {}, 0, std::nullopt}))
                                throw std::runtime_error("booking refused");
                    },
                    [&] { t.pruefen(1); }},
                   {[&] { t.zuruecksetzen(kInvoices + 1); }, [&] { bareBezahlen(t.db(), naechste); }, [&] { t.pruefen(kInvoices + 1); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto bezahlen = bench::registerPerEngine("BM_BezahlenGegenBare", BM_BezahlenGegenBare, 5);
    bench::run(argc, argv);
    std::printf("\n%d incoming invoices (ours against the bare work, median of the iterations):\n", kInvoices);
    bench::printRatios(bezahlen, "zahlung_buchen", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
