/*
 * Lays tabs out in several rows where the plain bar has one, and keeps measured tab sizes so that
 * they are not asked of the style again. SammelReiter holds a cache shared by its bars, keyed by
 * what a tab's size depends on. RowTabBar adds a second store per bar, which tabSizes renews when
 * standGleich finds a difference. Painting, hit testing and size hints all go through layoutRows,
 * so they agree on where a tab lies. The base class knows a single row, which is why the mouse and
 * tooltip events are handled here.
 */
#include "ui/base/RowTabBar.h"

#include <QEvent>
#include <QSet>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolTip>
#include <algorithm>

namespace mivo::ui {

// While collecting is on, the size hints return an invalid QSize at once, so adding many tabs does
// not measure them after each insertion.
void SammelReiter::sammeln(bool an) {
    if (sammeln_ == an)
        return;
    sammeln_ = an;
    if (!an && count() > 0) {
        setTabText(count() - 1, tabText(count() - 1));  // the layout the cheap sizes left is redone
        updateGeometry();
    }
}

QHash<SammelReiter::Reiter, SammelReiter::Masse>& SammelReiter::masse() {
    static QHash<Reiter, Masse> m;
    return m;
}

// Builds the cache key for a tab, or none if the tab has a button of its own, whose size the key
// does not hold.
std::optional<SammelReiter::Reiter> SammelReiter::reiter(int index) const {
    if (tabButton(index, LeftSide) || tabButton(index, RightSide))
        return std::nullopt;
    // A style gone may leave its address to a new one: its sizes go with it.
    static QSet<const QStyle*> stile;
    const QStyle* stil = style();
    // The set makes sure a style is connected once, however many tabs ask.
    if (!stile.contains(stil)) {
        stile.insert(stil);
        QObject::connect(stil, &QObject::destroyed, [stil] {
            stile.remove(stil);
            masse().clear();
        });
    }
    // A simple bound on memory: the whole cache is dropped and fills again as tabs are measured.
    if (masse().size() > 4096)
        masse().clear();
    // The style is given the tab's place among its neighbours as well.
    int erster = 0, letzter = count() - 1;
    // Hidden tabs at the ends do not count: with five tabs, of which 0 and 4 are hidden, the first
    // is 1 and the last is 3.
    while (erster < letzter && !isTabVisible(erster))
        ++erster;
    while (letzter > erster && !isTabVisible(letzter))
        --letzter;
    const int aktuell = currentIndex();
    // One bit per condition, with the elide mode above them from bit 9 on. An enabled, current,
    // first tab of several on an enabled bar gives 1 + 2 + 16 + 64 = 83 before the last three
    // parts are added. The values 4 and 8 mark the tabs right after and right before the current
    // one.
    const int zustand = (isTabEnabled(index) ? 1 : 0) | (index == aktuell ? 2 : 0) | (index - 1 == aktuell ? 4 : 0) |
                        (index + 1 == aktuell ? 8 : 0) | (index == erster ? 16 : 0) | (index == letzter ? 32 : 0) |
                        (isEnabled() ? 64 : 0) | (drawBase() ? 128 : 0) | (expanding() ? 256 : 0) | (int(elideMode()) << 9);
    return Reiter{tabText(index), tabIcon(index).cacheKey(), zustand, stil, font(), iconSize(), int(shape()), documentMode()};
}

// `welche` selects which of the two sizes in an entry is meant. One may be filled while the other
// is still invalid, so an entry found is used just when that size is valid. The key is built
// before measuring, because minimum measuring swaps the caption for a while.
QSize SammelReiter::gemessen(int index, QSize Masse::*welche, const std::function<QSize()>& messen) const {
    const std::optional<Reiter> r = reiter(index);
    if (!r)
        return messen();
    if (const auto da = masse().constFind(*r); da != masse().cend() && (da.value().*welche).isValid())
        return da.value().*welche;
    const QSize s = messen();
    // The entry is looked up after measuring, so no reference into the hash is held while other
    // code runs.
    masse()[*r].*welche = s;
    return s;
}

QSize SammelReiter::tabSizeHint(int index) const {
    if (sammeln_)
        return QSize();
    // Within the minimum's measuring the caption is the elided one: measured as it stands.
    if (misstMinimum_)
        return QTabBar::tabSizeHint(index);
    return gemessen(index, &Masse::groesse, [&] { return QTabBar::tabSizeHint(index); });
}

QSize SammelReiter::minimumTabSizeHint(int index) const {
    if (sammeln_)
        return QSize();
    return gemessen(index, &Masse::minimum, [&] {
        const bool vorher = misstMinimum_;
        // The base's minimum calls the virtual tabSizeHint; the flag keeps that call away from the
        // cache, which would otherwise gain an entry for the elided caption.
        misstMinimum_ = true;
        const QSize s = QTabBar::minimumTabSizeHint(index);
        misstMinimum_ = vorher;
        return s;
    });
}

RowTabBar::RowTabBar(QWidget* parent) : SammelReiter(parent) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setMovable(false);
    // Moves are needed without a pressed button too, since mouseMoveEvent sets hover_ from them.
    setMouseTracking(true);
}

