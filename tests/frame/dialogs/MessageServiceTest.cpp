/*
 * Checks how the dialog calls fill in defaults and pass each request to the current message
 * service. That service is shared program state: a ScriptedMessageService installs itself for its
 * lifetime and then restores the one before, while a service set with setMessageService has to be
 * taken out by hand. Scripted tests queue their answers first, make the calls, and then read
 * shown() for what was asked and problems() for calls the script did not fit. The last tests cover
 * column defaults and the question that can stop a running loop.
 */
#include "frame/dialogs/ColumnDefaults.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/dialogs/MessageButtons.h"
#include "frame/dialogs/ScriptedMessageService.h"

#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

TEST(MessageButtons, DefaultButtonFollowsTypeBits) {
    // type is a sum of a button set, a default position and an icon. The position counts within
    // the set, so abort/retry/ignore with DefaultButton3 gives Ignore; without a position the
    // first button counts.
    struct Case {
        int type;
        int expected;
    } const cases[] = {
        {ButtonsOk, ResultOk},
        {ButtonsOk + DefaultButton2, ResultOk},  // no second button: the first
        {ButtonsOkCancel + DefaultButton2, ResultCancel},
        {ButtonsAbortRetryIgnore + DefaultButton3 + IconExclamation, ResultIgnore},
        {ButtonsYesNoCancel + DefaultButton3, ResultCancel},
        {ButtonsYesNo + IconQuestion, ResultYes},
        {ButtonsYesNo + IconQuestion + DefaultButton2, ResultNo},
        {ButtonsRetryCancel + IconStop, ResultRetry},
    };
    HeadlessMessageService headless;
    for (const Case& c : cases) {
        EXPECT_EQ(defaultMessageButton(c.type), c.expected) << c.type;
        // The headless service has nobody to ask and must answer just as defaultMessageButton()
        // does.
        EXPECT_EQ(headless.messageBox({QStringLiteral("x"), c.type, {}, 0}), c.expected) << c.type;
    }
    EXPECT_EQ(messageIcon(ButtonsYesNo + IconQuestion), MessageIcon::Question);
    EXPECT_EQ(messageIcon(IconInformation), MessageIcon::Information);
    EXPECT_EQ(messageIcon(ButtonsOk), MessageIcon::None);
}

TEST(MessageService, WithoutUiTheHeadlessServiceAnswersDefaults) {
    // nullptr takes out whatever service was set, and the calls fall back to the headless one.
    setMessageService(nullptr);
    EXPECT_EQ(basemsgbox(QStringLiteral("Hallo")), ResultOk);
    EXPECT_EQ(basemsgbox(QStringLiteral("Löschen?"), ButtonsYesNo + DefaultButton2), ResultNo);
    EXPECT_EQ(msgbox(QStringLiteral("Eintrag löschen?")), FourWayAnswer::No);
    EXPECT_EQ(datum(), QDate::currentDate());
    EXPECT_FALSE(abbruch(QStringLiteral("Emails übertragen"), QStringLiteral("..."))->cancelled());
}

TEST(ScriptedMessageService, AnswersRecordsAndDefaultsTheTitle) {
    ScriptedMessageService script;
    script.answerMessage(ResultYes);
    EXPECT_EQ(basemsgbox(QStringLiteral("Weiter?"), ButtonsYesNo + IconQuestion), ResultYes);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("mivo"));
    EXPECT_EQ(script.shown()[0].type, ButtonsYesNo + IconQuestion);

    // Nothing scripted: the default button answers, and the test learns about it.
    EXPECT_EQ(basemsgbox(QStringLiteral("Unerwartet"), ButtonsOkCancel, QStringLiteral("T")),
              ResultOk);
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("T"));
    EXPECT_EQ(script.problems().size(), 1);
}

