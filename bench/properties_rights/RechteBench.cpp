// The rights page's save with "Vererben" (MIVO_BENCH_ROWS descendant folders, default 2000: 40
// folders below the key, each with 49 below it; every descendant holds two rows of its own, the
// page's copy has three): the whole save through the commit pipeline with stamps and change
// history, the descendants looked up and their rows diffed, against the bare engine deleting the
// descendants' rows and inserting the three rows for every key in one transaction. Goal: at most 2x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "masters/properties/Rechteseite.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using namespace mivo::masters::properties;

namespace {

const int kFolders = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000, 50);
const QString kKey = QStringLiteral("1_");

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_rightsbench")) {
        db::Database& d = db();
        d.setCatalog(&schema::Registry::instance());
        for (const char* name : {"kategorien", "berechtigungen", "histuser", "loeschprotokoll"}) {
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            d.exec(schema::ddl::createTable(d.engine(), spec));
            for (const schema::IndexSpec& index : spec.indexes)
                if (schema::ddl::indexUsed(d.engine(), spec, index))
                    d.exec(schema::ddl::createIndex(d.engine(), spec, index));
        }
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery q(d.handle());
        q.prepare(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ckey, kat_cparent, kat_ntyp) VALUES (?, ?, ?, 11)"));
        bench::execPrepared(q, {1, kKey, QStringLiteral("AUF")});
        const int oben = 40;
        const int jeOben = (kFolders - oben) / oben;
        int id = 1;
        for (int i = 0; i < oben; ++i) {
            const QString parent = QStringLiteral("%1_").arg(++id);
            bench::execPrepared(q, {id, parent, kKey});
            keys_ << parent;
            for (int j = 0; j < jeOben; ++j) {
                ++id;
                bench::execPrepared(q, {id, QStringLiteral("%1_").arg(id), parent});
                keys_ << QStringLiteral("%1_").arg(id);
            }
        }
        tx.commit();
        keys_.prepend(kKey);
    }
    db::Database& db() { return scratch_.db(); }
    const QStringList& keys() const { return keys_; }

    // Every descendant with two rows of its own, the key with none.
    void zuruecksetzen() {
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(QStringLiteral("DELETE FROM berechtigungen"));
        d.exec(QStringLiteral("DELETE FROM histuser"));
        QSqlQuery q(d.handle());
        q.prepare(QStringLiteral("INSERT INTO berechtigungen (ber_nid, ber_cobjkey, ber_ntyp, ber_nuser, ber_nuserg, ber_nrecht) "
                                 "VALUES (?, ?, 1, 0, -1, ?)"));
        qint64 nid = 1000000;
        for (qsizetype i = 1; i < keys_.size(); ++i) {
            bench::execPrepared(q, {++nid, keys_.at(i), 7});
            bench::execPrepared(q, {++nid, keys_.at(i), 8});
        }
        tx.commit();
    }

private:
    bench::ScratchDatabase scratch_;
    QStringList keys_;
};

void ours(Tenant& t) {
    Rechteseite seite(t.db(), kKey);
    const Inhaber jeder{Inhaber::Gruppe, kJeder, {}};
    seite.setzen(jeder, 3, false);
    seite.setzen(jeder, 4, false);
    seite.hinzufuegen(Inhaber{Inhaber::Benutzer, 5, {}});
    const RechteSpeichern r = seite.speichern(true, false, 1);
    if (!r.ok)
        throw std::runtime_error((r.konflikt + r.fehler).toStdString());
}

void bare(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    QSqlQuery del(d.handle());
    del.prepare(QStringLiteral("DELETE FROM berechtigungen WHERE ber_cobjkey = ?"));
    QSqlQuery ins(d.handle());
    ins.prepare(QStringLiteral("INSERT INTO berechtigungen (ber_nid, ber_cobjkey, ber_ntyp, ber_nuser, ber_nuserg, ber_nrecht) "
                               "VALUES (?, ?, 1, ?, ?, ?)"));
    qint64 nid = 1000000 + 2 * qint64(t.keys().size());  // above the rows the reset wrote
    for (const QString& k : t.keys()) {
        bench::execPrepared(del, {k});
        bench::execPrepared(ins, {++nid, k, 0, -1, 3});
        bench::execPrepared(ins, {++nid, k, 0, -1, 4});
        bench::execPrepared(ins, {++nid, k, 5, 0, 0});
    }
    tx.commit();
}

void pruefen(Tenant& t) {
    const int n = t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM berechtigungen WHERE row_deleted = ") + t.db().falseLiteral()).toInt();
    if (n != 3 * int(t.keys().size()))
        throw std::runtime_error("rights rows missing after the save");
}

void BM_VererbenAgainstBareRewrite(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.zuruecksetzen(); }, [&] { ours(t); }, [&] { pruefen(t); }},
                   {[&] { t.zuruecksetzen(); }, [&] { bare(t); }, [&] { pruefen(t); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();  // as the program's main() does
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = 1;
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_VererbenAgainstBareRewrite", BM_VererbenAgainstBareRewrite, 5);
    bench::run(argc, argv);
    std::printf("\n%d folders (ours against the bare work, median of the iterations):\n", kFolders);
    bench::printRatios(keys, "rights passed on to every descendant", "goal <= 2x");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
