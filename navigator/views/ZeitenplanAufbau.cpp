/*
 * Puts one chart together from a loaded plan: the header first, then row by row and day by day the
 * order labels and the boxes, all collected in one drawing that later boxes consult to find their
 * place.
 */
#include "navigator/views/ZeitenplanZeichnung.h"

namespace mivo::navigator::views {

Zeichnung zeichneZeitenplan(Zeitenplan& plan, const Geometrie& g, int offset, const QSet<qint64>& vorhanden,
                            const Zeitquellen& quellen) {
    Zeichnung z;
    zeichneKopf(plan, g, offset, z);
    if (plan.zeilen.empty()) {
        z.status = QStringLiteral("Keine Daten");
        return z;
    }
    // The plan rows of each position and date, in load order.
    QHash<qint64, std::vector<const Planzeile*>> jePosition;
    // A row without a first worker gets no box.
    for (const Planzeile& p : plan.plan)
        if (p.werker[0] != 0)
            jePosition[p.position].push_back(&p);
    const int tage = gezeichneteTage(g.ansicht);
    int reihe = 0;
    for (const Zeitenplanzeile& zeile : plan.zeilen) {
        if (!zeile.gedruckt)
            continue;
        // Counts printed rows alone, so a hidden one leaves no gap.
        ++reihe;
        const QDate termin = zeile.liefertermin.isValid() ? zeile.liefertermin : zeile.auftragstermin;
        // Load order is kept, since a box is placed after those already registered.
        const auto& eigene = jePosition[zeile.position];
        for (int j = 1; j <= tage; ++j) {
            const QDate tag = plan.erster.addDays(j - 1);
            zeichneBestellungen(plan, g, reihe, j, tag, zeile.position, termin, z);
            for (const Planzeile* p : eigene)
                if (p->datum == tag && vorhanden.contains(p->id))
                    zeichneBox(plan, g, reihe, j, tag, *p, quellen, z);
        }
    }
    return z;
}

}  // namespace mivo::navigator::views