TEST(ScriptedMessageService, TimeoutsOnlyWhereTheBoxHasOne) {
    ScriptedMessageService script;
    script.answerMessage(ResultTimeout);
    EXPECT_EQ(basemsgbox(QStringLiteral("Meldung"), ButtonsOk, {}, 5), ResultTimeout);
    EXPECT_EQ(script.shown()[0].timeoutSeconds, 5);
    EXPECT_TRUE(script.problems().isEmpty());

    // The next box has no time limit, so a timeout cannot be its answer: the default button Yes is
    // returned and the misfit is noted as a problem.
    script.answerMessage(ResultTimeout);
    EXPECT_EQ(basemsgbox(QStringLiteral("Ohne Zeitlimit"), ButtonsYesNo), ResultYes);
    EXPECT_EQ(script.problems().size(), 1);
}

TEST(ScriptedMessageService, RestoresThePreviousServiceWhenDone) {
    ScriptedMessageService outer;
    {
        ScriptedMessageService inner;
        EXPECT_EQ(&messageService(), &inner);
    }
    EXPECT_EQ(&messageService(), &outer);
}

TEST(CommonDialogs, ArgumentsGetTheirDefaults) {
    ScriptedMessageService script;
    // An invalid QVariant stands for a cancelled input; the two input answers are used in this
    // order.
    script.answerInput(QVariant());
    script.answerInput(QStringLiteral("viel zu lange Eingabe"));
    script.answerInput2({QStringLiteral("  Scan1 "), 3});
    script.answerDatum(std::nullopt);
    script.answerChoice({2, true});

    EXPECT_FALSE(input(QStringLiteral("Titel"), QStringLiteral("Wert"), 0).isValid());
    // The limit of 10 characters also applies to what the user typed: "viel zu lange Eingabe" is
    // cut to "viel zu la".
    EXPECT_EQ(input({}, {}, QStringLiteral("abc"), false, 10), QStringLiteral("viel zu la"));
    const FileNameAnswer file = input2(QStringLiteral("Scan"), QStringLiteral("Name"), {}, 1);
    // The spaces are trimmed and the extension follows the format in the answer, 3, not the 1 that
    // was passed in as the offer.
    EXPECT_EQ(file.fileName(), QStringLiteral("Scan1.PDF"));
    EXPECT_EQ(file.formatPosition, 3);
    EXPECT_EQ(datum(), std::nullopt);
    const ChoiceAnswer choice =
        druckauswahl({}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_TRUE(choice.cancelled);
    EXPECT_EQ(choice.row, 2);

    // Index 3 is the fourth call, datum(), after two input() and one input2().
    EXPECT_EQ(script.shown()[3].text, QStringLiteral("Datum"));
    EXPECT_EQ(script.shown()[3].title, QStringLiteral("Zeitraum"));
    EXPECT_TRUE(script.problems().isEmpty());
}

TEST(CommonDialogs, FileFormatPositionOutOfRangeFallsBackToTif) {
    HeadlessMessageService headless;
    setMessageService(&headless);
    EXPECT_EQ(input2({}, {}, QStringLiteral("a"), 9).fileName(), QStringLiteral("a.TIF"));
    EXPECT_EQ(input2({}, {}, QStringLiteral("b"), 2).fileName(), QStringLiteral("b.JPG"));
    // headless is a local, so the global setting has to be cleared before it goes out of scope.
    setMessageService(nullptr);
}

// Answers input2 with a chosen format and notes the format it was offered.
struct FormatPicker : HeadlessMessageService {
    int choose = 1;
    QList<int> offered;
    FileNameAnswer input2(const FileNameRequest& request) override {
        offered << request.formatPosition;
        return {request.defaultName, choose};
    }
};

TEST(CommonDialogs, FileFormatIsOfferedAgainNextTime) {
    int stored = 0;  // setting not yet written
    int saves = 0;
    // The callbacks hold references to the two locals, so the store has to be cleared before the
    // test returns.
    setFileFormatStore({[&] { return stored; }, [&](int position) {
                            stored = position;
                            ++saves;
                        }});
    FormatPicker picker;
    setMessageService(&picker);
    picker.choose = 3;
    EXPECT_EQ(input2({}, {}, QStringLiteral("Scan1")).fileName(), QStringLiteral("Scan1.PDF"));
    picker.choose = 2;
    EXPECT_EQ(input2({}, {}, QStringLiteral("Scan2")).fileName(), QStringLiteral("Scan2.JPG"));
    input2({}, {}, QStringLiteral("Scan3"), 1);  // an explicit position is not stored
    // The first offer is 1 because the setting is still 0, the second is 3 from the choice before.
    // The last call passes 1 itself, so its chosen format is not saved and saves stays at 2.
    EXPECT_EQ(picker.offered, (QList<int>{1, 3, 1}));
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(saves, 2);
    setMessageService(nullptr);
    setFileFormatStore({});
}

TEST(CommonDialogs, ProgressIsCancelledAtTheScriptedMessage) {
    ScriptedMessageService script;
    script.cancelProgressAt(2);
    auto progress = abbruch(QStringLiteral("Emails übertragen"), QStringLiteral("Übertragung"));
    int sent = 0;
    for (int i = 0; i < 5 && !progress->cancelled(); ++i) {
        progress->setMeldung(QStringLiteral("Mail %1").arg(i));
        // The cancel arrives inside setMeldung(), so it is checked again before counting: Mail 0
        // is sent, the second message cancels, and sent stays 1.
        if (!progress->cancelled())
            ++sent;
    }
    EXPECT_EQ(sent, 1);
}

TEST(ColumnDefaults, OrderedByNumberAllVisibleNoneSorted) {
    // Numbers 3, 1, 2 and mixed flags go in; the choice has to come out as 1, 2, 3 with every
    // column visible and none sorted.
    const std::vector<ColumnInfo> columns{
        {false, QStringLiteral("Preis"), true, 3, QStringLiteral("art_npreis")},
        {true, QStringLiteral("Nummer"), false, 1, QStringLiteral("art_cnr")},
        {false, QStringLiteral("Name"), false, 2, QStringLiteral("art_cbez")},
    };
    const ColumnChoice choice = defaultColumnChoice(columns);
    EXPECT_TRUE(choice.defaults);
    ASSERT_EQ(choice.columns.size(), 3u);
    QStringList order;
    for (const ColumnInfo& c : choice.columns) {
        order << c.csrc;
        EXPECT_TRUE(c.sichtbar);
        EXPECT_FALSE(c.sortieren);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("art_cnr"), QStringLiteral("art_cbez"),
                                  QStringLiteral("art_npreis")}));
}

}  // namespace

#include "frame/dialogs/StopQuestion.h"

namespace {

// A loop over elements that notices Esc at element 2 and asks; it skips what is left only
// when the user says yes.
QStringList runLoopWithEscapeAt(int escapeAt, mivo::frame::StopFlag& lstop) {
    QStringList processed;
    // A yes from an earlier run would otherwise stop this one at its first element.
    lstop.clear();
    for (int i = 0; i < 5; ++i) {
        if (i == escapeAt)
            stopit(lstop);
        // Checked after the question and before the work, so a yes at element 2 leaves just 0 and
        // 1 processed.
        if (lstop)
            break;
        processed << QString::number(i);
    }
    return processed;
}

TEST(StopQuestion, YesStopsTheLoopNoLetsItGoOn) {
    ScriptedMessageService script;
    mivo::frame::StopFlag lstop;
    script.answerMessage(ResultNo);
    EXPECT_EQ(runLoopWithEscapeAt(2, lstop).size(), 5);
    script.answerMessage(ResultYes);
    EXPECT_EQ(runLoopWithEscapeAt(2, lstop), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Programm anhalten"));
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Anhalten"));
    EXPECT_EQ(script.shown().back().type, ButtonsYesNo + IconQuestion);
}

}  // namespace
