/*
 * Drives the error handling at two levels: runOperation around a step that throws, and errhand,
 * eschandler and errorInfoFrom called directly. Answers are queued in script before the call;
 * afterwards the boxes are read from script.shown() and the entries from the log files in the
 * fixture's folder. Hooks are set through a free function and so reach beyond a single test, which
 * is why the fixture clears them before and after. Tests of a retry count the attempts, since the
 * return value alone does not tell how often the step ran.
 */
#include "frame/errors/ErrorHandler.h"
#include "platform/db/DbError.h"
#include "tests/frame/errors/ErrorLogFixture.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace mivo::frame;
using mivo::db::DbError;
using mivo::db::DbErrorKind;

namespace {

using ErrorHandlerTest = mivo::test::ErrorLogFixture;

// The file's year comes from the entry's own date, so this reads the 2025 file whenever the test
// runs. The blanks around the message must be trimmed before it is written.
TEST_F(ErrorHandlerTest, EntriesAppendSevenLinesToTheYearlyLog) {
    ErrorLogEntry entry;
    entry.number = 1705;
    entry.message = QStringLiteral("  Zugriff verweigert  ");
    entry.programFile = QStringLiteral("Speichern");
    entry.line = 42;
    entry.currentTable = QStringLiteral("auftrag");
    entry.when = QDateTime(QDate(2025, 3, 4), QTime(7, 8, 9));
    ASSERT_TRUE(appendErrorLog(entry));
    entry.currentTable.clear();
    // A second argument sends the entry to another file of the same year. The default file
    // therefore holds the first and third entry, one + two, and "zeiterfassung" only the second
    // call's, which reads like two.
    ASSERT_TRUE(appendErrorLog(entry, QStringLiteral("zeiterfassung")));
    ASSERT_TRUE(appendErrorLog(entry));

    // Compared as a whole, so the uneven spacing around the colons, the CRLF ends and the order of
    // the lines are all fixed. With the table cleared its line stays, with nothing after the
    // colon.
    const QString one = QStringLiteral(
        "--\r\nWS07 # jmeier\r\nFehler : 1705 Zugriff verweigert\r\nModul : Speichern\r\n"
        "Zeile : 42\r\nAktuelle Tabelle :auftrag\r\nDatum/Zeit:04.03.2025 07:08:09\r\n");
    const QString two = QStringLiteral(
        "--\r\nWS07 # jmeier\r\nFehler : 1705 Zugriff verweigert\r\nModul : Speichern\r\n"
        "Zeile : 42\r\nAktuelle Tabelle :\r\nDatum/Zeit:04.03.2025 07:08:09\r\n");
    EXPECT_EQ(readLog(2025), one + two);
    EXPECT_EQ(readLog(2025, QStringLiteral("zeiterfassung")), two);
    EXPECT_EQ(errorLogPath(2025), dir.filePath(QStringLiteral("mivo2025.log")));
}

TEST_F(ErrorHandlerTest, UnexpectedErrorStopsTheOperationAndTellsTheUser) {
    script.answerMessage(ResultOk);
    QStringList done;
    // The exception leaves the step at the throw, so "kopf" is recorded and "positionen" is not.
    // runOperation turns it into false instead of letting it reach the caller.
    const bool ok = runOperation(QStringLiteral("Rechnung buchen"), [&] {
        done << QStringLiteral("kopf");
        throw std::runtime_error("Division durch null");
        done << QStringLiteral("positionen");  // must never run
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(done, QStringList{QStringLiteral("kopf")});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("Division durch null")));
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("abgebrochen")));
    // The mask takes the icon out of the combined type, leaving the choice of buttons open here.
    EXPECT_EQ(script.shown()[0].type & 0x70, IconStop);
    // An exception that brings no error number is logged under 0, and the name given to
    // runOperation becomes the module.
    EXPECT_TRUE(thisYearsLog().contains(QStringLiteral("Fehler : 0 Division durch null\r\n")));
    EXPECT_TRUE(thisYearsLog().contains(QStringLiteral("Modul : Rechnung buchen\r\n")));
}

