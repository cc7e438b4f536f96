// The day, work-week and week view: half-hour slots, entries side by side where they share
// half hours, duration bars and the hour ruler.
#include "time/ZeitDienste.h"
#include "ui/base/BaseMonthView.h"
#include "navigator/lists/RowColours.h"
#include "navigator/views/KalenderRaster.h"
#include "navigator/views/forms/KalenderTeile.h"
#include "navigator/views/forms/KalenderView.h"

#include <QScrollBar>

namespace mivo::navigator::views {

// Defined with the month view and declared here by hand, so the two signatures must be kept alike.
QColor kontrastFarbe(const QColor& c);

namespace {
const QColor kAktTag(255, 255, 200);
const QColor kWochenende(255, 230, 230);
const QColor kAbwesend(220, 220, 255);
const QColor kHintergrund(171, 179, 219);

// Darkens by a bitwise AND on each channel, not by scaling. (255, 255, 200) becomes (220, 220,
// 200) with mask 220 and (192, 192, 192) with mask 192.
QColor maskiert(const QColor& c, int m) { return QColor(c.red() & m, c.green() & m, c.blue() & m); }

QFrame* linie(QWidget* parent, int x, int y, int breite) {
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setGeometry(x, y, breite, 1);
    return l;
}
}  // namespace

// Relies on `refresh` having created `monthview_` and `scrollbar_`, which it does whenever `tage_`
// is above 0, and on `zeichnen` having made the canvas. It places the controls first, because the
// canvas and the column width depend on where the month view begins.
void KalenderView::tageZeichnen() {
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, kHintergrund);
        setPalette(p);
    }
    constexpr int kRoll = 20, kOben = 40;
    scrollbar_->setGeometry(width() - kRoll, 0, kRoll, height());
    const QSize ms = monthview_->sizeHint();
    monthview_->setGeometry(std::max(0, width() - kRoll - ms.width()), 0, ms.width(), ms.height());
    monthview_->show();
    scrollbar_->show();
    monthview_->raise();
    scrollbar_->raise();
    // The canvas ends at the left edge of the month view, so the day columns never run beneath it.
    // In a very narrow window the width stops at 0.
    canvas_->setGeometry(0, 0, std::max(0, monthview_->x()), height());
    const QDate akt = monthview_->selectedDate();
    const int erste = scrollbar_->value();
    const QDate start = ersterKalendertag(akt, tage_);
    const int breite = tagesSpalte(monthview_->x(), tage_);
    // The top 40 pixels hold two rows of 20: the column title and the absence text. The slots
    // start below them.
    const int hoehe = std::max(0, height() - kOben);
    Slotfeld* ersterSlot = nullptr;
    for (int d = 0; d < tage_; ++d) {
        const QDate tag = start.addDays(d);
        const int x = kLinealBreite + d * breite;
        auto* titel = new QLabel(spaltenTitel(tag, tage_), canvas_);
        titel->setAlignment(Qt::AlignCenter);
        titel->setGeometry(x, 0, breite, 20);
        const bool wochenende = tag.dayOfWeek() >= 6;
        const Abwesenheit a = abwesenheit(tag);
        auto* text = new QLabel(wochenende ? QString() : a.text, canvas_);
        text->setObjectName(QStringLiteral("abwesenheit"));
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(x, 20, breite, 20);
        // The later test wins: white, then the selected day, then the weekend, then an absence. A
        // selected Saturday thus shows the weekend colour, and an absence text replaces that too,
        // although the text itself is left blank at weekends.
        QColor farbe = Qt::white;
        if (tag == akt)
            farbe = kAktTag;
        if (wochenende)
            farbe = kWochenende;
        if (!a.text.isEmpty())
            farbe = a.farbe;
        auto* zelle = new Tageszelle(canvas_, tag, farbe, [this, tag] { neuerEintrag(tag, QString()); });
        // The day of the month is unique here, since at most seven consecutive days are drawn.
        zelle->setObjectName(QStringLiteral("tag%1").arg(tag.day()));
        zelle->setGeometry(x, kOben, breite, hoehe);
        const int anzahl = slotAnzahl(hoehe, erste);
        for (int s = 1; s <= anzahl; ++s) {
            // The slot passes itself to both functions, so day and time are read from it at the
            // click. `slotZeit` counts from the first visible hour, which makes the times follow
            // the scroll bar.
            auto* slot = new Slotfeld(zelle, tag, slotZeit(s, erste), [this](Slotfeld* f) { slotGeklickt(f); },
                                      [this](Slotfeld* f) { neuerEintrag(f->tag(), f->zeit()); });
            slot->setObjectName(QStringLiteral("leer%1").arg(s));
            // One pixel taller than the spacing, so that neighbouring slots overlap and the chosen
            // slot's frame closes over the boundary line.
            slot->setGeometry(0, (s - 1) * kSlotHoehe, breite, kSlotHoehe + 1);
            if (!ersterSlot)
                ersterSlot = slot;
        }
        std::vector<KalenderEintrag> liste = tagesEintraege(eintraege_, geburtstage_, tag);
        // Built in the same order as `liste`, so `lage[i]` belongs to `liste[i]`. Hidden entries
        // must stay in, or the indexes would shift; they therefore still take part in the layout
        // and are skipped only when drawing.
        std::vector<TagesTermin> termine;
        for (const KalenderEintrag& e : liste)
            termine.push_back({e.zeit, e.beginn, e.ende});
        const std::vector<Terminlage> lage = tageslayout(termine, tag, erste, breite);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const KalenderEintrag& e = liste[i];
            if (!lage[i].gezeigt || ausgeblendet(e, privateAusblenden_, user_))
                continue;
            const QString name = e.id < 0 ? QStringLiteral("Termin%1_0").arg(-e.id) : QStringLiteral("Termin%1").arg(e.id);
            QLabel* box = eintragsfeld(zelle, e.id, name);
            box->setText(e.kurz + u':' + sichtbarerBetreff(e, privateAusblenden_));
            box->setToolTip(e.betreff);
            box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            box->setWordWrap(true);
            box->setFrameShape(QFrame::Box);
            const bool fremd = e.id > 0 && e.besitzer != user_;
            QFont f = box->font();
            f.setStrikeOut(e.erledigt);
            f.setItalic(fremd);
            box->setFont(f);
            QColor hinten = e.art == 2 ? kAbwesend : QColor(Qt::white);
            QColor vorn = fremd ? QColor(Qt::gray) : QColor(Qt::black);
            // An entry's own colour replaces both defaults, including the grey text of other
            // users' entries, so that the text stays legible on it.
            if (e.farbe) {
                hinten = lists::rgbColour(*e.farbe);
                vorn = kontrastFarbe(hinten);
            }
            QPalette p = box->palette();
            p.setColor(QPalette::Window, hinten);
            p.setColor(QPalette::WindowText, vorn);
            box->setPalette(p);
            box->setGeometry(lage[i].box);
            // The pictures are children of the box, so the positions count from its corner. They
            // run from the right edge to the left: in a box 100 wide they stand at x 80, 60 and so
            // on.
            ordnerbilder(box, e, name, [&](int k) { return QPoint(lage[i].box.width() - 20 * (k + 1), 0); });
            auto* dauer = new QFrame(zelle);
            dauer->setObjectName(name + QStringLiteral("_Dauer"));
            dauer->setAutoFillBackground(true);
            QPalette b = dauer->palette();
            b.setColor(QPalette::Window, e.art == 2 ? QColor(Qt::blue) : QColor(Qt::red));
            dauer->setPalette(b);
            // The bar is a child of the day cell, not of the box, and fills the five pixels
            // directly left of it over the same height.
            dauer->setGeometry(lage[i].box.x() - 5, lage[i].box.y(), 5, lage[i].box.height());
        }
    }
    // A single day gets no week number; with several days it fills the corner above the ruler and
    // follows the selected date.
    if (tage_ > 1) {
        auto* kw = new QLabel(QStringLiteral("KW %1").arg(akt.weekNumber()), canvas_);
        kw->setObjectName(QStringLiteral("kw"));
        kw->setAlignment(Qt::AlignCenter);
        kw->setAutoFillBackground(true);
        QPalette p = kw->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 255));
        p.setColor(QPalette::WindowText, Qt::white);
        kw->setPalette(p);
        kw->setGeometry(0, 0, kLinealBreite, 20);
    }
    for (int h = erste; h <= 23; ++h) {
        // Hours are placed relative to the first visible one, as the slots are: with `erste` at 7,
        // the line for 9 lies two hour heights below the top margin. Hours beyond the lower edge
        // are clipped by the canvas.
        const int y = kOben + (h - erste) * kStundeHoehe;
        auto* stunde = new QLabel(QString::number(h), canvas_);
        QFont f = stunde->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.5);
        stunde->setFont(f);
        stunde->setAlignment(Qt::AlignRight | Qt::AlignTop);
        stunde->setGeometry(0, y + 1, 30, 26);
        auto* minuten = new QLabel(QStringLiteral("00"), canvas_);
        QFont k = minuten->font();
        k.setPointSizeF(k.pointSizeF() * 0.7);
        minuten->setFont(k);
        minuten->setGeometry(31, y + 2, 18, 12);
        linie(canvas_, 0, y, kLinealBreite);
        linie(canvas_, 30, y + kSlotHoehe, kLinealBreite - 30);
    }
    // Besides choosing the first slot this gives all slots their first colours, because
    // `slotGeklickt` repaints every one. In a window too low for any slot there is none to choose.
    if (ersterSlot)
        slotGeklickt(ersterSlot);
}

