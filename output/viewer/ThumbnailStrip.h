#pragma once

#include <QListWidget>

namespace mivo::report {
class PageSource;
}

namespace mivo::output {

// The strip of page thumbnails left of the preview. Thumbnails are as wide as the strip less
// 100 pixels, at most 360; their height follows the first page's proportions.
class ThumbnailStrip : public QListWidget {
    Q_OBJECT
public:
    explicit ThumbnailStrip(QWidget* parent = nullptr);
    void load(const report::PageSource& pages);
    QSize thumbnailSize() const { return iconSize(); }

signals:
    // 1-based page of the clicked thumbnail.
    void pageClicked(int page);
};

}  // namespace mivo::output
