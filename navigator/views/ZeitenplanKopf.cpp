/*
 * Builds the fixed frame of the chart as a list of drawable elements: axis captions, grid lines,
 * status captions and the labels of the visible rows. The small helpers each append to the element
 * list, and some steps then adjust the element just appended, so a helper and its adjustment must
 * stay next to each other. The order of appending matters too, since opaque captions cover what
 * came before them. Besides the elements, the header pass records in the plan which rows got a
 * label and in the drawing how many rows exist and were drawn.
 */
#include "navigator/views/ZeitenplanZeichnung.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace mivo::navigator::views {

namespace {

// One shared German locale keeps weekday names and the decimal comma independent of the system's
// settings.
const QLocale& deutsch() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

const QColor kGrau(192, 192, 192);

struct Status {
    const char* kurz;
    const char* lang;
};
// The index is shared with Zeitenplanzeile::lampen, so reordering these entries would put captions
// and tooltips over the wrong lamps. The texts contain umlauts and are therefore read with
// fromUtf8.
const Status kStatus[5] = {{"KP", "Kaufmännische Prüfung"},
                           {"TP", "Technische Prüfung"},
                           {"KO", "Kostendeckung"},
                           {"BS", "Bestellungen komplett"},
                           {"WE", "Wareneingang komplett"}};

void text(Zeichnung& z, const QString& name, const QRectF& r, const QString& caption, bool rahmen = true,
          const QString& tooltip = {}) {
    Element e;
    e.name = name;
    e.rect = r;
    e.text = caption;
    e.rahmen = rahmen;
    // Framed captions are opaque: a later one covers an earlier one where they overlap.
    e.deckend = rahmen;
    e.farbe = Qt::white;
    e.tooltip = tooltip;
    z.elemente.push_back(std::move(e));
}

// The rectangle holds start and end point, not an area: a horizontal line has height 0 and a
// vertical one width 0.
void linie(Zeichnung& z, const QString& name, double x1, double y1, double x2, double y2, const QColor& farbe, int breite = 1) {
    Element e;
    e.art = Element::Art::Linie;
    e.name = name;
    e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.farbe = farbe;
    e.schrift = breite;  // the line's width
    z.elemente.push_back(std::move(e));
}

QString wochentag(const QDate& d) { return deutsch().dayName(d.dayOfWeek()).left(2); }

// The caption just drawn, where it crosses the drawing area's right edge (the week's last day
// lies partly outside it): laid into what is visible; a text that does not fit there gives way
// to `kurz`, or to none, with the whole text as its tooltip.
void amRand(Zeichnung& z, const Geometrie& g, const QString& kurz = {}) {
    // Works on the last element, so it has to be called right after text() and before the next
    // line is appended.
    Element& e = z.elemente.back();
    if (g.breite <= 0 || e.rect.right() <= g.breite)
        return;
    // With cellwidth 14 and an area 2688 wide, the seventh day runs from 2396 to 2732 and is cut
    // to 2688. A caption starting beyond the edge gets width 0 instead of a negative one.
    e.rect.setRight(std::max(e.rect.left(), double(g.breite)));
    if (!g.textbreite || g.textbreite(e.text) <= e.rect.width())
        return;
    // A tooltip already set is kept, such as the date on the day captions of the seven-week view.
    if (e.tooltip.isEmpty())
        e.tooltip = e.text;
    e.text = !kurz.isEmpty() && g.textbreite(kurz) <= e.rect.width() ? kurz : QString();
}

void statusKoepfe(Zeichnung& z) {
    for (int i = 0; i < 5; ++i) {
        // The five captions start at 300, 316 up to 364 and end at 380, exactly at kLinks.
        text(z, QStringLiteral("status%1").arg(i + 1), QRectF(300 + 16 * i, 16, 16, 16), QString::fromUtf8(kStatus[i].kurz), true,
             QString::fromUtf8(kStatus[i].lang));
        z.elemente.back().schrift = 6;  // two letters in 16 pixels
    }
}

// Turns minutes into hours rounded to two decimals: 100 minutes give 1.67 and the text "1,67 Std".
QString stunden(double minuten) {
    return deutsch().toString(std::round(minuten / 60.0 * 100.0) / 100.0, 'f', 2) + QStringLiteral(" Std");
}

}  // namespace

int gezeichneteTage(int ansicht) { return ansicht == 3 ? kGeladeneTage : (ansicht == 2 ? 7 : 1); }

