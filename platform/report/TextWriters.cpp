/*
 * Writes a laid-out document as SVG, HTML or RTF, working from shapes and text runs already placed
 * on its pages in millimetres. SVG gets one file per page and repeats the positions directly,
 * while HTML and RTF take the runs through rowsOf and rebuild them as paragraphs that flow down
 * the page. RTF carries the text only, without rectangles, lines or images. The three writers
 * refuse a document without pages, build their output in memory and hand the bytes to writeWhole.
 */
#include "platform/report/FileTarget.h"
#include "platform/report/LayoutDevice.h"
#include "platform/report/Writers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace mivo::report {

namespace {

// Writes to the part path and leaves it to commit to finish, so a failed open, write or flush
// returns before commit is reached. The explicit flush brings out errors that buffering would hide
// until close, and the file is closed before commit works on it.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& error) {
    FileTarget target(path);
    if (!target.prepare(error))
        return false;
    QFile file(target.partPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        error = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    return target.commit(error);
}

// Fixed point with a dot whatever the locale, as SVG and CSS need it; lengths keep hundredths of a
// millimetre.
QString num(double v) { return QString::number(v, 'f', 2); }

QString xml(const QString& s) { return s.toHtmlEscaped(); }

QString pngData(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// One viewBox unit is a millimetre, so points are converted: 10 pt gives 3.53. With both underline
// and strike-out set, only the underline is written.
QString svgFont(const FontSpec& f) {
    QString s = QStringLiteral("font-family=\"%1\" font-size=\"%2\"").arg(xml(f.family), num(f.size * 25.4 / 72));
    if (f.bold) s += QStringLiteral(" font-weight=\"bold\"");
    if (f.italic) s += QStringLiteral(" font-style=\"italic\"");
    if (f.underline || f.strikeOut)
        s += QStringLiteral(" text-decoration=\"%1\"").arg(f.underline ? QStringLiteral("underline") : QStringLiteral("line-through"));
    return s;
}

// SVG places text by its baseline, hence the ascent added to the top of the run. The arg call
// fills its five places in one pass, so a "%1" inside printed text stays as it is.
QString svgText(const TextRun& t) {
    return QStringLiteral("<text x=\"%1\" y=\"%2\" %3 fill=\"%4\" xml:space=\"preserve\">%5</text>\n")
        .arg(num(t.rect.x()), num(t.rect.y() + ascentMm(t.font)), svgFont(t.font), t.color.name(), xml(t.text));
}

QByteArray svgPage(const Page& page) {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n"
                               "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"white\"/>\n")
                    .arg(num(page.sizeMm.width()), num(page.sizeMm.height()));
    // SVG paints in document order: rectangles lie at the bottom, then images, then lines, with
    // text on top.
    for (const RectShape& r : page.rects)
        s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
                 .arg(num(r.rect.x()), num(r.rect.y()), num(r.rect.width()), num(r.rect.height()),
                      r.fill.isValid() ? r.fill.name() : QStringLiteral("none"),
                      r.lineWidth > 0 ? r.color.name() : QStringLiteral("none"), num(r.lineWidth));
    for (const ImageShape& i : page.images)
        s += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\" href=\"%5\"/>\n")
                 .arg(num(i.rect.x()), num(i.rect.y()), num(i.rect.width()), num(i.rect.height()), pngData(i.image));
    for (const LineShape& l : page.lines)
        s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                 .arg(num(l.from.x()), num(l.from.y()), num(l.to.x()), num(l.to.y()), l.color.name(), num(l.width));
    for (const TextRun& t : page.texts)
        s += svgText(t);
    for (const RichBlock& b : page.richBlocks) {
        QString transform;
        // SVG applies a transform list from right to left: the half turn about the block's centre
        // comes first, then the rotation about the pivot. Swapping the two can move the block when
        // both are set.
        if (b.angle != 0)
            transform += QStringLiteral("rotate(%1 %2 %3) ").arg(num(b.angle), num(b.pivot.x()), num(b.pivot.y()));
        if (b.rotate180)
            transform += QStringLiteral("rotate(180 %1 %2)").arg(num(b.rect.center().x()), num(b.rect.center().y()));
        s += transform.isEmpty() ? QStringLiteral("<g>\n") : QStringLiteral("<g transform=\"%1\">\n").arg(transform.trimmed());
        for (const TextRun& t : richLines(b))
            s += svgText(t);
        s += QStringLiteral("</g>\n");
    }
    s += QStringLiteral("</svg>\n");
    return s.toUtf8();
}

