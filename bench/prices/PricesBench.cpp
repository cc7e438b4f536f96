// 1. preisanpassung over MIVO_BENCH_ROWS articles (default 10000) with two supplier rows each,
//    every supplier, +1 %: the program opens the articles and their rows in table cursors, keeps
//    each row's values as its previous ones, changes the list price, recomputes the row through
//    preise_aktualisieren and commits every changed row and article in one transaction through
//    the commit pipeline with its standard hooks (stamps, history rows); against the bare engine
//    writing the same in one transaction: one SELECT of the rows with their article, per row the
//    UPDATE of the changed artlief fields and, for the standard row, of the article's purchase
//    price with its stamps, each followed by its history row (goal: at most 2x).
// 2. preisverlauf of one article among MIVO_BENCH_POSITIONS purchase positions (default 20000),
//    every one of that article, with document, supplier and unit: the program's list against the
//    bare SELECT of the same join read into rows (goal: at most 1.5x).
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
// Measured: preisanpassung 1.84x-1.92x SQLite, 0.83x-0.94x PostgreSQL; preisverlauf 1.43x-1.46x, 1.03x.
#include "purchase/EkPreisanpassung.h"
#include "articles/prices/Preisverlauf.h"
#include "bench/support/BenchSupport.h"
#include "schema/Fields.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

using namespace mivo;

namespace {

const int kArtikel = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 10000);
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 20000);