QFont RowTabBar::tabFont(int) const { return font(); }

int RowTabBar::availableWidth() const {
    // The page frame gives the bar at most its own width; the rows are laid out for that.
    if (const auto* frame = qobject_cast<const QTabWidget*>(parentWidget()); frame && frame->width() > 0)
        return frame->width();
    return width();
}

// Compares the bar with the state of the last measuring. `jetzt` is filled for all tabs even after
// a difference is found, because tabSizes takes it over as the new state.
bool RowTabBar::standGleich(QVector<TabStand>& jetzt) const {
    jetzt.resize(count());
    bool gleich = gemessen_ && stand_.size() == count() && aktuell_ == currentIndex() && stil_ == style() &&
                  barAktiv_ == (isEnabled() && isActiveWindow()) && stilText_ == styleSheet() && barFont_ == font() &&
                  iconGroesse_ == iconSize() && form_ == int(shape());
    for (int i = 0; i < count(); ++i) {
        TabStand& t = jetzt[i];
        t.text = tabText(i);
        t.sichtbar = isTabVisible(i);
        t.aktiv = isTabEnabled(i);
        t.icon = tabIcon(i).cacheKey();
        t.font = tabFont(i);
        // A tab with buttons of its own is measured with them: measured each time.
        if (tabButton(i, LeftSide) || tabButton(i, RightSide))
            gleich = false;
        if (gleich) {
            // stand_ has an entry for i here: `gleich` starts out true just when both counts
            // match.
            const TabStand& v = stand_[i];
            gleich = v.text == t.text && v.sichtbar == t.sichtbar && v.aktiv == t.aktiv && v.icon == t.icon && v.font == t.font;
        }
    }
    return gleich;
}

QVector<QSize> RowTabBar::tabSizes() const {
    QVector<TabStand> jetzt;
    if (standGleich(jetzt))
        return groessen_;
    // A hidden tab keeps an invalid size, so users of the result must check visibility first.
    QVector<QSize> sizes(count());
    for (int i = 0; i < count(); ++i)
        if (jetzt[i].sichtbar)
            sizes[i] = tabSizeHint(i);
    // Sizes measured while the tabs are collected are none to keep.
    gemessen_ = !sammelt();
    stand_ = std::move(jetzt);
    groessen_ = sizes;
    stil_ = style();
    stilText_ = styleSheet();
    barFont_ = font();
    iconGroesse_ = iconSize();
    form_ = int(shape());
    aktuell_ = currentIndex();
    barAktiv_ = isEnabled() && isActiveWindow();
    return sizes;
}

QVector<QRect> RowTabBar::layoutRows(int width) const { return layoutRows(width, tabSizes()); }

// Places visible tabs from left to right, all as high as the highest one. With a width of 200 and
// tabs 80, 90 and 60 wide and 24 high, the first two start at x 0 and 80; the third would end at
// 230 and goes to x 0, y 24. Hidden tabs keep a null rectangle, so the indexes still match the
// tabs.
QVector<QRect> RowTabBar::layoutRows(int width, const QVector<QSize>& sizes) const {
    QVector<QRect> rects(count());
    int hoehe = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            hoehe = std::max(hoehe, sizes[i].height());
    int x = 0, zeile = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const int breite = sizes[i].width();
        // The test x > 0 lets a tab wider than the bar stand alone in its row instead of leaving
        // an empty row before it.
        if (x > 0 && x + breite > width) {
            x = 0;
            ++zeile;
        }
        rects[i] = QRect(x, zeile * hoehe, breite, hoehe);
        x += breite;
    }
    return rects;
}

namespace {

int zeilenIn(const QVector<QRect>& rects) {
    int zeilen = 0;
    // Works because the rows share one height: a tab of height 24 in the second row has bottom 47,
    // and 47 / 24 + 1 = 2. The height test keeps a zero from the division.
    for (const QRect& r : rects)
        if (!r.isNull() && r.height() > 0)
            zeilen = std::max(zeilen, r.bottom() / r.height() + 1);
    return zeilen;
}

}  // namespace

