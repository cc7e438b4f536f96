/*
 * Draws, for one position on one day, the delivery-date marker or the shade of the days after it,
 * and the labels of the purchase orders due. The chart assembly calls it for each printed row and
 * drawn day, before that day's boxes. The due orders are collected first, because their number
 * decides how many get a label of their own and how many share the last one.
 */
#include "navigator/views/ZeitenplanZeichnung.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace mivo::navigator::views {

namespace {
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
// The day as part of an element name, which keeps the labels of one order on different days apart.
QString schluessel(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
}  // namespace

void zeichneBestellungen(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, qint64 position,
                         const QDate& liefertermin, Zeichnung& out) {
    // Rows and days count from 1; a row that would start below the drawing's height adds nothing.
    const double oben = (z - 1) * kZeilenhoehe + kKopfhoehe + 1;
    if (oben > g.hoehe)
        return;
    const double tag_ = tagesbreite(g);
    const double tagX = kLinks + (j - 1) * tag_;
    if (liefertermin.isValid() && tag == liefertermin) {
        Element e;
        e.art = Element::Art::Text;
        e.name = QStringLiteral("lt%1_%2").arg(z).arg(schluessel(tag));
        // 16 wide against the day's right edge, the strip that the label count below leaves free.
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
        // A lower level than the marker, the labels and the boxes, which use 1.
        e.ebene = -1;
        out.elemente.push_back(std::move(e));
    }
    // Views up to 1 take every order of the position whatever its dates; in the others the due or
    // the confirmed date must fall on this day.
    std::vector<const Bestellposition*> faellig;
    for (const Bestellposition& b : plan.bestellungen)
        if (b.position == position && (g.ansicht <= 1 || b.termin == tag || b.bestaetigt == tag))
            faellig.push_back(&b);
    // The labels stay within their day, beside the delivery-date marker: where they are more than
    // its width holds (a day of view 3), the last place stands for the rest, which its tooltip
    // names; a double click opens the first of them.
    const bool marke = liefertermin.isValid() && tag == liefertermin;
    // A day 60 wide with the marker has int(44 / 16) = 2 places. With five orders due, one gets
    // its own label and the second place shows "+4"; the minimum of 1 keeps a place even in a very
    // narrow day.
    const int plaetze = std::max(1, int((tag_ - (marke ? 16 : 0)) / 16));
    const std::size_t einzeln = faellig.size() <= std::size_t(plaetze) ? faellig.size() : std::size_t(plaetze - 1);
    // Green is done, yellow is confirmed for another day, red is confirmed for this day or not
    // confirmed.
    const auto farbe = [&](const Bestellposition& b) {
        if (b.erledigt)
            return QColor(0, 255, 0);
        if (b.bestaetigt.isValid() && b.bestaetigt != tag)
            return QColor(255, 255, 0);
        return QColor(255, 0, 0);
    };
    const auto tipp = [](const Bestellposition& b) {
        return b.lieferant.trimmed() + u'\n' + QStringLiteral("Bestellt am ") + datum(b.bestellt) + u'\n' + QStringLiteral("Bestätigt zum ") +
               datum(b.bestaetigt) + u'\n';
    };
    const auto label = [&](const Bestellposition& b, int k) {
        Element e;
        e.name = QStringLiteral("bestell%1_%2").arg(b.beleg).arg(schluessel(tag));
        e.rect = QRectF(tagX + 1 + k * 16, oben, 16, 31);
        e.farbe = farbe(b);
        e.rahmen = true;
        e.deckend = true;
        e.schrift = 7;
        e.senkrecht = true;
        e.text = b.lieferant.trimmed().section(u' ', 0, 0);
        e.tooltip = tipp(b);
        e.formular = QStringLiteral("bestell");
        e.id = b.beleg;
        e.ebene = 1;
        return e;
    };
    for (std::size_t k = 0; k < einzeln; ++k)
        out.elemente.push_back(label(*faellig[k], int(k)));
    // Past this point faellig[einzeln] exists.
    if (einzeln == faellig.size())
        return;
    Element rest = label(*faellig[einzeln], int(einzeln));
    const int zahl = int(faellig.size() - einzeln);
    rest.text = einzeln > 0 ? QStringLiteral("+%1").arg(zahl) : QString::number(zahl);
    QStringList tipps;
    bool alleErledigt = true, offenRot = false;
    for (std::size_t k = einzeln; k < faellig.size(); ++k) {
        tipps << tipp(*faellig[k]);
        alleErledigt = alleErledigt && faellig[k]->erledigt;
        offenRot = offenRot || farbe(*faellig[k]) == QColor(255, 0, 0);
    }
    rest.tooltip = tipps.join(u'\n');
    // Green needs all of the collected orders done; otherwise a single red one outweighs the
    // yellow ones.
    rest.farbe = alleErledigt ? QColor(0, 255, 0) : offenRot ? QColor(255, 0, 0) : QColor(255, 255, 0);
    out.elemente.push_back(std::move(rest));
}

}  // namespace mivo::navigator::views
