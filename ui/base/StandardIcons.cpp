#include "ui/base/StandardIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QProxyStyle>
#include <QWidget>

namespace mivo::ui {

namespace {

// The base style with its standard icons kept. An icon asked for with an option (which may
// carry a direction or a state) is built each time as before; without one it depends only on
// the icon and the layout direction.
class IconsKeepingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap bild, const QStyleOption* option, const QWidget* widget) const override {
        if (option)
            return QProxyStyle::standardIcon(bild, option, widget);
        const int key = int(bild) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        if (const auto bekannt = icons_.constFind(key); bekannt != icons_.cend())
            return *bekannt;
        return *icons_.insert(key, QProxyStyle::standardIcon(bild, option, widget));
    }

private:
    mutable QHash<int, QIcon> icons_;
};

}  // namespace

void keepStandardIcons() {
    QStyle* jetzt = QApplication::style();
    if (!jetzt || dynamic_cast<IconsKeepingStyle*>(jetzt))
        return;
    // A base of the same kind, made by name: the application deletes the style it replaces.
    QApplication::setStyle(new IconsKeepingStyle(jetzt->name()));
}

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
