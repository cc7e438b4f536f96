// The project monitor's tree (`projektbaum`) for a family of 10 documents with 500 positions
// each (MIVO_BENCH_ROWS), every document's positions made from the previous document's, asked
// for from the middle of the chain: the family found along the positions' source links, the
// documents extended by their predecessor links, headers with side rows, positions, sorted
// into nodes. Against the bare engine doing the same: the same link walk in hand-written SQL,
// the header and position selects, the node texts. SQLite always, PostgreSQL when the PG*
// variables name a server. Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/Projektfamilie.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

using namespace mivo;

namespace {

// Fixed once at program start. The position ids, the source links and the row counts checked after
// each run are all computed from it, so it must not change during a run.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 500);
constexpr int kDocuments = 10;
constexpr int kUser = 7;
// Indexed with doc % 6, so document 1 gets 10, document 5 gets 51 and document 6 gets 9. With ten
// documents every entry is used at least once, and the check on the tree's size relies on that
// spread of kinds.
const int kKinds[] = {9, 10, 11, 14, 13, 51};

// Reads the literal as UTF-8, so SQL text and column names reach Qt as QString.
QString s(const char* t) { return QString::fromUtf8(t); }

// The generated data of one engine. Both sides only read it, so one instance serves all iterations
// without being reset.
class Tenant {
public:
    // Builds one chain: document n names n - 1 as its predecessor, and each of its positions names
    // the position with the same number in document n - 1. Position ids run on across the
    // documents, so with 500 positions document 2 holds ids 501 to 1000.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_monitorbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_cprodukt, adt_nadtid1) VALUES (?, ?, ?, ?, ?)"));
        int id = 0;
        for (int doc = 1; doc <= kDocuments; ++doc) {
            // The number is padded with zeros, so sorting it as text gives the documents' order.
            // Document 1 gets predecessor 0, meaning none, and every third document gets revision
            // 0, which the texts leave out.
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nrev, auf_ndach) VALUES (?, ?, ?, ?, ?)"),
                   {doc, kKinds[doc % 6], QStringLiteral("B-%1").arg(doc, 4, 10, QLatin1Char('0')), doc % 3, doc - 1});
            d.exec(s("INSERT INTO auftragzusatz (afz_nid, afz_naufid, afz_nna) VALUES (?, ?, ?)"), {doc, doc, doc % 2});
            for (int i = 1; i <= kPositions; ++i) {
                // Taken before id is raised, so it is the new row's id minus kPositions. The first
                // position of document 2 gets id 501 and source 1. Document 1 has no sources and
                // stores 0.
                const qint64 quelle = doc > 1 ? id + 1 - kPositions : 0;
                ++id;
                // The position number is unique within a document: 9 becomes 1.9, 10 becomes 2.0
                // and 500 becomes 51.0.
                bench::execPrepared(pos, {id, doc, QStringLiteral("%1.%2").arg(i / 10 + 1).arg(i % 10), QStringLiteral("Teil %1").arg(i),
                                          quelle});
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The columns by which a position can name its source position. The tenant fills only adt_nadtid1,
// but the walk must ask for all eight, which makes 16 selects per round as each is followed both
// ways.
const char* const kLinks[] = {fields::auftragdetail::adt_nadtid0, fields::auftragdetail::adt_nadtid1, fields::auftragdetail::adt_nadtid2, fields::auftragdetail::adt_nadtid3, fields::auftragdetail::adt_nadtid3a,
                              fields::auftragdetail::adt_nadtid4, fields::auftragdetail::adt_nadtid5, fields::auftragdetail::adt_nadtid6};

// Joins ids for an IN list. They are numbers, so they go into the SQL text unbound. An empty
// vector would give an empty IN list; the callers pass at least the start document.
QString liste(const std::vector<qint64>& ids) {
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(u',');
}

// The same work by hand: the link walk, the predecessor extension, headers, positions, texts.
QStringList bare(db::Database& d, qint64 start) {
    const QString live = d.falseLiteral();
    // Walks the links breadth first, with one UNION query per round over the documents found last.
    // From document 5 the rounds start at {5}, {4, 6}, {3, 7}, {2, 8}, {1, 9} and {10}; the sixth
    // finds nothing new and ends the loop.
    const auto familie = [&](qint64 von) {
        std::set<qint64> seen{von};
        std::vector<qint64> rand{von};
        while (!rand.empty()) {
            QStringList parts;
            const QString in = liste(rand);
            for (const char* l : kLinks) {
                // Upwards: the documents holding the sources of the border's positions. Both ends
                // of the link must be live rows.
                parts << QStringLiteral("SELECT q.adt_naufid FROM auftragdetail p JOIN auftragdetail q ON q.adt_nid = p.%1 WHERE p.adt_naufid IN (%2) "
                                        "AND p.row_deleted = %3 AND q.row_deleted = %3").arg(s(l), in, live);
                // Downwards: the documents whose positions were made from the border's. Without
                // this half the walk from document 5 would never reach 6 to 10.
                parts << QStringLiteral("SELECT p.adt_naufid FROM auftragdetail p JOIN auftragdetail q ON q.adt_nid = p.%1 WHERE q.adt_naufid IN (%2) "
                                        "AND p.row_deleted = %3 AND q.row_deleted = %3").arg(s(l), in, live);
            }
            std::vector<qint64> neu;
            // UNION also removes duplicates, so 500 positions linking the same two documents come
            // back as one row.
            QSqlQuery q = d.exec(parts.join(QStringLiteral(" UNION ")));
            while (q.next())
                if (const qint64 id = q.value(0).toLongLong(); id && seen.insert(id).second)
                    neu.push_back(id);
            rand = std::move(neu);
        }
        return seen;
    };
    std::set<qint64> menge = familie(start);
    const QString in = liste({menge.begin(), menge.end()});
    // One step along the predecessor links in both directions: documents that follow a member, and
    // the members' own predecessors. It catches documents tied to the family by their header but
    // not by any position.
    QSqlQuery k = d.exec(QStringLiteral("SELECT auf_nid FROM auftrag WHERE auf_ndach IN (%1) AND row_deleted = %2 UNION "
                                        "SELECT auf_ndach FROM auftrag WHERE auf_nid IN (%1) AND row_deleted = %2").arg(in, live));
    std::vector<qint64> neu;
    // The new ids are collected before menge grows, as familie runs queries of its own. In this
    // chain the walk has already found all ten documents, and the 0 of document 1 is skipped, so
    // neu stays empty.
    while (k.next())
        if (const qint64 id = k.value(0).toLongLong(); id && !menge.count(id))
            neu.push_back(id);
    for (qint64 id : neu)
        for (qint64 m : familie(id))
            menge.insert(m);
    const QString alle = liste({menge.begin(), menge.end()});
    // The side row's live test stands in the ON clause. In the WHERE clause it would drop every
    // document that has no live side row.
    QSqlQuery h = d.exec(QStringLiteral("SELECT a.auf_nid, a.auf_cfaufnr, a.auf_nstatus, a.auf_nrev, z.afz_nna FROM auftrag a LEFT JOIN "
                                        "auftragzusatz z ON z.afz_naufid = a.auf_nid AND z.row_deleted = %2 WHERE a.auf_nid IN (%1) "
                                        "AND a.row_deleted = %2 ORDER BY a.auf_cfaufnr").arg(alle, live));
    std::map<qint64, QString> texte;
    while (h.next()) {
        // Number, then revision and NA value where they are not zero. Document 5 reads "B-0005/2
        // (NA1)", document 6 just "B-0006".
        QString t = h.value(1).toString().trimmed();
        if (h.value(3).toInt())
            t += QLatin1Char('/') + h.value(3).toString();
        if (h.value(4).toInt())
            t += QStringLiteral(" (NA%1)").arg(h.value(4).toInt());
        texte[h.value(0).toLongLong()] = t;
    }
    QStringList out;
    QSqlQuery p = d.exec(QStringLiteral("SELECT adt_nid, adt_naufid, adt_npos, adt_cprodukt FROM auftragdetail WHERE adt_naufid IN (%1) "
                                        "AND row_deleted = %2 ORDER BY adt_naufid, adt_npos").arg(alle, live));
    while (p.next())
        out << texte[p.value(1).toLongLong()] + QLatin1Char(' ') + p.value(2).toString().trimmed() + QLatin1Char(' ') +
                   p.value(3).toString().trimmed();
    return out;
}

// Both sides start from the same middle document on the same tenant. Neither has anything to
// prepare, and the counts they leave behind are compared with the expected size outside the
// measured work.
void BM_ProjektmonitorAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const qint64 mitte = kDocuments / 2;
    size_t unsere = 0, nackt = 0;
    bench::compare(
        state, key,
        {{}, [&] { unsere = sales::projektbaum(t.db(), mitte).size(); },
         [&] {
             // Seven kind nodes, ten documents, every position.
             if (unsere != size_t(7 + kDocuments + kDocuments * kPositions))
                 throw std::runtime_error("the tree misses nodes");
         }},
        {{}, [&] { nackt = size_t(bare(t.db(), mitte).size()); },
         [&] {
             // The bare side returns one text per position, 5000 by default, while the tree also
             // counts its kind and document nodes and comes to 5017.
             if (nackt != size_t(kDocuments * kPositions))
                 throw std::runtime_error("the bare selects miss rows");
         }});
}

}  // namespace

// The user and the message service are in place before the benchmarks run, since the project
// monitor's code works inside the application's frame.
int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto baum = bench::registerPerEngine("BM_ProjektmonitorAgainstBare", BM_ProjektmonitorAgainstBare, 15);
    bench::run(argc, argv);
    std::printf("\n%d documents of %d positions (ours against the bare work, median of the iterations):\n", kDocuments, kPositions);
    bench::printRatios(baum, "Project monitor", "(goal <= 1.5x)");
    // Drops the scratch databases while the QCoreApplication still exists, which Qt's SQL drivers
    // need.
    bench::perEngine<Tenant>().clear();
    // messages is a local of main, so the global pointer to it is withdrawn before it goes out of
    // scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
