#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace mivo::output {

// Annotation types of the image control; tool n of the viewer's annotation bar sets type n - 1.
enum class AnnotationType : int {
    None = 0,  // also: burn in and save
    Line = 1,
    Freehand = 2,
    HollowRect = 3,
    FilledRect = 4,
    EmbeddedImage = 5,
    ImageStamp = 6,
    Text = 7,
    Note = 8,  // text on a yellow note
    TextFromFile = 9,
    Highlight = 10,  // translucent marker over text
    Select = 11,
};

// One annotation on a page, in the page's pixel coordinates.
struct Annotation {
    AnnotationType type = AnnotationType::None;
    QVector<QPointF> points;  // line: two, freehand: the stroke; the others use rect
    QRectF rect;
    QString text;
    QImage image;
    bool selected = false;

    // The area the annotation covers (for selecting it).
    QRectF bounds() const;
};

// Draws the annotation in page coordinates; the pen follows the page size so that a stroke is
// visible on a 200-dpi fax page as on a small picture.
void paintAnnotation(QPainter& painter, const Annotation& annotation, const QSize& pageSize);

// The page with its annotations burnt in.
QImage burnIn(const QImage& page, const QVector<Annotation>& annotations);

}  // namespace mivo::output
