#include "platform/os/ProcessList.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace mivo;

// The process list names a program started for the test while it runs, in any case, and no
// longer once it ended; a name nobody runs is not found.
TEST(ProcessList, AProgramIsFoundByItsFileNameWhileItRuns) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QProcess p;
    p.start(sleep, {QStringLiteral("30")});
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_TRUE(os::programRunning(QStringLiteral("SLEEP")));
    EXPECT_TRUE(os::runningProgramNames().contains(QStringLiteral("sleep")));
    p.kill();
    p.waitForFinished();
    EXPECT_FALSE(os::programRunning(QStringLiteral("Schuecal.exe")));
    EXPECT_FALSE(os::programRunning(QString()));
}
