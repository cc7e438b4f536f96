// The discount requests as the program registers them: the main window's reminder tick asks a
// user who may approve about each open request, and the answer is stored on the request.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "navigator/MainTimers.h"

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Each test starts with one open request from seller Vogt on document AN-77 and calls
// reminderTick() by hand, so no event loop or waiting is involved. The names and numbers inserted
// in SetUp come back in the question text that the first test checks.
class RabattanfragenCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Becker")}});
        const qint64 angebot = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 10}, {s("auf_cfaufnr"), s("AN-77")}, {s("auf_nadrid"), kunde}});
        const qint64 gruppe = insertKeyedRow(*db, s("artgrp"), s("agr_nid"), {{s("agr_cbez"), s("Beschläge")}});
        verkaeufer = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Vogt")}});
        // State 1 is the open request. The tests expect 2 after Yes, 3 after No and an unchanged 1
        // after Cancel.
        anfrage = insertKeyedRow(*db, s("rabattanfrage"), s("raa_nid"),
                                 {{s("raa_naufid"), angebot}, {s("raa_nperid1"), verkaeufer}, {s("raa_nstate"), 1},
                                  {s("raa_trequested"), QDateTime(QDate(2024, 6, 3), QTime(10, 15))}});
        // Limit 10 and value 15.5 must appear in the question as "15,5 % statt höchstens 10 %",
        // with a decimal comma and no trailing zeros.
        insertKeyedRow(*db, s("rabattanfrageposition"), s("rap_nid"),
                       {{s("rap_nraaid"), anfrage}, {s("rap_nagrid"), gruppe}, {s("rap_nlimit"), s("10")}, {s("rap_nvalue"), s("15.5")}});
        timers = std::make_unique<navigator::MainTimers>(*db, hooks());
    }
    void TearDown() override {
        // The timers were built on *db, so they go before the base class tears down.
        timers.reset();
        ProgramTenant::TearDown();
    }
    static navigator::MainTimerHooks hooks() {
        navigator::MainTimerHooks h;
        h.now = [] { return QDateTime::currentDateTime(); };
        h.modalOpen = [] { return false; };
        h.showReminder = [](const frame::DueReminder&) {};
        h.showMessage = [](qint64) {};
        h.announce = [](const QString&, const QString&) {};
        h.saveOpenForms = [] { return true; };
        h.quit = [] {};
        h.showOrderRelated = [](bool) {};
        h.bindHotKeys = [] {};
        return h;
    }
    // The logged-in user, who may approve or not.
    void anmelden(bool darf) {
        // Every call inserts a new person and makes that row the current user, so a second call in
        // the same test switches to a different id.
        frame::appContext().user.nuserlogin =
            int(insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Lang")}, {s("per_lrabatt"), darf}}));
    }
    int status() { return db->scalar(s("SELECT raa_nstate FROM rabattanfrage WHERE raa_nid = ?"), {anfrage}).toInt(); }

    qint64 verkaeufer = 0, anfrage = 0;
    std::unique_ptr<navigator::MainTimers> timers;
};

TEST_P(RabattanfragenCallers, TheReminderTickAsksTheApproverAndStoresTheAnswer) {
    struct Fall {
        const char* name;
        frame::MessageResult antwort;
        int status;
    };
    const std::vector<Fall> faelle{{"approved", frame::ResultYes, 2}, {"refused", frame::ResultNo, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both cases share one row, and the first leaves it at state 2, so it is reopened here.
        // raa_nperid2 still holds the first approver, but anmelden() creates a new id, so the
        // check below only passes if the second answer is stored too.
        db->exec(s("UPDATE rabattanfrage SET raa_nstate = 1 WHERE raa_nid = ?"), {anfrage});
        anmelden(true);
        frame::ScriptedMessageService messages;
        // The answer has to be queued before the tick, because the question is asked and answered
        // inside reminderTick().
        messages.answerMessage(f.antwort);
        timers->reminderTick();
        ASSERT_EQ(messages.shownTexts().size(), 1);
        const QString frage = messages.shownTexts().front();
        EXPECT_TRUE(frage.startsWith(s("Vogt bittet um Genehmigung"))) << frage.toStdString();
        EXPECT_TRUE(frage.contains(s("Beleg AN-77 (Becker)"))) << frage.toStdString();
        EXPECT_TRUE(frage.contains(s("Beschläge: 15,5 % statt höchstens 10 %"))) << frage.toStdString();
        EXPECT_EQ(status(), f.status);
        EXPECT_EQ(db->scalar(s("SELECT raa_nperid2 FROM rabattanfrage WHERE raa_nid = ?"), {anfrage}).toLongLong(),
                  frame::appContext().user.nuserlogin);
        EXPECT_TRUE(db->scalar(s("SELECT raa_tanswered FROM rabattanfrage WHERE raa_nid = ?"), {anfrage}).toDateTime().isValid());

        timers->reminderTick();
        EXPECT_EQ(messages.shownTexts().size(), 1) << "an answered request is not asked again";
    }
}

TEST_P(RabattanfragenCallers, PutBackOrNotAllowedLeavesTheRequestOpen) {
    {
        anmelden(true);
        frame::ScriptedMessageService messages;
        messages.answerMessage(frame::ResultCancel);
        // Cancel leaves the row at state 1, so the stored state alone would not keep the second
        // tick quiet. Both ticks must run on the same MainTimers object.
        timers->reminderTick();
        timers->reminderTick();
        EXPECT_EQ(messages.shownTexts().size(), 1) << "put back for the rest of the run";
        EXPECT_EQ(status(), 1);
    }
    {
        anmelden(false);
        frame::ScriptedMessageService messages;
        // No answer is scripted here, since no question may come up for a user without
        // per_lrabatt.
        timers->reminderTick();
        EXPECT_TRUE(messages.shownTexts().isEmpty()) << "only an approver is asked";
        EXPECT_EQ(status(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RabattanfragenCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
