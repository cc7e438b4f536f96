/*
 * Writes a document as a PDF in which each page has its own paper size. A page is drawn by
 * Document::paintPage or, with options.pageImages, placed as one picture from renderPage. The
 * output goes to the FileTarget's part path, and commit is reached only after the painter has
 * ended without an error.
 */
#include "platform/report/FileTarget.h"
#include "platform/report/Writers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace mivo::report {

bool writePdf(const Document& doc, const QString& path, const PdfOptions& options, QString& error) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    FileTarget target(path);
    if (!target.prepare(error))
        return false;
    {
        // The inner scope destroys the painter and then the writer, which lets go of the part file
        // before commit.
        QPdfWriter writer(target.partPath());
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("mivo"));
        writer.setTitle(options.title);
        auto layoutFor = [&](int page) {
            const QSizeF mm = doc.pageSizeMm(page);
            return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                               QPageLayout::Millimeter);
        };
        // The layout must be set before begin() starts the first page, and for later pages before
        // newPage().
        writer.setPageLayout(layoutFor(0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QStringLiteral("Die PDF-Datei „%1“ kann nicht geschrieben werden.").arg(path);
            return false;
        }
        for (int p = 0; p < doc.pageCount(); ++p) {
            if (p > 0) {
                writer.setPageLayout(layoutFor(p));
                writer.newPage();
            }
            const QSizeF mm = doc.pageSizeMm(p);
            // The page in device units: an A4 width is 210 / 25.4 * 1200 = 9921.3.
            const QRectF full(0, 0, mm.width() / 25.4 * writer.resolution(), mm.height() / 25.4 * writer.resolution());
            if (options.pageImages) {
                const QImage image = renderPage(doc, p, options.imageDpi, options.imageDpi);
                painter.drawImage(full, image);
            } else {
                doc.paintPage(painter, p, full);
            }
        }
        if (!painter.end()) {
            error = QStringLiteral("Die PDF-Datei „%1“ kann nicht geschrieben werden.").arg(path);
            return false;
        }
    }
    return target.commit(error);
}

}  // namespace mivo::report
