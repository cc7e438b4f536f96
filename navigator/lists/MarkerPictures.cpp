/*
 * Paints the marker pictures in code instead of loading image files. A request goes through a
 * cache guarded by a mutex; on a miss, the lower-cased name selects a table entry or a branch that
 * paints on a transparent 16 × 16 image. Names that differ just in colour share a table and one
 * drawing routine, while the other shapes have a branch each. A name without a match leaves the
 * image transparent, and that result is cached as well.
 */
#include "navigator/lists/MarkerPictures.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace mivo::navigator::lists {

namespace {

// The gradient is centred at (6, 6), up and left of the circle's own centre (8, 8), so the ball
// looks lit from the upper left. It needs a painter with a 16 × 16 target, as the coordinates are
// fixed.
void ball(QPainter& p, const QColor& colour) {
    QRadialGradient g(QPointF(6, 6), 8);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.setPen(QPen(colour.darker(150), 1));
    p.drawEllipse(QRectF(2, 2, 12, 12));
}

void arrow(QPainter& p, const QColor& colour, bool up) {
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(140), 1));
    // The down arrow is the up arrow mirrored at y = 8: each y becomes 16 - y, so the tip (8, 1)
    // moves to (8, 15). A change to one outline needs the same change in the other.
    const QPolygonF shape = up ? QPolygonF({{8, 1}, {14, 8}, {10, 8}, {10, 15}, {6, 15}, {6, 8}, {2, 8}})
                               : QPolygonF({{8, 15}, {14, 8}, {10, 8}, {10, 1}, {6, 1}, {6, 8}, {2, 8}});
    p.drawPolygon(shape);
}