TEST_F(ErrorHandlerTest, LockErrorOffersRetryAndTheRetryCanSucceed) {
    script.answerMessage(ResultRetry);
    int attempts = 0;
    // A retry runs the whole step again from its start: attempt 1 throws, the box is answered with
    // Retry, attempt 2 returns normally and makes the result true.
    const bool ok = runOperation(QStringLiteral("Speichern"), [&] {
        if (++attempts == 1)
            throw DbError(DbErrorKind::Lock, QStringLiteral("database is locked"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Sperre"));
    EXPECT_EQ(script.shown()[0].type, ButtonsRetryCancel + IconExclamation);
    // The engine's English words must stay out of the main text and appear only as the detail. The
    // line is 0 because the exception carries none.
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Der Datensatz ist durch einen anderen\nTeilnehmer im Netzwerk "
                             "gesperrt.\nFehler: 109 ") + mivo::db::leadSentence(DbErrorKind::Lock) +
                  QStringLiteral("\nModul: Speichern\nZeile: 0"));
    EXPECT_EQ(script.shown()[0].detail, QStringLiteral("database is locked"));
    // "--" opens each entry, so counting it counts entries: one failed attempt, one entry, and
    // none for the attempt that succeeded.
    EXPECT_EQ(thisYearsLog().count(QStringLiteral("--\r\n")), 1);
}

// Cancel ends the operation with false after the one attempt. The exception does not travel on, so
// the program around it can continue.
TEST_F(ErrorHandlerTest, CancelInTheLockDialogGivesUpOnlyTheOperation) {
    script.answerMessage(ResultCancel);
    int attempts = 0;
    EXPECT_FALSE(runOperation(QStringLiteral("Speichern"), [&] {
        ++attempts;
        throw DbError(DbErrorKind::Lock, QStringLiteral("lock timeout"));
    }));
    EXPECT_EQ(attempts, 1);
}

TEST_F(ErrorHandlerTest, NetworkErrorReconnectsBeforeTheRetry) {
    int reconnects = 0;
    ErrorHandlerHooks hooks;
    // Counts its calls and reports success each time, so the retry may go ahead. One failed
    // attempt must lead to exactly one reconnect.
    hooks.reconnect = [&] { return ++reconnects > 0; };
    setErrorHandlerHooks(hooks);
    script.answerMessage(ResultRetry);
    int attempts = 0;
    EXPECT_TRUE(runOperation(QStringLiteral("Liste laden"), [&] {
        if (++attempts == 1)
            throw DbError(DbErrorKind::Connection, QStringLiteral("server closed the connection"));
    }));
    EXPECT_EQ(reconnects, 1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Fehler beim Datenbankzugriff"));
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Es trat ein Fehler beim Zugriff auf die Datenbank auf !\nBitte "
                             "prüfen Sie die Netzwerkverbindung!\n") +
                  mivo::db::leadSentence(DbErrorKind::Connection));
    EXPECT_EQ(script.shown()[0].detail, QStringLiteral("server closed the connection"));
}

TEST_F(ErrorHandlerTest, SwitchRaisesLockRetriesOnceWithoutAsking) {
    // Stands for the stored waiting time. Both hooks work on this one variable, so what the first
    // errhand call writes is what the second one reads.
    int retrySeconds = 1;
    ErrorHandlerHooks hooks;
    hooks.quietLockRetry = [] { return true; };
    hooks.lockRetrySeconds = [&] { return retrySeconds; };
    hooks.setLockRetrySeconds = [&](int seconds) { retrySeconds = seconds; };
    setErrorHandlerHooks(hooks);

    // With the quiet switch on and the time still at 1, the first lock raises it to
    // lockRetryTarget and returns Retry without a box.
    ErrorInfo lock{ErrorRecordLocked, QStringLiteral("Speichern"), 0, QStringLiteral("locked")};
    EXPECT_EQ(errhand(lock), ErrorReaction::Retry);
    EXPECT_EQ(retrySeconds, lockRetryTarget);
    EXPECT_TRUE(script.shown().empty());

    // The same error again, but the time is already at the target, so nothing is left to raise and
    // the user is asked. Without this limit a lasting lock would be retried unseen.
    script.answerMessage(ResultCancel);
    EXPECT_EQ(errhand(lock), ErrorReaction::Abort);
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(ErrorHandlerTest, DialogTextsOfTheOtherRetryableErrors) {
    struct Case {
        int number;
        const char* title;
        const char* firstLine;
    } const cases[] = {
        {ErrorFileInUse, "Sperre", "Speichern schlug fehl, wiederholen ?"},
        {ErrorTableLocked, "Sperre", "Die Tabelle ist durch einen anderen"},
        {ErrorAccessDenied, "Sperre", "Die Tabelle ist durch einen anderen"},
        {ErrorComponentMissing, "mivo",
         "Ein erforderliches Programm oder Modul ist nicht installiert"},
    };
    // Only the first line of each text is compared, as section(…, 0, 0) cuts at the first line
    // break. The title is checked in full.
    for (const Case& c : cases) {
        script.answerMessage(ResultRetry);
        EXPECT_EQ(errhand({c.number, QStringLiteral("r"), 1, QStringLiteral("m")}),
                  ErrorReaction::Retry);
        const ShownDialog& shown = script.shown().back();
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title)) << c.number;
        EXPECT_EQ(shown.text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.firstLine));
    }
    // Relies on the order of the table: the missing component is the last case, so back() is its
    // box. That text ends with the message handed in, here "m".
    EXPECT_TRUE(script.shown().back().text.endsWith(QStringLiteral("\nErforderlich :m")));
}

// Each of the three buttons maps to its own reaction, so no answer is folded into another.
TEST_F(ErrorHandlerTest, EscapeInterruption) {
    const std::pair<int, EscapeReaction> cases[] = {{ResultAbort, EscapeReaction::Abort},
                                                    {ResultRetry, EscapeReaction::Retry},
                                                    {ResultIgnore, EscapeReaction::Ignore}};
    for (const auto& [answer, reaction] : cases) {
        script.answerMessage(answer);
        EXPECT_EQ(eschandler(), reaction);
    }
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Escape"));
    EXPECT_EQ(script.shown().back().type, ButtonsAbortRetryIgnore + IconExclamation);
}

}  // namespace

