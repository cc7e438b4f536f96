#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::report {

// How a page goes into the file; every form is written by the one page encoder.
enum class TiffEncoding {
    Lossless,  // smallest exact form: black and white 1 bit G4, grey 8 bit, RGB or RGBA, LZW
    Rgb,       // always RGB with LZW
    Fax,       // thresholded to black and white, 1 bit G4
};

struct TiffPage {
    QImage image;
    QSizeF dpi;  // empty: the image's own resolution (none written when it has none)
};

struct TiffPageStream {
    int count = 0;
    std::function<TiffPage(int index)> page;  // asked for one page at a time, in order
    TiffEncoding encoding = TiffEncoding::Lossless;
    bool append = false;                      // add after the pages of an existing file
    bool keepOld = false;  // the old file stays until the new one is complete (always so when appending)
    std::function<void(int page)> progress;   // file page number (1-based) before each page
};

enum class TiffOutcome { Written, TargetFailed, WriteFailed };

// Writes the pages aside and renames the result over `path` only when complete, so a failure
// leaves the old file as it was and nothing half-written. `error` receives a German message.
TiffOutcome writeTiffFile(const QString& path, const TiffPageStream& pages, QString& error);

// The pages as one multi-page TIFF, losslessly, each page with its resolution. False with a
// German message otherwise.
bool writeTiffPages(const QString& fileName, const std::vector<QImage>& pages, QString* error = nullptr);

}  // namespace mivo::report
