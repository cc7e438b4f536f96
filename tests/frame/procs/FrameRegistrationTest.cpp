// The frame's own hooks as the program registers them: the error handler's lock retries under
// the feature switch, input2's remembered file format and the number display.
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/procs/Registration.h"
#include "tests/frame/reminders/TasksTenant.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace mivo;

namespace {

class FrameRegistration : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        frame::AppContext& ctx = context.context();
        ctx.paths.capplication = QStringLiteral("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        ctx.tenant.database = &tenant.db();
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::registerFrameServices();
    }
    void TearDown() override {
        frame::setErrorHandlerHooks({});
        frame::setFileFormatStore({});
        frame::setNummernAnzeige({});
    }
    test::TasksTenant& tenant = test::TasksTenant::forEngine(GetParam());
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScriptedMessageService script;
};

}  // namespace

// With the switch off every lock error asks; with it on the first one raises the tenant's lock
// wait to ten seconds and repeats without asking, the next one asks again.
TEST_P(FrameRegistration, TheFeatureSwitchRaisesTheLockWaitOnce) {
    const frame::ErrorInfo lock{frame::ErrorRecordLocked, QStringLiteral("Speichern"), 0, QStringLiteral("gesperrt")};
    frame::AppContext& ctx = context.context();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ASSERT_TRUE(frame::savetestsetting(QStringLiteral("aenderungErrorhand"), on ? QStringLiteral("1") : QStringLiteral("0")));
        ctx.session.lockRetrySeconds = 1;
        const std::size_t before = script.shown().size();
        if (on) {
            EXPECT_EQ(frame::errhand(lock), frame::ErrorReaction::Retry);
            EXPECT_EQ(ctx.session.lockRetrySeconds, frame::lockRetryTarget);
            EXPECT_EQ(script.shown().size(), before);
        }
        script.answerMessage(frame::ResultCancel);
        EXPECT_EQ(frame::errhand(lock), frame::ErrorReaction::Abort);
        EXPECT_EQ(script.shown().size(), before + 1);
    }
}

// input2 offers the format the workstation setting "dateiformat" remembers and stores the one chosen.
TEST_P(FrameRegistration, TheFileFormatIsRememberedInTheWorkstationSettings) {
    ASSERT_TRUE(frame::savesetting(QStringLiteral("dateiformat"), QStringLiteral("2")));
    script.answerInput2({QStringLiteral("Scan1"), 3});
    EXPECT_EQ(frame::input2({}, {}, QStringLiteral("Scan1")).fileName(), QStringLiteral("Scan1.PDF"));
    EXPECT_EQ(frame::getsetting(QStringLiteral("dateiformat"), QStringLiteral("1")).toString(), QStringLiteral("3"));
}

// A drawn number is shown in the status line after the search text.
TEST_P(FrameRegistration, ADrawnNumberIsShownInTheStatusLine) {
    tenant.insert(QStringLiteral("nummern"), {{"num_ckey", "FRAMEREG"}, {"num_cmaske", "F-####"}, {"num_nvon", 1}, {"num_nbis", 9999}, {"num_ntyp", 1}});
    QStringList status;
    const auto connection =
        QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, [&status](const QString& text) { status << text; });
    frame::NeueNummer args;
    args.ckey = QStringLiteral("FRAMEREG");
    const QString number = frame::neue_nummer(tenant.db(), args);
    QObject::disconnect(connection);
    ASSERT_FALSE(number.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.front(), QStringLiteral("Neue Nummer suchen"));
    EXPECT_EQ(status.back(), QStringLiteral("Neue Nummer: ") + number);
}

INSTANTIATE_TEST_SUITE_P(Engines, FrameRegistration, ::testing::ValuesIn(test::engines()), test::EngineParamName());
