#pragma once

#include "tests/support/SchemaTables.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// A tenant with the looked-up tables as the schema declares them, a small registry of type
// codes, and articles, units, addresses, folders and persons to look up.
class LookupTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the schema's tables on the connection (indexes included).
    qint64 article(const QString& number, const QString& name, int kind = 0, bool notUsed = false, int forPosition = 0,
                   const QString& revision = {});
    qint64 address(const QString& match, bool supplierBlocked = false, const QString& blockText = {});
    qint64 folder(const QString& key, int type, int kind, bool visible = false);
    void file(qint64 entry, qint64 folderId, int type);
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params).toLongLong(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    frame::ScriptedMessageService messages;
    QHash<int, ui::LookupTypeRow> registry;
    qint64 unitPiece = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
