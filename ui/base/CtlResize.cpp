/*
 * Scales a panel's geometry and fonts to the screen it is on, if the "resize" setting asks for it;
 * a missing setting counts as "0", which means off. Scaling starts from the current sizes, so a
 * second call adds up: 0.9 twice gives 0.81.
 */
#include "ui/base/CtlResize.h"

#include "frame/core/LocalSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace mivo::ui {

double ctlresizeFactor(const QSize& screen) {
    if (screen.width() >= 1920 || screen.width() <= 0 || screen.height() <= 0)
        return 1.0;
    // The tighter direction wins: 1366 x 768 gives min(1.08, 0.90) = 0.90. The result can exceed
    // 1, as 1600 x 900 gives min(1.27, 1.06) = 1.06.
    return std::min(screen.width() / 1260.0, screen.height() / 850.0);
}

namespace {
void scaleOne(QWidget* w, double f) {
    const QRect g = w->geometry();
    w->setGeometry(int(g.x() * f), int(g.y() * f), int(g.width() * f), int(g.height() * f));
    QFont font = w->font();
    // A font set in pixels reports a point size of -1 and keeps its size.
    if (font.pointSizeF() > 0) {
        font.setPointSize(std::max(1, int(font.pointSizeF() * f)));
        w->setFont(font);
    }
}
}  // namespace

void scaleWidgets(QWidget* panel, double factor) {
    if (!panel || factor == 1.0)
        return;
    panel->setUpdatesEnabled(false);
    for (QWidget* w : panel->findChildren<QWidget*>())
        scaleOne(w, factor);
    scaleOne(panel, factor);
    panel->setUpdatesEnabled(true);
}

double ctlresize(QWidget* panel) {
    if (!panel || frame::getsetting(QStringLiteral("resize"), QStringLiteral("0")).toString().trimmed() == QLatin1String("0"))
        return 1.0;
    QScreen* screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
    const double f = screen ? ctlresizeFactor(screen->size()) : 1.0;
    scaleWidgets(panel, f);
    return f;
}

}  // namespace mivo::ui
