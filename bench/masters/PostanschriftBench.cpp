// postanschrift for every stored address (MIVO_BENCH_ADDRESSES, default 100000; a tenth are
// contacts of a main address, some with PO boxes, a third with a country code looked up in the
// shipped country table): the one SELECT of the block's fields with the main address joined,
// each row read and its block and salutation built, against the bare engine running the same
// SELECT and reading the same fields into texts. No goal is set; the ratio is reported.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "schema/Fields.h"
#include "masters/Postanschrift.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "tests/platform/dbf/DbfFile.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Measures how long it takes to build the postal block and salutation of every stored address,
// compared with only reading the same rows. Tenant fills the address and salutation tables once
// per engine and writes a small country table to a temporary directory. Both sides run the text
// from selectAll, so the database does the same work for each and the difference lies in what
// happens to a row afterwards. Each side checks its row count against this number and throws if
// rows are missing.
const int kAddresses = bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 100000);

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_postbench")) {
        db::Database& d = db();
        d.setCatalog(&schema::Registry::instance());
        for (const char* name : {"adresse", "anrede"}) {
            // The specification is dereferenced unchecked, so the names in the list must exist in
            // the registry.
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            d.exec(schema::ddl::createTable(d.engine(), spec));
            for (const schema::IndexSpec& index : spec.indexes)
                d.exec(schema::ddl::createIndex(d.engine(), spec, index));
        }
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(QStringLiteral("INSERT INTO anrede (anr_nid, anr_cbez, anr_cfloskel) VALUES "
                              "(1, 'Firma', 'Sehr geehrte Damen und Herren,'), (2, 'Herrn', 'Sehr geehrter Herr %,'), "
                              "(3, 'Frau', 'Sehr geehrte Frau %,')"));
        QSqlQuery q(d.handle());
        // The values are bound by position: the 13 addBindValue calls in the loop must keep the
        // order of this column list. The statement is prepared once and run again for each
        // address.
        q.prepare(QStringLiteral("INSERT INTO adresse (adr_nid, adr_nadrid, adr_canrede, adr_ctitel, adr_cvname, adr_cname, "
                                 "adr_czus1, adr_cstrasse, adr_cplz, adr_cort, adr_cpostf, adr_cpplz, adr_cland) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString leer = QLatin1String("");  // empty, not NULL: every column is NOT NULL
        // Indexed by i % 3: address 3 has no country, 4 has D and 5 has NL. Of these codes NL is
        // the one with a row of its own in the table written below.
        const QString laender[] = {leer, QStringLiteral("D"), QStringLiteral("NL")};
        for (int i = 1; i <= kAddresses; ++i) {
            // Every tenth address is a contact of the one before it, so 10 belongs to 9. The main
            // address is therefore already stored and is not itself a contact. Contact 20 is
            // addressed as Frau, 10 and 30 as Herrn.
            const bool kontakt = i % 10 == 0;
            q.addBindValue(i);
            q.addBindValue(kontakt ? i - 1 : 0);
            q.addBindValue(kontakt ? (i % 20 == 0 ? QStringLiteral("Frau") : QStringLiteral("Herrn")) : QStringLiteral("Firma"));
            q.addBindValue(i % 7 == 0 ? QStringLiteral("Dr.") : leer);
            q.addBindValue(kontakt ? QStringLiteral("Vorname %1").arg(i) : QStringLiteral("Firma %1 GmbH").arg(i));
            q.addBindValue(QStringLiteral("Name %1").arg(i));
            q.addBindValue(i % 3 == 0 ? QStringLiteral("Werk  Nord") : leer);
            // Every eleventh address has no street and instead gets a PO box with its own postcode
            // further down. Both conditions must stay the same, or an address ends up with both or
            // neither.
            q.addBindValue(i % 11 == 0 ? leer : QStringLiteral("Hauptstraße %1").arg(i % 200));
            // Stays at five digits for any count: the remainder runs from 0 to 89998, which gives
            // 10000 to 99998.
            q.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999));
            q.addBindValue(QStringLiteral("Stadt %1").arg(i % 500));
            q.addBindValue(i % 11 == 0 ? QStringLiteral("%1").arg(i) : leer);
            q.addBindValue(i % 11 == 0 ? QStringLiteral("20001") : leer);
            q.addBindValue(laender[i % 3]);
            if (!q.exec())
                throw std::runtime_error("address insert failed: " + q.lastError().text().toStdString());
        }
        tx.commit();
        if (!test::writeDbf(dir_.filePath(QStringLiteral("laender.dbf")), {{QByteArray(fields::laender::lan_lkz).toUpper(), 'C', 10}, {QByteArray(fields::laender::lan_cland).toUpper(), 'C', 35}},
                            {{false, {"DE", "Deutschland"}}, {false, {"NL", "Niederlande"}}, {false, {"A", "Österreich"}}}))
            throw std::runtime_error("country table not written");
    }
    db::Database& db() { return scratch_.db(); }
    QString laender() const { return dir_.filePath(QStringLiteral("laender.dbf")); }

