/*
 * Builds the lookup from document kind to trimmed text out of the menu registry, skipping rows of
 * kind 0, so a kind without a row has no entry.
 */
#include "sales/followup/Vorgangstexte.h"

#include "frame/core/AppContext.h"
#include "frame/nav/MenuBaum.h"

#include <QDir>

namespace mivo::sales::followup {

QHash<int, QString> vorgangstexte() {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    QHash<int, QString> texte;
    for (const nav::MenuBaumRow& row : nav::readMenuBaum(datei).rows)
        if (row.nstatus != 0 && !texte.contains(row.nstatus))
            texte.insert(row.nstatus, row.text.trimmed());
    return texte;
}

}  // namespace mivo::sales::followup
