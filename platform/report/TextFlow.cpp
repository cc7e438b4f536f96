/*
 * Turns text into positioned lines that can be counted and cut by index. flowPlain sets the
 * paragraphs itself and returns lines without a document; flowRich fills a QTextDocument, from RTF
 * or plain text, and collect reads the lines off it and keeps it in the result. FlowedText then
 * tells how many lines fit from a given one and how high a run of them is. rotationPoint stands
 * apart as pure geometry in millimetres.
 */
#include "platform/report/TextFlow.h"

#include "platform/report/LayoutDevice.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace mivo::report {

namespace {

// Takes over the document. Paint device, margin and width must be set before documentSize(),
// because they decide the line breaks read below.
FlowedText collect(std::shared_ptr<QTextDocument> doc, double widthMm) {
    doc->documentLayout()->setPaintDevice(&layoutDevice());
    doc->setDocumentMargin(0);
    doc->setTextWidth(widthMm * kPxPerMm);
    doc->documentLayout()->documentSize();  // lays the whole text out
    FlowedText out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        // Line positions are relative to their block; adding the block's corner gives coordinates
        // that run on across paragraphs.
        const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            out.lines.push_back({origin.y() + line.y(), line.height(), origin.x() + line.cursorToX(line.textStart()), text, -1});
        }
    }
    out.document = std::move(doc);
    return out;
}

QTextOption::WrapMode wrap() { return QTextOption::WrapAtWordBoundaryOrAnywhere; }

}  // namespace

int FlowedText::fitting(int first, double availablePx) const {
    int n = 0;
    const double top = first < int(lines.size()) ? lines[std::size_t(first)].top : 0;
    for (int i = first; i < int(lines.size()); ++i) {
        const Line& l = lines[std::size_t(i)];
        if (l.top + l.height - top > availablePx + 1e-6)
            break;
        ++n;
    }
    return n;
}

// With a count above 0, the caller must keep `first` and `first + count - 1` within `lines`.
double FlowedText::height(int first, int count) const {
    if (count <= 0)
        return 0;
    const Line& a = lines[std::size_t(first)];
    const Line& b = lines[std::size_t(first + count - 1)];
    return b.top + b.height - a.top;
}

FlowedText flowPlain(const QString& stored, const FontSpec& font, Align align, double widthMm) {
    FlowedText out;
    if (stored.isEmpty())
        return out;
    // Stored blocks end their lines with CR alone (the postal block), CR LF or LF.
    QString text = stored;
    // CR LF goes first: replacing CR alone before it would turn one line end into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const FontMeasures& m = fontMeasures(font);
    const QFont& f = m.font;
    const double width = widthMm * kPxPerMm;
    // Most fields are one short line: placed without a text layout.
    if (!text.contains(QLatin1Char('\n'))) {
        QString t = text;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        const double natural = m.metrics.horizontalAdvance(t);
        // The shortcut needs a pixel to spare and no trailing blanks; other text goes through
        // QTextLayout. In a width of 200 px, a text of 80 px starts at 120 right-aligned and at 60
        // centred.
        if (natural < width - 1 && t.size() == text.size()) {
            const double x = align == Align::Right ? width - natural : align == Align::Center ? (width - natural) / 2 : 0;
            out.lines.push_back({0, m.lineHeight, std::max(0.0, x), t, natural});
            return out;
        }
    }
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(wrap());
    option.setAlignment(align == Align::Right ? Qt::AlignRight : align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
    // Runs on through the paragraphs. An empty paragraph still yields one line, so a blank line
    // keeps its height.
    double y = 0;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, f, &layoutDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString t = paragraph.mid(line.textStart(), line.textLength());
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            out.lines.push_back({line.y(), line.height(), line.cursorToX(line.textStart()), t, -1});
        }
    }
    return out;
}

std::optional<FlowedText> flowRich(const QString& text, const FontSpec& font, double widthMm, QString& error) {
    auto doc = std::make_shared<QTextDocument>();
    doc->setDefaultFont(layoutFont(font));
    QTextOption option;
    option.setWrapMode(wrap());
    doc->setDefaultTextOption(option);
    // Blank text is a valid result without lines or document, not an error.
    if (text.trimmed().isEmpty())
        return FlowedText{};
    if (text.trimmed().startsWith(QLatin1String("{\\rtf1"))) {
        if (!rtf::readRtf(text.toUtf8(), *doc, &error))
            return std::nullopt;
        doc->setDefaultTextOption(option);
    } else {
        doc->setPlainText(text);
    }
    FlowedText out = collect(std::move(doc), widthMm);
    while (!out.lines.empty() && out.lines.back().text.isEmpty() && out.lines.size() > 1 &&
           text.trimmed().startsWith(QLatin1String("{\\rtf1")))
        out.lines.pop_back();  // the paragraph mark the reader leaves after the last paragraph
    return out;
}

RotationPoint rotationPoint(double pageWidth, double width, double angleDegrees, double left, double top,
                            double maxHeightAvailable) {
    (void)top;
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    const double w = width, m = maxHeightAvailable;
    RotationPoint p;
    // The pivot moves right until the top edge ends at left + width. The height is then limited by
    // the page's left edge and by m below. For w 40, left 20, m 60 and 30 degrees: xOffset is 5.36
    // and the limits are 50.72 and 46.19, so 46.19 holds.
    if (angleDegrees >= 0 && angleDegrees <= 90) {
        p.xOffset = w * (1 - c);
        p.largestHeight = std::min((left + p.xOffset) / s, (m - w * s) / c);
    } else if (angleDegrees <= 180) {
        p.xOffset = w;
        p.largestHeight = std::min((left + w + w * c) / s, (m - w * s) / -c);
    } else if (angleDegrees <= 270) {
        // The top edge now points left, so the pivot moves right by its horizontal reach and the
        // edge ends at `left`.
        p.xOffset = w * -c;
        p.largestHeight = std::min((pageWidth - left - p.xOffset) / -s, (m + w * s) / -c);
    } else {
        p.yOffset = w * -s;
        p.largestHeight = std::min((pageWidth - left + w * s) / c, (m - p.yOffset) / c);
    }
    return p;
}

}  // namespace mivo::report
