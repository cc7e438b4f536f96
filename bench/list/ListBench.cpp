// The paging address list against the bare engine doing the same work, on the schema's address
// table (MIVO_BENCH_ADDRESSES rows, default 100,000), seven text columns shown:
//  - first page shown (list and model opened) vs. the bare LIMIT query of the same page;
//  - scrolling to the end (fetchMore until done) vs. the bare query of all shown columns;
//  - memory the list holds at the end vs. the raw UTF-8 text of the shown columns;
//  - sort by two keys (German collation, on the server): first page, and the whole list,
//    vs. the bare queries with the same ORDER BY.
// Each iteration runs our work and the bare work one after the other, so both see the same
// machine; the ratios are printed at the end. SQLite always; PostgreSQL when the PG* variables
// name a server (run under pg_virtualenv).
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/db/SqliteCollation.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "ui/base/ListTableModel.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace mivo;
namespace adr = mivo::fields::adresse;

namespace {

int addressCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MIVO_BENCH_ADDRESSES", &ok);
    return ok && n > 0 ? n : 100000;
}

const QStringList& shownColumns() {
    static const QStringList c{QString::fromLatin1(adr::adr_cmatch), QString::fromLatin1(adr::adr_cname),
                               QString::fromLatin1(adr::adr_cvname), QString::fromLatin1(adr::adr_cstrasse),
                               QString::fromLatin1(adr::adr_cplz),   QString::fromLatin1(adr::adr_cort),
                               QString::fromLatin1(adr::adr_ctel1)};
    return c;
}
const QString kTown = QString::fromLatin1(adr::adr_cort);
const QString kName = QString::fromLatin1(adr::adr_cname);
constexpr int kPage = 200;

QString pick(const char* const* list, int size, int i) { return QString::fromUtf8(list[i % size]); }

// One address as an office would type it.
QVariantList sampleRow(qint64 key, int i) {
    static const char* const names[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
                                        "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter",
                                        "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun",
                                        "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Krause",
                                        "Meier", "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann",
                                        "König", "Walter", "Mayer", "Huber", "Kaiser"};
    static const char* const first[] = {"Anna", "Bernd", "Claudia", "Dieter", "Eva", "Frank", "Gisela", "Hans",
                                        "Ingrid", "Jürgen", "Karin", "Lothar", "Monika", "Norbert", "Olga",
                                        "Peter", "Renate", "Stefan", "Tanja", "Uwe", "Vera", "Walter", "Yvonne",
                                        "Zoë", "Jörg", "Björn", "Sören", "Kübra", "Änne", "Ömer"};
    static const char* const streets[] = {"Hauptstraße", "Schulstraße", "Gartenweg", "Bahnhofstraße", "Dorfstraße",
                                          "Bergstraße", "Lindenallee", "Kirchgasse", "Am Mühlbach", "Waldweg",
                                          "Rosenstraße", "Ringstraße", "Talweg", "Wiesenstraße", "Feldstraße",
                                          "Industriestraße", "Goethestraße", "Schillerplatz", "Am Anger",
                                          "Mozartweg", "Jahnstraße", "Brückenstraße", "Marktplatz", "Lessingstraße",
                                          "Übergasse"};
    static const char* const towns[] = {"Berlin", "Hamburg", "München", "Köln", "Frankfurt am Main", "Stuttgart",
                                        "Düsseldorf", "Leipzig", "Dortmund", "Essen", "Bremen", "Dresden",
                                        "Hannover", "Nürnberg", "Duisburg", "Bochum", "Wuppertal", "Bielefeld",
                                        "Bonn", "Münster", "Mannheim", "Karlsruhe", "Augsburg", "Wiesbaden",
                                        "Mönchengladbach", "Gelsenkirchen", "Aachen", "Braunschweig", "Kiel",
                                        "Chemnitz", "Halle (Saale)", "Magdeburg", "Freiburg im Breisgau", "Krefeld",
                                        "Mainz", "Lübeck", "Erfurt", "Oberhausen", "Rostock", "Kassel", "Hagen",
                                        "Potsdam", "Saarbrücken", "Hamm", "Ludwigshafen", "Oldenburg", "Osnabrück",
                                        "Leverkusen", "Heidelberg", "Solingen"};
    const QString name = pick(names, 40, i * 7);
    const QString town = pick(towns, 50, i * 13);
    return {key,
            (name + QLatin1Char(' ') + town).toUpper().left(50),
            name,
            pick(first, 30, i * 11),
            QStringLiteral("%1 %2").arg(pick(streets, 25, i * 3)).arg(1 + i % 180),
            QStringLiteral("%1").arg(10000 + (i * 37) % 89999, 5, 10, QLatin1Char('0')),
            town,
            QStringLiteral("0%1/%2").arg(200 + i % 700).arg(100000 + (i * 7919) % 899999)};
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : engine_(engine) {
        if (engine == db::Engine::SQLite) {
            info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("bench.db")));
        } else {
            admin_ = *db::ConnectionInfo::postgresFromEnvironment();
            info_ = admin_;
            info_.database = QStringLiteral("mivo_bench_list_%1").arg(QCoreApplication::applicationPid());
            auto a = db::Database::open(admin_);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(info_.database)));
            a->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(info_.database)));
        }
        db_ = db::Database::open(info_);
        const schema::Registry& registry = schema::Registry::instance();
        db_->exec(schema::ddl::createTable(engine, *registry.spec(QString::fromLatin1(adr::kTable))));
        db_->setCatalog(&registry);
        fill();
    }
    ~Tenant() {
        db_.reset();
        if (engine_ == db::Engine::PostgreSQL) {
            auto a = db::Database::open(admin_);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::Database::quote(info_.database)));
        }
    }
    db::Database& db() { return *db_; }

