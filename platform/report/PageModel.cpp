/*
 * Draws laid-out report pages on any painter and turns them into text for other outputs. Shapes
 * are held in mm but text is measured in layout pixels, so paintPage scales the painter to layout
 * pixels and px() converts the shapes. Plain texts go through TextPen, rich texts through
 * drawRich, which shows a slice of a shared document. richLines takes such slices apart into text
 * runs, and textRuns merges these with the page's plain texts.
 */
#include "platform/report/PageModel.h"

#include "platform/report/LayoutDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QFontMetricsF>
#include <cmath>
#include <algorithm>

namespace mivo::report {

namespace {

QRectF px(const QRectF& mm) {
    return {mm.x() * kPxPerMm, mm.y() * kPxPerMm, mm.width() * kPxPerMm, mm.height() * kPxPerMm};
}
QPointF px(const QPointF& mm) { return mm * kPxPerMm; }

// Text in layout pixels on any device: the point size is scaled by the device's resolution
// against the layout device's, so that the painter's scale gives the measured size.
class TextPen {
public:
    // At 96 dpi the factor is 600 / 96 = 6.25: a 10 pt font is set to 62.5 pt, which gives 83.3
    // pixels, the same as 10 pt at 600 dpi. A painter without a device, or one reporting no
    // resolution, counts as 96 dpi.
    explicit TextPen(QPainter& painter) : painter_(painter) {
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
        factor_ = kLayoutDpi / (dpi > 0 ? dpi : 96);
    }
    void draw(const TextRun& run) {
        if (first_ || !(run.font == font_)) {
            QFont f = layoutFont(run.font);
            f.setPointSizeF(run.font.size * factor_);
            painter_.setFont(f);
            // The ascent comes from the layout device, not from the painter's font, so that the
            // baseline lies where the layout measured it.
            ascent_ = fontMeasures(run.font).ascent;
            font_ = run.font;
            first_ = false;
        }
        if (first_ || run.color != color_) {
            painter_.setPen(run.color);
            color_ = run.color;
        }
        painter_.drawText(QPointF(run.rect.x() * kPxPerMm, run.rect.y() * kPxPerMm + ascent_), run.text);
    }

private:
    QPainter& painter_;
    double factor_ = 1;
    FontSpec font_;
    QColor color_ = Qt::black;
    double ascent_ = 0;
    bool first_ = true;
};

void drawRich(QPainter& painter, const RichBlock& block) {
    if (!block.document)
        return;
    painter.save();
    const QRectF r = px(block.rect);
    // The painter applies the transform set last first, so the half turn about the slice's own
    // centre happens before the turn about the pivot. Both use page coordinates and therefore come
    // before the shift to the slice's corner.
    if (block.angle != 0) {
        const QPointF pivot = px(block.pivot);
        painter.translate(pivot);
        painter.rotate(block.angle);
        painter.translate(-pivot);
    }
    if (block.rotate180) {
        const QPointF centre = r.center();
        painter.translate(centre);
        painter.rotate(180);
        painter.translate(-centre);
    }
    painter.translate(r.topLeft());
    // The clip is set while the origin is the slice's corner; then the document is pushed up by
    // docTop. With docTop 500 and docHeight 300, document positions 500 to 800 land at 0 to 300
    // and the lines around them are cut off.
    painter.setClipRect(QRectF(0, 0, r.width(), block.docHeight), Qt::IntersectClip);
    painter.translate(0, -block.docTop);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, block.docTop, r.width(), block.docHeight);
    context.palette.setColor(QPalette::Text, Qt::black);
    block.document->documentLayout()->draw(&painter, context);
    painter.restore();
}

QString mm(double v) { return QString::number(v, 'f', 1); }
QString mmRect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}
QString quoted(QString s) {
    // Backslashes go first, or those put in front of quotes would be doubled too. Line breaks are
    // escaped so that each dumped primitive stays on one line.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}
QString fontText(const FontSpec& f) {
    QString style;
    if (f.bold) style += QLatin1Char('b');
    if (f.italic) style += QLatin1Char('i');
    if (f.underline) style += QLatin1Char('u');
    if (f.strikeOut) style += QLatin1Char('s');
    return QStringLiteral("%1 %2%3").arg(f.family, QString::number(f.size), style.isEmpty() ? QString() : QLatin1Char(' ') + style);
}

}  // namespace

QSizeF Document::pageSizeMm(int page) const {
    if (page < 0 || page >= pageCount())
        return {};
    return pages[std::size_t(page)].sizeMm;
}

