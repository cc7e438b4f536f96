#pragma once

#include <QTabBar>
#include <QVector>

namespace mivo::ui {

// A tab bar that wraps its tabs into as many rows as the width of its page frame needs, so
// that every caption is shown in full: no scrolling, no eliding. Tab order and indexes stay
// those of QTabBar; only the placing and the hit test are its own.
class RowTabBar : public QTabBar {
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
    // a tab's hint costs a text measurement.
    QVector<QSize> tabSizes() const;
    // The tabs filled into rows left to right for the given width.
    QVector<QRect> layoutRows(int width) const;
    QVector<QRect> layoutRows(int width, const QVector<QSize>& sizes) const;
    QSize sizeHintFor(const QVector<QSize>& sizes) const;
    int availableWidth() const;

    int hover_ = -1;
    int rows_ = 0;
};

}  // namespace mivo::ui
