/*
 * Sets the stage for the posting tests: a Lager with its places and articles, a trigger that makes
 * the database refuse movement rows on one place, and the steps run around each test. The trigger
 * lives in the database and not in a C++ object, so it stays in force until scheiternBeenden drops
 * it; TearDown calls that as well, so a test that stops early does not pass the refusal on. The
 * suite is instantiated with the engines that engines() returns, and SetUp picks the tenant by
 * that parameter.
 */
#include "tests/stock/postings/PostingsFixture.h"

#include "platform/db/SqlText.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "stock/PrepaymentLock.h"
#include "stock/StockInvariants.h"
#include "tests/support/SchemaTables.h"

#include <set>

namespace mivo::test {

namespace F = mivo::fields;
using db::Value;

Lager::Lager(db::Database& d) : f(d) {
    halle1 = f.place(QStringLiteral("Halle 1"));
    halle2 = f.place(QStringLiteral("Halle 2"));
    versand = f.place(QStringLiteral("Versand"), true);
    schraube = f.article(QStringLiteral("Schraube"));
    profil = f.article(QStringLiteral("Profil"), 1, {{F::artikel::art_lhoch, Value(true)}});
    dienst = f.article(QStringLiteral("Montage"), 1, {{F::artikel::art_llager, Value(false)}});
}

db::Decimal Lager::bestand(qint64 artikel) {
    namespace A = F::artlager;
    const QVariant v = f.db().scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::ala_nbestand,
                                                 A::kTable, A::ala_nartid) +
                                         f.db().falseLiteral(),
                                     {artikel});
    // SUM over no rows is NULL, so an article without parcels counts as a default Decimal and
    // parse is not reached.
    return v.isNull() ? db::Decimal() : *db::Decimal::parse(v.toString());
}

void Lager::invariantenPruefen() {
    QSqlQuery q = f.db().exec(db::sqlText(u"SELECT {} FROM {}", F::artikel::art_nid, F::artikel::kTable));
    // The ids are read to the end first, so the checks, which get the same database, do not run in
    // the middle of this result.
    std::set<qint64> ids;
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    for (qint64 id : ids)
        EXPECT_EQ(stock::checkStockInvariants(f.db(), id).join(QStringLiteral("; ")).toStdString(), "") << "article " << id;
}

int Lager::bewegungen(const QString& where, const QVariantList& p) { return f.count(F::lagerbewegungen::kTable, where, p); }

void bewegungenScheiternAuf(db::Database& db, qint64 platz) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen WHEN NEW.lag_nplatz = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'eingespielter Fehler'); END")
                    .arg(platz));
    } else {
        // Dropping the trigger leaves this function behind, hence OR REPLACE: a later call puts
        // its own place into it. RETURN NEW lets rows for other places through.
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_lag() RETURNS trigger AS $$ BEGIN IF NEW.lag_nplatz = %1 THEN "
                               "RAISE EXCEPTION 'eingespielter Fehler'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(platz));
        db.exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen FOR EACH ROW EXECUTE FUNCTION fail_lag()"));
    }
}

void scheiternBeenden(db::Database& db) {
    // PostgreSQL wants the table named when a trigger is dropped. IF EXISTS allows the second call
    // from TearDown after a test has already ended the failure itself.
    db.exec(db.engine() == db::Engine::SQLite ? QStringLiteral("DROP TRIGGER IF EXISTS fail_lag")
                                              : QStringLiteral("DROP TRIGGER IF EXISTS fail_lag ON lagerbewegungen"));
}

void PostingsTest::SetUp() {
    sales::registerDocumentServices();
    tenant = &StockTenant::forEngine(GetParam());
    static std::set<db::Engine> mitLieferpreisen;
    // insert().second is true for the first test on an engine in this process, so the table is
    // created once per engine and merely emptied for later tests.
    if (mitLieferpreisen.insert(GetParam()).second)
        createSchemaTables(db(), {"artlief"});
    db().exec(QStringLiteral("DELETE FROM artlief"));
    ctx = stockContext(db());
}

void PostingsTest::TearDown() {
    scheiternBeenden(db());
    stock::setPrepaymentLock({});
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PostingsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace mivo::test
