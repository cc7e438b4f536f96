#include "output/viewer/ImagePageSource.h"

#include "output/viewer/ImageFilePages.h"
#include "platform/report/TiffPages.h"

#include <QPainter>
#include <cmath>

namespace mivo::output {
namespace {
constexpr double kFaxDotsPerMetre = 200 / 0.0254;
// A page beyond this size in pixels is refused rather than allocated.
constexpr double kMaxPixels = double(1 << 28);
}  // namespace

ImagePageSource::ImagePageSource(const QString& fileName) {
    ui::ImagePages read = readViewerPages(fileName);
    pages_ = std::move(read.pages);
    error_ = read.error;
}

QSizeF ImagePageSource::pageSizeMm(int page) const {
    if (page < 0 || page >= pageCount())
        return {};
    const QImage& p = pages_[size_t(page)];
    const double dx = p.dotsPerMeterX() > 0 ? p.dotsPerMeterX() : kFaxDotsPerMetre;
    const double dy = p.dotsPerMeterY() > 0 ? p.dotsPerMeterY() : kFaxDotsPerMetre;
    return {p.width() / dx * 1000.0, p.height() / dy * 1000.0};
}

void ImagePageSource::paintPage(QPainter& painter, int page, const QRectF& target) const {
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, pages_[size_t(page)]);
    painter.restore();
}

bool writePagesAsTiff(const report::PageSource& source, const QString& fileName, int dpi, QString* error) {
    std::vector<QImage> pages;
    for (int i = 0; i < source.pageCount(); ++i) {
        const QSizeF mm = source.pageSizeMm(i);
        const int w = int(std::lround(mm.width() / 25.4 * dpi)), h = int(std::lround(mm.height() / 25.4 * dpi));
        if (w <= 0 || h <= 0 || double(w) * h > kMaxPixels) {
            if (error)
                *error = QStringLiteral("Seite %1 hat keine druckbare Größe.").arg(i + 1);
            return false;
        }
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        QPainter painter(&image);
        source.paintPage(painter, i, QRectF(0, 0, w, h));
        painter.end();
        pages.push_back(std::move(image));
    }
    return report::writeTiffPages(fileName, pages, error);
}

}  // namespace mivo::output
