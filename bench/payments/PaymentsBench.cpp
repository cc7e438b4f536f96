// A payer with 5,000 open invoices (MIVO_BENCH_ROWS) and ten bookings of other payments on each
// (50,000). Building the open-items list against the bare queries that read the same rows, and
// booking a payment over 200 ticked invoices (each settled, its open amounts and paid flag
// written) and booking it again, against the bare reads and writes of the same rows in one
// transaction; once more with every booking of ours on another date than the one before, so
// that each of its rows is written again. SQLite always, PostgreSQL when the PG* variables name
// a server. Goal: at most 2x. The booking with its holds of the payment and its documents
// against the booking without them; goal at most 1.2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/Auftragswert.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

const int kInvoices = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000, 2);
constexpr int kPerInvoice = 10;
// Invoices ticked per payment: ours the first ones, the bare side's the next as many.
const int kTicked = std::min(200, kInvoices / 2);
constexpr qint64 kPayer = 1, kOurs = 1, kBare = 2;
constexpr int kUser = 7;
const QDate kDatum(2026, 3, 20);

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_paybench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "buchungen", "zahlungen", "adresse",
                                     "umsatzsteuer", "journal", "person", "histuser", "loeschprotokoll", "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, 'Becker')"), {kPayer});
        for (qint64 z : {kOurs, kBare})
            d.exec(s("INSERT INTO zahlungen (zah_nid, zah_nadrid, zah_ddatum, zah_nbetrag) VALUES (?, ?, ?, ?)"),
                   {z, kPayer, kDatum, QString::number(kTicked * 107.10, 'f', 2)});
        QSqlQuery auf(d.handle()), buc(d.handle());
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_nust, auf_nwert, auf_nsko, "
                      "auf_nsktag, auf_nnetto, auf_lber, auf_lfestpreis) VALUES (?, 13, ?, ?, ?, 1, 100, 2, 10, 30, ?, ?)"));
        buc.prepare(s("INSERT INTO buchungen (buc_nid, buc_naufid, buc_nzahid, buc_nadrid, buc_cart, buc_nbetragnetto, "
                      "buc_nbetragbrutto, buc_ddatum) VALUES (?, ?, ?, ?, 'ZA', 1, 1.19, ?)"));
        qint64 b = 0;
        for (int i = 1; i <= kInvoices; ++i) {
            bench::execPrepared(auf, {i, s("RE-%1").arg(i, 5, 10, QLatin1Char('0')), kPayer, QDate(2026, 1, 1).addDays(i % 60), false, true});
            for (int k = 0; k < kPerInvoice; ++k)
                bench::execPrepared(buc, {++b, i, 1000 + k, kPayer, QDate(2026, 2, 1)});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

sales::ListenAnfrage offenePosten() {
    sales::ListenAnfrage a;
    a.zahId = kOurs;
    a.neu = true;
    a.zahler = kPayer;
    a.datum = kDatum;
    return a;
}

// The bare reads of the list: the documents with address, rate and side record, and the bookings.
void bareListe(db::Database& d) {
    const QString f = d.falseLiteral();
    QSqlQuery q = d.exec(
        s("SELECT a.auf_nid, a.auf_cfaufnr, a.auf_deing, r.adr_cmatch, a.auf_cbetreff, a.auf_nwert, a.auf_nabsrg, a.auf_nsko, "
          "a.auf_nsktag, a.auf_nsko2, a.auf_nsktag2, a.auf_nnetto, a.auf_lber, a.auf_ndach, a.auf_nstatus, a.auf_nrgtyp, a.auf_nust, "
          "u.ums_nsatz, (SELECT MAX(z.afz_nsonsabzug) FROM auftragzusatz z WHERE z.afz_naufid = a.auf_nid AND z.row_deleted = %1) "
          "FROM auftrag a LEFT JOIN adresse r ON r.adr_nid = a.auf_nadrid AND r.row_deleted = %1 "
          "LEFT JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust WHERE a.auf_nstatus IN (13, 51, 913) AND a.auf_lber = %1 "
          "AND (a.auf_nadrid = ? OR a.auf_nadrid IN (SELECT z.adr_nid FROM adresse z WHERE z.adr_nzentrale = ?)) "
          "AND a.row_deleted = %1 ORDER BY a.auf_deing, a.auf_cfaufnr, a.auf_nid")
            .arg(f),
        {kPayer, kPayer});
    double summe = 0;
    while (q.next())
        summe += q.value(5).toDouble() + q.value(17).toDouble();
    QSqlQuery b = d.exec(
        s("SELECT b.buc_naufid, b.buc_nzahid, a.auf_nstatus, a.auf_ndach, b.buc_cart, b.buc_nbetragbrutto FROM buchungen b "
          "JOIN auftrag a ON a.auf_nid = b.buc_naufid WHERE b.buc_naufid > 0 AND b.row_deleted = %1 AND a.row_deleted = %1 AND "
          "a.auf_nstatus IN (13, 51, 913) AND a.auf_lber = %1 AND (a.auf_nadrid = ? OR a.auf_nadrid IN "
          "(SELECT z.adr_nid FROM adresse z WHERE z.adr_nzentrale = ?))")
            .arg(f),
        {kPayer, kPayer});
    while (b.next())
        summe += b.value(5).toDouble();
    benchmark::DoNotOptimize(summe);
}

void BM_ListeGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    sales::Zahlungseinstellungen e;
    bench::compare(state, key,
                   {{},
                    [&] {
                        if (int(sales::offenePostenAufbauen(t.db(), offenePosten(), e).size()) != kInvoices)
                            throw std::runtime_error("list incomplete");
                    },
                    {}},
                   {{}, [&] { bareListe(t.db()); }, {}});
}

