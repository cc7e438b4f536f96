// The month view: four to six weeks, Saturday and Sunday sharing the sixth column.
#include "navigator/lists/RowColours.h"
#include "navigator/views/KalenderRaster.h"
#include "navigator/views/forms/KalenderTeile.h"
#include "navigator/views/forms/KalenderView.h"

namespace mivo::navigator::views {

namespace {
const QColor kWochenFarbe(128, 128, 255);
const QColor kHeute(255, 255, 128);
const QColor kZeitFarbe(172, 172, 255);

void schrift(QWidget* w, bool erledigt, bool fremd) {
    QFont f = w->font();
    f.setStrikeOut(erledigt);
    f.setItalic(fremd);
    w->setFont(f);
}

// A fully transparent background switches the automatic fill off, so the day cell's own colour
// shows through the label.
void farben(QWidget* w, const QColor& hinten, const QColor& vorn) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, hinten);
    p.setColor(QPalette::WindowText, vorn);
    w->setPalette(p);
    w->setAutoFillBackground(hinten.alpha() > 0);
}
}  // namespace

// Black or white, whichever reads better on the colour.
QColor kontrastFarbe(const QColor& c) {
    // Weighted brightness from 0 to 255 in whole numbers; the weights add up to 1000. Pure blue
    // gives 255 * 114 / 1000 = 29 and so white text, while (255, 255, 128) gives 240 and black
    // text.
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000 > 128 ? QColor(Qt::black) : QColor(Qt::white);
}

// Draws into the fresh `canvas_` that `zeichnen` has just made. Everything here is a child of the
// canvas or of a day cell, so the next redraw removes it all with the canvas.
void KalenderView::monatZeichnen() {
    canvas_->setGeometry(rect());
    const Monatsraster m = monatsraster(datum_, size());
    for (int c = 0; c < 6; ++c) {
        auto* t = new QLabel(monatsSpaltentitel(c), canvas_);
        t->setAlignment(Qt::AlignCenter);
        t->setGeometry(c * m.spalte, 0, m.spalte, 20);
    }
    const QDate heute = QDate::currentDate();
    const QColor fremdMonat = palette().color(QPalette::Window);
    // Runs over seven days a week although there are six columns; `zelle` gives the rectangle for
    // each day, weekend days included.
    for (int i = 0; i < m.wochen * 7; ++i) {
        const QDate tag = m.erster.addDays(i);
        const QRect z = m.zelle(tag);
        // The year is compared too, so only days of the shown month turn white. Today's colour is
        // set last and wins even on a day of a neighbouring month.
        QColor farbe = tag.month() == datum_.month() && tag.year() == datum_.year() ? QColor(Qt::white) : fremdMonat;
        if (tag == heute)
            farbe = kHeute;
        // `tag` is captured by value because the double click comes long after the loop variable
        // is gone. The empty time means that only the day is given for the new entry.
        auto* zelle = new Tageszelle(canvas_, tag, farbe, [this, tag] { neuerEintrag(tag, QString()); });
        zelle->setObjectName(QStringLiteral("tag%1").arg(i + 1));
        zelle->setGeometry(z);
        if (tag.dayOfWeek() == 1) {
            auto* kw = new QLabel(QStringLiteral("KW %1").arg(tag.weekNumber()), zelle);
            kw->setObjectName(QStringLiteral("kw"));
            QFont f = kw->font();
            f.setPointSizeF(f.pointSizeF() * 0.8);
            kw->setFont(f);
            farben(kw, kWochenFarbe, Qt::white);
            kw->adjustSize();
            kw->move(1, 1);
        }
        auto* nummer = new QLabel(tagesTitel(tag, m.erster), zelle);
        nummer->setObjectName(QStringLiteral("tagesnummer"));
        nummer->setAlignment(Qt::AlignRight | Qt::AlignTop);
        const Abwesenheit a = abwesenheit(tag);
        // The kind "WE" is drawn like a day without absence, so weekends get no extra text in this
        // view.
        if (!a.text.isEmpty() && a.art != u"WE") {
            QFont f = nummer->font();
            f.setPointSizeF(f.pointSizeF() * 0.85);
            nummer->setFont(f);
            nummer->setText(nummer->text() + u'\n' + a.text);
            farben(nummer, a.farbe, a.art.isEmpty() ? QColor(Qt::black) : QColor(Qt::white));
        } else {
            farben(nummer, Qt::transparent, Qt::black);
        }
        // Must follow the final text and font: the move to the right edge uses the width computed
        // here.
        nummer->adjustSize();
        nummer->move(z.width() - nummer->width() - 2, 1);
        const std::vector<KalenderEintrag> tagesliste = tagesEintraege(eintraege_, geburtstage_, tag);
        int zeile = 0;
        for (const KalenderEintrag& e : tagesliste) {
            // Counted before the hidden entries are skipped, so these keep their row. If the
            // second of three entries is hidden, the others stand at y 20 and 60, and 40 stays
            // empty.
            ++zeile;
            if (ausgeblendet(e, privateAusblenden_, user_))
                continue;
            const int y = 20 * zeile;
            // Entries with a negative id never count as someone else's; `eintragOeffnen` treats
            // such an id as that of an address.
            const bool fremd = e.id > 0 && e.besitzer != user_;
            QLabel* zeit = eintragsfeld(zelle, e.id, QStringLiteral("Zeit%1").arg(e.id));
            zeit->setText(e.ganztags ? QStringLiteral("Ganzt.") : e.zeit);
            if (e.ganztags)
                zeit->setToolTip(QStringLiteral("Ganztägig"));
            farben(zeit, kZeitFarbe, Qt::white);
            QFont klein = zeit->font();
            klein.setPointSizeF(klein.pointSizeF() * 0.85);
            zeit->setFont(klein);
            zeit->setGeometry(0, y, 35, 20);
            auto* person = new QLabel(e.kurz, zelle);
            person->setToolTip(QStringLiteral("Bearbeiter: ") + e.name);
            schrift(person, e.erledigt, false);
            person->setGeometry(35, y, 21, 20);
            // The suffix keeps the two kinds of id apart: -15 becomes "Termin15_0" and 15 becomes
            // "Termin15".
            const QString name = e.id < 0 ? QStringLiteral("Termin%1_0").arg(-e.id) : QStringLiteral("Termin%1").arg(e.id);
            // Ends up as the number of pictures really placed, because `ordnerbilder` asks for a
            // position only for a readable one. With two pictures at x 57 and 77 the subject
            // starts at 97.
            int bilder = 0;
            ordnerbilder(zelle, e, name, [&](int k) {
                bilder = k + 1;
                return QPoint(57 + 20 * k, y);
            });
            QLabel* betreff = eintragsfeld(zelle, e.id, name);
            betreff->setText(sichtbarerBetreff(e, privateAusblenden_));
            betreff->setToolTip(e.betreff);
            schrift(betreff, e.erledigt, fremd);
            if (e.farbe) {
                const QColor c = lists::rgbColour(*e.farbe);
                farben(betreff, c, kontrastFarbe(c));
            } else {
                farben(betreff, Qt::transparent, fremd ? QColor(Qt::gray) : QColor(Qt::black));
            }
            // The lower bound of 0 keeps the width from turning negative in a cell narrower than
            // 60 pixels.
            betreff->setGeometry(57 + 20 * bilder, y, std::max(0, z.width() - 60), 20);
        }
    }
}

}  // namespace mivo::navigator::views
