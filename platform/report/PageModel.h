#pragma once

#include "platform/report/PageSource.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace mivo::report {

// A font as layouts name it; sizes in points.
struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontSpec&) const = default;
};

// One laid-out line of text. `rect` is the line's box in mm, its text starts at the left edge.
struct TextRun {
    QRectF rect;
    QString text;
    FontSpec font;
    QColor color = Qt::black;
};

// A slice of a rich text: the lines of `document` between docTop and docTop + docHeight
// (layout pixels of layoutDevice()) shown in `rect` (mm, unrotated size). Rotation turns the
// slice by `angle` degrees about `pivot` (mm), `rotate180` a further half turn about its centre.
struct RichBlock {
    QRectF rect;
    std::shared_ptr<const QTextDocument> document;
    double docTop = 0;
    double docHeight = 0;
    QString text;  // the plain text of the shown lines, one line break after each
    double angle = 0;
    QPointF pivot;
    bool rotate180 = false;
};

struct LineShape {
    QPointF from, to;  // mm
    double width = 0.2;
    QColor color = Qt::black;
};

struct RectShape {
    QRectF rect;
    double lineWidth = 0.2;  // 0 = no border
    QColor fill;             // invalid = not filled
    QColor color = Qt::black;
};

struct ImageShape {
    QRectF rect;
    QImage image;
    QString source;  // file it came from, for dumps
};

struct Page {
    QSizeF sizeMm{210, 297};
    std::vector<TextRun> texts;
    std::vector<RichBlock> richBlocks;
    std::vector<LineShape> lines;
    std::vector<RectShape> rects;
    std::vector<ImageShape> images;
};

// A rendered report: device-independent pages that every output draws the same way.
class Document : public PageSource {
public:
    std::vector<Page> pages;

    int pageCount() const override { return int(pages.size()); }
    QSizeF pageSizeMm(int page) const override;
    void paintPage(QPainter& painter, int page, const QRectF& target) const override;

    void append(Document&& other);
    // Text of every page and primitive with positions in mm (0.1 mm), for golden files.
    QString dump() const;
    // The texts of one page in reading order (top to bottom, left to right), one line each.
    QStringList pageText(int page) const;
};

// The lines of a rich-text slice as text runs (mm on the page, unrotated), each in the format
// its line starts with: for outputs that write text rather than draw it.
std::vector<TextRun> richLines(const RichBlock& block);
// Every text of a page as runs, rich-text lines included, in reading order.
std::vector<TextRun> textRuns(const Page& page);
// Ascent of a font in mm, for outputs that place text by its baseline.
double ascentMm(const FontSpec& font);

}  // namespace mivo::report
