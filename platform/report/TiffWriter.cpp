/*
 * Turns a report document into a TIFF by describing its pages to the shared page encoder, which
 * asks for them one at a time. Colour pages are rendered at the requested dpi, fax pages at a
 * fixed pixel width.
 */
#include "platform/report/TiffPages.h"
#include "platform/report/Writers.h"

namespace mivo::report {

namespace {

constexpr int kFaxWidth = 1728;
constexpr double kFaxDpiX = 204, kFaxDpiY = 196;

}  // namespace

bool writeTiff(const Document& doc, const QString& path, const TiffOptions& options, QString& error) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    const bool fax = options.form == TiffForm::Fax;
    TiffPageStream pages;
    pages.count = doc.pageCount();
    pages.encoding = fax ? TiffEncoding::Fax : TiffEncoding::Rgb;
    pages.append = options.append;
    pages.progress = options.progress;
    // The references stay valid because the callback runs only while writeTiffFile is working.
    pages.page = [&doc, &options, fax](int p) {
        if (fax) {
            // The fax width is fixed; the height keeps the fine fax resolution.
            const QSizeF mm = doc.pageSizeMm(p);
            // A page 210 mm wide is drawn at 1728 / (210 / 25.4), about 209 dpi, but tagged 204.
            return TiffPage{renderPage(doc, p, kFaxWidth / (mm.width() / 25.4), kFaxDpiY), {kFaxDpiX, kFaxDpiY}};
        }
        return TiffPage{renderPage(doc, p, options.dpi, options.dpi), QSizeF(options.dpi, options.dpi)};
    };
    return writeTiffFile(path, pages, error) == TiffOutcome::Written;
}

}  // namespace mivo::report
