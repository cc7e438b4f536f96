#include "platform/report/LayoutDevice.h"

#include "platform/report/PageModel.h"

#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace mivo::report {

QPaintDevice& layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return device;
}

QFont layoutFont(const FontSpec& spec) {
    // Fonts are resolved once per spec: a list asks for the same few thousands of times.
    static QHash<QString, QFont> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5%6").arg(spec.family).arg(spec.size).arg(spec.bold).arg(spec.italic)
                            .arg(spec.underline).arg(spec.strikeOut);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont font(spec.family);
    font.setPointSizeF(spec.size > 0 ? spec.size : 10);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return *cache.insert(key, QFont(font, &layoutDevice()));
}

const FontMeasures& fontMeasures(const FontSpec& spec) {
    static QHash<QString, FontMeasures> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5%6").arg(spec.family).arg(spec.size).arg(spec.bold).arg(spec.italic)
                            .arg(spec.underline).arg(spec.strikeOut);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    FontMeasures m;
    m.font = layoutFont(spec);
    m.metrics = QFontMetricsF(m.font, &layoutDevice());
    m.ascent = m.metrics.ascent();
    QTextLayout probe(QStringLiteral("X"), m.font, &layoutDevice());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1e6);
    probe.endLayout();
    m.lineHeight = line.height();
    return *cache.insert(key, m);
}

}  // namespace mivo::report
