// 1. menge_berechnen on the shipped tube form with its formula (inner diameter given, so the
//    formula computes), a million calls in exact decimals, against the same steps in C++ on
//    doubles (goal: at most 20x) and, to show what the exact arithmetic itself costs, against
//    the same steps hand-written on decimals. The count comes from MIVO_BENCH_EVALUATIONS.
// 2. preise_aktualisieren_waehrung over every supplier row of one currency: the program opens the
//    rows of the currency and their articles in table cursors, recomputes each row, and commits
//    the changed rows with the articles they write in one transaction through the commit
//    pipeline with its standard hooks (stamps, history rows); against the bare engine writing
//    the same: one SELECT of the rows, the same UPDATEs including the stamp fields, and one
//    history row per written row with its change text, in one transaction (details at
//    bareUpdates; goal: at most 2x). The count of rows comes from MIVO_BENCH_ROWS (default
//    10000). SQLite always; PostgreSQL when the PG* variables name a server (run under
//    pg_virtualenv).
// Measured: menge_berechnen 93x-146x the C++ steps on doubles, 1.9x-2.9x the same steps
// hand-written on exact decimals; those alone cost 55x-60x the doubles, so 20x is out of reach
// while the calculator keeps exact arithmetic (the tube's products with 20-decimal pi take the
// 128-bit paths). Currency run: SQLite 1.54x-2.2x, PostgreSQL 0.92x.
#include "articles/MengeBerechnen.h"
#include "articles/PreiseAktualisieren.h"
#include "bench/support/BenchSupport.h"
#include "schema/Fields.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace mivo;
using db::Decimal;

namespace {

const int kEvaluations = bench::sizeFromEnvironment("MIVO_BENCH_EVALUATIONS", 1000000);
const int kRows = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 10000);

// ---- 1. the calculator

double laenge(int i) { return double(1000 + i % 5000); }

// Read through volatile so that the compiler cannot fold the steps into constants.
volatile double gAussen = 60.3, gInnen = 54.5, gGewicht = 7.85;

double mengeNativ() {
    double sum = 0;
    for (int i = 0; i < kEvaluations; ++i) {
        const double h = laenge(i), D = gAussen, d = gInnen, gewicht = gGewicht;
        // steps 1-3 of an article of weight kind 4, then the form's formula replacing them
        double q = h / 1000;
        const double aa = (D / 2) * (D / 2) * std::numbers::pi / 1000, ai = (d / 2) * (d / 2) * std::numbers::pi / 1000;
        q = q * (aa - ai);
        q = d > 0 ? h / 1000 * (D * D - d * d) / 4 * std::numbers::pi / 1000 : q;
        sum += q * gewicht;
    }
    return sum;
}

// The same steps hand-written in exact decimals: what the calculator costs beyond the arithmetic
// the system requires.
double mengeExakt() {
    using namespace mivo::articles;
    const Decimal milli = *Decimal::parse(u"0.001"), viertel = *Decimal::parse(u"0.25");
    const Decimal viertelPromille = *Decimal::parse(u"0.00025");
    const Decimal pi = *Decimal::parse(u"3.14159265358979323846");
    const Decimal D = *Decimal::parse(u"60.3"), d = *Decimal::parse(u"54.5"), gewicht = *Decimal::parse(u"7.85");
    Decimal sum;
    const auto mul = [](const Decimal& a, const Decimal& b) { return *Decimal::mul(a, b); };
    const auto sub = [](const Decimal& a, const Decimal& b) { return *Decimal::sub(a, b); };
    for (int i = 0; i < kEvaluations; ++i) {
        const Decimal hm = mul(Decimal(qint64(laenge(i))), milli);
        // steps 1-3 as the calculator does them, then the form's formula as written
        Decimal q = mul(hm, mul(mul(sub(mul(D, D), mul(d, d)), viertelPromille), pi));
        benchmark::DoNotOptimize(q);
        q = mul(mul(mul(mul(hm, sub(mul(D, D), mul(d, d))), viertel), milli), pi);
        Decimal::add(sum, mul(q, gewicht), sum);
    }
    return sum.toDouble();
}

