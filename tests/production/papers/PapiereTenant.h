#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// One database per engine with the order, its positions, calculation articles, target times,
// work steps and production orders, emptied for each test; a logged-in user, global settings in
// a scratch folder and a scripted message service.
class PapiereTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const;

    static QString s(const char* t) { return QString::fromUtf8(t); }
    qint64 insert(const char* table, const char* key, QVariantMap values);
    QVariant wert(const char* table, const char* key, qint64 id, const char* field);
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});
    void einstellung(const char* key, const char* value);

    // An order of a customer "Kunde" handled by the user; a position with its stored quantity,
    // master article and one calculation article carrying the given target times (unit, set-up
    // minutes, step quantity, step).
    qint64 auftrag(const char* nummer, bool mitKunde = true);
    qint64 position(qint64 aufid, const char* pos, double menge, QVariantMap mehr = {});
    qint64 schritt(const char* bez);
    void sollzeit(qint64 adtid, double te, double tr, double menge, qint64 arbid);

    std::unique_ptr<frame::ScriptedMessageService> meldungen;
    qint64 ich = 0;
    qint64 stamm = 0;  // a master article

private:
    db::Database* db_ = nullptr;
};

}  // namespace mivo::test
