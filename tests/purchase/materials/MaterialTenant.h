/*
 * Base fixture for database tests that run once per engine given as the test parameter. SetUp
 * picks the engine's shared database, empties it and stores one default unit; afterwards the
 * writers add rows and return their ids, and wert() and anzahl() read back what the code under
 * test stored.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// One database per engine with the cost-line tables and their neighbours, emptied for each
// test, and small writers of the rows a test needs.
class MaterialTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // A derived fixture that overrides this must call it first, because db() and stueck are not
    // usable before.
    void SetUp() override;
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const;

    static QString s(const char* t) { return QString::fromUtf8(t); }
    static db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }
    qint64 insert(const char* table, const char* key, QVariantMap values);
    QVariant wert(const char* table, const char* key, qint64 id, const char* field);
    // The default condition is true for every row, so without arguments this counts all rows not
    // marked deleted.
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});

    qint64 einheit(const char* name, int typ, int vpe = 1);
    qint64 kostenart(const char* name, int art);
    qint64 lieferant(const char* kurz);
    qint64 auftrag(int status = 11, QVariantMap mehr = {});
    qint64 position(qint64 auftrag, const char* pos);
    qint64 zeile(QVariantMap werte);  // a cost line
    qint64 bestellung(qint64 lieferant, QVariantMap mehr = {});
    qint64 bestellposition(qint64 bestellung, const char* pos, const char* menge, QVariantMap mehr = {});
    qint64 rechnung(qint64 lieferant, const char* nummer, QVariantMap mehr = {});

    // Id of the default unit "Stück", renewed for each test.
    qint64 stueck = 0;

private:
    // Not owned: it points into the Tenant that stays in the static map between tests.
    db::Database* db_ = nullptr;
};

}  // namespace mivo::test
