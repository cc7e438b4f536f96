/*
 * Cleans path lists and merges a position's list into its document's; both public functions split
 * through zeilen and join with the same line break.
 */
#include "sales/positions/editor/AnhangListe.h"

#include "platform/db/TextMatch.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace mivo::sales {

namespace {

QStringList zeilen(const QString& liste) {
    // CR LF comes first so that it counts as one break, while a lone CR or LF still splits.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\n|\r"));
    QStringList out;
    for (const QString& zeile : liste.split(umbruch)) {
        const QString pfad = zeile.trimmed();
        if (!pfad.isEmpty())
            out << pfad;
    }
    return out;
}

const QString kUmbruch = QStringLiteral("\r\n");

}  // namespace

QString ohneLeerzeilen(const QString& liste) { return zeilen(liste).join(kUmbruch); }

AnhangAbgleich anhaengeAbgleichen(const QString& beleg, const QString& position) {
    QStringList belegZeilen = zeilen(beleg);
    const QStringList positionsZeilen = zeilen(position);
    QSet<QString> bekannt;
    for (const QString& pfad : belegZeilen)
        bekannt.insert(db::foldCase(pfad));
    for (const QString& pfad : positionsZeilen)
        if (!bekannt.contains(db::foldCase(pfad))) {
            // Remembering the path at once keeps one listed twice in the position from being
            // appended twice.
            bekannt.insert(db::foldCase(pfad));
            belegZeilen << pfad;
        }
    return {belegZeilen.join(kUmbruch), positionsZeilen.join(kUmbruch)};
}

}  // namespace mivo::sales
