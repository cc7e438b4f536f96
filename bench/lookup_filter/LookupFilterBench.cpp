// The article lookup box's type-ahead for two typed letters over MIVO_BENCH_ARTICLES (default
// 100,000) articles with varied numbers and short texts, on a tenant as the program makes it
// with the shipped navigator registry installed: the box's configuration (type 2, shown field
// the short text, number field the article number), the rows of its list read as the box
// reads them. Against the bare engine running the filtered query that lists those rows (same
// conditions, the folded text's beginning as the same range, same order, same limit) and
// reading every value. The articles' declared indexes are there, as on a tenant. The letters match the texts
// of about 4 % of the articles and no article number, so the box asks its number first in
// vain, as it does for every typed word. Goal: at most 1.3x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "app/LookupServices.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "ui/base/LookupConfig.h"
#include "ui/base/LookupSearch.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mivo;
namespace A = mivo::fields::artikel;

namespace {

const int kArticles = bench::sizeFromEnvironment("MIVO_BENCH_ARTICLES", 100000, 1000);
constexpr int kPage = 20;  // the box's list
const QString kTyped = QStringLiteral("sc");
const QString kTypedEnd = QStringLiteral("sd");  // the least text above all that begin with it
QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_lookupfilter")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        db::Transaction tx(d);
        // 25 first words, one of them beginning "sc" (in two letter cases); numbers plain,
        // with a letter prefix or grouped; kinds the box offers and others; a few articles of
        // a position and a few no longer used.
        const QString wort = s("(CASE i % 25 WHEN 0 THEN 'Schraube' WHEN 1 THEN 'Blech' WHEN 2 THEN 'Winkel' WHEN 3 THEN 'Rohr' "
                               "WHEN 4 THEN 'Flansch' WHEN 5 THEN 'Mutter' WHEN 6 THEN 'Öse' WHEN 7 THEN 'Träger' WHEN 8 THEN 'Gehäuse' "
                               "WHEN 9 THEN 'Deckel' WHEN 10 THEN 'Lasche' WHEN 11 THEN 'Profil' WHEN 12 THEN 'Konsole' WHEN 13 THEN "
                               "'Halter' WHEN 14 THEN 'Abdeckung' WHEN 15 THEN 'Ring' WHEN 16 THEN 'Zylinder' WHEN 17 THEN 'Stift' "
                               "WHEN 18 THEN 'Buchse' WHEN 19 THEN 'Welle' WHEN 20 THEN 'Platte' WHEN 21 THEN 'Nabe' WHEN 22 THEN "
                               "'Gitter' WHEN 23 THEN 'Ventil' ELSE 'Energiekette' END)");
        const QString schraube = s("(CASE WHEN i % 50 = 25 THEN 'schraube' ELSE ") + wort + s(" END)");
        const QString text = schraube + s(" || ' ' || (i * 7919 % 97) || 'x' || (i % 31)");
        const QString nummer = s("(CASE i % 4 WHEN 0 THEN '' || (100000 + i * 7 % 900000) WHEN 1 THEN 'ST-' || i "
                                 "WHEN 2 THEN 'A' || (i % 97) || '-' || i ELSE '4711.' || (i * 13 % 10000) END)");
        const QString art = s("(CASE i % 10 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 5 WHEN 7 THEN 1 WHEN 8 THEN 4 ELSE 0 END)");
        const QString position = s("(CASE WHEN i % 100 = 0 THEN i ELSE 0 END)");
        const QString erledigt = s("(CASE WHEN i % 50 = 5 THEN %1 ELSE %2 END)").arg(d.trueLiteral(), d.falseLiteral());
        bench::insertSeries(d,
                            s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_nfert, art_nadtid, art_lerledigt)"),
                            QStringList{s("i"), nummer, text, text, art, position, erledigt}.join(s(", ")), kArticles);
        tx.commit();
        d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The article box's configuration, the registry installed as the program installs it.