QString cssFont(const FontSpec& f) {
    QString s = QStringLiteral("line-height:1;font-family:'%1';font-size:%2pt;").arg(f.family, QString::number(f.size));
    if (f.bold) s += QStringLiteral("font-weight:bold;");
    if (f.italic) s += QStringLiteral("font-style:italic;");
    if (f.underline || f.strikeOut)
        s += QStringLiteral("text-decoration:%1;").arg(f.underline ? QStringLiteral("underline") : QStringLiteral("line-through"));
    return s;
}

// Runs of one page grouped into rows that share a top.
std::vector<std::vector<TextRun>> rowsOf(const Page& page) {
    std::vector<std::vector<TextRun>> rows;
    for (TextRun& r : textRuns(page)) {
        // Only the last row is compared, by its first run, so runs must arrive ordered from top to
        // bottom. Tops of 10.0, 10.4 and 10.7 mm give two rows, since 10.7 is more than 0.5 from
        // 10.0. A new row gets its run at once, which lets callers use front() without a check.
        if (rows.empty() || std::abs(rows.back().front().rect.y() - r.rect.y()) > 0.5)
            rows.emplace_back();
        rows.back().push_back(std::move(r));
    }
    return rows;
}

QByteArray rtfText(const QString& s) {
    QByteArray out;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else {
            // RTF takes the code unit as a signed 16-bit number: 8364 (the euro sign) stays 8364,
            // while 0xF000 becomes -4096. Readers that know the control word skip the question
            // mark. A character beyond 16 bits goes out as its two surrogates.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// An inch has 1440 twips, so 210 mm gives 11906.
int twips(double mm) { return int(std::lround(mm * 1440 / 25.4)); }

}  // namespace

// Pages are written one after another; when one fails, the files before it are not removed and
// remain listed in `written`, which may be null.
bool writeSvg(const Document& doc, const QString& path, QString& error, QStringList* written) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString file = pageFileName(path, p + 1, QStringLiteral("svg"));
        if (!writeWhole(file, svgPage(doc.pages[std::size_t(p)]), error))
            return false;
        if (written)
            *written << file;
    }
    return true;
}

bool writeHtml(const Document& doc, const QString& path, QString& error) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    // Rows flow down the page (so that a word processor paginates like the report); the runs of
    // a row stand at their columns, shapes and images at their places.
    const QSizeF first = doc.pageSizeMm(0);
    // The page div is the origin for the absolute shapes, and its overflow:hidden keeps the first
    // row's top margin from collapsing out of it. Paragraphs are positioned too, because otherwise
    // the shapes, though earlier in the document, would be painted over the text. The @page size
    // comes from the first page.
    QString s = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
                               "@page { size: %2mm %3mm; margin: 0mm }\n"
                               "body { margin: 0mm; padding: 0mm }\n"
                               "div.page { position: relative; overflow: hidden; }\n"
                               "div.shape { position: absolute; }\n"
                               "p { margin: 0; padding: 0; position: relative; white-space: pre; }\n"
                               "p span.col { position: absolute; top: 0; }\n"
                               "</style></head><body>\n")
                    .arg(xml(QFileInfo(path).completeBaseName()), num(first.width()), num(first.height()));
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page& page = doc.pages[std::size_t(p)];
        s += QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm%3\">\n")
                 .arg(num(page.sizeMm.width()), num(page.sizeMm.height()), p > 0 ? QStringLiteral(";page-break-before:always") : QString());
        for (const RectShape& r : page.rects)
            s += QStringLiteral("<div class=\"shape\" style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;%5%6\"></div>\n")
                     .arg(num(r.rect.x()), num(r.rect.y()), num(r.rect.width()), num(r.rect.height()),
                          r.lineWidth > 0 ? QStringLiteral("border:%1mm solid %2;").arg(num(r.lineWidth), r.color.name()) : QString(),
                          r.fill.isValid() ? QStringLiteral("background:%1;").arg(r.fill.name()) : QString());
        for (const LineShape& l : page.lines)
            s += QStringLiteral("<div class=\"shape\" style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;border-top:%5mm solid %6\"></div>\n")
                     .arg(num(std::min(l.from.x(), l.to.x())), num(std::min(l.from.y(), l.to.y())),
                          num(std::abs(l.to.x() - l.from.x())), num(std::abs(l.to.y() - l.from.y())), num(l.width), l.color.name());
        for (const ImageShape& i : page.images)
            s += QStringLiteral("<img class=\"shape\" style=\"position:absolute;left:%1mm;top:%2mm;width:%3mm;height:%4mm\" src=\"%5\" alt=\"\">\n")
                     .arg(num(i.rect.x()), num(i.rect.y()), num(i.rect.width()), num(i.rect.height()), pngData(i.image));
        double bottom = 0;
        for (const auto& row : rowsOf(page)) {
            const TextRun& lead = row.front();
            double height = 0;
            for (const TextRun& r : row)
                height = std::max(height, r.rect.height());
            // The margin is the gap to the row above: if that row ends at 25 mm and this one
            // starts at 27, it is 2 mm. Overlapping rows would give a negative gap, which is held
            // at 0.
            s += QStringLiteral("<p style=\"margin-top:%1mm;margin-bottom:0mm;margin-left:%2mm;line-height:%3mm;font-size:%4pt\">")
                     .arg(num(std::max(0.0, lead.rect.y() - bottom)), num(lead.rect.x()), num(height), QString::number(lead.font.size));
            for (std::size_t i = 0; i < row.size(); ++i) {
                const TextRun& t = row[i];
                const QString style = cssFont(t.font) + QStringLiteral("color:") + t.color.name();
                // The first run flows and gives the paragraph its place; the others are absolute,
                // measured from the paragraph's left edge, which is why the lead's x is
                // subtracted.
                if (i == 0)
                    s += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, xml(t.text));
                else
                    s += QStringLiteral(" <span class=\"col\" style=\"left:%1mm;%2\">%3</span>").arg(num(t.rect.x() - lead.rect.x()), style, xml(t.text));
            }
            s += QStringLiteral("</p>\n");
            bottom = lead.rect.y() + height;
        }
        s += QStringLiteral("</div>\n");
    }
    s += QStringLiteral("</body></html>\n");
    return writeWhole(path, s.toUtf8(), error);
}

