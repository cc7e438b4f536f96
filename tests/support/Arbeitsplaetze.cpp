#include "tests/support/Arbeitsplaetze.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

QStringList zugleichFreigeben(const QString& programm, const std::vector<QStringList>& argumente) {
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (const QStringList& a : argumente) {
        auto p = std::make_unique<QProcess>();
        p->start(programm, a);
        EXPECT_TRUE(p->waitForStarted()) << programm.toStdString();
        prozesse.push_back(std::move(p));
    }
    for (auto& p : prozesse) {
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(100);
        EXPECT_EQ(QString::fromUtf8(p->readLine()).trimmed(), QStringLiteral("bereit")) << p->readAllStandardError().toStdString();
    }
    // QProcess writes from its event loop: each line is sent before the next process is told.
    for (auto& p : prozesse) {
        p->write("los\n");
        p->waitForBytesWritten();
    }
    QStringList antworten;
    for (auto& p : prozesse) {
        EXPECT_TRUE(p->waitForFinished(120000));
        antworten << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    }
    return antworten;
}

}  // namespace mivo::test
