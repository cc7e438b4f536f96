/*
 * Works out the folder path for a document; it looks at the disk but creates nothing there.
 */
#include "sales/documents/BelegOrdner.h"

#include <QDir>
#include <QRegularExpression>

namespace mivo::sales {

QString belegOrdner(const QString& gespeichert, const QString& nummer, const QString& vorgang, const QString& dokumentpfad) {
    const QString alt = gespeichert.trimmed();
    if (!alt.isEmpty() && QDir(alt).exists())
        return {};
    QString name = vorgang.trimmed().isEmpty() ? nummer.trimmed() : vorgang.trimmed();
    static const QRegularExpression verboten(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Number "A/12" becomes "A_12". Dots are not replaced, so "." and ".." need the test that
    // follows.
    name.replace(verboten, QStringLiteral("_"));
    if (name.isEmpty() || name == u"." || name == u".." || dokumentpfad.trimmed().isEmpty())
        return {};
    return QDir::cleanPath(QDir(dokumentpfad.trimmed()).filePath(name));
}

}  // namespace mivo::sales
