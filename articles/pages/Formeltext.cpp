/*
 * Supplies the formula editors with their symbol lists and inserts a chosen symbol into the text.
 * The insertion works on a plain copy of text, caret and selection, so it needs no widget.
 */
#include "articles/pages/Formeltext.h"

namespace mivo::articles::pages {

Formelstand einfuegen(const Formelstand& s, const QString& symbol) {
    // Both values are forced into the text, the length after the start because it depends on it.
    // For "B*H" with start 2 and length 5 the length becomes 1; inserting "P1" gives "B*P1" with
    // the caret at 4.
    const int anfang = std::clamp(s.anfang, 0, int(s.text.size()));
    const int laenge = std::clamp(s.laenge, 0, int(s.text.size()) - anfang);
    Formelstand r;
    r.text = s.text.left(anfang) + symbol + s.text.mid(anfang + laenge);
    r.anfang = anfang + int(symbol.size());
    return r;
}

std::vector<Formelsymbol> formelsymbole(const std::vector<FormelParameter>& parameter, const QStringList& captions) {
    std::vector<Formelsymbol> r;
    // Parameters of the article replace the fixed symbols completely; the two lists are never
    // mixed.
    if (!parameter.empty()) {
        for (const FormelParameter& p : parameter) {
            const QString k = p.kbez.trimmed();
            // A blank short name falls back to the number: parameter 7 inserts "MG(7)".
            r.push_back({QString::number(p.nr), p.bez.trimmed(), k.isEmpty() ? QStringLiteral("MG(%1)").arg(p.nr) : k});
        }
        return r;
    }
    r.push_back({{}, QStringLiteral("Breite"), QStringLiteral("B")});
    r.push_back({{}, QStringLiteral("Höhe"), QStringLiteral("H")});
    r.push_back({{}, QStringLiteral("Tiefe"), QStringLiteral("T")});
    // The number follows the position, not the count of entries shown: with the second caption
    // empty, the first and third still give P1 and P3.
    for (int i = 0; i < 6 && i < captions.size(); ++i)
        if (!captions[i].trimmed().isEmpty())
            r.push_back({{}, captions[i].trimmed(), QStringLiteral("P%1").arg(i + 1)});
    return r;
}

const std::vector<Formelsymbol>& formelfunktionen() {
    // The inserted texts end with the open parenthesis, so the caret lands where the first
    // argument goes.
    static const std::vector<Formelsymbol> f{
        {{}, QStringLiteral("Wenn"), QStringLiteral("IIF(")},
        {{}, QStringLiteral("Runden"), QStringLiteral("ROUND(")},
        {{}, QStringLiteral("Aufrunden"), QStringLiteral("CEILING(")},
        {{}, QStringLiteral("Abrunden"), QStringLiteral("FLOOR(")},
        {{}, QStringLiteral("Zwischen"), QStringLiteral("BETWEEN(")},
    };
    return f;
}

const QStringList& flaechenLegende() {
    static const QStringList l{QStringLiteral("B = Breite des Artikels"),
                               QStringLiteral("H= Länge/Höhe des Artikels"),
                               QStringLiteral("S= Stärke des Artikels"),
                               QStringLiteral("T = Tiefe des Artikels"),
                               QStringLiteral("D = Durchmesser des Artikels"),
                               QStringLiteral("PI()= Zahl PI (3.1415926...)"),
                               QStringLiteral("Beispiel für ein Rundrohr: PI()*D*L"),
                               QStringLiteral("Beispiel für ein VK-Rohr: 2 * T +2 * B * L")};
    return l;
}

}  // namespace mivo::articles::pages
