#include "output/viewer/ThumbnailStrip.h"

#include "platform/report/PageSource.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mivo::output {

ThumbnailStrip::ThumbnailStrip(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSpacing(8);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit pageClicked(row(item) + 1); });
}

void ThumbnailStrip::load(const report::PageSource& pages) {
    clear();
    if (pages.pageCount() == 0)
        return;
    const QSizeF first = pages.pageSizeMm(0);
    const int w = std::clamp(width() - 100, 40, 360);
    const int h = first.width() > 0 ? int(std::lround(w * first.height() / first.width())) : w;
    setIconSize(QSize(w, h));
    for (int i = 0; i < pages.pageCount(); ++i) {
        QImage thumb(w, h, QImage::Format_ARGB32);
        thumb.fill(Qt::white);
        QPainter painter(&thumb);
        pages.paintPage(painter, i, QRectF(0, 0, w, h));
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, w - 1, h - 1);
        painter.end();
        addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1)));
    }
}

}  // namespace mivo::output
