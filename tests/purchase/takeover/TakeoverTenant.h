#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "purchase/takeover/Uebernahme.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// One database per engine with the purchase documents and their neighbours, emptied for each
// test; a folder "BES" with its number range for every target; writers of the rows a test
// needs; a scripted message service.
class TakeoverTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const;

    static QString s(const char* t) { return QString::fromUtf8(t); }
    qint64 insert(const char* table, const char* key, QVariantMap values);
    QVariant wert(const char* table, const char* key, qint64 id, const char* field);
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});

    qint64 lieferant(const char* kurz, const char* anschrift = nullptr);
    qint64 beleg(int art, qint64 adrid, QVariantMap mehr = {});
    qint64 position(qint64 besid, const char* pos, const char* menge, QVariantMap mehr = {});

    // Dialogs choosing the folder "BES", the given further suppliers, every right granted.
    purchase::takeover::Dialoge dialoge(std::vector<qint64> weitere = {});

    std::unique_ptr<frame::ScriptedMessageService> meldungen;
    qint64 ich = 0;

private:
    db::Database* db_ = nullptr;
};

}  // namespace mivo::test
