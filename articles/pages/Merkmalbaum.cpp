/*
 * Turns ordered parameter rows into tree nodes and gives the numbering and sub-row rules for them.
 */
#include "articles/pages/Merkmalbaum.h"

#include <QSet>

namespace mivo::articles::pages {

std::vector<MerkmalKnoten> merkmalbaum(const std::vector<MerkmalZeile>& zeilen) {
    std::vector<MerkmalKnoten> knoten;
    QSet<qint64> da;
    for (const MerkmalZeile& z : zeilen) {
        // Input order matters: a child ahead of its parent is dropped, and its own children with
        // it, since its id does not enter da.
        if (z.parent != 0 && !da.contains(z.parent))
            continue;
        MerkmalKnoten k;
        // Example: row 12 under parent 5 gets the key "_12" and the parentKey "_5".
        k.key = QStringLiteral("_%1").arg(z.id);
        k.text = QStringLiteral("%1 %2").arg(z.nr).arg(z.bez.trimmed());
        k.bild = z.art;
        k.id = z.id;
        if (z.parent != 0)
            k.parentKey = QStringLiteral("_%1").arg(z.parent);
        knoten.push_back(k);
        da.insert(z.id);
    }
    return knoten;
}

int hoechsteNummer(const std::vector<MerkmalZeile>& zeilen) {
    int n = 0;
    for (const MerkmalZeile& z : zeilen)
        n = std::max(n, z.nr);
    return n;
}

std::optional<Unterzeile> unterzeile(int art) {
    if (art == Auswahlbox)
        return Unterzeile{QStringLiteral("Auswahl"), Auswahl};
    if (art == Auswahl)
        return Unterzeile{QStringLiteral("Untergruppe"), Eingabefeld};
    return std::nullopt;
}

}  // namespace mivo::articles::pages
