#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace mivo::ui {

// The pages of an image file: every directory of a TIFF (read through libtiff), every frame of
// the other formats Qt reads. A file that cannot be read gives no pages and a German message.
struct ImagePages {
    std::vector<QImage> pages;
    QString error;
};

ImagePages readImagePages(const QString& fileName);

}  // namespace mivo::ui
