/*
 * Maps a list's type code to the captions, visibility and locking of its option boxes, and turns a
 * saved sort text into sort keys for a given result. The two functions do not call each other and
 * keep nothing between calls, so their results depend on their arguments alone. The boxes come
 * from chains of type code tests in which the first match wins. The sort reader checks its entries
 * against the columns the result really has, so a saved sort that names a missing column gets
 * shorter instead of failing.
 */
#include "navigator/lists/OptionBoxes.h"

#include "navigator/lists/TypeCodes.h"

#include <cstdlib>

namespace mivo::navigator::lists {

std::array<OptionBox, 6> optionBoxes(int t, bool right28, bool productionChanges) {
    std::array<OptionBox, 6> b;
    // The sign of a type code tells lists apart, so most tests use t; only box 4 also looks at the
    // absolute value.
    const int a = std::abs(t);
    // The array index is the box number, so slot 0 stays at its defaults. Code -3001 shows box 1
    // only when productionChanges is set.
    b[1].visible = isOneOf(t, {1, 2, 4, 5, 8, 9, 10, 11, 12, 13, 14, 19, 21, 27, 32, 40, 41, 51, 53, 62, 63, 64, 112, 114, 119, 202,
                          501, 521, 777, 778, 779, 1021, 1032, 1111, 1112, 1214, 1235, 1414, 1991, 2011, 2012, 2021, 2027,
                          3011, 3012, 4012, 5012, 7001, 8000, 9013, 9501, -66, -508, -777, -1012, -1013, -1299, -2002,
                          -2013, -2032, -3003}) ||
                   (t == -3001 && productionChanges);
    // These two captions stand when no branch below replaces them. Box 2 is hidden unless its
    // branch also sets visible, as for 1, 14 and 1991.
    QString box2 = QStringLiteral("Anhänge anzeigen");
    QString box1 = QStringLiteral("erledigte Ausblenden");
    if (t == 1) {
        box1 = QStringLiteral("keine Ansprechpartner");
        box2 = QStringLiteral("nur Ansprechpartner");
        b[2].visible = true;
    } else if (isOneOf(t, {-2002, -3003})) {
        box1 = QStringLiteral("Null-Bestände ausblenden");
    } else if (t == 5) {
        box1 = QStringLiteral("alle Jahre");
    } else if (t == 4) {
        box1 = QStringLiteral("Zeitbuchungen anzeigen");
    } else if (isOneOf(t, {40, 41, 12})) {
        box1 = QStringLiteral("gelieferte Ausblenden");
    } else if (isOneOf(t, {32, 1032})) {
        box1 = QStringLiteral("bezahlte ausblenden");
    } else if (t == -66) {
        box1 = QStringLiteral("nicht zu mahnende Kunden ausblenden");
    } else if (isOneOf(t, {-1012, -1013, -2013, -2032})) {
        box1 = QStringLiteral("nur aktuelles Jahr");
    } else if (isOneOf(t, {8, -508, 501})) {
        box1 = QStringLiteral("ausgeschiedene ausblenden");
    } else if (isOneOf(t, {777, 778, 779, -777})) {
        box1 = QStringLiteral("Unterprojekte ausblenden");
    } else if (isOneOf(t, {2, 62, 63, 64})) {
        box1 = QStringLiteral("nicht verwendbare ausblenden");
    } else if (t == 1991) {
        box1 = QStringLiteral("Erledigte ausblenden");
        box2 = QStringLiteral("Getestete ausblenden");
        b[2].visible = true;
    } else if (t == -3001) {
        box1 = QStringLiteral("Aufträge anzeigen");
    } else if (t == 14) {
        box2 = QStringLiteral("interne Lieferscheine");
        b[2].visible = true;
    }
    b[1].caption = box1;
    b[2].caption = box2;

    // Both signs count here: -66 and 66 show the box. 40 is tested with its sign, so -40 does not.
    b[4].visible = isOneOf(a, {1, 9, 10, 11, 12, 13, 14, 32, 41, 51, 66, 1062, 1111, 1991, 2011, 2062}) || t == 40;
    if (isOneOf(t, {9, 10, 11, 13, 14, 51, 1111, 2011}))
        b[4].caption = QStringLiteral("nur eigene anzeigen");
    else if (t == 32)
        b[4].caption = QStringLiteral("nur fällige anzeigen");
    else if (t == 12)
        b[4].caption = QStringLiteral("berechnete ausblenden");
    else if (t == -66)
        b[4].caption = QStringLiteral("nur überfällige Rechnungen");
    else if (a == 1062 || a == 2062)
        b[4].caption = QStringLiteral("Stücklistenartikel");
    else if (t == 1991)
        b[4].caption = QStringLiteral("Interne ausblenden");
    else if (t == 41)
        b[4].caption = QStringLiteral("erledigte ausblenden");
    else if (t == 40)
        b[4].caption = QStringLiteral("nur Hauptartikel anzeigen");
    else
        b[4].caption = QStringLiteral("Freifelder anzeigen");
    // This applies to hidden boxes too, so code that reads box 4 must test the type code as well
    // as the tick.
    if (!right28) {
        b[4].enabled = false;
        b[4].forcedTick = true;
    }
    if (isOneOf(t, {12, 19, 112, 119, 1900, 2012, 3012, 4012, 5012}))
        b[5].caption = QStringLiteral("nur eigene anzeigen");
    else if (isOneOf(t, {9, 10, 11, 14, 1111}))
        b[5].caption = QStringLiteral("Freifelder anzeigen");
    else
        b[5].caption = QStringLiteral("Gutschriften anzeigen");
    return b;
}

std::vector<SortKey> savedSort(const QString& setting, const ResultSet& rows, int typeCode) {
    std::vector<SortKey> keys;
    for (const QString& entry : setting.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u',');
        const QString field = parts.value(0).trimmed().toLower();
        if (field.isEmpty() || rows.column(field) < 0)
            continue;
        bool desc = false;
        // The scan starts after the name, so a column called "description" does not turn its own
        // key descending.
        for (int i = 1; i < parts.size(); ++i)
            desc = desc || parts[i].contains(QStringLiteral("DESC"), Qt::CaseInsensitive);
        keys.push_back({rows.names()[rows.column(field)], desc});
    }
    const QString group = QStringLiteral("gruppe");
    // An empty sort stays empty. A sort on "nummer" alone becomes "gruppe" descending, then
    // "nummer"; one already led by "gruppe" keeps its own direction.
    if (typeCode == 40 && !keys.empty() && keys.front().column.compare(group, Qt::CaseInsensitive) != 0 && rows.column(group) >= 0)
        keys.insert(keys.begin(), SortKey{rows.names()[rows.column(group)], true});
    return keys;
}

}  // namespace mivo::navigator::lists
