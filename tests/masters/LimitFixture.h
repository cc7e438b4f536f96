#pragma once

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QVariantMap>

#include <memory>
#include <ostream>

namespace mivo::test::limits {

db::Decimal dec(const char* text);

// A database with the tables the credit-limit check reads: addresses, documents, positions.
class LimitTenant {
public:
    explicit LimitTenant(db::Engine engine);
    db::Database& db() { return *db_; }
    void clear();
    // Every row and version of the three tables, to show that nothing was written.
    QString state();

private:
    test::ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

// Rows of a small document fixture, written straight through a session without hooks.
class LimitDocuments {
public:
    explicit LimitDocuments(db::Database& database) : session_(database) {}
    qint64 address(double limit, const QDate& until = {}, bool noCheck = false);
    // A document of the kind with its value `auf_nwertv`; `more` sets further header fields.
    qint64 document(qint64 address, int kind, double value, const QVariantMap& more = {});
    qint64 position(qint64 document, double qty, double price, qint64 source = 0, const QVariantMap& more = {});

private:
    db::DataSession session_;
};

}  // namespace mivo::test::limits

// Readable texts in test output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
