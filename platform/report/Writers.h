#pragma once

#include "platform/report/PageModel.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::report {

// Every writer puts a complete file in place or nothing (FileTarget) and answers false with a
// German message in `error`.

struct PdfOptions {
    bool pageImages = false;  // every page as one image instead of text and vector graphics
    int imageDpi = 200;
    QString title;
};
bool writePdf(const Document& doc, const QString& path, const PdfOptions& options, QString& error);

// One page drawn on a white image; `dpiX`/`dpiY` may differ (fax form).
QImage renderPage(const Document& doc, int page, double dpiX, double dpiY);

enum class TiffForm {
    Colour,  // RGB, LZW
    Fax,     // bilevel G4, 1728 pixels wide, 204 × 196 dpi
};
struct TiffOptions {
    TiffForm form = TiffForm::Colour;
    int dpi = 200;
    bool append = false;  // add the pages to an existing file (a report continuing a set)
    std::function<void(int page)> progress;  // called before each page
};
bool writeTiff(const Document& doc, const QString& path, const TiffOptions& options, QString& error);
// Pages of a TIFF file (0 when it cannot be read), for checks.
int tiffPageCount(const QString& path);

// Page 1 in `path`, page n in "<name>-<n>.jpg" beside it. `written` receives every file.
bool writeJpeg(const Document& doc, const QString& path, int dpi, QString& error, QStringList* written = nullptr);
// One SVG per page: "<name>-<n>.svg" in the folder of `path`; no file named `path`.
bool writeSvg(const Document& doc, const QString& path, QString& error, QStringList* written = nullptr);
// One absolutely positioned block per page, page breaks between them.
bool writeHtml(const Document& doc, const QString& path, QString& error);
// Positioned text per page (paragraphs with tab stops at the columns), page breaks between.
bool writeRtf(const Document& doc, const QString& path, QString& error);

// The file name for page `page` (1-based) of a per-page output: "<folder>/<name>-<page>.<ext>".
QString pageFileName(const QString& path, int page, const QString& extension);

}  // namespace mivo::report
