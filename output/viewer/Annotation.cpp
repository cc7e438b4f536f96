#include "output/viewer/Annotation.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace mivo::output {
namespace {

double strokeWidth(const QSize& page) { return std::max(2.0, std::max(page.width(), page.height()) / 400.0); }

QFont textFont(const QSize& page) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(10, std::max(page.width(), page.height()) / 60));
    return font;
}

}  // namespace

QRectF Annotation::bounds() const {
    if (points.isEmpty())
        return rect.normalized();
    double l = points.front().x(), r = l, t = points.front().y(), b = t;
    for (const QPointF& p : points) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b)).adjusted(-4, -4, 4, 4);
}

void paintAnnotation(QPainter& painter, const Annotation& a, const QSize& pageSize) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(200, 0, 0), strokeWidth(pageSize), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QRectF r = a.rect.normalized();
    switch (a.type) {
    case AnnotationType::Line:
    case AnnotationType::Freehand:
        painter.setPen(pen);
        if (a.points.size() == 1)
            painter.drawPoint(a.points.front());
        else
            painter.drawPolyline(a.points.constData(), int(a.points.size()));
        break;
    case AnnotationType::HollowRect:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
    case AnnotationType::FilledRect:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(r);
        break;
    case AnnotationType::Highlight:
        // Translucent, so that the marked text stays readable on the page as on the layer.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 230, 0, 110));
        painter.drawRect(r);
        break;
    case AnnotationType::EmbeddedImage:
    case AnnotationType::ImageStamp:
        if (!a.image.isNull())
            painter.drawImage(r.isEmpty() ? QRectF(r.topLeft(), QSizeF(a.image.size())) : r, a.image);
        break;
    case AnnotationType::Note:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 160));
        painter.drawRect(r);
        [[fallthrough]];
    case AnnotationType::Text:
    case AnnotationType::TextFromFile:
        painter.setPen(Qt::black);
        painter.setFont(textFont(pageSize));
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, a.text);
        break;
    case AnnotationType::None:
    case AnnotationType::Select: break;
    }
    painter.restore();
}

QImage burnIn(const QImage& page, const QVector<Annotation>& annotations) {
    QImage result = page.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&result);
    for (const Annotation& a : annotations)
        paintAnnotation(painter, a, page.size());
    painter.end();
    result.setDotsPerMeterX(page.dotsPerMeterX());
    result.setDotsPerMeterY(page.dotsPerMeterY());
    return result;
}

}  // namespace mivo::output
