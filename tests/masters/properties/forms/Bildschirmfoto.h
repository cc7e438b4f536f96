#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

namespace mivo::test {

// With MIVO_SHOTS naming a folder (a run under Xvfb), the screen with the form on it is saved
// there as <name>.png for the visual review; otherwise nothing happens.
inline void bildschirmfoto(QWidget& form, const QString& name) {
    const QString ordner = qEnvironmentVariable("MIVO_SHOTS");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner);
    form.move(20, 20);
    form.show();
    form.raise();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400)
        QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QDir(ordner).filePath(name + QStringLiteral(".png"))});
}

}  // namespace mivo::test
