#pragma once

#include <QDir>
#include <QWidget>

namespace mivo::test {

// Saves the form as it stands for the visual review (not part of any check).
inline void saveShot(QWidget& form, const QString& name) {
    const QString dir = QStringLiteral("/tmp/shots/addr-a");
    if (QDir().mkpath(dir))
        form.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace mivo::test
