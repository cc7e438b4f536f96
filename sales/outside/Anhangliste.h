#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales::outside {

// An attachment list of a document: full paths, one a line, each line ended by a line break.
// Lines are compared without regard to case.
QStringList listenZeilen(const QString& liste);
bool listeEnthaelt(const QString& liste, const QString& pfad);
// The path as a new last line (a list without a final line break gets one first).
QString zeileAnhaengen(const QString& liste, const QString& pfad);
// The list without the first line naming the path.
QString zeileEntfernen(const QString& liste, const QString& pfad);

// Splits a stored path into its folder (with its trailing separator) and its file name; Windows
// and local separators alike. Either part is empty when the line has none.
struct PfadTeile {
    QString ordner;
    QString datei;
};
PfadTeile pfadTeile(const QString& pfad);

}  // namespace mivo::sales::outside
