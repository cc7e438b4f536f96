/*
 * Keeps one stock database per engine for the test run and writes or reads its rows directly. A
 * test calls forEngine, which empties the tables, and then builds a StockFixture on that database.
 * The keys returned by place and article feed parcel and orderPosition. Inserts share one session,
 * while the reads open their own or run plain SQL.
 */
#include "tests/stock/StockFixture.h"

#include "platform/db/SqlText.h"
#include "stock/StockTotals.h"
#include "schema/Fields.h"
#include "tests/stock/StockTables.h"

#include <gtest/gtest.h>

namespace mivo::test {

namespace F = mivo::fields;
using db::Value;

// The parse result is dereferenced directly, so text must be a literal that Decimal::parse
// accepts.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// scratch_ is declared before db_, so the connection is destroyed before the scratch database it
// belongs to.
StockTenant::StockTenant(db::Engine engine) : scratch_(engine) {
    db_ = scratch_.connect();
    createStockTables(*db_);
}

namespace {
// A function-local static is built on first use, so it does not depend on initialization order
// between translation units.
std::map<db::Engine, std::unique_ptr<StockTenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<StockTenant>> all;
    return all;
}
struct Cleanup : ::testing::Environment {
    // Runs after the last test but inside RUN_ALL_TESTS, so the databases are released before
    // static destruction begins.
    void TearDown() override { tenants().clear(); }
};
// The comma expression registers the environment during static initialization, ahead of
// RUN_ALL_TESTS. GoogleTest takes ownership of the pointer.
const bool registered = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
}  // namespace

StockTenant& StockTenant::forEngine(db::Engine engine) {
    (void)registered;
    // operator[] adds an empty pointer for a new engine. If the constructor throws, the slot stays
    // empty and the next call tries again.
    auto& slot = tenants()[engine];
    if (!slot)
        slot.reset(new StockTenant(engine));
    // Runs on every call, so rows written through an earlier reference to the same engine's tenant
    // are gone afterwards.
    clearStockTables(slot->db());
    return *slot;
}

qint64 StockFixture::insert(const char* table, const stock::FieldValues& values) {
    return stock::insertRow(session_, table, values);
}

qint64 StockFixture::place(const QString& name, bool standard) {
    namespace P = F::lagerplatz;
    return insert(P::kTable, {{P::lpl_cbez, Value(name)}, {P::lpl_lstd, Value(standard)}, {P::lpl_nlagart, Value(1)}});
}

qint64 StockFixture::article(const QString& name, int nlagart, const stock::FieldValues& more) {
    namespace A = F::artikel;
    stock::FieldValues v{{A::art_nnr, Value(name)},
                            {A::art_ckbez, Value(name)},
                            {A::art_llager, Value(true)},
                            {A::art_nlagart, Value(nlagart)},
                            {A::art_nek, Value::numeric(dec("2.50"), 2)},
                            {A::art_nvk, Value::numeric(dec("4.00"), 2)}};
    // Appended behind the defaults, so a field given in both appears twice in the list, the
    // default first.
    v.insert(v.end(), more.begin(), more.end());
    return insert(A::kTable, v);
}

qint64 StockFixture::parcel(qint64 article, qint64 place, const char* qty, const QDate& receipt, const QString& charge,
                            const stock::FieldValues& more) {
    namespace A = F::artlager;
    stock::FieldValues v{{A::ala_nartid, Value(article)},
                            {A::ala_nlagid, Value(place)},
                            {A::ala_nbestand, Value::numeric(dec(qty), 3)},
                            {A::ala_nabestand, Value::numeric(dec(qty), 3)},
                            {A::ala_ddatum, Value(receipt)},
                            {A::ala_cser, Value(charge)},
                            {A::ala_nek, Value::numeric(dec("2.00"), 2)}};
    v.insert(v.end(), more.begin(), more.end());
    const qint64 id = insert(A::kTable, v);
    // the article's stock on hand as a posting would have left it
    namespace R = F::artikel;
    // Must follow the insert, so that the recomputed total includes the new parcel. The total is
    // bound as text, hence the CAST.
    db_.exec(db::sqlText(u"UPDATE {} SET {} = CAST(? AS NUMERIC) WHERE {} = ?", R::kTable, R::art_nbestand, R::art_nid),
             {stock::recomputeTotals(db_, article).nbestand.toString(), article});
    return id;
}

qint64 StockFixture::orderPosition(qint64 article, const stock::FieldValues& order,
                                   const stock::FieldValues& position, qint64* orderId) {
    namespace O = F::auftrag;
    namespace D = F::auftragdetail;
    // The number comes from the article key: article 5 gives "A-5", and a second order for it gets
    // the same default.
    stock::FieldValues o{{O::auf_nstatus, Value(11)}, {O::auf_cfaufnr, Value(QStringLiteral("A-%1").arg(article))}};
    o.insert(o.end(), order.begin(), order.end());
    // The order goes first because the position stores its key in adt_naufid.
    const qint64 auf = insert(O::kTable, o);
    if (orderId)
        *orderId = auf;
    stock::FieldValues p{{D::adt_naufid, Value(auf)}, {D::adt_nartid2, Value(article)}, {D::adt_npos, Value("1")}};
    p.insert(p.end(), position.begin(), position.end());
    return insert(D::kTable, p);
}

db::Value StockFixture::value(const char* table, qint64 id, const char* field) {
    const QString t = QString::fromLatin1(table);
    db::DataSession s(db_);
    db::Cursor& c = s.openTable(t, QStringLiteral("get"), db::OpenSpec::byKey(s.tableMeta(t).keyField, id));
    // A key without a row gives a default-constructed Value, not an error.
    return c.first() && !c.eof() ? c.value(QString::fromLatin1(field)) : db::Value();
}

db::Decimal StockFixture::stock(qint64 parcel) {
    return value(F::artlager::kTable, parcel, F::artlager::ala_nbestand).toDecimal();
}

db::Decimal StockFixture::reserved(qint64 parcel) {
    return value(F::artlager::kTable, parcel, F::artlager::ala_nresmenge).toDecimal();
}

int StockFixture::count(const char* table, const QString& where, const QVariantList& params) {
    // The parentheses keep an OR inside where from bypassing the row_deleted test. params fill the
    // question marks in where, the only ones in the statement.
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                          .arg(db::Database::quote(QString::fromLatin1(table)), db_.falseLiteral(), where),
                      params)
        .toInt();
}

std::vector<qint64> StockFixture::parcelsOf(qint64 article) {
    namespace A = F::artlager;
    std::vector<qint64> out;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::ala_nid, A::kTable,
                                       A::ala_nartid) +
                               db_.falseLiteral() + db::sqlText(u" ORDER BY {}", A::ala_nid),
                           {article});
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

stock::StockContext stockContext(db::Database& database, const stock::PostingSettings& settings) {
    stock::StockContext c;
    // Only the address is stored, so the database must outlive the context.
    c.database = &database;
    c.userId = 7;
    c.settings = settings;
    return c;
}

}  // namespace mivo::test
