#include "platform/office/XlsxPaket.h"

#include <QFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace mivo::officefile {

const char* const kXlsxPaketBezug =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

bool xlsxPaketSchreiben(const QString& temp, const QString& datei, const std::vector<std::pair<QString, QByteArray>>& teile,
                        QString& fehler) {
    const QString nichtGeschrieben = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
    QFile::remove(temp);
    QuaZip zip(temp);
    if (!zip.open(QuaZip::mdCreate)) {
        fehler = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(datei);
        return false;
    }
    for (const auto& [name, inhalt] : teile) {
        QuaZipFile teil(&zip);
        if (!teil.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || teil.write(inhalt) != inhalt.size()) {
            fehler = nichtGeschrieben;
            zip.close();
            QFile::remove(temp);
            return false;
        }
        teil.close();
    }
    zip.close();
    if (zip.getZipError() != 0) {
        fehler = nichtGeschrieben;
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace mivo::officefile
