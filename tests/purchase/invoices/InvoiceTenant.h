#pragma once

#include "platform/db/Database.h"
#include "platform/db/DataSession.h"
#include "platform/db/Decimal.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// One database per engine with the incoming invoice's tables and neighbours, emptied for each
// test; writers of the rows a test needs, the global settings in a folder of the process's own.
class InvoiceTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return *db_; }

    static QString s(const char* t) { return QString::fromUtf8(t); }
    static db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }
    qint64 insert(const char* table, const char* key, QVariantMap values);
    QVariant wert(const char* table, const char* key, qint64 id, const char* field);
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});
    void einstellung(const char* key, const char* value);  // a global setting

    qint64 satz(const char* bez, const char* prozent, int art = 1, QDate ab = QDate(2020, 1, 1));
    qint64 lieferant(const char* kurz, QVariantMap mehr = {});
    qint64 zahlungsbedingung(const char* p1, int t1, const char* p2, int t2, int netto);
    qint64 rechnung(qint64 lieferant, const char* nummer, QVariantMap mehr = {});
    qint64 buchung(qint64 ergid, const char* art, const char* netto, const char* brutto);
    qint64 person(const char* login);

    // A session with the invoice as the form holds it: by key, or a new row with a fresh key.
    std::unique_ptr<db::DataSession> sitzung(qint64 ergid);

    qint64 neunzehn = 0;  // 19 %, kind 1
    qint64 sieben = 0;    // 7 %, kind 1, older
    qint64 ich = 0;       // the logged-in user

private:
    db::Database* db_ = nullptr;
};

}  // namespace mivo::test
