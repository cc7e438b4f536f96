#pragma once
// Screenshots of a dialog for looking at its layout: only with MIVO_SHOT_DIR set (under Xvfb).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QWidget>

namespace mivo::test {

inline bool bildschirmfotosAn() { return !qEnvironmentVariable("MIVO_SHOT_DIR").isEmpty(); }

// Shows the widget, saves it as <name>.png and the whole screen as <name>_screen.png.
inline bool bildschirmfoto(QWidget& w, const QString& name) {
    const QDir dir(qEnvironmentVariable("MIVO_SHOT_DIR"));
    w.show();
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    const bool ok = w.grab().save(dir.filePath(name + QStringLiteral(".png")));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir.filePath(name + QStringLiteral("_screen.png"))});
    w.hide();
    return ok;
}

}  // namespace mivo::test
