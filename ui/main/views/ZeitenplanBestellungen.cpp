/*
 * Adds to the drawing list what one cell of the plan (row z, day column j) shows about deliveries:
 * a marker on the delivery date, a grey area on later days, and a small box for each purchase
 * order of the position. Nothing is painted here; elements are appended to `out`, with `ebene` -1
 * for the area and 1 for the marker and boxes.
 */
#include "ui/main/views/ZeitenplanZeichnung.h"

namespace mivo::nav::views {

namespace {
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString schluessel(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
}  // namespace

void zeichneBestellungen(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, qint64 position,
                         const QDate& liefertermin, Zeichnung& out) {
    // Rows and columns count from 1. A row starting below the visible height is skipped.
    const double oben = (z - 1) * kZeilenhoehe + kKopfhoehe + 1;
    if (oben > g.hoehe)
        return;
    const double tag_ = tagesbreite(g);
    const double tagX = kLinks + (j - 1) * tag_;
    if (liefertermin.isValid() && tag == liefertermin) {
        Element e;
        e.art = Element::Art::Text;
        e.name = QStringLiteral("lt%1_%2").arg(z).arg(schluessel(tag));
        // Sits at the right edge of the day, 16 wide, while the order boxes start from the left.
        e.rect = QRectF(kLinks + j * tag_ + 1 - 16, oben, 16, 63);
        e.rahmen = true;
        e.deckend = true;
        e.farbe = QColor(255, 0, 0);
        e.schrift = 7;
        e.senkrecht = true;
        e.text = QStringLiteral("Liefertermin");
        e.tooltip = QStringLiteral("Liefertermin am ") + datum(tag);
        e.ebene = 1;
        out.elemente.push_back(std::move(e));
    } else if (liefertermin.isValid() && tag > liefertermin) {
        Element e;
        e.art = Element::Art::Flaeche;
        e.name = QStringLiteral("lto%1_%2").arg(z).arg(schluessel(tag));
        e.rect = QRectF(tagX, oben, g.cellwidth, 64);
        e.deckend = true;
        e.farbe = QColor(228, 228, 228);
        e.tooltip = QStringLiteral("Liefertermin am ") + datum(liefertermin) + QStringLiteral(" überschritten ");
        e.ebene = -1;
        out.elemente.push_back(std::move(e));
    }
    int k = 0;
    for (const Bestellposition& b : plan.bestellungen) {
        if (b.position != position)
            continue;
        // In views above 1 an order appears only on its due or confirmed day; otherwise every
        // order of the position is drawn.
        if (g.ansicht > 1 && b.termin != tag && b.bestaetigt != tag)
            continue;
        Element e;
        e.name = QStringLiteral("bestell%1_%2").arg(b.beleg).arg(schluessel(tag));
        // Drawn boxes stand side by side: offsets 1, 17, 33 from the day's left edge. k grows only
        // for drawn orders, so skipped ones leave no gap.
        e.rect = QRectF(tagX + 1 + k * 16, oben, 16, 31);
        ++k;
        // Green is done, yellow is confirmed for another day, and red is confirmed for this day or
        // not confirmed at all.
        if (b.erledigt)
            e.farbe = QColor(0, 255, 0);
        else if (b.bestaetigt.isValid() && b.bestaetigt != tag)
            e.farbe = QColor(255, 255, 0);
        else
            e.farbe = QColor(255, 0, 0);
        e.rahmen = true;
        e.deckend = true;
        e.schrift = 7;
        e.senkrecht = true;
        // Only the first word of the supplier fits the box; the tooltip has the full name.
        e.text = b.lieferant.trimmed().section(u' ', 0, 0);
        e.tooltip = b.lieferant.trimmed() + u'\n' + QStringLiteral("Bestellt am ") + datum(b.bestellt) + u'\n' +
                    QStringLiteral("Bestätigt zum ") + datum(b.bestaetigt) + u'\n';
        e.formular = QStringLiteral("bestell");
        e.id = b.beleg;
        e.ebene = 1;
        out.elemente.push_back(std::move(e));
    }
}

}  // namespace mivo::nav::views
