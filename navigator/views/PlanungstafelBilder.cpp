/*
 * Draws the gradient pictures of the board boxes, keeps them as bitmap files that later calls find
 * again, and reads the entry number from a board object's tag.
 */
#include "navigator/views/PlanungstafelBilder.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

namespace mivo::navigator::views {

qint64 boardTagEntry(const QString& tag) {
    // Eighteen digits always fit into qint64; "57,3" gives 57.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d{1,18})"));
    const QRegularExpressionMatch m = leading.match(tag);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QString gradientPicture(const QColor& colour, int height, const QString& folder) {
    const qint64 number = qint64(colour.red()) + 256 * qint64(colour.green()) + 65536 * qint64(colour.blue());
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("rgb%1.bmp").arg(number));
    // The height is not part of the name, so the first picture of a colour serves for all heights.
    if (QFileInfo::exists(path))
        return path;
    // With at least two rows, the division by h - 1 below never divides by zero.
    const int h = std::max(height, 2);
    QImage picture(1, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const double f = 1.0 - double(y) / (h - 1);
        picture.setPixelColor(0, y, QColor(int(colour.red() * f), int(colour.green() * f), int(colour.blue() * f)));
    }
    return picture.save(path, "BMP") ? path : QString();
}

QString gradientFolder() {
    const QString temp = frame::appContext().paths.ctempdir;
    const QString base = temp.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : temp;
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("symbole"));
}

}  // namespace mivo::navigator::views
