#pragma once

#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace mivo::test {

// The grid's column captions as the user reads them.
inline QStringList spaltenkoepfe(const QTableWidget& grid) {
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out << (grid.horizontalHeaderItem(c) ? grid.horizontalHeaderItem(c)->text() : QString());
    return out;
}

// Captions that still read like a field name: an underscore, all capitals, or one lower-case word
// (captions with blanks such as "zu übern. Menge" are words, not field names).
inline QStringList roheKoepfe(const QTableWidget& grid) {
    QStringList out;
    for (const QString& k : spaltenkoepfe(grid)) {
        const bool einWort = !k.contains(u' ');
        if (k.isEmpty() || k.contains(u'_') || (einWort && k.front().isLower()) || (k.size() > 3 && k == k.toUpper() && !k.contains(u'-')))
            out << k;
    }
    return out;
}

// Captions cut off because their column is narrower than the caption's text.
inline QStringList abgeschnitteneKoepfe(const QTableWidget& grid) {
    QStringList out;
    const QHeaderView* kopf = grid.horizontalHeader();
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString k = spaltenkoepfe(grid).at(c);
        if (!grid.isColumnHidden(c) && kopf->sectionSize(c) < kopf->fontMetrics().horizontalAdvance(k))
            out << k;
    }
    return out;
}

}  // namespace mivo::test
