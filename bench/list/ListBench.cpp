// The paging address list against the bare engine doing the same work, on the schema's address
// table (MIVO_BENCH_ADDRESSES rows, default 100,000), seven text columns shown:
//  - first page shown (list and model opened) vs. the bare LIMIT query of the same page;
//  - scrolling to the end (fetchMore until done) vs. the bare query of all shown columns;
//  - memory the list holds at the end vs. the raw UTF-8 text of the shown columns;
//  - sort by two keys (German collation, on the server): first page, and the whole list,
//    vs. the bare queries with the same ORDER BY.
// Each iteration runs our work and the bare work, in alternating order, so both see the same
// machine; the median ratios are printed at the end. SQLite always; PostgreSQL when the PG* variables
// name a server (run under pg_virtualenv).
// Measured: SQLite first page 0.47x, scroll 0.46x, sorted first page 0.97x, sorted scroll to the
// end 1.08x-1.12x (2.04x before the page cache and the direct text reads); PostgreSQL first page
// 1.26x, scroll 1.20x, sorted scroll to the end 2.30x-2.47x: the sorted list reads the sorted key
// list first and then the rows by batches of keys, so that the order stays fixed while others
// write, two passes where the bare query makes one, and PostgreSQL's driver is read as it is.
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/db/SqliteCollation.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "ui/base/ListTableModel.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

using namespace mivo;
namespace adr = mivo::fields::adresse;

namespace {

int addressCount() { return bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 100000); }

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
            QStringLiteral("0%1/%2").arg(200 + i % 700).arg(100000 + qint64(i) * 7919 % 899999)};
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bench_list")) {
        const schema::Registry& registry = schema::Registry::instance();
        db().exec(schema::ddl::createTable(engine, *registry.spec(QString::fromLatin1(adr::kTable))));
        db().setCatalog(&registry);
        fill();
    }
    db::Database& db() { return scratch_.db(); }

private:
    void fill() {
        constexpr int kBatch = 100;
        QStringList cols{QString::fromLatin1(adr::adr_nid)};
        cols << shownColumns();
        const QString row = QStringLiteral("(%1)").arg(QStringList(cols.size(), QStringLiteral("?")).join(u','));
        const int n = addressCount();
        db::Transaction tx(db());
        for (int first = 0; first < n; first += kBatch) {
            const int count = std::min(kBatch, n - first);
            QVariantList params;
            for (int i = first; i < first + count; ++i)
                params << sampleRow(i + 1, i);
            db().execCached(QStringLiteral("INSERT INTO adresse (%1) VALUES %2")
                                .arg(cols.join(u','), QStringList(count, row).join(u',')),
                            params);
        }
        tx.commit();
        db().exec(QStringLiteral("ANALYZE"));
    }

    bench::ScratchDatabase scratch_;
};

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

// Memory the scrolled list holds against the raw text of its columns, by benchmark.
struct Memory {
    double held = 0, raw = 0;
};
std::map<std::string, Memory>& memory() {
    static std::map<std::string, Memory> m;
    return m;
}

// A bare query's side of a comparison: every row read, their count checked.
bench::Side bareSide(BareQuery& bare, int expected, const char* problem) {
    auto rows = std::make_shared<int>(0);
    return {{}, [&bare, rows] { *rows = bare.run(); },
            [rows, expected, problem] {
                if (*rows != expected)
                    throw std::runtime_error(problem);
            }};
}

void BM_FirstPage(benchmark::State& state, db::Engine engine, std::string name) {
    db::Database& d = bench::perEngine<Tenant>(engine).db();
    BareQuery bare(d, {}, true);
    std::unique_ptr<ui::ListTableModel> model;
    bench::compare(state, name,
                   {{}, [&] { model = openModel(d); },
                    [&] {
                        const int rows = model->rowCount();
                        model.reset();
                        if (rows != kPage)
                            throw std::runtime_error("wrong page size");
                    }},
                   bareSide(bare, kPage, "wrong page size"));
}

void BM_ScrollToEnd(benchmark::State& state, db::Engine engine, std::string name, bool sorted) {
    db::Database& d = bench::perEngine<Tenant>(engine).db();
    BareQuery bare(d, sorted ? QStringLiteral("town, name") : QString(), false);
    std::unique_ptr<ui::ListTableModel> model;
    std::size_t held = 0;
    bench::compare(state, name,
                   {{},
                    [&] {
                        model = sorted ? openModel(d, townThenName()) : openModel(d);
                        scrollToEnd(*model);
                    },
                    [&] {
                        held = model->list().heldBytes();
                        const int fetched = model->rowCount();
                        model.reset();
                        if (fetched != addressCount())
                            throw std::runtime_error("wrong row count");
                    }},
                   bareSide(bare, addressCount(), "wrong row count"));
    memory()[name].held = double(held);
    memory()[name].raw = double(bare.rawText());
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["raw_MB"] = memory()[name].raw / 1e6;
}

void BM_SortTwoKeys(benchmark::State& state, db::Engine engine, std::string name) {
    db::Database& d = bench::perEngine<Tenant>(engine).db();
    BareQuery bare(d, QStringLiteral("town, name"), true);
    auto model = openModel(d);
    bench::compare(state, name,
                   {{}, [&] { model->setOrder(townThenName()); },
                    [&] {
                        const int rows = model->rowCount();
                        model->setOrder({});
                        if (rows != kPage)
                            throw std::runtime_error("wrong page size");
                    }},
                   bareSide(bare, kPage, "wrong page size"));
}

void printRatios() {
    std::printf("\nAddress list, %d addresses (our list / bare engine, median of the iterations):\n", addressCount());
    for (const char* engine : {"SQLite", "PostgreSQL"}) {
        const auto line = [&](const char* what, const std::string& key, const char* goal) {
            bench::printRatio(engine, what, key + "/" + engine, goal);
        };
        line("first page shown", "first_page", "(goal <= 1.5x)");
        line("scroll to the end", "scroll", "(goal <= 1.5x)");
        line("sort by town, name: first page", "sort_first_page", "");
        line("sort by town, name: to the end", "scroll_sorted", "");
        if (const auto it = memory().find(std::string("scroll/") + engine); it != memory().end() && it->second.raw > 0)
            bench::printRatioLine(engine, "memory held vs raw text", it->second.held / 1e6, it->second.raw / 1e6, "(goal <= 2x)", "MB");
    }
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        benchmark::RegisterBenchmark(("first_page/" + en).c_str(), BM_FirstPage, e, "first_page/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
        benchmark::RegisterBenchmark(("scroll/" + en).c_str(), BM_ScrollToEnd, e, "scroll/" + en, false)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark(("sort_first_page/" + en).c_str(), BM_SortTwoKeys, e, "sort_first_page/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
        benchmark::RegisterBenchmark(("scroll_sorted/" + en).c_str(), BM_ScrollToEnd, e, "scroll_sorted/" + en, true)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    }
    bench::run(argc, argv);
    printRatios();
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
