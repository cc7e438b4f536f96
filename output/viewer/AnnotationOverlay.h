#pragma once

#include "output/viewer/Annotation.h"

#include <QTransform>
#include <QWidget>
#include <functional>

namespace mivo::output {

// A transparent layer over the shown page: draws the page's pending annotations and takes the
// mouse for the chosen tool. Coordinates of annotations are those of the unturned page; the
// layer maps them through the turn and the zoom of the view.
class AnnotationOverlay : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationOverlay(QWidget* imageLabel);

    struct Hooks {
        std::function<AnnotationType()> tool;
        std::function<QTransform()> mapping;                // page to widget: the turn, then the zoom
        std::function<QSize()> pageSize;                    // unturned page in pixels
        std::function<const QVector<Annotation>&()> shown;  // annotations of the shown page
        std::function<void(Annotation)> finished;           // a drawn annotation, or a click
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF toPage(const QPointF& widgetPoint) const;

    QTransform mapping() const { return hooks_.mapping ? hooks_.mapping() : QTransform(); }

    Hooks hooks_;
    bool drawing_ = false;
    Annotation current_;
};

}  // namespace mivo::output