double mengeUnser(articles::Kalkulation& kalk, const articles::KalkArtikel& artikel) {
    articles::MengeEingabe in;
    in.nartid = artikel.nid;
    in.nform = 3;
    in.ndu = *Decimal::parse(u"60.3");
    in.ndu2 = *Decimal::parse(u"54.5");
    Decimal sum;
    for (int i = 0; i < kEvaluations; ++i) {
        in.nhoch = Decimal(qint64(laenge(i)));
        const articles::MengeErgebnis r = kalk.berechnen(in, &artikel);
        if (!r.formelfehler.isEmpty() || !Decimal::add(sum, r.ngew, sum))
            throw std::runtime_error("the formula failed");
    }
    return sum.toDouble();
}

void BM_MengeBerechnenAgainstNative(benchmark::State& state) {
    static const auto formen = articles::MaterialFormKatalog::laden(QStringLiteral(MIVO_SHIPPED_TABLES));
    if (!formen.find(3) || formen.find(3)->formel.isNull()) {
        state.SkipWithError("no tube form with a formula");
        return;
    }
    articles::Mengeneinheiten einheiten;
    einheiten.add({1, QStringLiteral("Stück"), 4});
    articles::Kalkulation kalk(einheiten, formen);
    articles::KalkArtikel artikel;
    artikel.nid = 1;
    artikel.ngewart = 4;
    artikel.ngew = *Decimal::parse(u"7.85");
    artikel.neinid = artikel.neinid2 = 1;
    double ours = 0, native = 0;
    const bool exakt = state.range(0) == 1;
    const std::string key = exakt ? "menge_exakt" : "menge";
    const auto r = bench::compare(state, key, {{}, [&] { ours = mengeUnser(kalk, artikel); }, {}},
                                  {{}, [&] { native = exakt ? mengeExakt() : mengeNativ(); }, {}},
                                  {"time_ratio", "ours_ms", "native_ms"});
    if (!r)
        return;
    if (std::abs(ours - native) > 1e-6 * std::abs(native))
        state.SkipWithError("the calculator and the C++ steps disagree");
    state.counters["ns_per_call"] = r->oursMs * 1e6 / kEvaluations;
}

// ---- 2. the currency run