// The ticked invoices of one payment, ticked, each settled by 107.10 (what the others left open).
sales::Zuordnung auswahl(Tenant& t, qint64 zah, int erste) {
    QStringList ids;
    for (int i = erste; i < erste + kTicked; ++i)
        ids << QString::number(i);
    sales::ListenAnfrage a = offenePosten();
    a.zahId = zah;
    a.mrg = ids.join(QLatin1Char('\n'));
    sales::Zuordnung z;
    z.zeilen = sales::offenePostenAufbauen(t.db(), a, {});
    z.betraege.betrag = *db::Decimal::parse(QString::number(kTicked * 107.10, 'f', 2));
    z.auftragswert = [&t](qint64 id) { return sales::getauftragswert(t.db(), id); };
    for (int i = 0; i < int(z.zeilen.size()); ++i)
        z.schritt(i, true);
    return z;
}

// The bare booking: the payment's rows not written again marked deleted and its links cleared,
// then per invoice the payment's row rewritten in place (or inserted), the invoice's bookings
// summed and the invoice's open amounts, flag and link written; a history row for every row
// written, as the commit pipeline keeps one.
void bareBuchen(db::Database& d, const std::vector<qint64>& belege, qint64& naechste) {
    const QString f = d.falseLiteral(), w = d.trueLiteral();
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                              "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
    d.begin(db::Database::TxMode::Immediate);
    QSqlQuery alt = d.exec(s("SELECT buc_nid, buc_naufid, row_deleted FROM buchungen WHERE buc_nzahid = ?"), {kBare});
    std::map<qint64, qint64> zeile;
    while (alt.next())
        zeile.emplace(alt.value(1).toLongLong(), alt.value(0).toLongLong());
    QSqlQuery verknuepft = d.exec(s("SELECT auf_nid FROM auftrag WHERE auf_nzahid = ?"), {kBare});
    while (verknuepft.next())
        d.execCached(history, {kUser, jetzt, s("auftrag"), verknuepft.value(0), s("AUF_NZAHID:2->0\r")});
    d.execCached(s("UPDATE auftrag SET auf_nzahid = 0, row_version = row_version + 1 WHERE auf_nzahid = ?"), {kBare});
    for (qint64 id : belege) {
        d.execCached(s("SELECT auf_lber, auf_nrgtyp, auf_nstatus, auf_cfaufnr, auf_nadrid FROM auftrag WHERE auf_nid = ?"), {id});
        const QVariantList werte{kDatum, kBare, kPayer, s("Überweisung"), s("90.00"), s("107.10")};
        const auto it = zeile.find(id);
        qint64 buc = 0;
        if (it == zeile.end()) {
            buc = ++naechste;
            d.execCached(s("INSERT INTO buchungen (buc_ddatum, buc_nzahid, buc_nadrid, buc_ctext, buc_nbetragnetto, buc_nbetragbrutto, "
                           "buc_cart, buc_naufid, buc_nid) VALUES (?, ?, ?, ?, ?, ?, 'ZA', ?, ?)"),
                         werte + QVariantList{id, buc});
        } else {
            buc = it->second;
            d.execCached(s("UPDATE buchungen SET buc_ddatum = ?, buc_nzahid = ?, buc_nadrid = ?, buc_ctext = ?, "
                           "buc_nbetragnetto = ?, buc_nbetragbrutto = ?, row_version = row_version + 1 WHERE buc_nid = ?"),
                         werte + QVariantList{it->second});
        }
        d.execCached(history, {kUser, jetzt, s("buchungen"), buc, s("BUC_NBETRAGBRUTTO:107.10->107.10\r")});
        d.execCached(s("SELECT auf_nstatus, auf_nwert, auf_nabsrg FROM auftrag WHERE auf_nid = ?"), {id});
        QSqlQuery b = d.exec(s("SELECT buc_ddatum, buc_cart, buc_nbetragnetto, buc_nbetragbrutto, buc_nzahid, buc_nguid, buc_ctext "
                               "FROM buchungen WHERE buc_naufid = ? AND row_deleted = %1 ORDER BY buc_ddatum, buc_nid")
                                 .arg(f),
                             {id});
        double netto = 0;
        while (b.next())
            netto += b.value(2).toDouble();
        d.execCached(s("SELECT u.ums_nsatz FROM auftrag a JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust WHERE a.auf_nid = ?"), {id});
        d.execCached(s("UPDATE auftrag SET auf_nrestwert = ?, auf_nrestwert2 = ?, auf_lber = %1, auf_nzahid = ?, auf_dzdatum = ?, "
                       "auf_dlaen = ?, auf_nuser = ?, row_version = row_version + 1 WHERE auf_nid = ?")
                         .arg(w),
                     {QString::number(100 - netto, 'f', 2), s("0.00"), kBare, kDatum, jetzt, kUser, id});
        d.execCached(history, {kUser, jetzt, s("auftrag"), id, s("AUF_NZAHID:0->2\rAUF_DZDATUM:->20.03.2026\r")});
    }
    d.commit();
}

