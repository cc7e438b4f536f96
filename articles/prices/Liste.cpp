/*
 * Searches, sorts and formats price lists held in memory. Sorting never moves rows directly: an
 * order of row indexes is built first, and `umstellen` then applies it to the rows and their
 * positions together, so entry i of both vectors keeps meaning the same purchase position.
 * `sortieren` does both steps, while `neuesteZuerst` only returns the order, so that a caller can
 * apply it to further data of its own.
 */
#include "articles/prices/Liste.h"

#include <algorithm>
#include <numeric>

namespace mivo::articles::prices {

// Returns row indexes, which are valid only until the list is reordered. Leading blanks stay part
// of the search text.
std::vector<int> suchen(const Liste& liste, QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    std::vector<int> treffer;
    for (int i = 0; i < int(liste.zeilen.size()); ++i) {
        bool passt = text.isEmpty();
        for (const Zelle& z : liste.zeilen[std::size_t(i)]) {
            if (passt)
                break;
            if (const QString* s = std::get_if<QString>(&z))
                passt = s->contains(text, Qt::CaseInsensitive);
        }
        if (passt)
            treffer.push_back(i);
    }
    return treffer;
}

namespace {
// Cells of different types are ordered by their place in the variant: text, date, number. This
// test also guarantees that the `std::get` calls below find the same type in `b`.
int vergleichen(const Zelle& a, const Zelle& b) {
    if (a.index() != b.index())
        return int(a.index()) - int(b.index());
    if (const QString* s = std::get_if<QString>(&a))
        return QString::compare(*s, std::get<QString>(b), Qt::CaseInsensitive);
    if (const QDate* d = std::get_if<QDate>(&a)) {
        const QDate& e = std::get<QDate>(b);
        const qint64 x = d->isValid() ? d->toJulianDay() : -1;
        const qint64 y = e.isValid() ? e.toJulianDay() : -1;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const db::Decimal& x = std::get<db::Decimal>(a);
    const db::Decimal& y = std::get<db::Decimal>(b);
    return x < y ? -1 : y < x ? 1 : 0;
}
}  // namespace

// `spalte` must exist in every row, as it is not checked. Descending swaps the comparison instead
// of reversing the result, which is why equal values keep their order both ways.
void sortieren(Liste& liste, int spalte, bool absteigend) {
    std::vector<std::size_t> folge(liste.zeilen.size());
    std::iota(folge.begin(), folge.end(), std::size_t(0));
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
        const int c = vergleichen(liste.zeilen[a][std::size_t(spalte)], liste.zeilen[b][std::size_t(spalte)]);
        return absteigend ? c > 0 : c < 0;
    });
    umstellen(liste, folge);
}

// Both columns must hold dates in every row; another cell type makes `std::get` throw.
std::vector<std::size_t> neuesteZuerst(const Liste& liste, int spalte, int dann, bool nachPosition) {
    const auto tag = [&](std::size_t i, int s) {
        const QDate& d = std::get<QDate>(liste.zeilen[i][std::size_t(s)]);
        return d.isValid() ? d.toJulianDay() : qint64(-1);
    };
    std::vector<std::size_t> folge(liste.zeilen.size());
    std::iota(folge.begin(), folge.end(), std::size_t(0));
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
        if (tag(a, spalte) != tag(b, spalte))
            return tag(a, spalte) > tag(b, spalte);
        if (tag(a, dann) != tag(b, dann))
            return tag(a, dann) > tag(b, dann);
        return nachPosition && liste.positionen[a] < liste.positionen[b];
    });
    return folge;
}

// `folge` must name each row exactly once: rows are moved out, so a repeated index would yield a
// moved-from row and an omitted one would be lost.
void umstellen(Liste& liste, const std::vector<std::size_t>& folge) {
    Liste neu{liste.titel, {}, {}};
    neu.zeilen.reserve(folge.size());
    neu.positionen.reserve(folge.size());
    for (std::size_t i : folge) {
        neu.zeilen.push_back(std::move(liste.zeilen[i]));
        neu.positionen.push_back(liste.positionen[i]);
    }
    liste = std::move(neu);
}

QString anzeige(const Zelle& zelle) {
    if (const QString* s = std::get_if<QString>(&zelle))
        return *s;
    if (const QDate* d = std::get_if<QDate>(&zelle))
        return d->isValid() ? d->toString(QStringLiteral("dd.MM.yyyy")) : QString();
    QString t = std::get<db::Decimal>(zelle).toString();
    // Zeros are cut only behind a decimal point: "12.50" becomes "12,5" and "3.00" becomes "3",
    // but "100" stays as it is.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

}  // namespace mivo::articles::prices
