/*
 * Gives a test its own log folder and brings the settings that live outside the fixture, namely
 * log location, workstation and handler hooks, to known values. A test queues answers in script,
 * triggers the error and reads back with readLog or thisYearsLog what was written.
 */
#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/os/Workstation.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace mivo::test {

// The error log in a scratch folder, a known workstation, no handler hooks and scripted answers
// to the message boxes.
class ErrorLogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frame::setErrorLogLocation(dir.path(), QStringLiteral("mivo"));
        os::setWorkstationIdentification(QStringLiteral("WS07 # jmeier"));
        frame::setErrorHandlerHooks({});
    }
    void TearDown() override {
        frame::setErrorHandlerHooks({});
        os::setWorkstationIdentification({});
    }

    // A file that cannot be opened reads as an empty text, so a log that was not written shows up
    // as a failed comparison in the test.
    QString readLog(int year, const QString& name = QStringLiteral("mivo")) const {
        QFile file(dir.filePath(name + QString::number(year) + QStringLiteral(".log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // For errors that pass through the handler, which are dated by the clock and not by the test.
    QString thisYearsLog() const { return readLog(QDate::currentDate().year()); }

    QTemporaryDir dir;
    frame::ScriptedMessageService script;
};

}  // namespace mivo::test
