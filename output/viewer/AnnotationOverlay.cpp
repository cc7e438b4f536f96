#include "output/viewer/AnnotationOverlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mivo::output {

AnnotationOverlay::AnnotationOverlay(QWidget* imageLabel) : QWidget(imageLabel) {
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(imageLabel->rect());
    imageLabel->installEventFilter(this);
    show();
}

bool AnnotationOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

QPointF AnnotationOverlay::toPage(const QPointF& widgetPoint) const { return mapping().inverted().map(widgetPoint); }

void AnnotationOverlay::paintEvent(QPaintEvent*) {
    if (!hooks_.shown || !hooks_.pageSize)
        return;
    QPainter painter(this);
    painter.setTransform(mapping());
    const QSize page = hooks_.pageSize();
    for (const Annotation& a : hooks_.shown()) {
        paintAnnotation(painter, a, page);
        if (a.selected) {
            painter.setPen(QPen(QColor(0, 90, 220), 0, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(a.bounds());
        }
    }
    if (drawing_)
        paintAnnotation(painter, current_, page);
}

void AnnotationOverlay::mousePressEvent(QMouseEvent* event) {
    const AnnotationType tool = hooks_.tool ? hooks_.tool() : AnnotationType::None;
    if (event->button() != Qt::LeftButton || tool == AnnotationType::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF p = toPage(event->position());
    current_ = Annotation{};
    current_.type = tool;
    current_.points = (tool == AnnotationType::Line)       ? QVector<QPointF>{p, p}
                      : (tool == AnnotationType::Freehand) ? QVector<QPointF>{p}
                                                           : QVector<QPointF>{};
    current_.rect = QRectF(p, p);
    drawing_ = true;
    update();
}

void AnnotationOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!drawing_)
        return;
    const QPointF p = toPage(event->position());
    if (current_.type == AnnotationType::Line)
        current_.points.back() = p;
    else if (current_.type == AnnotationType::Freehand)
        current_.points.push_back(p);
    else
        current_.rect.setBottomRight(p);
    update();
}

void AnnotationOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (!drawing_)
        return;
    mouseMoveEvent(event);
    drawing_ = false;
    Annotation done = std::move(current_);
    current_ = Annotation{};
    if (hooks_.finished)
        hooks_.finished(std::move(done));
    update();
}

}  // namespace mivo::output
