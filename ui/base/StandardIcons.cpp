#include "ui/base/StandardIcons.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace mivo::ui {

QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap bild) {
    static QHash<const QStyle*, QHash<int, QIcon>> bilder;
    QStyle* stil = widget.style();
    auto it = bilder.find(stil);
    if (it == bilder.end()) {
        // A style taken down leaves no icons behind for one later made at the same address.
        QObject::connect(stil, &QObject::destroyed, [stil] { bilder.remove(stil); });
        it = bilder.insert(stil, {});
    }
    if (const auto bekannt = it->constFind(int(bild)); bekannt != it->cend())
        return *bekannt;
    return *it->insert(int(bild), stil->standardIcon(bild));
}

}  // namespace mivo::ui
