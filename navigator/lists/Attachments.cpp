/*
 * Breaks a memo into attachment lines, classifies a line by what the disk holds and builds the URL
 * that opens it. The classification and the URL each ask the file system at the moment of the
 * call, so both should get the same trimmed line.
 */
#include "navigator/lists/Attachments.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace mivo::navigator::lists {

QStringList attachmentLines(const QString& memo) {
    QStringList out;
    // replace() changes the string in place, hence the copy of the memo. The class in the pattern
    // also splits at a lone CR: "a\r\nb\rc" gives a, b and c.
    for (const QString& line : QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QRegularExpression(QStringLiteral("[\r\n]"))))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

AttachmentKind attachmentKind(const QString& line) {
    const QString suffix = QFileInfo(line).suffix().toLower();
    // The picture formats the attachment pages always showed, and those QImage reads besides.
    static const QStringList pictures{QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"), QStringLiteral("pcx"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                      QStringLiteral("emf"), QStringLiteral("wmf")};
    const bool file = QFileInfo::exists(line);
    if (file && pictures.contains(suffix))
        return AttachmentKind::Picture;
    if (file && suffix == QLatin1String("pdf"))
        return AttachmentKind::Pdf;
    if (file)
        return AttachmentKind::File;
    const bool address = line.contains(QStringLiteral("://")) || line.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
    return address ? AttachmentKind::Address : AttachmentKind::Missing;
}

QUrl attachmentUrl(const QString& line) {
    if (QFileInfo::exists(line))
        return QUrl::fromLocalFile(QFileInfo(line).absoluteFilePath());
    return QUrl::fromUserInput(line);
}

}  // namespace mivo::navigator::lists
