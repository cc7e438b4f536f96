/*
 * Turns a page image file into a pair of files in the outbox folder, a scaled TIFF and a small
 * text file of job values. send() and sendJob() both end in submitJob(), which checks the number,
 * the folder and the source pages before it creates anything. It then claims a name, writes the
 * pages, fills in the job file and renames it as the last step. A job submitted as held stops one
 * rename short, and release() does that rename later. The folder itself is the only state that
 * calls share.
 */
#include "sales/print/forms/Faxablage.h"

#include "platform/report/TiffPages.h"
#include "ui/base/ImagePages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

namespace mivo::sales::print {

namespace {

constexpr int kFaxBreite = 1728;
constexpr double kFaxDpiX = 204, kFaxDpiY = 196;

// The job values on one line each: line breaks would start keys of their own.
QString einzeilig(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed(); }

}  // namespace

// Passes an empty recipient name, so the job file still gets its "Name=" line, with nothing after
// the equals sign.
bool Faxablage::send(const QString& tiffFile, const QString& number, QString& error) {
    return sendJob(tiffFile, number, QString(), QStringLiteral("Fax"), error);
}

bool Faxablage::sendJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                        QString& error) {
    // The job id is dropped here: a job that is not held needs no later release().
    QString jobId;
    return submitJob(tiffFile, number, name, subject, false, jobId, error);
}

bool Faxablage::release(const QString& jobId, QString& error) {
    const QDir dir(ausgang_);
    // The id becomes part of a file name, so one with a slash or backslash is refused and the
    // rename stays inside the outbox. The rename also fails when no ".held" file of that name
    // exists, so releasing the same id twice reports an error the second time.
    if (jobId.isEmpty() || jobId.contains(QLatin1Char('/')) || jobId.contains(QLatin1Char('\\')) ||
        !QFile::rename(dir.filePath(jobId + QStringLiteral(".held")), dir.filePath(jobId + QStringLiteral(".job")))) {
        error = QStringLiteral("Das Fax \"%1\" wartet nicht im Faxausgang.").arg(jobId);
        return false;
    }
    return true;
}

bool Faxablage::submitJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                          bool held, QString& jobId, QString& error) {
    // Cleared first and set only after the final rename, so the id stays empty on every failure.
    jobId.clear();
    const QString nummer = einzeilig(number);
    if (nummer.isEmpty()) {
        error = QStringLiteral("Es ist keine Faxnummer angegeben.");
        return false;
    }
    const QFileInfo ausgang(ausgang_);
    if (ausgang_.trimmed().isEmpty() || !ausgang.isDir() || !ausgang.isWritable()) {
        error = QStringLiteral("Der Faxausgang \"%1\" ist nicht vorhanden oder nicht beschreibbar.").arg(QDir::toNativeSeparators(ausgang_));
        return false;
    }
    const ui::ImagePages quelle = ui::readImagePages(tiffFile);
    if (quelle.pages.empty()) {
        error = quelle.error.isEmpty() ? QStringLiteral("Die Faxseiten konnten nicht gelesen werden.") : quelle.error;
        return false;
    }
    // A free job name: claimed by creating its job file exclusively, filled in at the end.
    const QDir dir(ausgang_);
    // The stamp goes down to the millisecond. A second job that meets a claim of the same
    // millisecond gets the suffix "_2", the next one "_3".
    const QString basis = QStringLiteral("fax_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    QString stamm;
    for (int n = 1;; ++n) {
        stamm = n == 1 ? basis : basis + QLatin1Char('_') + QString::number(n);
        QFile claim(dir.filePath(stamm + QStringLiteral(".job.tmp")));
        // NewOnly makes the open fail if the file exists, so checking and claiming are one step
        // and two processes cannot both take the name. The empty file stays behind as the claim
        // when the handle closes.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // An open can also fail for reasons other than a taken name, so the search ends after 1001
        // attempts instead of running forever.
        if (n > 1000) {
            error = QStringLiteral("Im Faxausgang kann keine Datei angelegt werden.");
            return false;
        }
    }
    const QString tmp = dir.filePath(stamm + QStringLiteral(".job.tmp"));
    const QString tif = dir.filePath(stamm + QStringLiteral(".tif"));
    report::TiffPageStream seiten;
    seiten.count = int(quelle.pages.size());
    seiten.encoding = report::TiffEncoding::Fax;
    // Called with a page index while the TIFF is written. It refers to the loaded pages, which
    // therefore have to live until writeTiffFile() returns.
    seiten.page = [&](int i) {
        const QImage& bild = quelle.pages[std::size_t(i)];
        // Dots per metre times 0.0254 gives dots per inch; an image without a resolution counts as
        // 200 dpi.
        const double dpiX = bild.dotsPerMeterX() > 0 ? bild.dotsPerMeterX() * 0.0254 : 200;
        const double dpiY = bild.dotsPerMeterY() > 0 ? bild.dotsPerMeterY() * 0.0254 : 200;
        // The page keeps its paper size: 1728 pixels across, the height at the fax's line density.
        const double breiteZoll = bild.width() / dpiX, hoeheZoll = bild.height() / dpiY;
        // The two densities differ, so the height cannot simply follow the width's scale. An image
        // of 1654 × 2339 pixels at 200 dpi is 8.27 × 11.695 inches: 11.695 * 1728 / 8.27 * 196 /
        // 204 gives 2348 lines. The lower bound of 1 keeps a very flat image from ending up with
        // no lines.
        const int hoehe = std::max(1, int(std::lround(hoeheZoll * kFaxBreite / breiteZoll * kFaxDpiY / kFaxDpiX)));
        return report::TiffPage{bild.scaled(kFaxBreite, hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                QSizeF(kFaxDpiX, kFaxDpiY)};
    };
    if (report::writeTiffFile(tif, seiten, error) != report::TiffOutcome::Written) {
        QFile::remove(tmp);
        return false;
    }
    {
        // The enclosing block closes the file before the rename below; Windows does not rename a
        // file that is still open this way.
        QFile job(tmp);
        if (!job.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = QStringLiteral("Der Faxauftrag konnte nicht geschrieben werden.");
            QFile::remove(tif);
            QFile::remove(tmp);
            return false;
        }
        QTextStream out(&job);
        out.setEncoding(QStringConverter::Utf8);
        out << "Nummer=" << nummer << '\n'
            << "Name=" << einzeilig(name) << '\n'
            << "Betreff=" << einzeilig(subject) << '\n'
            << "Datei=" << QFileInfo(tif).fileName() << '\n';
        // Pushes the buffered text to the file before the error check; otherwise a full disk could
        // show up only after the check had passed.
        out.flush();
        if (job.error() != QFile::NoError) {
            error = QStringLiteral("Der Faxauftrag konnte nicht geschrieben werden.");
            job.close();
            QFile::remove(tif);
            QFile::remove(tmp);
            return false;
        }
    }
    // The rename publishes the finished job under its final extension in one step. QFile::rename
    // does not overwrite, so an existing target counts as a failure, and then both files are
    // removed.
    if (!QFile::rename(tmp, dir.filePath(stamm + (held ? QStringLiteral(".held") : QStringLiteral(".job"))))) {
        error = QStringLiteral("Der Faxauftrag konnte nicht übergeben werden.");
        QFile::remove(tif);
        QFile::remove(tmp);
        return false;
    }
    jobId = stamm;
    return true;
}

}  // namespace mivo::sales::print