private:
    void fill() {
        constexpr int kBatch = 100;
        QStringList cols{QString::fromLatin1(adr::adr_nid)};
        cols << shownColumns();
        const QString row = QStringLiteral("(%1)").arg(QStringList(cols.size(), QStringLiteral("?")).join(u','));
        const int n = addressCount();
        db::Transaction tx(*db_);
        for (int first = 0; first < n; first += kBatch) {
            const int count = std::min(kBatch, n - first);
            QVariantList params;
            for (int i = first; i < first + count; ++i)
                params << sampleRow(i + 1, i);
            db_->execCached(QStringLiteral("INSERT INTO adresse (%1) VALUES %2")
                                .arg(cols.join(u','), QStringList(count, row).join(u',')),
                            params);
        }
        tx.commit();
        db_->exec(QStringLiteral("ANALYZE"));
    }

    db::Engine engine_;
    QTemporaryDir dir_;
    db::ConnectionInfo info_, admin_;
    std::unique_ptr<db::Database> db_;
};

std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<Tenant>> t;
    return t;
}

Tenant& tenant(db::Engine e) {
    auto& t = tenants()[e];
    if (!t)
        t = std::make_unique<Tenant>(e);
    return *t;
}

double seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<db::ListSortKey> townThenName() { return {{kTown, false}, {kName, false}}; }

std::unique_ptr<ui::ListTableModel> openModel(db::Database& d, std::vector<db::ListSortKey> order = {}) {
    db::ListSpec s;
    s.table = QString::fromLatin1(adr::kTable);
    s.columns = shownColumns();
    s.order = std::move(order);
    s.pageSize = kPage;
    return std::make_unique<ui::ListTableModel>(std::make_unique<db::ListCursor>(d, s));
}

void scrollToEnd(ui::ListTableModel& m) {
    while (m.canFetchMore({}))
        m.fetchMore({});
}

// The bare statement of the list's columns: every value read, the UTF-8 text counted.
class BareQuery {
public:
    BareQuery(db::Database& d, const QString& orderBy, bool limited) : query_(d.handle()) {
        const QString collate =
            QStringLiteral(" COLLATE %1").arg(db::Database::quote(QString::fromLatin1(db::kGermanCollation)));
        const QString order = orderBy.isEmpty() ? QString()
                                                : db::Database::quote(kTown) + collate + QStringLiteral(", ") +
                                                      db::Database::quote(kName) + collate + QStringLiteral(", ");
        QStringList cols{db::Database::quote(QString::fromLatin1(adr::adr_nid))};
        for (const QString& c : shownColumns())
            cols << db::Database::quote(c);
        columns_ = cols.size();
        query_.setForwardOnly(true);
        query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
        query_.prepare(QStringLiteral("SELECT %1 FROM adresse WHERE \"row_deleted\" = %2 ORDER BY %3\"adr_nid\"%4")
                           .arg(cols.join(u','), d.falseLiteral(), order,
                                limited ? QStringLiteral(" LIMIT %1").arg(kPage) : QString()));
    }
    int run() {
        query_.exec();
        int rows = 0;
        while (query_.next()) {
            for (int i = 0; i < columns_; ++i)
                benchmark::DoNotOptimize(query_.value(i));
            ++rows;
        }
        query_.finish();
        return rows;
    }
    std::size_t rawText() {
        query_.exec();
        std::size_t bytes = 0;
        while (query_.next())
            for (int i = 1; i < columns_; ++i)
                bytes += std::size_t(query_.value(i).toString().toUtf8().size());
        query_.finish();
        return bytes;
    }

private:
    QSqlQuery query_;
    int columns_ = 0;
};