// `datumWechseln`: every booking of ours takes the other of two dates, so that each row is
// written again (else a rebooking finds every value stored and writes nothing).
void buchenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key, bool datumWechseln) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    int lauf = 0;
    sales::Zuordnung ours = auswahl(t, kOurs, 1);
    std::vector<qint64> bare;
    for (int i = kTicked + 1; i <= 2 * kTicked; ++i)
        bare.push_back(i);
    qint64 naechste = t.db().scalar(s("SELECT MAX(buc_nid) FROM buchungen")).toLongLong() + 1000000;
    bench::compare(state, key,
                   {{},
                    [&] {
                        auto session = std::make_unique<db::DataSession>(t.db());
                        frame::attachStandardHooks(*session, kUser);
                        const QDate datum = datumWechseln && ++lauf % 2 ? kDatum.addDays(1) : kDatum;
                        const sales::Zahlungsdaten d{kOurs, datum, kPayer, s("Becker"), s("Überweisung")};
                        if (!sales::zahlungBuchen(*session, ours, d, {}).gebucht)
                            throw std::runtime_error("booking refused");
                    },
                    [&] {
                        if (!db::storedBool(t.db().scalar(s("SELECT auf_lber FROM auftrag WHERE auf_nid = 1"))))
                            throw std::runtime_error("invoice not paid");
                    }},
                   {{}, [&] { bareBuchen(t.db(), bare, naechste); }, {}});
}

void BM_BuchenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    buchenGegenBare(state, engine, key, false);
}
void BM_UmbuchenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    buchenGegenBare(state, engine, key, true);
}

// The booking with its holds against the booking without them: the booking as it is, and its
// holds alone (the payment, the 200 ticked documents and those linked to it or booked by it) in a transaction of
// their own; without the holds the booking takes its time less theirs.
void BM_BuchenHalten(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    sales::Zuordnung ours = auswahl(t, kOurs, 1);
    bench::compare(state, key,
                   {{},
                    [&] {
                        auto session = std::make_unique<db::DataSession>(t.db());
                        frame::attachStandardHooks(*session, kUser);
                        const sales::Zahlungsdaten d{kOurs, kDatum, kPayer, s("Becker"), s("Überweisung")};
                        if (!sales::zahlungBuchen(*session, ours, d, {}).gebucht)
                            throw std::runtime_error("booking refused");
                    },
                    {}},
                   {{},
                    [&] {
                        db::Database& d = t.db();
                        db::Transaction tx(d, db::Database::TxMode::Immediate);
                        d.holdRow(s(fields::zahlungen::kTable), s(fields::zahlungen::zah_nid), kOurs);
                        std::vector<qint64> ids;
                        for (const char* sql : {"SELECT auf_nid FROM auftrag WHERE auf_nzahid = ?",
                                                "SELECT buc_naufid FROM buchungen WHERE buc_nzahid = ?"}) {
                            QSqlQuery q = d.exec(s(sql), {kOurs});
                            while (q.next())
                                ids.push_back(q.value(0).toLongLong());
                        }
                        for (const sales::Zuordnungszeile& z : ours.zeilen)
                            if (z.zuordnen)
                                ids.push_back(z.aufNid);
                        d.holdRows(s(fields::auftrag::kTable), s(fields::auftrag::auf_nid), std::move(ids));
                    },
                    {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto liste = bench::registerPerEngine("BM_ListeGegenBare", BM_ListeGegenBare, 9);
    const auto buchen = bench::registerPerEngine("BM_BuchenGegenBare", BM_BuchenGegenBare, 9);
    const auto umbuchen = bench::registerPerEngine("BM_UmbuchenGegenBare", BM_UmbuchenGegenBare, 9);
    const auto halten = bench::registerPerEngine("BM_BuchenHalten", BM_BuchenHalten, 9);
    bench::run(argc, argv);
    std::printf("\n%d open invoices with %d bookings, %d ticked per payment (ours against the bare work, median of the "
                "iterations):\n",
                kInvoices, kInvoices * kPerInvoice, kTicked);
    bench::printRatios(liste, "open-items list", "(goal <= 2x)");
    bench::printRatios(buchen, "booking and rebooking ticked invoices", "(goal <= 2x)");
    bench::printRatios(umbuchen, "rebooking them on another date", "(goal <= 2x)");
    std::printf("\nThe booking with its holds against the booking without them:\n");
    bench::printWithout(halten, "booking ticked invoices", "(goal <= 1.2x)");
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