ui::LookupConfig artikelbox(db::Database& d) {
    app::registerLookupServices(d, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    ui::LookupSettings settings;
    settings.ntype = 2;
    settings.canzeigefeld = s(A::art_ckbez);
    settings.cnummerfeld = s(A::art_nnr);
    const ui::LookupConfig c = ui::configureLookup(d, settings);
    if (!c.valid())
        throw std::runtime_error(c.error.toStdString());
    return c;
}

// The ids of the list in its order; the box reads id, number and shown text of each row.
std::vector<qint64> unsere(const ui::LookupSearch& search) {
    const auto rows = search.typeAhead(kTyped, kPage);
    const ui::LookupConfig& c = search.config();
    const int id = rows->columnIndex(c.idField), nummer = rows->columnIndex(c.numberField), text = rows->columnIndex(c.shownField);
    std::vector<qint64> ids;
    ids.reserve(std::size_t(rows->rowCount()));
    for (int i = 0; i < rows->rowCount(); ++i) {
        benchmark::DoNotOptimize(rows->value(i, nummer).displayText());
        benchmark::DoNotOptimize(rows->value(i, text).displayText());
        ids.push_back(rows->value(i, id).toInt());
    }
    return ids;
}

// The filtered query by hand: the article kinds the box offers, not for a position, still in
// use, the case-folded short text beginning with the letters, live rows, in the German order
// of the text, then the id.
QString bareSql(db::Engine engine) {
    const bool pg = engine == db::Engine::PostgreSQL;
    // SQLite is told that the bounds are narrow, as the program tells it.
    const auto bound = [pg](const QString& e, const char* op) {
        return (pg ? s("%1 %2 ?") : s("likelihood(%1 %2 ?, 0.001)")).arg(e, s(op));
    };
    const QString gefaltet = pg ? s("(replace(lower(\"art_ckbez\" COLLATE \"und-x-icu\"), 'ς', 'σ') COLLATE \"C\")")
                                : s("mivo_fold(\"art_ckbez\")");
    return s("SELECT \"art_nid\", \"art_nid\", \"art_nnr\", \"art_ckbez\", \"art_lerledigt\", \"art_ckbez\" FROM \"artikel\" "
             "WHERE \"art_nadtid\" = 0 AND \"art_nfert\" IN (0, 2, 3, 5) AND \"art_lerledigt\" = %1 AND %2 AND %3 "
             "AND \"row_deleted\" = %1 ORDER BY \"art_ckbez\" COLLATE \"de-x-icu\", \"art_nid\" LIMIT ?")
        .arg(pg ? s("false") : s("0"), bound(gefaltet, ">="), bound(gefaltet, "<"));
}

std::vector<qint64> bare(QSqlQuery& q) {
    q.addBindValue(kTyped);
    q.addBindValue(kTypedEnd);
    q.addBindValue(kPage);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    std::vector<qint64> ids;
    while (q.next()) {
        for (int c = 1; c < 6; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ids.push_back(q.value(0).toLongLong());
    }
    return ids;
}

void BM_LookupFilter(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    const ui::LookupSearch search(d, artikelbox(d));
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    if (!q.prepare(bareSql(engine)))
        throw std::runtime_error(q.lastError().text().toStdString());
    const qint64 treffer = d.scalar(s("SELECT COUNT(*) FROM artikel WHERE substr(lower(art_ckbez), 1, 2) = ?"), {kTyped}).toLongLong();
    std::vector<qint64> ours, theirs;
    bench::compare(state, key, {{}, [&] { ours = unsere(search); }, {}},
                   {{}, [&] { theirs = bare(q); }, [&] {
                        if (ours != theirs || int(ours.size()) != kPage)
                            throw std::runtime_error("the lists differ or are short");
                    }});
    state.counters["matching_pct"] = 100.0 * double(treffer) / kArticles;
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto keys = bench::registerPerEngine("lookup_type_ahead", BM_LookupFilter, 9);
    bench::run(argc, argv);
    std::printf("\nArticle lookup, two typed letters over %d articles (median of ours/bare):\n", kArticles);
    bench::printRatios(keys, "type-ahead, 20 rows read", "(goal <= 1.3x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