struct Figures {
    double ours = 0, bare = 0;
    double held = 0, raw = 0;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> f;
    return f;
}

void report(benchmark::State& state, const std::string& name, double ours, double bare) {
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio"] = ours / bare;
    figures()[name].ours = ours / n;
    figures()[name].bare = bare / n;
}

void BM_FirstPage(benchmark::State& state, db::Engine engine, std::string name) {
    db::Database& d = tenant(engine).db();
    BareQuery bare(d, {}, true);
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto model = openModel(d);
        ours += seconds(t0);
        t0 = std::chrono::steady_clock::now();
        const int rows = bare.run();
        base += seconds(t0);
        if (model->rowCount() != kPage || rows != kPage)
            state.SkipWithError("wrong page size");
    }
    report(state, name, ours, base);
}

void BM_ScrollToEnd(benchmark::State& state, db::Engine engine, std::string name, bool sorted) {
    db::Database& d = tenant(engine).db();
    BareQuery bare(d, sorted ? QStringLiteral("town, name") : QString(), false);
    double ours = 0, base = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto model = sorted ? openModel(d, townThenName()) : openModel(d);
        scrollToEnd(*model);
        ours += seconds(t0);
        held = model->list().heldBytes();
        const int fetched = model->rowCount();
        model.reset();
        t0 = std::chrono::steady_clock::now();
        const int rows = bare.run();
        base += seconds(t0);
        if (fetched != addressCount() || rows != addressCount())
            state.SkipWithError("wrong row count");
    }
    report(state, name, ours, base);
    figures()[name].held = double(held);
    figures()[name].raw = double(bare.rawText());
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["raw_MB"] = figures()[name].raw / 1e6;
}

void BM_SortTwoKeys(benchmark::State& state, db::Engine engine, std::string name) {
    db::Database& d = tenant(engine).db();
    BareQuery bare(d, QStringLiteral("town, name"), true);
    auto model = openModel(d);
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        model->setOrder(townThenName());
        ours += seconds(t0);
        t0 = std::chrono::steady_clock::now();
        const int rows = bare.run();
        base += seconds(t0);
        if (model->rowCount() != kPage || rows != kPage)
            state.SkipWithError("wrong page size");
        model->setOrder({});
    }
    report(state, name, ours, base);
}

void printRatios() {
    std::printf("\nAddress list, %d addresses (our list / bare engine):\n", addressCount());
    for (const char* engine : {"SQLite", "PostgreSQL"}) {
        const auto line = [&](const char* what, const std::string& key, const char* goal) {
            const auto it = figures().find(key + "/" + engine);
            if (it == figures().end() || it->second.bare <= 0)
                return;
            std::printf("  %-10s %-34s %8.2f ms vs %8.2f ms  %.2fx %s\n", engine, what, it->second.ours * 1e3,
                        it->second.bare * 1e3, it->second.ours / it->second.bare, goal);
        };
        line("first page shown", "first_page", "(goal <= 1.5x)");
        line("scroll to the end", "scroll", "(goal <= 1.5x)");
        line("sort by town, name: first page", "sort_first_page", "");
        line("sort by town, name: to the end", "scroll_sorted", "");
        if (const auto it = figures().find(std::string("scroll/") + engine); it != figures().end() && it->second.raw > 0)
            std::printf("  %-10s %-34s %8.1f MB vs %8.1f MB  %.2fx (goal <= 2x)\n", engine, "memory held vs raw text",
                        it->second.held / 1e6, it->second.raw / 1e6, it->second.held / it->second.raw);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<db::Engine> engines{db::Engine::SQLite};
    if (db::ConnectionInfo::postgresFromEnvironment())
        engines.push_back(db::Engine::PostgreSQL);
    for (db::Engine e : engines) {
        const std::string en = e == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
        benchmark::RegisterBenchmark(("first_page/" + en).c_str(), BM_FirstPage, e, "first_page/" + en)
            ->Unit(benchmark::kMillisecond)->Iterations(50);
        benchmark::RegisterBenchmark(("scroll/" + en).c_str(), BM_ScrollToEnd, e, "scroll/" + en, false)
            ->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark(("sort_first_page/" + en).c_str(), BM_SortTwoKeys, e, "sort_first_page/" + en)
            ->Unit(benchmark::kMillisecond)->Iterations(10);
        benchmark::RegisterBenchmark(("scroll_sorted/" + en).c_str(), BM_ScrollToEnd, e, "scroll_sorted/" + en, true)
            ->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    tenants().clear();
    benchmark::Shutdown();
    return 0;
}
