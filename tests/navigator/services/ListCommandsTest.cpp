/*
 * Checks three commands of the main list: printing the marked entries, setting the responsible
 * users of addresses, and copying a phone number. Printing first saves the open windows and then
 * hands the ids to the handler registered as "ausdruck", which the test replaces to see what
 * arrives. The responsible users come from a picker passed in as a function, so the tests choose
 * the answer without a dialog. Results are read back from the database, from the RefreshState and
 * from the messages shown.
 */
#include "tests/navigator/services/NavTenant.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "navigator/services/ListCommands.h"
#include "frame/nav/Subsystems.h"

using namespace mivo;
using namespace mivo;
using namespace mivo::nav;
using namespace mivo::navigator;

namespace {

class ListCommandsTest : public test::NavTenant {
protected:
    // The handler registered by the print test refers to that test's local variables, so it must
    // be gone before another test could call it.
    void TearDown() override {
        registerSubsystem(QStringLiteral("ausdruck"), {});
        NavTenant::TearDown();
    }
    // Writes through a session of its own and commits, so that the session under test finds the
    // row in the database. The id is set by hand to let tests name addresses by number.
    void address(qint64 id, const QString& responsible) {
        db::DataSession s(*db);
        frame::attachStandardHooks(s, kUser);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"), QStringLiteral("ins"), db::OpenSpec::none());
        c.append();
        c.setValue(QStringLiteral("adr_nid"), db::fromVariant(id));
        c.setValue(QStringLiteral("adr_czuständig"), db::Value(responsible));
        ASSERT_TRUE(s.commitAll().ok);
    }
    QString responsible(qint64 id) {
        return db->scalar(QStringLiteral("SELECT \"adr_czuständig\" FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed();
    }
    // Shared by the calls within one test, so a flag set by one call is still set for the next.
    RefreshState window;
};

TEST_P(ListCommandsTest, PrintingStopsAtAFormThatCannotBeSaved) {
    QVariantList printed;
    registerSubsystem(QStringLiteral("ausdruck"), [&](const QVariantMap& args, QVariantMap&) {
        printed = args.value(QStringLiteral("ids")).toList();
        return true;
    });
    int saved = 0;
    // A window whose save succeeds and is counted, next to one whose save refuses.
    const OpenWindow good{QStringLiteral("Adresse"), {}, true, [&] { return ++saved, true; }, {}};
    const OpenWindow failing{QStringLiteral("Auftrag"), {}, true, [] { return false; }, {}};
    EXPECT_FALSE(eintragDrucken({good, failing}, {.akt_typ = 11, .marked = {5, 6}}, window));
    EXPECT_TRUE(printed.isEmpty()) << "nothing printed past the failed save";
    EXPECT_FALSE(window.noactivate);

    EXPECT_TRUE(eintragDrucken({good}, {.akt_typ = 11, .marked = {5, 6}}, window));
    EXPECT_EQ(printed, (QVariantList{5, 6}));
    // One save came from the refused run, where this window stood before the failing one, and one
    // from the run that printed.
    EXPECT_EQ(saved, 2) << "the open form is saved before every print";
    EXPECT_TRUE(window.noactivate);
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);

    printed.clear();
    EXPECT_TRUE(eintragDrucken({}, {.akt_typ = 11}, window));
    EXPECT_EQ(printed, (QVariantList{5, 6})) << "nothing marked: the last ids";

    // An empty handler takes the print subsystem away; the command must then fail with a message.
    registerSubsystem(QStringLiteral("ausdruck"), {});
    EXPECT_FALSE(eintragDrucken({}, {.akt_typ = 11, .marked = {7}}, window));
    EXPECT_TRUE(messages.shownTexts().last().contains(QStringLiteral("nicht verfügbar")));
}

TEST_P(ListCommandsTest, ResponsibleUsers) {
    db::DataSession session(*db);
    frame::attachStandardHooks(session, kUser);
    address(1, QStringLiteral("AB,CD"));
    address(2, QString());
    address(3, QStringLiteral("XY"));
    QString offered;
    // Records what the dialog would have ticked beforehand and answers "CD" whatever that was.
    const ResponsiblePicker onlyCd = [&](const QString& preselected) {
        offered = preselected;
        return std::optional<QString>(QStringLiteral("CD"));
    };
    // The return value is the number of addresses changed.
    EXPECT_EQ(zustaendig(session, {1}, onlyCd, window), 1);
    EXPECT_EQ(offered, QStringLiteral("AB,CD"));
    EXPECT_EQ(responsible(1), QStringLiteral("CD"));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << "no count for one address";

    // Several addresses are changed after a question; No must leave them all as they were.
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(zustaendig(session, {1, 2, 3}, onlyCd, window), 0);
    EXPECT_EQ(responsible(3), QStringLiteral("XY"));

    // An optional without a value means the picker was cancelled, unlike an empty string, which
    // would be an answer.
    const ResponsiblePicker cancelled = [](const QString&) { return std::optional<QString>(); };
    EXPECT_EQ(zustaendig(session, {2}, cancelled, window), 0);

    // Four ids are passed but 99 has no row, so both the return value and the message say 3.
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(zustaendig(session, {1, 2, 3, 99}, onlyCd, window), 3) << "a vanished address is passed over";
    EXPECT_TRUE(offered.isEmpty()) << "several addresses start with nothing ticked";
    for (qint64 id : {1, 2, 3})
        EXPECT_EQ(responsible(id), QStringLiteral("CD"));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("3 Adressen angepasst"));
}

TEST_P(ListCommandsTest, PhoneCopy) {
    EXPECT_EQ(eintragTelkop(1996, {}, QStringLiteral(" 030 1234 ")), std::optional<QString>(QStringLiteral("030 1234")));
    // An empty number still gives a value, an empty string; no value at all is kept for the
    // refusal tested next.
    EXPECT_EQ(eintragTelkop(1996, {}, QString()), std::optional<QString>(QString()));
    // With type 1 instead of 1996 the command refuses and explains itself, even though there is a
    // number to copy.
    EXPECT_FALSE(eintragTelkop(1, {}, QStringLiteral("030")).has_value());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Diese Funktion ist nur im Vertriebsinnendienst möglich"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ListCommandsTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