// With cellwidth 14 a day is 336 pixels wide in the hourly views and 14 in view 3.
double tagesbreite(const Geometrie& g) { return g.ansicht == 3 ? g.cellwidth : 24.0 * g.cellwidth; }

void zeichneKopf(Zeitenplan& plan, const Geometrie& g, int offset, Zeichnung& z) {
    // Only the box register is emptied; the elements are appended to whatever the drawing already
    // holds.
    z.register_.clear();
    const int cw = g.cellwidth;
    const int n = int(plan.zeilen.size());
    z.zeilen = n;
    // Vertical lines reach the lower of the area's bottom and the last row's end: 10 rows need 672
    // pixels, even if the area is only 500 high.
    const double unten = std::max<double>(g.hoehe, kZeilenhoehe * n + kKopfhoehe);
    const QColor schwarz(Qt::black);
    if (g.ansicht != 3) {
        text(z, QStringLiteral("wochentag"), QRectF(1, 1, 380, 16), QStringLiteral("Wochentag"));
        if (g.ansicht <= 1)
            text(z, QStringLiteral("uhrzeit"), QRectF(1, 16, 380, 16), QStringLiteral("Uhrzeit"));
        text(z, QStringLiteral("auftragpos"), QRectF(1, 16, 150, 16), QStringLiteral("Auftrag/Pos."));
        text(z, QStringLiteral("bezeichnung"), QRectF(151, 16, 150, 16), QStringLiteral("Bezeichnung"));
        statusKoepfe(z);
        linie(z, QStringLiteral("links"), kLinks, 0, kLinks, unten, schwarz, 2);
        for (int k = 0; k < gezeichneteTage(g.ansicht); ++k) {
            const QDate tag = plan.erster.addDays(k);
            const double x = kLinks + 24.0 * k * cw;
            text(z, QStringLiteral("tag%1").arg(k), QRectF(x, 1, 24.0 * cw, 16),
                 wochentag(tag) + QStringLiteral(", ") + tag.toString(QStringLiteral("dd.MM.yyyy")));
            amRand(z, g, wochentag(tag));
            // Cells narrower than 12 pixels get neither hour numbers nor cell lines, just the line
            // at the day's end.
            if (cw >= 12)
                for (int h = 0; h < 24; ++h) {
                    text(z, QStringLiteral("stunde%1_%2").arg(k).arg(h), QRectF(x + h * cw + 1, 16, cw + 1, 16), QString::number(h),
                         false);
                    amRand(z, g);
                    linie(z, QStringLiteral("zelle%1_%2").arg(k).arg(h), x + h * cw, 16, x + h * cw, unten, kGrau);
                }
            linie(z, QStringLiteral("tagende%1").arg(k), x + 24.0 * cw, 0, x + 24.0 * cw, unten, schwarz, 2);
        }
        linie(z, QStringLiteral("kopf1"), 0, 16, 2688, 16, schwarz);
        linie(z, QStringLiteral("kopf2"), 0, 32, 2688, 32, schwarz);
        // Row r spans 64r - 32 to 64r + 32, so 64r is its middle: row 1 lies between 32 and 96
        // with its middle at 64. Lines below the area are left out.
        for (int r = 1; r <= n && kZeilenhoehe * r <= g.hoehe; ++r) {
            linie(z, QStringLiteral("mitte%1").arg(r), 0, kZeilenhoehe * r, 2688, kZeilenhoehe * r, kGrau);
            if (kZeilenhoehe * r + 32 <= g.hoehe)
                linie(z, QStringLiteral("boden%1").arg(r), 0, kZeilenhoehe * r + 32, 2688, kZeilenhoehe * r + 32, schwarz);
        }
    } else {
        text(z, QStringLiteral("kalenderwoche"), QRectF(1, 1, 380, 16), QStringLiteral("Kalenderwoche"));
        text(z, QStringLiteral("wochentag"), QRectF(1, 16, 380, 16), QStringLiteral("Wochentag"));
        statusKoepfe(z);
        // Outside the day view ersterTag gives a Monday, so each block of seven columns is a
        // calendar week.
        const QDate montag = plan.erster;
        for (int k = 0; k < 7; ++k) {
            const double x = kLinks + 7.0 * k * cw;
            text(z, QStringLiteral("woche%1").arg(k), QRectF(x, 1, 7.0 * cw, 16), QString::number(montag.addDays(7 * k).weekNumber()));
            amRand(z, g);
            if (cw >= 12)
                for (int h = 0; h < 7; ++h) {
                    const QDate tag = montag.addDays(7 * k + h);
                    text(z, QStringLiteral("tag%1_%2").arg(k).arg(h), QRectF(x + h * cw + 1, 16, cw + 1, 16), wochentag(tag), false,
                         tag.toString(QStringLiteral("dd.MM.yyyy")));
                    amRand(z, g);
                    linie(z, QStringLiteral("zelle%1_%2").arg(k).arg(h), x + h * cw, 16, x + h * cw, unten, kGrau);
                }
            linie(z, QStringLiteral("wochenende%1").arg(k), x + 7.0 * cw, 0, x + 7.0 * cw, unten, schwarz, 2);
        }
        linie(z, QStringLiteral("kopf1"), 0, 16, g.breite, 16, schwarz);
        linie(z, QStringLiteral("kopf2"), 0, 32, g.breite, 32, schwarz);
        for (int r = 1; r <= n && kZeilenhoehe * r + 32 <= g.hoehe; ++r)
            linie(z, QStringLiteral("boden%1").arg(r), 0, kZeilenhoehe * r + 32, g.breite, kZeilenhoehe * r + 32, kGrau);
    }
    // Stays at least 1 even when the plan has no rows.
    z.scrollMax = std::max(n, 1);

    // Row labels from the first row not scrolled away, as long as they start inside the area.
    for (Zeitenplanzeile& zeile : plan.zeilen)
        zeile.gedruckt = false;
    // Counts drawn rows separately from the plan index i: with offset 3, plan row 3 is drawn at
    // the top and its elements are named with 1.
    int x = 0;
    for (int i = std::max(offset, 0); i < n; ++i) {
        const int y = kKopfhoehe + kZeilenhoehe * x;
        // In an area 500 high the tops run 32, 96 up to 480, which makes eight rows; the last may
        // be cut off below.
        if (y > g.hoehe)
            break;
        ++x;
        Zeitenplanzeile& zeile = plan.zeilen[std::size_t(i)];
        zeile.gedruckt = true;
        // The desired date wins over the delivery date, and that over the order's date. If none is
        // valid, the label shows no date.
        const QDate termin = zeile.gewuenscht.isValid() ? zeile.gewuenscht
                                                        : (zeile.liefertermin.isValid() ? zeile.liefertermin : zeile.auftragstermin);
        Element pos;
        pos.name = QStringLiteral("pos%1").arg(x);
        pos.rect = QRectF(1, y, 150, 65);
        pos.schrift = 7;
        pos.farbe = Qt::white;
        pos.deckend = true;
        pos.rahmen = true;
        pos.umbruch = true;
        pos.text = zeile.auftrag.trimmed() + QStringLiteral("/") + zeile.pos.trimmed() + u' ' + stunden(zeile.sollzeit) + u'\n' +
                   QStringLiteral("Liefertermin:") + termin.toString(QStringLiteral("dd.MM.yyyy")) + u'\n' + zeile.kunde.trimmed();
        pos.formular = QStringLiteral("position");
        pos.id = zeile.position;
        z.elemente.push_back(pos);
        // Copying takes over font, colours and frame. The form and id are cleared below, so only
        // the position label opens something on double click.
        Element bez = pos;
        bez.name = QStringLiteral("bez%1").arg(x);
        bez.rect = QRectF(150, y, 151, 65);
        bez.text = zeile.produkt.trimmed() + u'\n' + zeile.material.trimmed();
        bez.formular.clear();
        bez.id = 0;
        z.elemente.push_back(bez);
        // Uses the same 16-pixel columns as the status captions, so each lamp stands under its
        // abbreviation.
        for (int s = 0; s < 5; ++s) {
            Element lampe;
            lampe.art = Element::Art::Bild;
            lampe.name = QStringLiteral("lampe%1_%2").arg(x).arg(s + 1);
            lampe.rect = QRectF(300 + 16 * s, y, 16, 16);
            lampe.bild = zeile.lampen[std::size_t(s)] ? QStringLiteral("kugel1") : QStringLiteral("kugel2");
            lampe.tooltip = QString::fromUtf8(kStatus[s].lang);
            z.elemente.push_back(std::move(lampe));
        }
    }
    z.gezeichnet = x;
}

}  // namespace mivo::navigator::views
