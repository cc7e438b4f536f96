/*
 * Supplies the one device that report text is measured on and keeps the measures of each font.
 * fontMeasures first tries the font asked for last, then walks the cache. Only if both miss does
 * it build the font on layoutDevice() and lay out a probe line; layoutFont takes its font from the
 * same entry.
 */
#include "platform/report/LayoutDevice.h"

#include "platform/report/PageModel.h"

#include <deque>
#include <QImage>
#include <QTextLayout>

namespace mivo::report {

QPaintDevice& layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 600 dpi is 600 / 0.0254 = 23622.05 dots per metre, stored as the whole number 23622.
        const int dpm = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return device;
}

namespace {

QFont resolved(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.size > 0 ? spec.size : 10);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFont(font, &layoutDevice());
}

}  // namespace

// Fonts and their measures are made once per font: a list asks for the same few thousands of
// times, and a layout names only a handful.
const FontMeasures& fontMeasures(const FontSpec& spec) {
    // A deque, because growing it at the end leaves its elements in place: `last` and the
    // references already handed out stay valid, which a vector would not ensure.
    static std::deque<std::pair<FontSpec, FontMeasures>> cache;
    static const FontMeasures* last = nullptr;
    static FontSpec lastSpec;
    if (last && lastSpec == spec)
        return *last;
    for (const auto& [key, measures] : cache)
        if (key == spec) {
            last = &measures;
            lastSpec = spec;
            return measures;
        }
    FontMeasures m;
    m.font = resolved(spec);
    m.metrics = QFontMetricsF(m.font, &layoutDevice());
    m.ascent = m.metrics.ascent();
    QTextLayout probe(QStringLiteral("X"), m.font, &layoutDevice());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1e6);
    probe.endLayout();
    m.lineHeight = line.height();
    cache.emplace_back(spec, std::move(m));
    last = &cache.back().second;
    lastSpec = spec;
    return *last;
}

QFont layoutFont(const FontSpec& spec) { return fontMeasures(spec).font; }

}  // namespace mivo::report