const char* const kTables[] = {"artikel", "artlief", "mengeneinheit", "waehrung", "adresse", "bestell", "bestelldetails",
                               "histuser", "loeschprotokoll", "aenderung_katzuordnung"};

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_pricesbench")) {
        db::Database& d = db();
        d.setCatalog(&schema::Registry::instance());
        for (const char* name : kTables) {
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            d.exec(schema::ddl::createTable(d.engine(), spec));
            for (const schema::IndexSpec& index : spec.indexes)
                d.exec(schema::ddl::createIndex(d.engine(), spec, index));
        }
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(QStringLiteral("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stück', 4)"));
        d.exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Stahl AG'), (2, 'Blech GmbH')"));
        QSqlQuery art(d.handle()), arl(d.handle());
        art.prepare(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_neinid, art_nvpe, art_nek) "
                                   "VALUES (?, ?, ?, 1, 1, ?)"));
        arl.prepare(QStringLiteral("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_npreis2, arl_npreis, arl_nvpe, "
                                   "arl_lkz) VALUES (?, ?, ?, ?, ?, 1, ?)"));
        for (int i = 1; i <= kArtikel; ++i) {
            const QString preis = QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0'));
            bench::execPrepared(art, {i, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), preis});
            bench::execPrepared(arl, {2 * i - 1, i, 1, preis, preis, true});
            bench::execPrepared(arl, {2 * i, i, 2, preis, preis, false});
        }
        // The positions: the first article's, in documents of both suppliers.
        QSqlQuery bes(d.handle()), bdt(d.handle());
        bes.prepare(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nextid, bes_nadrid, bes_dbdate, bes_nstatus) VALUES (?, ?, ?, ?, ?)"));
        bdt.prepare(QStringLiteral("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nartid, bdt_npreis, bdt_npreis2, bdt_ngew, "
                                   "bdt_neinid, bdt_dldate2, bdt_nhoch, bdt_nbreit, bdt_cabmess) VALUES (?, ?, 1, ?, ?, ?, 1, ?, 1000, 500, ?)"));
        const QDate start(2020, 1, 1);
        for (int i = 1; i <= kPositionen; ++i) {
            if (i % 10 == 1)
                bench::execPrepared(bes, {i, QStringLiteral("B-%1").arg(i), 1 + i % 2, start.addDays(i / 10), i % 3 == 0 ? 1 : 0});
            bench::execPrepared(bdt, {i, i - (i - 1) % 10, 10 + i % 50, 2 + i % 7, i % 4, start.addDays(i / 10 + 3),
                                      QStringLiteral("%1 x 500").arg(i % 300)});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// ---- 1. the adjustment

articles::prices::Artikelliste alleArtikel() {
    articles::prices::Artikelliste liste;
    for (int i = 1; i <= kArtikel; ++i)
        liste.push_back({false, i});
    return liste;
}

// The bare engine's writes of the same run: the rows' previous prices, new list and net prices,
// the standard rows' article price with the stamps, and a history row per written row.
void bareUpdates(Tenant& t) {
    db::Database& d = t.db();
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const QString server = d.serverTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString serverShown = d.serverTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QSqlQuery rows = d.exec(QStringLiteral("SELECT l.arl_nid, l.arl_npreis2, l.arl_npreis, l.arl_npreisw, l.arl_npreis3, "
                                           "l.arl_npreis4, l.arl_lkz, a.art_nid, a.art_nek, a.art_dlaen2, l.arl_npreisw2 FROM artlief l "
                                           "JOIN artikel a ON a.art_nid = l.arl_nartid ORDER BY a.art_nid, l.arl_nid"));
    std::vector<QVariantList> zeilen;
    while (rows.next()) {
        QVariantList z;
        for (int i = 0; i < 11; ++i)
            z << rows.value(i);
        zeilen.push_back(std::move(z));
    }
    rows.finish();
    QSqlQuery arl(d.handle()), art(d.handle()), hist(d.handle());
    arl.prepare(QStringLiteral("UPDATE artlief SET arl_npreis3 = ?, arl_npreis4 = ?, arl_npreis2 = ?, arl_npreisw = ?, "
                               "arl_npreis = ?, arl_npreisw2 = ?, row_version = row_version + 1 WHERE arl_nid = ?"));
    art.prepare(QStringLiteral("UPDATE artikel SET art_nek = ?, art_dlaen2 = ?, row_version = row_version + 1 WHERE art_nid = ?"));
    hist.prepare(QStringLiteral("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto r = [](double v, int n) { return std::round(v * std::pow(10.0, n)) / std::pow(10.0, n); };
    const auto zahl = [pg](double v, int n) { return pg ? QVariant(QString::number(v, 'f', n)) : QVariant(v); };
    const auto shown = [](double v, int n) { return QString::number(v, 'f', n); };
    const auto change = [](QString& text, const char* field, const QString& before, const QString& after) {
        if (before != after)
            text += QString::fromLatin1(field).toUpper() + QLatin1Char(':') + before + QStringLiteral("->") + after + QLatin1Char('\r');
    };
    const auto history = [&](const char* table, int recno, const QVariant& id, const QString& text) {
        bench::execPrepared(hist, {0, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromLatin1(table),
                                   recno, id, text, QStringLiteral("BENCH # bench"), QStringLiteral("")});
    };
    int recno = 0;
    for (const QVariantList& z : zeilen) {
        ++recno;
        const double e0 = z[1].toDouble(), n0 = z[2].toDouble();
        const double e1 = r(e0 * 101 / 100, 2);
        QString text;
        change(text, fields::artlief::arl_npreis3, shown(z[4].toDouble(), 3), shown(e0, 3));
        change(text, fields::artlief::arl_npreis4, shown(z[5].toDouble(), 3), shown(n0, 3));
        change(text, fields::artlief::arl_npreis2, shown(e0, 2), shown(e1, 2));
        change(text, fields::artlief::arl_npreisw, shown(z[3].toDouble(), 2), shown(e1, 2));
        change(text, fields::artlief::arl_npreis, shown(n0, 3), shown(e1, 3));
        change(text, fields::artlief::arl_npreisw2, shown(z[10].toDouble(), 2), shown(z[3].toDouble(), 2));
        bench::execPrepared(arl, {zahl(e0, 3), zahl(n0, 3), zahl(e1, 2), zahl(e1, 2), zahl(e1, 3), zahl(z[3].toDouble(), 2), z[0]});
        history("artlief", recno, z[0], text);
        if (z[6].toBool()) {
            QString artText;
            change(artText, fields::artikel::art_nek, shown(z[8].toDouble(), 2), shown(e1, 2));
            change(artText, fields::artikel::art_dlaen2, z[9].toString(), serverShown);
            bench::execPrepared(art, {zahl(e1, 2), server, z[7]});
            history("artikel", recno, z[7], artText);
        }
    }
    tx.commit();
}

void BM_PreisanpassungAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const articles::prices::Artikelliste liste = alleArtikel();
    purchase::EkAnpassung o;
    o.alleArtikel = true;
    o.aenderung = *db::Decimal::parse(u"1");
    bench::compare(
        state, name,
        {{},
         [&] {
             const articles::prices::PreisLauf lauf = purchase::preisanpassung(t.db(), liste, o, {}, articles::PreisEinstellungen{});
             if (!lauf.ok || lauf.angepasst != 2 * kArtikel)
                 throw std::runtime_error(lauf.fehler.toStdString());
         },
         {}},
        {{}, [&] { bareUpdates(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

// ---- 2. the price history

std::size_t bareSelect(Tenant& t) {
    db::Database& d = t.db();
    QSqlQuery q = d.exec(QStringLiteral(
        "SELECT s.bes_nextid, a.adr_cmatch, s.bes_dbdate, b.bdt_dldate2, b.bdt_nhoch, b.bdt_nbreit, b.bdt_ndick, b.bdt_cabmess, "
        "b.bdt_npreis2, e.ein_cbez, b.bdt_ngew, b.bdt_npreis, b.bdt_nid FROM bestelldetails b "
        "JOIN bestell s ON s.bes_nid = b.bdt_nbesid LEFT JOIN adresse a ON a.adr_nid = s.bes_nadrid "
        "LEFT JOIN mengeneinheit e ON e.ein_nid = b.bdt_neinid WHERE b.bdt_nartid = 1 "
        "ORDER BY b.bdt_dldate2 DESC, s.bes_dbdate DESC"));
    std::vector<QVariantList> zeilen;
    while (q.next()) {
        QVariantList z;
        for (int i = 0; i < 13; ++i)
            z << q.value(i);
        zeilen.push_back(std::move(z));
    }
    return zeilen.size();
}

void BM_PreisverlaufAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(
        state, name,
        {{},
         [&] {
             if (articles::prices::preisverlauf(t.db(), 1).zeilen.size() != std::size_t(kPositionen))
                 throw std::runtime_error("the history missed positions");
         },
         {}},
        {{}, [&] {
             if (bareSelect(t) != std::size_t(kPositionen))
                 throw std::runtime_error("the bare SELECT missed positions");
         }, {}},
        {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> anpassung =
        bench::registerPerEngine("BM_PreisanpassungAgainstBare", BM_PreisanpassungAgainstBare, 4);
    const std::vector<bench::EngineKey> verlauf = bench::registerPerEngine("BM_PreisverlaufAgainstBare", BM_PreisverlaufAgainstBare, 6);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(anpassung, "preisanpassung", "(goal <= 2x)");
    bench::printRatios(verlauf, "preisverlauf", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
