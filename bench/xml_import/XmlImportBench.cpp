// The XML import (`xml`) of a data set of MIVO_BENCH_ROWS (default 10,000) main addresses, each
// with a customer number the target does not hold yet: the file text parsed and type-checked, the
// numbers looked up, every row through the commit pipeline with the standard hooks, in one
// transaction without change history. Against the bare engine inserting the same rows with every
// column named, with prepared INSERTs in one transaction (goal: at most 2x); once more with the
// text read beforehand on both sides.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "office/documents/XmlAustausch.h"
#include "office/documents/XmlDatensatz.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;
namespace D = office::documents;

namespace {

const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 10000, 10);
constexpr int kUser = 7;
QString s(const char* t) { return QString::fromUtf8(t); }

D::XmlTabelle tabelle(const db::TableMeta& meta, const QString& name) {
    D::XmlTabelle t;
    t.name = name;
    for (const db::FieldMeta& f : meta.fields)
        if (f.name != u"row_version" && f.name != u"row_deleted")
            t.felder.push_back(f);
    return t;
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_xmlimport")) {
        test::createSchemaTables(db(), {"adresse", "kategorien", "katzuordnung", "kommunikation", "histuser", "loeschprotokoll",
                                        "aenderung_katzuordnung"});
        const db::TableMeta& adr = *db().catalog()->table(s(fields::adresse::kTable));
        D::XmlDatensatz d;
        d.tabellen.push_back(tabelle(adr, s("curdata1")));
        d.tabellen.push_back(tabelle(*db().catalog()->table(s(fields::kategorien::kTable)), s("curdata2")));
        d.tabellen.push_back(tabelle(*db().catalog()->table(s(fields::katzuordnung::kTable)), s("curdata3")));
        D::XmlTabelle& t = d.tabellen[0];
        for (int i = 1; i <= kZeilen; ++i) {
            std::vector<db::Value> z;
            for (const db::FieldMeta& f : t.felder)
                z.push_back(db::Value::empty(f.type));
            z[std::size_t(t.feld(s(fields::adresse::adr_nid)))] = db::Value(qint64(i));
            z[std::size_t(t.feld(s(fields::adresse::adr_ckdnr)))] = db::Value(s("K%1").arg(i));
            z[std::size_t(t.feld(s(fields::adresse::adr_cmatch)))] = db::Value(s("KUNDE %1").arg(i));
            z[std::size_t(t.feld(s(fields::adresse::adr_cname)))] = db::Value(s("Kunde %1 GmbH").arg(i));
            z[std::size_t(t.feld(s(fields::adresse::adr_cort)))] = db::Value(s("Stuttgart"));
            z[std::size_t(t.feld(s(fields::adresse::adr_ctel1)))] = db::Value(s("0711 %1").arg(i));
            t.zeilen.push_back(std::move(z));
        }
        text = D::xmlDatensatzSchreiben(d);
        QString fehler;
        gelesen = D::xmlDatensatzLesen(text, fehler);
        if (!gelesen)
            throw std::runtime_error(fehler.toStdString());
    }
    db::Database& db() { return scratch_.db(); }
    void leeren() { db().exec(s("DELETE FROM adresse")); }
    void pruefen() {
        if (db().scalar(s("SELECT COUNT(*) FROM adresse")).toInt() != kZeilen)
            throw std::runtime_error("not every row was written");
    }
    QByteArray text;
    std::optional<D::XmlDatensatz> gelesen;  // the text read once, for the comparison without reading

private:
    bench::ScratchDatabase scratch_;
};

std::optional<D::XmlDatensatz> lesen(const Tenant& t, bool neu) {
    if (!neu)
        return t.gelesen;
    QString fehler;
    std::optional<D::XmlDatensatz> d = D::xmlDatensatzLesen(t.text, fehler);
    if (!d)
        throw std::runtime_error(fehler.toStdString());
    return d;
}

void importieren(Tenant& t, bool mitLesen) {
    const std::optional<D::XmlDatensatz> d = lesen(t, mitLesen);
    db::DataSession session(t.db());
    frame::attachStandardHooks(session, kUser);
    const D::XmlListe liste{s(fields::adresse::kTable), s(fields::adresse::adr_nid), 1, {}};
    const D::XmlImportErgebnis e = D::xmlImportieren(session, liste, *d);
    if (!e.ok)
        throw std::runtime_error(e.meldung.toStdString());
}

// The same rows read from the same text, each inserted with every column named under a new id.
void bareInserts(Tenant& t, bool mitLesen) {
    const std::optional<D::XmlDatensatz> d = lesen(t, mitLesen);
    db::Database& db = t.db();
    const db::TableMeta& meta = *db.catalog()->table(s(fields::adresse::kTable));
    const D::XmlTabelle& tab = d->tabellen[0];
    std::vector<int> quelle;  // per table field: its place in the file, -1 none
    for (const db::FieldMeta& f : meta.fields)
        quelle.push_back(tab.feld(f.name));
    const int id = tab.feld(s(fields::adresse::adr_nid));
    db::Transaction tx(db);
    QSqlQuery q(db.handle());
    q.prepare(bench::insertAllFields(meta));
    for (const auto& z : tab.zeilen) {
        const qint64 neu = db.nextId(meta.name, meta.keyField);
        for (std::size_t i = 0; i < meta.fields.size(); ++i) {
            const db::FieldMeta& f = meta.fields[i];
            if (quelle[i] == id)
                q.addBindValue(neu);
            else
                q.addBindValue(db::toStorage(db.engine(), f, quelle[i] < 0 ? db::Value::empty(f.type) : z[std::size_t(quelle[i])]));
        }
        if (!q.exec())
            throw std::runtime_error("bare insert failed");
    }
    tx.commit();
}

void BM_XmlImportGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.leeren(); }, [&] { importieren(t, true); }, [&] { t.pruefen(); }},
                   {[&] { t.leeren(); }, [&] { bareInserts(t, true); }, [&] { t.pruefen(); }});
}

// The rows already read on both sides: what the import's own writing costs.
void BM_XmlImportOhneLesen(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.leeren(); }, [&] { importieren(t, false); }, [&] { t.pruefen(); }},
                   {[&] { t.leeren(); }, [&] { bareInserts(t, false); }, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_XmlImportGegenBare", BM_XmlImportGegenBare, 3);
    const std::vector<bench::EngineKey> ohne = bench::registerPerEngine("BM_XmlImportOhneLesen", BM_XmlImportOhneLesen, 3);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "XML address import", "(goal <= 2x)");
    bench::printRatios(ohne, "XML address import, rows read beforehand");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