private:
    bench::ScratchDatabase scratch_;
    // Removes the directory when it is destroyed, so the path from laender() is good only as long
    // as the tenant lives.
    QTemporaryDir dir_;
};

QString selectAll(db::Database& d) {
    // The condition is appended as text, so the select from masters must end without a WHERE of
    // its own and must name the address table a.
    return masters::postanschriftSelect(d) + QStringLiteral(" WHERE a.\"row_deleted\" = %1 ORDER BY a.\"adr_nid\"").arg(d.falseLiteral());
}

// Ours: the salutations and countries read once, then every address's block.
qint64 ours(Tenant& t) {
    db::Database& d = t.db();
    // Built inside the measured work, so reading the salutations and the country file counts once
    // per pass, not once per address.
    const masters::Postanschriften bauer(masters::anredenLesen(d), masters::Laendertabelle::aus(t.laender()), {});
    QSqlQuery q = d.exec(selectAll(d));
    // Created once and used for all rows: it reads from q, which next() moves on.
    const db::Row row(q);
    masters::PostanschriftAdresse a;
    std::optional<masters::HauptadressNamen> haupt;
    qint64 zeichen = 0, zeilen = 0;
    while (q.next()) {
        masters::leseAdresse(row, a, haupt);
        // An address without a main address passes a null pointer. The pointer refers to haupt,
        // which the next leseAdresse call may fill anew.
        const masters::PostanschriftErgebnis r = bauer.bauen(a, haupt ? &*haupt : nullptr);
        // The summed lengths give the built texts a use, so the compiler cannot drop the work.
        zeichen += r.anschrift.size() + r.anrede.size();
        ++zeilen;
    }
    if (zeilen != kAddresses)
        throw std::runtime_error("ours missed addresses");
    return zeichen;
}

// Bare: the same SELECT, every field read as a text.
qint64 bare(Tenant& t) {
    db::Database& d = t.db();
    QSqlQuery q = d.exec(selectAll(d));
    qint64 zeichen = 0, zeilen = 0;
    while (q.next()) {
        // The 19 is the number of fields read from the shared select and has to follow it when
        // fields are added or removed. A wrong number raises no error: fields beyond it stay
        // unread, and an index past the end yields an empty text.
        for (int i = 0; i < 19; ++i)
            zeichen += q.value(i).toString().size();
        ++zeilen;
    }
    if (zeilen != kAddresses)
        throw std::runtime_error("bare missed addresses");
    return zeichen;
}

void BM_PostanschriftAgainstBareSelect(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    qint64 a = 0, b = 0;
    // Neither side changes data, so no step is needed before or after the work. The two sums count
    // different texts and are not compared.
    bench::compare(state, name, {{}, [&] { a = ours(t); }, {}}, {{}, [&] { b = bare(t); }, {}},
                   {"time_ratio", "ours_ms", "bare_ms"});
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys =
        bench::registerPerEngine("BM_PostanschriftAgainstBareSelect", BM_PostanschriftAgainstBareSelect, 5);
    bench::run(argc, argv);
    std::printf("\n%d addresses (ours against the bare work, median of the iterations):\n", kAddresses);
    bench::printRatios(keys, "postanschrift of every address");
    // Destroys the tenants, and with them their temporary directories, before main returns.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