void Document::paintPage(QPainter& painter, int page, const QRectF& target) const {
    if (page < 0 || page >= pageCount())
        return;
    const Page& p = pages[std::size_t(page)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    // One unit is now a layout pixel: an A4 width of 210 mm is 4960.6 of them, so a target 2480.3
    // units wide gives a scale of 0.5.
    painter.scale(target.width() / (p.sizeMm.width() * kPxPerMm), target.height() / (p.sizeMm.height() * kPxPerMm));
    // The order decides what covers what: filled rects lie at the bottom, images and lines above
    // them, texts on top.
    for (const RectShape& r : p.rects) {
        // Qt draws a pen of width 0 as a hairline, so a rect without a border needs NoPen.
        painter.setPen(r.lineWidth > 0 ? QPen(r.color, r.lineWidth * kPxPerMm) : QPen(Qt::NoPen));
        painter.setBrush(r.fill.isValid() ? QBrush(r.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(px(r.rect));
    }
    for (const ImageShape& i : p.images)
        painter.drawImage(px(i.rect), i.image);
    for (const LineShape& l : p.lines) {
        painter.setPen(QPen(l.color, l.width * kPxPerMm));
        painter.drawLine(px(l.from), px(l.to));
    }
    TextPen pen(painter);
    // Rects and lines leave their own pen behind. TextPen starts out assuming black and sets no
    // pen for a first black run, so the painter must be black here.
    painter.setPen(Qt::black);
    for (const TextRun& t : p.texts)
        pen.draw(t);
    for (const RichBlock& b : p.richBlocks)
        drawRich(painter, b);
    painter.restore();
}

// Moves the pages over and leaves `other` empty. It must be a different document, as a vector
// can't insert a range of its own.
void Document::append(Document&& other) {
    pages.insert(pages.end(), std::make_move_iterator(other.pages.begin()), std::make_move_iterator(other.pages.end()));
    other.pages.clear();
}

// Colours of texts, lines and borders are not written, nor are line widths, so a change to them
// doesn't show in the dump. Pages count from 1 here.
QString Document::dump() const {
    QString out;
    for (int i = 0; i < pageCount(); ++i) {
        const Page& p = pages[std::size_t(i)];
        out += QStringLiteral("page %1 %2x%3\n").arg(i + 1).arg(mm(p.sizeMm.width()), mm(p.sizeMm.height()));
        for (const RectShape& r : p.rects)
            out += QStringLiteral("  rect %1%2\n").arg(mmRect(r.rect), r.fill.isValid() ? QStringLiteral(" fill ") + r.fill.name() : QString());
        for (const ImageShape& im : p.images)
            out += QStringLiteral("  image %1 %2x%3px %4\n").arg(mmRect(im.rect)).arg(im.image.width()).arg(im.image.height()).arg(quoted(im.source));
        for (const LineShape& l : p.lines)
            out += QStringLiteral("  line %1,%2 %3,%4\n").arg(mm(l.from.x()), mm(l.from.y()), mm(l.to.x()), mm(l.to.y()));
        for (const TextRun& t : p.texts)
            out += QStringLiteral("  text %1 [%2] %3\n").arg(mmRect(t.rect), fontText(t.font), quoted(t.text));
        for (const RichBlock& b : p.richBlocks) {
            out += QStringLiteral("  rich %1").arg(mmRect(b.rect));
            if (b.angle != 0 || b.rotate180)
                out += QStringLiteral(" angle %1 pivot %2,%3%4").arg(QString::number(b.angle), mm(b.pivot.x()), mm(b.pivot.y()),
                                                                    b.rotate180 ? QStringLiteral(" +180") : QString());
            out += QLatin1Char(' ') + quoted(b.text) + QLatin1Char('\n');
        }
    }
    return out;
}

std::vector<TextRun> richLines(const RichBlock& block) {
    std::vector<TextRun> out;
    if (!block.document)
        return out;
    const QTextDocument& doc = *block.document;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        const QPointF origin = doc.documentLayout()->blockBoundingRect(b).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = origin.y() + line.y();
            // Only lines wholly inside the slice count, with half a layout pixel (about 0.02 mm)
            // allowed for rounding; a line cut by the slice's edge is left out.
            if (top < block.docTop - 0.5 || top + line.height() > block.docTop + block.docHeight + 0.5)
                continue;
            QString text = b.text().mid(line.textStart(), line.textLength()).trimmed();
            if (text.isEmpty())
                continue;
            QTextCursor cursor(b);
            // charFormat() reports the character before the cursor, so the cursor stands one past
            // the line's first character. Blank lines were skipped above, so that character
            // exists.
            cursor.setPosition(b.position() + line.textStart() + 1);
            const QFont f = cursor.charFormat().font();
            TextRun run;
            run.font.family = f.family();
            run.font.size = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
            run.font.bold = f.bold();
            run.font.italic = f.italic();
            run.font.underline = f.underline();
            run.font.strikeOut = f.strikeOut();
            run.color = cursor.charFormat().foreground().color();
            const double x = origin.x() + line.cursorToX(line.textStart());
            // Document pixels become mm on the page: with docTop 500, a line at 736.2 lies 236.2
            // pixels, or 10 mm, below the top of the block's rect.
            run.rect = QRectF(block.rect.x() + x / kPxPerMm, block.rect.y() + (top - block.docTop) / kPxPerMm,
                              line.naturalTextWidth() / kPxPerMm, line.height() / kPxPerMm);
            run.text = text;
            out.push_back(std::move(run));
        }
    }
    return out;
}

std::vector<TextRun> textRuns(const Page& page) {
    std::vector<TextRun> out = page.texts;
    for (const RichBlock& b : page.richBlocks)
        for (TextRun& r : richLines(b))
            out.push_back(std::move(r));
    std::stable_sort(out.begin(), out.end(), [](const TextRun& a, const TextRun& b) {
        return std::abs(a.rect.y() - b.rect.y()) > 0.05 ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
    });
    return out;
}

double ascentMm(const FontSpec& font) {
    return QFontMetricsF(layoutFont(font), &layoutDevice()).ascent() / kPxPerMm;
}

// All lines of a rich text take the position of their block, and the stable sort keeps them in
// sequence. A text at y 25 thus follows every line of a block at y 20, even when it stands beside
// the first ones.
QStringList Document::pageText(int page) const {
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    struct Item { double y, x; QString text; };
    std::vector<Item> items;
    const Page& p = pages[std::size_t(page)];
    for (const TextRun& t : p.texts)
        items.push_back({t.rect.y(), t.rect.x(), t.text});
    for (const RichBlock& b : p.richBlocks)
        for (const QString& line : b.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            items.push_back({b.rect.y(), b.rect.x(), line});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    for (const Item& i : items)
        out << i.text;
    return out;
}

}  // namespace mivo::report
