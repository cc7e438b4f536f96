#include "ui/base/Rollbereich.h"

#include <QEvent>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace mivo::ui {

namespace {
constexpr int kFensterRand = 40;   // title bar and frame before the window is mapped
constexpr int kFensterSeite = 10;  // the left and right borders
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
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        QTimer::singleShot(0, this, [this] { fensterVerbreitern(); });
    }
    return QScrollArea::eventFilter(watched, event);
}

void Rollbereich::fensterVerbreitern() {
    // A page built once the window stands may need more width than this holder has; a window
    // with a minimum width of its own is not widened by its layout, and this holder does not
    // scroll sideways: the window grows by what the content lacks, up to the screen's width.
    QWidget* fenster = window();
    if (fenster == this || !widget() || !fenster->isVisible() ||
        (fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const int fehlt = breiteFuer(widget()->minimumSizeHint().width()) - width();
    if (fehlt <= 0)
        return;
    const QScreen* bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const int hoechstens = bildschirm ? bildschirm->availableGeometry().width() - kFensterSeite : fenster->width() + fehlt;
    const int breite = std::min(fenster->width() + fehlt, std::max(hoechstens, fenster->width()));
    if (breite > fenster->width())
        fenster->resize(breite, fenster->height());
}

void Rollbereich::fensterHoeheAnpassen(QWidget& fenster) const {
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        fensterEinpassen(fenster, bildschirm->availableGeometry());
}

void Rollbereich::fensterEinpassen(QWidget& fenster, const QRect& frei) const {
    if (!widget() || frei.isEmpty())
        return;
    // Parts shown or hidden while the window was not visible leave stale sizes in the layouts:
    // a hidden window passes no layout request on, so a holder of parts keeps the size its
    // parent's layout asked it last. Each holder is asked again; a single control's own size
    // is measured anew by Qt whenever it changes, and measuring every one again costs more
    // than the rest of the fitting.
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (w->layout() || std::any_of(w->children().cbegin(), w->children().cend(),
                                       [](const QObject* o) { return o->isWidgetType(); }))
            w->updateGeometry();
    }
    for (QLayout* l : fenster.findChildren<QLayout*>())
        l->invalidate();
    if (fenster.layout())
        fenster.layout()->activate();
    // Before the window is mapped its frame is not known yet: title bar and borders assumed.
    const int randOben = std::max(fenster.frameGeometry().height() - fenster.height(), kFensterRand);
    const int randSeite = std::max(fenster.frameGeometry().width() - fenster.width(), kFensterSeite);
    // The window's size hint holds the holder's whole content. It grows to that, never past
    // the free area: a size set larger than the screen (a form's first size) comes down to it,
    // as far as the window's minimum allows.
    const QSize soll = fenster.sizeHint();
    const QSize mindest = fenster.minimumSizeHint().expandedTo(fenster.minimumSize());
    const int breite = std::min(std::max(soll.width(), fenster.width()), std::max(mindest.width(), frei.width() - randSeite));
    const int hoehe = std::min(std::max(soll.height(), fenster.height()), std::max(mindest.height(), frei.height() - randOben));
    if (breite != fenster.width() || hoehe != fenster.height())
        fenster.resize(breite, hoehe);
    // Grown past the free area's right or lower edge: back inside, never above its top.
    const int x = std::max(frei.left(), std::min(fenster.x(), frei.right() + 1 - randSeite - breite));
    const int y = std::max(frei.top(), std::min(fenster.y(), frei.bottom() + 1 - randOben - hoehe));
    if (x != fenster.x() || y != fenster.y())
        fenster.move(x, y);
}

}  // namespace mivo::ui
