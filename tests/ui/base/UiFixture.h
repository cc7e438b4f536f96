#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/RecordLockService.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/StandardForm2.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// A small tenant: a payment head (all stamps, memo with first-line copy), its positions
// (no new entries of their own) and an order row (user stamps excluded), plus the system
// tables the forms use.
const db::Catalog& uiCatalog();

// The lock dialog of a workstation: answers from a queue, "Abbrechen" when empty.
class ScriptedSperreDialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext& context) override {
        texts.push_back(context.text);
        if (answers.empty())
            return frame::SperreGiveUp;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    QStringList texts;
};

// One workstation on the tenant: its own connection, lock service and locks.
struct Workstation {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    ScriptedSperreDialog lockDialog;
};

class UiTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Workstation> workstation();
    ui::FormSetup setupFor(Workstation& w, const QString& form = QStringLiteral("zahlung"));
    // Scalar of a statement on the first workstation's connection.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    void setWorkstationSetting(const QString& name, const QString& value);

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Workstation> ws1;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 headId = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
