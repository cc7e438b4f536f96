/*
 * Builds the path of a letter's filed copy from the cleaned title, the invoice id and a time
 * stamp; it looks at the disk but creates nothing there.
 */
#include "sales/receivables/Mahnkopie.h"

#include "sales/print/Druckablage.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::sales::mahnung {

QString dateititel(const QString& titel) { return sales::print::ohneZeichen(titel, u"\\/:*?\"<>|"); }

QString kopiepfad(const QString& programm, qint64 aufId, const QString& titel, const QDateTime& jetzt) {
    const QString name = dateititel(titel);
    if (name.isEmpty())
        return {};
    const QDir ordner(QDir(programm).filePath(QStringLiteral("Anhänge/AU") + QString::number(aufId)));
    const QString stamm = name + jetzt.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString ext = QStringLiteral(".PDF");
    QString datei = ordner.filePath(stamm + ext);
    // The plain name is tried first, then _2, _3 and so on until no such file exists.
    for (int n = 2; QFileInfo::exists(datei); ++n)
        datei = ordner.filePath(stamm + QLatin1Char('_') + QString::number(n) + ext);
    return datei;
}

}  // namespace mivo::sales::mahnung
