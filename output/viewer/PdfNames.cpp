#include "output/viewer/PdfNames.h"

#include <QDir>

namespace mivo::output {
namespace {

QString fileNamePart(QString name) {
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    name = name.trimmed();
    // A name of points only would climb out of the folder.
    if (name.count(QLatin1Char('.')) == name.size())
        return QStringLiteral("Anhang");
    return name;
}

}  // namespace

QString pdfTitle(const QString& ctitel) { return ctitel.trimmed().isEmpty() ? QStringLiteral("Anhang") : ctitel; }

QString pdfDefaultFile(const QString& programFolder, const QString& ctitel, const QString& cnummer) {
    const QString number = cnummer.trimmed().isEmpty() ? pdfTitle(ctitel).trimmed() : cnummer;
    return QDir(programFolder).filePath(fileNamePart(number) + QStringLiteral(".pdf"));
}

QString mailAttachmentFile(const QString& tempFolder, const QString& ctitel, const QString& cnummer) {
    QString title = pdfTitle(ctitel);
    title.remove(QLatin1Char('.'));
    return QDir(tempFolder)
        .filePath(QStringLiteral("Tessavorn/") + fileNamePart(title + cnummer) + QStringLiteral(".pdf"));
}

}  // namespace mivo::output
