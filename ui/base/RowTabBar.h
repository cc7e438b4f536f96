#pragma once

#include <QFont>
#include <QHash>
#include <QTabBar>
#include <QVector>
#include <functional>
#include <optional>

namespace mivo::ui {

// A tab bar that takes many tabs at once and measures each tab once. Qt lays every tab out again
// after each one it adds, measuring each caption, so a frame adding its pages one by one pays the
// square of their number; while `sammeln` is on, no tab is measured, and turning it off lays the
// bar out once. Qt also lays the bar out again on most of its calls (a caption's colour, a size
// asked, a resize) and each time shapes every caption anew: the sizes measured are kept per
// caption, icon and state of the tab and the bar's font, style and modes, for all bars alike.
// (A hidden bar is measured as well: its frame's size hint holds the bar's.)
class SammelReiter : public QTabBar {
    Q_OBJECT
public:
    explicit SammelReiter(QWidget* parent = nullptr) : QTabBar(parent) {}
    void sammeln(bool an);
    bool sammelt() const { return sammeln_; }

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    // What a tab's size is measured from: its caption, icon and state, and the bar's style,
    // font, icon size, shape and mode. Kept for every bar of the program alike: each opening of
    // a form makes its bars anew with the same tabs.
    struct Reiter {
        QString text;
        qint64 icon = 0;
        int zustand = 0;  // enabled, selected, its neighbour selected, first or last; the bar's state and modes
        const QStyle* stil = nullptr;
        QFont font;
        QSize iconGroesse;
        int form = 0;
        bool dokument = false;
        bool operator==(const Reiter& o) const {
            return text == o.text && icon == o.icon && zustand == o.zustand && stil == o.stil && iconGroesse == o.iconGroesse &&
                   form == o.form && dokument == o.dokument && font == o.font;
        }
    };
    friend size_t qHash(const Reiter& r, size_t seed) {
        return qHashMulti(seed, r.text, r.icon, r.zustand, quintptr(r.stil), r.form, r.dokument);
    }
    struct Masse {
        QSize groesse, minimum;
    };
    // What tab `index` is measured from; nothing for a tab measured each time (one with buttons).
    std::optional<Reiter> reiter(int index) const;
    // A kept size, else measured and kept (the measuring may lay the bar out, which keeps others).
    QSize gemessen(int index, QSize Masse::*welche, const std::function<QSize()>& messen) const;
    static QHash<Reiter, Masse>& masse();

    bool sammeln_ = false;
    mutable bool misstMinimum_ = false;
};

// A tab bar that wraps its tabs into as many rows as the width of its page frame needs, so
// that every caption is shown in full: no scrolling, no eliding. Tab order and indexes stay
// those of QTabBar; only the placing and the hit test are its own.
class RowTabBar : public SammelReiter {
    Q_OBJECT
public:
    explicit RowTabBar(QWidget* parent = nullptr);

    // Where tab `index` is drawn (empty for a hidden tab).
    QRect rowTabRect(int index) const;
    int rowCount() const;
    int rowTabAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The caption font of one tab; a derived bar may set single captions apart.
    virtual QFont tabFont(int index) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size hint of each tab, an empty size for a hidden one: asked once per layout pass, as
    // a tab's hint costs a text measurement. Kept while nothing a hint depends on has changed
    // (captions, fonts, visibility, the current tab, the style): the bar asks for them on every
    // measuring, hit test and paint.
    QVector<QSize> tabSizes() const;
    struct TabStand {
        QString text;
        QFont font;
        qint64 icon = 0;
        bool sichtbar = false;
        bool aktiv = false;
    };
    bool standGleich(QVector<TabStand>& jetzt) const;
    mutable QVector<TabStand> stand_;
    mutable QVector<QSize> groessen_;
    mutable const QStyle* stil_ = nullptr;
    mutable QString stilText_;
    mutable QFont barFont_;
    mutable QSize iconGroesse_;
    mutable int form_ = -1;
    mutable int aktuell_ = -1;
    mutable bool barAktiv_ = false;
    mutable bool gemessen_ = false;
    // The tabs filled into rows left to right for the given width.
    QVector<QRect> layoutRows(int width) const;
    QVector<QRect> layoutRows(int width, const QVector<QSize>& sizes) const;
    QSize sizeHintFor(const QVector<QSize>& sizes) const;
    int availableWidth() const;

    int hover_ = -1;
    int rows_ = 0;
};

}  // namespace mivo::ui