bool writeRtf(const Document& doc, const QString& path, QString& error) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    // The font table stands before the text, so a first pass gathers the families; a family's
    // index in this list is its \f number. The rows are kept for the second pass.
    QStringList fonts;
    std::vector<std::vector<std::vector<TextRun>>> pages;
    for (const Page& page : doc.pages) {
        pages.push_back(rowsOf(page));
        for (const auto& row : pages.back())
            for (const TextRun& r : row)
                if (!fonts.contains(r.font.family))
                    fonts << r.font.family;
    }
    // \deff0 names font 0, so the table gets an entry even when there is no text.
    if (fonts.isEmpty())
        fonts << FontSpec().family;
    const QSizeF size = doc.pageSizeMm(0);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + rtfText(fonts[i]) + ";}";
    out += "}\n\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" + QByteArray::number(twips(size.height())) +
           "\\margl0\\margr0\\margt0\\margb0\\widowctrl0\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        double bottom = 0;
        bool firstRow = true;
        for (const auto& row : pages[p]) {
            const TextRun& lead = row.front();
            double height = 0;
            for (const TextRun& r : row)
                height = std::max(height, r.rect.height());
            // \pard clears the tab stops and indents of the row before. \pagebb then starts the
            // new page with this paragraph itself, without an extra one for the break.
            out += "\\pard\\plain\\nowidctlpar";
            if (firstRow && p > 0)
                out += "\\pagebb";
            out += "\\li" + QByteArray::number(twips(lead.rect.x()));
            out += "\\sb" + QByteArray::number(twips(std::max(0.0, lead.rect.y() - bottom)));
            // A negative \sl sets the exact line height, whatever the font would ask for.
            out += "\\sa0\\sl-" + QByteArray::number(twips(height));
            // Tab stops count from the margin, which is 0 here, so they take the full x and not,
            // as in the HTML, the distance to the lead.
            for (std::size_t i = 1; i < row.size(); ++i)
                out += "\\tx" + QByteArray::number(twips(row[i].rect.x()));
            out += ' ';
            for (std::size_t i = 0; i < row.size(); ++i) {
                const TextRun& r = row[i];
                if (i > 0)
                    out += "\\tab";
                // \fs counts half points: 10.5 pt is written as 21.
                out += "{\\f" + QByteArray::number(fonts.indexOf(r.font.family)) + "\\fs" + QByteArray::number(qRound(r.font.size * 2));
                if (r.font.bold) out += "\\b";
                if (r.font.italic) out += "\\i";
                if (r.font.underline) out += "\\ul";
                if (r.font.strikeOut) out += "\\strike";
                // The space ends the last control word and is not printed; without it the text
                // could be read as part of that word.
                out += ' ' + rtfText(r.text) + '}';
            }
            out += "\\par\n";
            bottom = lead.rect.y() + height;
            firstRow = false;
        }
        // A page without text still gets a paragraph, so that it is not dropped from the sequence.
        if (pages[p].empty())
            out += QByteArray(p > 0 ? "\\pard\\plain\\pagebb\\par\n" : "\\pard\\plain\\par\n");
    }
    out += "}\n";
    return writeWhole(path, out, error);
}

}  // namespace mivo::report
