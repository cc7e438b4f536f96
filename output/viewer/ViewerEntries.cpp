#include "output/viewer/ViewerEntries.h"

#include <QLocale>
#include <cmath>

namespace mivo::output {

std::optional<double> acceptZoomEntry(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char('%'));
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value * 100.0) / 100.0;
    if (rounded < 2.0 || rounded > 500.0)
        return std::nullopt;
    return rounded;
}

std::optional<int> acceptPageEntry(const QString& text, int pageCount) {
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (!ok || page < 1 || page > pageCount)
        return std::nullopt;
    return page;
}

QString zoomText(double zoom) {
    QString s = QLocale(QLocale::German).toString(std::round(zoom * 100.0) / 100.0, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

}  // namespace mivo::output