QImage draw(const QString& file) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Built on the first call and shared afterwards. Keys must be lower case, because the lookup
    // uses the lower-cased name.
    static const QHash<QString, QColor> balls = {
        {QStringLiteral("kugel1.bmp"), QColor(0, 170, 0)},    {QStringLiteral("kugel2.bmp"), QColor(210, 0, 0)},
        {QStringLiteral("kugel4a.bmp"), QColor(240, 200, 0)}, {QStringLiteral("blueball.bmp"), QColor(0, 80, 220)},
        {QStringLiteral("kugel3.bmp"), QColor(130, 130, 130)}, {QStringLiteral("kugel4.bmp"), QColor(150, 60, 170)},
        {QStringLiteral("kugel5.bmp"), QColor(60, 170, 230)}, {QStringLiteral("kugel6.bmp"), QColor(235, 235, 235)},
        {QStringLiteral("kugel7.bmp"), QColor(150, 95, 40)},  {QStringLiteral("kugel8.bmp"), QColor(40, 40, 40)},
        {QStringLiteral("kugel10.bmp"), QColor(0, 180, 170)},
    };
    static const QHash<QString, QColor> squares = {
        {QStringLiteral("lightred.bmp"), QColor(255, 150, 150)}, {QStringLiteral("lightblue.bmp"), QColor(150, 200, 255)},
        {QStringLiteral("grey.bmp"), QColor(190, 190, 190)},     {QStringLiteral("green.bmp"), QColor(90, 200, 90)},
        {QStringLiteral("schicht1.bmp"), QColor(255, 190, 90)},  {QStringLiteral("schicht2.bmp"), QColor(200, 140, 40)},
        {QStringLiteral("montage.bmp"), QColor(120, 120, 200)},  {QStringLiteral("montage2.bmp"), QColor(70, 70, 160)},
    };
    const QString f = file.toLower();
    if (const auto it = balls.constFind(f); it != balls.constEnd()) {
        ball(p, *it);
    } else if (f == u"kugel1x.bmp") {
        ball(p, QColor(0, 170, 0));
        p.setBrush(QColor(255, 140, 0));
        p.setPen(Qt::NoPen);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 90° and spanning 180° therefore runs from the top over the left side to the
        // bottom.
        p.drawPie(QRectF(2, 2, 12, 12), 90 * 16, 180 * 16);  // left half orange
    } else if (const auto sq = squares.constFind(f); sq != squares.constEnd()) {
        p.setBrush(*sq);
        p.setPen(QPen(sq->darker(150), 1));
        // The half-pixel offset puts the one-pixel outline on whole pixels, so antialiasing does
        // not blur it: the left edge at 2.5 covers exactly 2 to 3.
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
    } else if (f == u"stop16x16.bmp") {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The offset of 22.5° turns the octagon so that it has flat sides at top, bottom, left
            // and right. Without it, corners would point there; the first corner lies at about
            // (14.5, 10.7).
            const double a = (22.5 + 45 * i) * M_PI / 180;
            octagon << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
        }
        p.setBrush(QColor(200, 0, 0));
        p.setPen(QPen(Qt::white, 1));
        p.drawPolygon(octagon);
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
    } else if (f == u"klammer.bmp" || f == u"klammer3.bmp") {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 3);
        p.drawRoundedRect(QRectF(7, 4, 2.5, 8), 1.2, 1.2);
    } else if (f == u"flagge.bmp") {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(3, 1), QPointF(3, 15));
        p.setBrush(QColor(220, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{4, 2}, {14, 5}, {4, 9}}));
    } else if (f == u"folder.bmp") {
        p.setBrush(QColor(240, 200, 80));
        p.setPen(QPen(QColor(170, 130, 30), 1));
        p.drawPolygon(QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
    } else if (f == u"telefon.bmp") {
        // A handset: two ear pieces joined by the grip.
        p.setBrush(QColor(40, 40, 40));
        p.setPen(Qt::NoPen);
        QPainterPath grip;
        grip.moveTo(3, 5);
        grip.cubicTo(5, 1.5, 11, 1.5, 13, 5);
        grip.lineTo(11, 6.5);
        grip.cubicTo(9.5, 4.5, 6.5, 4.5, 5, 6.5);
        grip.closeSubpath();
        p.drawPath(grip);
        p.drawRoundedRect(QRectF(1.5, 5, 4, 3), 1, 1);
        p.drawRoundedRect(QRectF(10.5, 5, 4, 3), 1, 1);
        p.setBrush(QColor(90, 90, 90));
        p.drawRoundedRect(QRectF(3.5, 9, 9, 5.5), 1.5, 1.5);
    } else if (f == u"mail16x16.bmp" || f == u"postklein.bmp") {
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(60, 60, 140), 1));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
    } else if (f == u"imgclockwhite2.bmp") {
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    } else if (f == u"euro.bmp") {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 110, 0), 1.6));
        // The arc runs from 50° counter-clockwise to 310°, leaving the 100° gap on the right that
        // makes it a C; the two bars complete the euro sign.
        p.drawArc(QRectF(4, 2.5, 10, 11), 50 * 16, 260 * 16);
        p.drawLine(QPointF(2.5, 7), QPointF(9, 7));
        p.drawLine(QPointF(2.5, 9.5), QPointF(9, 9.5));
    } else if (f == u"plus.bmp") {
        p.setPen(QPen(QColor(0, 90, 200), 2.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
    } else if (f == u"sort.bmp" || f == u"sort2.bmp") {
        // Both names share one shape, a pair of triangles pointing up and down; sort2.bmp is the
        // pale variant.
        const QColor c = f == u"sort.bmp" ? QColor(40, 40, 40) : QColor(185, 185, 185);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{8, 1}, {12, 6}, {4, 6}}));
        p.drawPolygon(QPolygonF({{8, 15}, {12, 10}, {4, 10}}));
    } else if (f == u"gruenpfeil.bmp") {
        arrow(p, QColor(0, 170, 0), true);
    } else if (f == u"blaupfeil.bmp") {
        p.setBrush(QColor(0, 80, 220));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{15, 8}, {9, 2}, {9, 6}, {1, 6}, {1, 10}, {9, 10}, {9, 14}}));
    } else if (f == u"rotpfeil.bmp") {
        arrow(p, QColor(210, 0, 0), false);
    }
    return img;
}

}  // namespace

QImage markerImage(const QString& file) {
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    // The lock covers lookup, drawing and the copy for the caller, so an insert from another
    // thread cannot disturb the iterator. Drawing must not call this function again, as the mutex
    // is not recursive.
    QMutexLocker lock(&mutex);
    auto it = cache.find(file);
    // The key is the name as passed in, so two spellings that differ in case are drawn and stored
    // separately but look the same. Entries are never removed.
    if (it == cache.end())
        it = cache.insert(file, draw(file));
    return *it;
}

}  // namespace mivo::navigator::lists
