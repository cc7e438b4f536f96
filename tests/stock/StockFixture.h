#pragma once

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "stock/LagBuchen.h"
#include "stock/RowWriter.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QString>

#include <map>
#include <ostream>
#include <memory>

namespace mivo::test {

db::Decimal dec(const char* text);

// One database per engine and test binary with the stock tables, emptied for every use.
class StockTenant {
public:
    static StockTenant& forEngine(db::Engine engine);
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const { return scratch_; }

private:
    explicit StockTenant(db::Engine engine);
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

// Rows of a small stock fixture, written directly (no posting routine), and reads of them.
class StockFixture {
public:
    explicit StockFixture(db::Database& database) : db_(database), session_(database) {}
    db::Database& db() { return db_; }

    qint64 insert(const char* table, const stock::FieldValues& values);
    qint64 place(const QString& name, bool standard = false);
    // A stock article of the given kind (1 standard, 2 FIFO, 3 LIFO).
    qint64 article(const QString& name, int nlagart = 1, const stock::FieldValues& more = {});
    // A parcel holding `qty` as its opening stock.
    qint64 parcel(qint64 article, qint64 place, const char* qty, const QDate& receipt = {},
                  const QString& charge = {}, const stock::FieldValues& more = {});
    // A sales document of kind 11 with one position of the article; returns the position.
    qint64 orderPosition(qint64 article, const stock::FieldValues& order = {},
                         const stock::FieldValues& position = {}, qint64* orderId = nullptr);

    db::Value value(const char* table, qint64 id, const char* field);
    db::Decimal stock(qint64 parcel);     // ala_nbestand
    db::Decimal reserved(qint64 parcel);  // ala_nresmenge
    int count(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});
    std::vector<qint64> parcelsOf(qint64 article);  // live parcels in key order

private:
    db::Database& db_;
    db::DataSession session_;
};

// The posting context of the tests: user 7, settings as given.
stock::StockContext stockContext(db::Database& database, const stock::PostingSettings& settings = {});

}  // namespace mivo::test

namespace mivo::db {
// Readable quantities in test output.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
}  // namespace mivo::db
