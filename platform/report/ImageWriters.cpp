/*
 * Draws report pages into pixel images and saves them as JPEG files, one per page. writeJpeg
 * renders each page and commits it through its own FileTarget before it starts the next. Pages
 * count from 0 in the code and from 1 in file names.
 */
#include "platform/report/FileTarget.h"
#include "platform/report/Writers.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace mivo::report {

// Inner dots of the name survive: page 2 of "a.b.jpg" becomes "a.b-2.jpg" in the same folder.
QString pageFileName(const QString& path, int page, const QString& extension) {
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(page).arg(extension));
}

QImage renderPage(const Document& doc, int page, double dpiX, double dpiY) {
    const QSizeF mm = doc.pageSizeMm(page);
    // A4 at 150 dpi gives 1240 x 1754 pixels; the minimum of 1 avoids a null image.
    QImage image(qMax(1, qRound(mm.width() / 25.4 * dpiX)), qMax(1, qRound(mm.height() / 25.4 * dpiY)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.paintPage(painter, page, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return image;
}

bool writeJpeg(const Document& doc, const QString& path, int dpi, QString& error, QStringList* written) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString file = p == 0 ? QFileInfo(path).absoluteFilePath() : pageFileName(path, p + 1, QStringLiteral("jpg"));
        FileTarget target(file);
        if (!target.prepare(error))
            return false;
        // The part file ends in ".part", so the format has to be named here.
        QImageWriter writer(target.partPath(), "jpeg");
        writer.setQuality(90);
        if (!writer.write(renderPage(doc, p, dpi, dpi))) {
            error = QStringLiteral("Die JPEG-Datei „%1“ kann nicht geschrieben werden: %2").arg(file, writer.errorString());
            return false;
        }
        if (!target.commit(error))
            return false;
        if (written)
            *written << file;
    }
    return true;
}

}  // namespace mivo::report