QRect RowTabBar::rowTabRect(int index) const {
    const QVector<QRect> r = layoutRows(width());
    return index >= 0 && index < r.size() ? r[index] : QRect();
}

int RowTabBar::rowCount() const { return zeilenIn(layoutRows(width())); }

int RowTabBar::rowTabAt(const QPoint& pos) const {
    // Hidden tabs have null rectangles, which contain no point, so they cannot be hit.
    const QVector<QRect> r = layoutRows(width());
    for (int i = 0; i < r.size(); ++i)
        if (r[i].contains(pos))
            return i;
    return -1;
}

QSize RowTabBar::sizeHint() const { return sizeHintFor(tabSizes()); }

// Takes the width of all tabs in one row, cut to the available width, and then the height the rows
// need there. Tabs of 80, 90 and 60 with 200 available give a width of 200 and two rows. If no
// width is known yet, one row is assumed.
QSize RowTabBar::sizeHintFor(const QVector<QSize>& sizes) const {
    int breite = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            breite += sizes[i].width();
    const int verfuegbar = availableWidth();
    const int w = verfuegbar > 0 ? std::min(breite, verfuegbar) : breite;
    int unten = 0;
    for (const QRect& r : layoutRows(w, sizes))
        unten = std::max(unten, r.bottom() + 1);
    return QSize(w, unten);
}

QSize RowTabBar::minimumSizeHint() const {
    // Narrower than all tabs in one row is fine: the tabs take further rows. As high as the
    // rows at the frame's width once it is shown (so the page below keeps its own minimum);
    // one row before: the width is not final while the form is built, and a minimum taken
    // then would keep the window far too tall.
    const QVector<QSize> sizes = tabSizes();
    QSize s;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            s = s.expandedTo(sizes[i]);
    if (isVisible())
        s.setHeight(std::max(s.height(), sizeHintFor(sizes).height()));
    return s;
}

void RowTabBar::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    const QVector<QRect> rects = layoutRows(width());
    const int zeilen = zeilenIn(rects);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = rects[i];
        // The base sets this flag by its own layout, so it is cleared and set again from hover_.
        opt.state &= ~QStyle::State_MouseOver;
        if (i == hover_ && isTabEnabled(i))
            opt.state |= QStyle::State_MouseOver;
        // First and last refer to the single row; with several rows a tab at those places need not
        // lie at an outer end, so all are drawn as middle ones.
        if (zeilen > 1)
            opt.position = QStyleOptionTab::Middle;
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        p.setFont(tabFont(i));
        p.drawControl(QStyle::CE_TabBarTabLabel, opt);
    }
}

bool RowTabBar::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int i = rowTabAt(help->pos());
        if (i >= 0 && !tabToolTip(i).isEmpty())
            QToolTip::showText(help->globalPos(), tabToolTip(i), this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        // The base tracks hovering against its own single-row layout.
        return QWidget::event(event);
    // Without this reset the last tab under the mouse would stay highlighted after the pointer has
    // left.
    case QEvent::Leave:
        hover_ = -1;
        update();
        break;
    default:
        break;
    }
    return QTabBar::event(event);
}

// The click signal goes out for a disabled tab too, but just an enabled one becomes current. Other
// buttons are ignored, so the event can go on to the parent.
void RowTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int i = rowTabAt(event->position().toPoint());
    if (i >= 0) {
        emit tabBarClicked(i);
        if (isTabEnabled(i))
            setCurrentIndex(i);
    }
    event->accept();
}

void RowTabBar::mouseMoveEvent(QMouseEvent* event) {
    const int i = rowTabAt(event->position().toPoint());
    if (i != hover_) {
        hover_ = i;
        update();
    }
    event->accept();
}

// Selection is finished on the press; the base, which would work with its single-row places, is
// not called.
void RowTabBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void RowTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
    const int i = rowTabAt(event->position().toPoint());
    if (i >= 0)
        emit tabBarDoubleClicked(i);
    event->accept();
}

void RowTabBar::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    // The layout is asked again just when the number of rows changes, so a resize within the same
    // rows costs no new layout round.
    if (const int zeilen = rowCount(); zeilen != rows_) {
        rows_ = zeilen;
        updateGeometry();  // the frame's minimum height follows the rows
    }
    update();
}

}  // namespace mivo::ui