const char* const kTables[] = {"artikel", "artlief", "mengeneinheit", "waehrung", "histuser", "loeschprotokoll",
                               "aenderung_katzuordnung"};

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_pricebench")) {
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
        d.exec(QStringLiteral("INSERT INTO waehrung (wae_nid, wae_ckbez, wae_nfaktor) VALUES (1, 'USD', 1.1)"));
        QSqlQuery art(d.handle()), arl(d.handle());
        art.prepare(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_neinid, art_ngew, art_lvk2, art_nvpe, "
                                   "art_nkalk) VALUES (?, ?, 1, ?, ?, 1, 25)"));
        arl.prepare(QStringLiteral("INSERT INTO artlief (arl_nid, arl_nartid, arl_nwaeid, arl_npreisw, arl_nvpe, "
                                   "arl_nlz, arl_nsz, arl_nrab, arl_ntz, arl_lkz) VALUES (?, ?, 1, ?, ?, 0.4, 120, 5, 2, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            art.addBindValue(i);
            art.addBindValue(QStringLiteral("A-%1").arg(i));
            art.addBindValue(1.0 + (i % 17) * 0.25);
            art.addBindValue(i % 2 == 0);
            if (!art.exec())
                throw std::runtime_error("article insert failed");
            arl.addBindValue(i);
            arl.addBindValue(i);
            arl.addBindValue(QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0')));
            arl.addBindValue(i % 5 == 0 ? 10 : 1);
            arl.addBindValue(i % 3 != 0);
            if (!arl.exec())
                throw std::runtime_error("supplier row insert failed");
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // A new factor each time, so that every run changes every row.
    void neuerFaktor() {
        ++runde_;
        db().exec(QStringLiteral("UPDATE waehrung SET wae_nfaktor = ?"), {QStringLiteral("1.%1").arg(100 + runde_)});
    }

private:
    bench::ScratchDatabase scratch_;
    int runde_ = 0;
};

// What the bare engine does for the same result, the same rows the commit writes: one SELECT
// of the rows with their article and unit, the arithmetic in C++ on doubles, and per row in one
// transaction the UPDATE of artlief (arl_npreis2, arl_npreis, arl_nvpe, row_version) and, when
// the article takes the price, of artikel (art_nek, art_nvk, the stamps art_dlaen2 = the server
// time and art_derst while empty, row_version), each followed by the INSERT of its histuser row
// with the change text (field: old -> new of every field that changed) as the commit's history
// writes it. Like the commit it leaves out a row none of whose computed fields changed.
void bareUpdates(Tenant& t) {
    db::Database& d = t.db();
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const QString server = d.serverTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString serverShown = d.serverTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString date = pg ? QStringLiteral("%1::text") : QStringLiteral("%1");
    QSqlQuery rows = d.exec(QStringLiteral(
        "SELECT l.arl_nid, l.arl_npreisw, l.arl_nvpe, l.arl_nlz, l.arl_nsz, l.arl_nrab, l.arl_ntz, l.arl_lkz, "
        "l.arl_nartid2, a.art_nid, a.art_ngew, a.art_lvk2, a.art_nvpe, a.art_nkalk, e.ein_ntyp, w.wae_nfaktor, "
        "l.arl_npreis2, l.arl_npreis, a.art_nek, a.art_nvk, %1, %2 "
        "FROM artlief l JOIN artikel a ON a.art_nid = l.arl_nartid JOIN waehrung w ON w.wae_nid = l.arl_nwaeid "
        "LEFT JOIN mengeneinheit e ON e.ein_nid = a.art_neinid WHERE l.arl_nwaeid = 1 ORDER BY l.arl_nid")
                                .arg(date.arg(QStringLiteral("a.art_dlaen2")), date.arg(QStringLiteral("a.art_derst"))));
    constexpr int kColumns = 22;
    // PostgreSQL keeps one result per connection: read the rows before the first UPDATE.
    std::vector<QVariantList> zeilen;
    while (rows.next()) {
        QVariantList z;
        for (int i = 0; i < kColumns; ++i)
            z << rows.value(i);
        zeilen.push_back(std::move(z));
    }
    if (int(zeilen.size()) != kRows)
        throw std::runtime_error("the bare SELECT missed rows");
    QSqlQuery arl(d.handle()), art(d.handle()), hist(d.handle());
    arl.prepare(QStringLiteral("UPDATE artlief SET arl_npreis2 = ?, arl_npreis = ?, arl_nvpe = ?, "
                               "row_version = row_version + 1 WHERE arl_nid = ?"));
    art.prepare(QStringLiteral("UPDATE artikel SET art_nek = ?, art_nvk = ?, art_dlaen2 = ?, art_derst = ?, "
                               "row_version = row_version + 1 WHERE art_nid = ?"));
    hist.prepare(QStringLiteral("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto r = [](double v, int n) { return std::round(v * std::pow(10.0, n)) / std::pow(10.0, n); };
    const auto bind = [pg](QSqlQuery& q, double v, int n) {
        q.addBindValue(pg ? QVariant(QString::number(v, 'f', n)) : QVariant(v));
    };
    const auto shown = [](double v, int n) { return QString::number(v, 'f', n); };
    const auto change = [](QString& text, const char* field, const QString& before, const QString& after) {
        if (before != after)
            text += QString::fromLatin1(field).toUpper() + QLatin1Char(':') + before + QStringLiteral("->") + after + QLatin1Char('\r');
    };
    const auto history = [&](const char* table, int recno, const QVariant& id, const QString& text) {
        hist.addBindValue(0);
        hist.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        hist.addBindValue(QString::fromLatin1(table));
        hist.addBindValue(recno);
        hist.addBindValue(id);
        hist.addBindValue(text);
        hist.addBindValue(QStringLiteral("BENCH # bench"));
        hist.addBindValue(QStringLiteral(""));
        if (!hist.exec())
            throw std::runtime_error("bare history insert failed: " + hist.lastError().text().toStdString());
    };
    int recno = 0;
    for (const QVariantList& z : zeilen) {
        ++recno;
        const auto value = [&z](int i) { return z[i]; };
        const double vpe = value(2).toDouble() == 0 ? 1 : value(2).toDouble();
        const int typ = value(14).toInt();
        const double q = typ == 1 || typ == 2 || typ == 4 ? r(value(10).toDouble(), 2) : 1;
        const double liste = r(value(1).toDouble() / value(15).toDouble(), 2);
        const double basis = r(r(q * value(4).toDouble() / 1000, 3) + r(q * value(3).toDouble(), 2) + liste / vpe, 6);
        const double u = r(basis * (100 - value(5).toDouble()) / 100 * (100 + value(6).toDouble()) / 100, 6);
        // As the commit: a row none of whose fields changed is not written.
        QString text;
        change(text, fields::artlief::arl_npreis2, shown(value(16).toDouble(), 2), shown(liste, 2));
        change(text, fields::artlief::arl_npreis, shown(value(17).toDouble(), 3), shown(r(u, 3), 3));
        change(text, fields::artlief::arl_nvpe, shown(value(2).toDouble(), 2), shown(vpe, 2));
        if (!text.isEmpty()) {
            bind(arl, liste, 2);
            bind(arl, u, 3);
            bind(arl, vpe, 2);
            arl.addBindValue(value(0));
            if (!arl.exec())
                throw std::runtime_error("bare update failed");
            history("artlief", recno, value(0), text);
        }
        if (value(7).toBool() && value(8).toInt() == 0) {
            const double nek = r(u, 2);
            const double nvk = value(11).toBool() ? r(nek * value(12).toDouble() * (100 + value(13).toDouble()) / 100, 2)
                                                  : value(19).toDouble();
            QString text;
            change(text, fields::artikel::art_nek, shown(value(18).toDouble(), 2), shown(nek, 2));
            change(text, fields::artikel::art_nvk, shown(value(19).toDouble(), 2), shown(nvk, 2));
            if (text.isEmpty())
                continue;
            const QString derst = value(21).toString();
            const bool ohneErstellung = derst.startsWith(QLatin1String("0001-01-01"));
            change(text, fields::artikel::art_dlaen2, value(20).toString(), serverShown);
            if (ohneErstellung)
                change(text, fields::artikel::art_derst, QString(), serverShown);
            bind(art, nek, 2);
            bind(art, nvk, 2);
            art.addBindValue(server);
            art.addBindValue(ohneErstellung ? server : derst);
            art.addBindValue(value(9));
            if (!art.exec())
                throw std::runtime_error("bare update failed");
            history("artikel", recno, value(9), text);
        }
    }
    tx.commit();
}

void BM_PreiseWaehrungAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    articles::PreisEinstellungen einstellungen;
    bench::compare(
        state, name,
        {[&] { t.neuerFaktor(); },
         [&] {
             const articles::WaehrungsLauf lauf = articles::preise_aktualisieren_waehrung(t.db(), 1, einstellungen);
             if (!lauf.ok || lauf.zeilen != kRows)
                 throw std::runtime_error(lauf.fehler.toStdString());
         },
         {}},
        {[&] { t.neuerFaktor(); }, [&] { bareUpdates(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Argument 0: against doubles; 1: against hand-written exact decimals.
    benchmark::RegisterBenchmark("BM_MengeBerechnenAgainstNative", BM_MengeBerechnenAgainstNative)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    const std::vector<bench::EngineKey> keys =
        bench::registerPerEngine("BM_PreiseWaehrungAgainstBare", BM_PreiseWaehrungAgainstBare, 4);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatio("", "menge_berechnen, C++ on doubles", "menge", "(goal <= 20x)");
    bench::printRatio("", "menge_berechnen, C++ on decimals", "menge_exakt");
    bench::printRatios(keys, "currency run", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
