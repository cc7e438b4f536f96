/*
 * Sets up and checks the database around each stock level test. Before a test it picks the tenant
 * of the engine under test, empties the extra tables and creates the places and units the tests
 * refer to. In between, helpers create articles, read stored values back and can make movement
 * inserts fail. Afterwards the failure trigger is dropped and the scripted messages must show no
 * problems.
 */
#include "tests/stock/levels/LevelsFixture.h"

#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockInvariants.h"
#include "tests/support/SchemaTables.h"

#include <set>

namespace mivo::test {

namespace F = mivo::fields;
using db::Value;

namespace {
const char* const kWeitere[] = {"artlief", "person", "artzusatz", "schachtel", "schachtelpos", "sperren"};
}

void LevelsTest::SetUp() {
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    tenant = &StockTenant::forEngine(GetParam());
    // Static, so it outlives the single test: the first test on an engine creates the tables,
    // later ones only empty them.
    static std::set<db::Engine> angelegt;
    if (angelegt.insert(GetParam()).second)
        createSchemaTables(db(), {"artlief", "person", "artzusatz", "schachtel", "schachtelpos", "sperren"});
    for (const char* t : kWeitere)
        db().exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(t))));
    f = std::make_unique<StockFixture>(db());
    ctx = stockContext(db());
    halle1 = f->place(QStringLiteral("Halle 1"));
    halle2 = f->place(QStringLiteral("Halle 2"));
    namespace E = F::mengeneinheit;
    meterEinheit = f->insert(E::kTable, {{E::ein_cbez, Value("m")}, {E::ein_ntyp, Value(1)}});
    stueckEinheit = f->insert(E::kTable, {{E::ein_cbez, Value("Stück")}, {E::ein_ntyp, Value(4)}});
}

void LevelsTest::TearDown() {
    // IF EXISTS because a test need not have called bewegungenScheitern. On PostgreSQL only the
    // trigger goes and the function stays, which is why it is created with OR REPLACE.
    db().exec(db().engine() == db::Engine::SQLite ? QStringLiteral("DROP TRIGGER IF EXISTS fail_lag")
                                                  : QStringLiteral("DROP TRIGGER IF EXISTS fail_lag ON lagerbewegungen"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

qint64 LevelsTest::artikel(const QString& name, bool meter, const stock::FieldValues& more) {
    namespace A = F::artikel;
    stock::FieldValues v{{A::art_neinid, Value(meter ? meterEinheit : stueckEinheit)}, {A::art_neinid2, Value(stueckEinheit)}};
    if (meter)
        v.push_back({A::art_lhoch, Value(true)});
    v.insert(v.end(), more.begin(), more.end());
    return f->article(name, 1, v);
}

db::Decimal LevelsTest::gespeicherterBestand(qint64 artikel) {
    return f->value(F::artikel::kTable, artikel, F::artikel::art_nbestand).toDecimal();
}

void LevelsTest::invariantenPruefen(qint64 artikel) {
    // An empty list joins to "", so a failure prints the violated invariants instead of a bare
    // false.
    EXPECT_EQ(stock::checkStockInvariants(db(), artikel).join(QStringLiteral("; ")).toStdString(), "");
}

int LevelsTest::bewegungen(const QString& where, const QVariantList& p) { return f->count(F::lagerbewegungen::kTable, where, p); }

void LevelsTest::bewegungenScheitern() {
    if (db().engine() == db::Engine::SQLite) {
        // ABORT undoes only the failing statement; taking back earlier writes is left to the
        // caller's transaction.
        db().exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen BEGIN SELECT RAISE(ABORT, "
                                 "'eingespielter Fehler'); END"));
    } else {
        db().exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_lag() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                 "'eingespielter Fehler'; END $$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen FOR EACH ROW EXECUTE FUNCTION fail_lag()"));
    }
}

}  // namespace mivo::test