void KalenderView::slotGeklickt(QWidget* w) {
    // The cast is unchecked, so callers must pass a `Slotfeld`.
    auto* slot = static_cast<Slotfeld*>(w);
    // A second click on the chosen slot changes nothing and saves the repaint of all slots.
    if (slot == gewaehlterSlot_.data() || !canvas_)
        return;
    const auto& wotag = time::zeitDienste().wotag;
    // Tells whether the slot lies outside working hours, which a negative `art` from the lookup
    // means. Each click asks for all slots, so the answers are cached per day and time until the
    // next drawing. A lookup that throws counts as inside and is cached as well, so it is not
    // tried again for each click.
    auto ausserhalb = [&](const Slotfeld* s) {
        if (!wotag || !db_)
            return false;
        const QString key = s->tag().toString(Qt::ISODate) + u';' + s->zeit();
        if (auto it = arbeitszeit_.constFind(key); it != arbeitszeit_.constEnd())
            return *it;
        bool draussen = false;
        try {
            draussen = wotag(*db_, s->tag(), s->zeit(), time::kAngemeldeterBenutzer, 0).art < 0;
        } catch (const std::exception&) {
        }
        arbeitszeit_.insert(key, draussen);
        return draussen;
    };
    // Painting every slot anew also removes the mark from the slot chosen before, so that one
    // needs no handling of its own.
    for (Tageszelle* zelle : canvas_->findChildren<Tageszelle*>())
        for (Slotfeld* s : zelle->findChildren<Slotfeld*>())
            s->faerben(ausserhalb(s) ? maskiert(zelle->farbe(), 220) : zelle->farbe(), false);
    auto* zelle = qobject_cast<Tageszelle*>(slot->parentWidget());
    // Brought to the front so that the overlapping neighbour does not cover its lower frame line.
    slot->raise();
    slot->faerben(maskiert(zelle ? zelle->farbe() : QColor(Qt::white), 192), true);
    // The entries stay readable over the chosen slot.
    if (zelle)
        for (QWidget* c : zelle->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<Slotfeld*>(c))
                c->raise();
    gewaehlterSlot_ = slot;
}

}  // namespace mivo::navigator::views
