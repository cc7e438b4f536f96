#include "ui/base/Rollbereich.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace mivo::ui {

namespace {
constexpr int kFensterRand = 40;  // title bar and frame before the window is mapped
}

Rollbereich::Rollbereich(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Rollbereich::setInhalt(QWidget* inhalt) {
    setWidget(inhalt);
    inhalt->installEventFilter(this);
    updateGeometry();
}

int Rollbereich::breiteFuer(int inhalt) const {
    return inhalt + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QSize Rollbereich::minimumSizeHint() const {
    const QSize eigen = QScrollArea::minimumSizeHint();
    if (!widget())
        return eigen;
    return {std::max(eigen.width(), breiteFuer(widget()->minimumSizeHint().width())), eigen.height()};
}

QSize Rollbereich::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize inhalt = widget()->sizeHint();
    return {breiteFuer(inhalt.width()), inhalt.height() + 2 * frameWidth()};
}

bool Rollbereich::eventFilter(QObject* watched, QEvent* event) {
    // The content's parts came or went: the width it needs may have changed.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void Rollbereich::fensterHoeheAnpassen(QWidget& fenster) const {
    if (!widget())
        return;
    const int fehlt = widget()->sizeHint().height() - viewport()->height();
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (fehlt <= 0 || !bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const int rand = std::max(fenster.frameGeometry().height() - fenster.height(), kFensterRand);
    const int hoehe = std::min(fenster.height() + fehlt, frei.bottom() - std::max(fenster.y(), frei.top()) - rand);
    if (hoehe > fenster.height())
        fenster.resize(fenster.width(), hoehe);
}

}  // namespace mivo::ui
