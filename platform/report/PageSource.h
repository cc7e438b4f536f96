#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace mivo::report {

// Pages a preview, thumbnail strip or printer can draw without knowing how they were made:
// a rendered report's page model, or the pages of an image file. Pages count from 0.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual QSizeF pageSizeMm(int page) const = 0;
    // Draws page `page` scaled into `target` (device units of the painter).
    virtual void paintPage(QPainter& painter, int page, const QRectF& target) const = 0;
};

}  // namespace mivo::report
