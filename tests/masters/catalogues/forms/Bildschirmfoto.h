#pragma once

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace mivo::test {

// For the visual review only (no check): with MIVO_SHOT_DIR set, the form is shown on the screen
// and the screen saved as <dir>/<name>.png.
inline void bildschirmfoto(QWidget& form, const QString& name) {
    const QString dir = qEnvironmentVariable("MIVO_SHOT_DIR");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    form.move(20, 20);
    form.show();
    form.raise();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QDir(dir).filePath(name + QStringLiteral(".png"))});
}

}  // namespace mivo::test