namespace {

TEST_F(ErrorHandlerTest, ConflictAndConstraintErrorsAreExplainedInGerman) {
    // A conflict has no error number of its own and is told by its sentence instead. The engine's
    // words move to detail, whereas a plain exception's text becomes the message itself.
    const ErrorInfo conflict =
        errorInfoFrom(DbError(DbErrorKind::Conflict, QStringLiteral("row_version mismatch")));
    EXPECT_EQ(conflict.number, ErrorUnknown);
    EXPECT_TRUE(conflict.message.startsWith(QStringLiteral("Der Datensatz wurde inzwischen")));
    EXPECT_EQ(conflict.detail, QStringLiteral("row_version mismatch"));
    EXPECT_TRUE(errorInfoFrom(DbError(DbErrorKind::Constraint, QStringLiteral("UNIQUE")))
                    .message.contains(QStringLiteral("doppelter Schlüssel")));
    EXPECT_EQ(errorInfoFrom(std::runtime_error("kaputt")).message, QStringLiteral("kaputt"));
}

TEST_F(ErrorHandlerTest, DevelopmentModeLogsDetailsOffersMailAndRetry) {
    QString mailUrl;
    ErrorHandlerHooks hooks;
    hooks.developmentMode = [] { return true; };
    hooks.activeForm = [] { return QStringLiteral("auftrag"); };
    hooks.activeControl = [] { return QStringLiteral("auftrag.txtKunde"); };
    hooks.supportAddress = [] { return QStringLiteral("support@example.org"); };
    hooks.openMail = [&](const QString& url) {
        mailUrl = url;
        return true;
    };
    setErrorHandlerHooks(hooks);
    // Two boxes follow each other, and the answers are taken in this order: first whether to mail
    // the details, then what to do about the error.
    script.answerMessage(ResultYes);    // send the details
    script.answerMessage(ResultRetry);  // repeat the step

    // The fifth value names the program file. The detailed log prints it as the module in place of
    // "r", the routine in the second value.
    EXPECT_EQ(errhand({ErrorUnknown, QStringLiteral("r"), 7, QStringLiteral("Variable fehlt"),
                       QStringLiteral("auftrag.prg")}),
              ErrorReaction::Retry);

    QFile devLog(dir.filePath(QStringLiteral("mivoerror.log")));
    ASSERT_TRUE(devLog.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(devLog.readAll()).split(QStringLiteral("\r\n"));
    // Guards the index 8 used below. The first seven lines are fixed word for word, the date line
    // only by its start because it holds the current time; the line between them is left open.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{QStringLiteral("--"), QStringLiteral("WS07 # jmeier"),
                           QStringLiteral("Fehler : 0 Variable fehlt"),
                           QStringLiteral("Modul : auftrag.prg"), QStringLiteral("Form : auftrag"),
                           QStringLiteral("Control:auftrag.txtKunde"), QStringLiteral("Zeile : 7")}));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Datum/Zeit:")));
    // The entry travels as the body of a mailto address, so its line break has to be
    // percent-encoded: "--" and CRLF become --%0D%0A before the workstation line.
    EXPECT_TRUE(mailUrl.startsWith(
        QStringLiteral("mailto:support@example.org?subject=Fehlermeldung&body=--%0D%0AWS07")));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Fehlermeldung"));
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Fehler"));
    // The detailed log comes in addition: the yearly log gets its entry in this mode too.
    EXPECT_TRUE(thisYearsLog().contains(QStringLiteral("Fehler : 0 Variable fehlt")));
}

}  // namespace

#include "frame/dialogs/HeadlessMessageService.h"

namespace {

// With nobody at the screen each lock is answered with a retry, and this step fails every time.
// Only the limit of attempts ends the loop, with false as the result.
TEST_F(ErrorHandlerTest, UnattendedRetriesOfAStuckLockEnd) {
    HeadlessMessageService headless;  // answers "Wiederholen", the default button
    setMessageService(&headless);
    int attempts = 0;
    EXPECT_FALSE(runOperation(QStringLiteral("Abgleich"), [&] {
        ++attempts;
        throw DbError(DbErrorKind::Lock, QStringLiteral("database is locked"));
    }));
    EXPECT_EQ(attempts, maxOperationAttempts);
    // headless is local to this test, so the scripted service is put back before it goes out of
    // scope. The checks above it are EXPECTs, which carry on after a failure and so still reach
    // this line.
    setMessageService(&script);
    // The closing entry carries 109 as well and is part of this count. It therefore takes the
    // place of the last attempt's entry and does not come on top of it.
    EXPECT_EQ(thisYearsLog().count(QStringLiteral("Fehler : 109 ")), maxOperationAttempts);
    EXPECT_TRUE(thisYearsLog().contains(QStringLiteral("Fehler : 109 Nach 10 vergeblichen")));
}

}  // namespace
