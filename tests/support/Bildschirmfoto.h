#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

namespace mivo::test {

// The screen as the user sees it once the shown windows have settled, into `datei` (under Xvfb,
// through ImageMagick's `import`).
inline void bildschirmfoto(const QString& datei) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 1500) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), datei});
}

}  // namespace mivo::test
