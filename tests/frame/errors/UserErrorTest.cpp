/*
 * Follows a database error from the engine's text to what the user reads: a German lead with the
 * engine's words kept apart as detail. The split is checked in userErrorText, in errorInfoFrom, in
 * the box and log entry that runOperation produces, and in runGuarded, which catches what leaves a
 * program's body. Exceptions that are not database errors pass their own text through as the lead,
 * with an empty detail.
 */
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/FatalError.h"
#include "frame/errors/UserError.h"
#include "platform/db/DbError.h"
#include "tests/frame/errors/ErrorLogFixture.h"

#include <gtest/gtest.h>

using namespace mivo::frame;
using mivo::db::DbError;
using mivo::db::DbErrorKind;

namespace {

using UserErrorTest = mivo::test::ErrorLogFixture;

// The engine texts users used to read: each becomes a German lead with the text as its detail.
struct EngineText {
    DbErrorKind kind;
    const char* text;
    // The number expected in ErrorInfo. Lock and Connection have their own, the other kinds share
    // ErrorUnknown.
    int number;
    // Whether trying again may be offered. It is false for the damaged, the foreign and the
    // read-only file.
    bool retry;
};
const EngineText engineTexts[] = {
    {DbErrorKind::Corrupt, "database disk image is malformed", ErrorUnknown, false},
    {DbErrorKind::NotADatabase, "file is not a database", ErrorUnknown, false},
    {DbErrorKind::ReadOnly, "attempt to write a readonly database", ErrorUnknown, false},
    {DbErrorKind::Constraint, "UNIQUE constraint failed: adresse.adr_nid", ErrorUnknown, true},
    {DbErrorKind::Lock, "database is locked", ErrorRecordLocked, true},
    {DbErrorKind::Connection, "server closed the connection unexpectedly", ErrorNetwork, true},
    {DbErrorKind::Conflict, "Feld adr_cname wurde inzwischen geändert", ErrorUnknown, true},
    {DbErrorKind::Other, "no such table: useronline", ErrorUnknown, true},
};

TEST_F(UserErrorTest, EngineTextsBecomeTheDetailBelowAGermanLead) {
    for (const EngineText& c : engineTexts) {
        const QString engine = QString::fromUtf8(c.text);
        const DbError error(c.kind, engine);
        const UserErrorText text = userErrorText(error);
        EXPECT_EQ(text.lead, mivo::db::leadSentence(c.kind)) << c.text;
        // Guards against a lead that merely wraps the engine's text, which would then appear twice
        // once the detail is shown.
        EXPECT_FALSE(text.lead.contains(engine)) << c.text;
        EXPECT_EQ(text.detail, engine);

        const ErrorInfo info = errorInfoFrom(error);
        EXPECT_EQ(info.message, text.lead) << c.text;
        EXPECT_EQ(info.detail, engine) << c.text;
        EXPECT_EQ(info.number, c.number) << c.text;
        EXPECT_EQ(info.retryAllowed, c.retry) << c.text;
        // Handed on as one text (a save's result, a start message): the lead first, the engine's
        // words on their own line below it.
        EXPECT_EQ(userErrorMessage(error), text.lead + QLatin1Char('\n') + engine) << c.text;
    }
    // Without a detail there is no second line either: the text comes back alone, with no line
    // break after it.
    EXPECT_EQ(userErrorMessage(std::runtime_error("Division durch null")), QStringLiteral("Division durch null"));
    // The system's own exceptions carry German texts already.
    EXPECT_EQ(userErrorText(std::runtime_error("Division durch null")).lead, QStringLiteral("Division durch null"));
    EXPECT_TRUE(userErrorText(std::runtime_error("x")).detail.isEmpty());
}

// The kind forbids a retry, so the box has OK as its only button and the step runs once.
TEST_F(UserErrorTest, ADamagedFileIsReportedOnceWithoutRetryAndLoggedWithTheEngineText) {
    int attempts = 0;
    script.answerMessage(ResultOk);
    EXPECT_FALSE(runOperation(QStringLiteral("Rechnung buchen"), [&] {
        ++attempts;
        throw DbError(DbErrorKind::Corrupt, QStringLiteral("database disk image is malformed"));
    }));
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(script.shown().size(), 1u);
    const ShownDialog& box = script.shown()[0];
    EXPECT_EQ(box.type, ButtonsOk + IconStop);
    EXPECT_TRUE(box.text.contains(mivo::db::leadSentence(DbErrorKind::Corrupt)));
    // Box and log differ on purpose here: the box keeps the engine's words in its detail, while
    // the log joins lead and detail with " -- " on the one "Fehler" line. The entry thus keeps its
    // seven lines.
    EXPECT_FALSE(box.text.contains(QStringLiteral("malformed")));
    EXPECT_EQ(box.detail, QStringLiteral("database disk image is malformed"));

    const QString entry = thisYearsLog();
    EXPECT_TRUE(entry.contains(QStringLiteral("Fehler : 0 ") + mivo::db::leadSentence(DbErrorKind::Corrupt) +
                               QStringLiteral(" -- database disk image is malformed\r\n")))
        << entry.toStdString();
    EXPECT_EQ(entry.count(QStringLiteral("\r\n")), 7);  // one entry, its seven lines
}

TEST_F(UserErrorTest, WhatEscapesAProgramIsToldInGermanLoggedAndEndsItWithItsCode) {
    struct Case {
        // The lambdas below spell out -> int because a body that only throws would be deduced as
        // void, and such a lambda does not convert to std::function<int()>.
        std::function<int()> body;
        QString lead;
        QString detail;
    } const cases[] = {
        {[]() -> int { throw DbError(DbErrorKind::NotADatabase, QStringLiteral("file is not a database")); },
         mivo::db::leadSentence(DbErrorKind::NotADatabase), QStringLiteral("file is not a database")},
        {[]() -> int { throw std::runtime_error("Die Menütabelle fehlt."); }, QStringLiteral("Die Menütabelle fehlt."),
         {}},
        {[]() -> int { throw 42; }, QStringLiteral("Unbekannter Fehler (ohne Beschreibung)."), {}},
    };
    // The three bodies throw a database error, a standard exception and a bare int. The int has no
    // text to read, so a fixed sentence takes its place; all three end in fatalExitCode.
    for (const Case& c : cases) {
        script.answerMessage(ResultOk);
        EXPECT_EQ(runGuarded(c.body), fatalExitCode);
        const ShownDialog& box = script.shown().back();
        EXPECT_EQ(box.title, QStringLiteral("Programmende"));
        EXPECT_EQ(box.text, QStringLiteral("Das Programm wird wegen eines unerwarteten Fehlers beendet.\n") + c.lead);
        EXPECT_EQ(box.detail, c.detail);
        EXPECT_TRUE(thisYearsLog().contains(c.lead)) << c.lead.toStdString();
    }
    // A body that returns normally keeps its own exit code and opens no box, so the count below
    // stays at the three from the loop.
    EXPECT_EQ(runGuarded([] { return 5; }), 5);
    EXPECT_EQ(script.shown().size(), std::size(cases));
    EXPECT_TRUE(script.problems().isEmpty());
}

}  // namespace
