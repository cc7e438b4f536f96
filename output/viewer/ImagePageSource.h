#pragma once

#include "platform/report/PageSource.h"

#include <QImage>
#include <QString>
#include <vector>

namespace mivo::output {

// The pages of an image file (a handed-in or rendered TIFF) as a page source. A page without a
// resolution counts as 200 dpi, the fax resolution.
class ImagePageSource : public report::PageSource {
public:
    // Reads the file; error() holds the German message when it cannot be read.
    explicit ImagePageSource(const QString& fileName);
    const QString& error() const { return error_; }

    int pageCount() const override { return int(pages_.size()); }
    QSizeF pageSizeMm(int page) const override;
    void paintPage(QPainter& painter, int page, const QRectF& target) const override;

private:
    std::vector<QImage> pages_;
    QString error_;
};

// Draws every page of the source at the resolution into a multi-page TIFF (white paper under
// each page); false with a German message when nothing or not all could be written.
bool writePagesAsTiff(const report::PageSource& source, const QString& fileName, int dpi, QString* error);

}  // namespace mivo::output
