// The program's style draws frames, marks, panels, tabs, scroll bars and captions from what it
// kept: each looks as the platform's style draws it directly, the first time and from the kept
// picture, in every state, size and palette the boxes of a form take.
#include "Programmstil.h"

#include "ui/base/Zeichenpuffer.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace mivo::test {
namespace {

// grab() paints the widget without its being shown. One common format without transparency lets
// the pictures be compared pixel by pixel.
QImage bild(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels where a colour channel differs by more than the rounding of a copied antialiased edge.
int abweichend(const QImage& a, const QImage& b) {
    // Pictures of different size give one more than their pixel count, so they cannot pass as
    // equal, not even when the first is empty.
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A channel may differ by 8: 200 against 208 still passes, 200 against 209 counts. A
            // pixel counts once, however many of its channels differ.
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 || std::abs(qBlue(p) - qBlue(q)) > 8)
                ++n;
        }
    return n;
}

// One case: a name for the failure message and a function that puts the boxes into the window's
// layout. The layout gives them to the window, which deletes them at the end of the case.
struct Fall {
    const char* name;
    std::function<void(QVBoxLayout&)> fuellen;
};

// Starts from the application's palette, so a box with it differs from its neighbours in three
// colours and in nothing else.
QPalette rot() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Base, QColor(0xff, 0xd0, 0xd0));
    p.setColor(QPalette::Window, QColor(0xff, 0xe0, 0xe0));
    p.setColor(QPalette::WindowText, Qt::darkRed);
    return p;
}

// Each case is painted without the program's style, then twice with it, and once more both ways
// after its boxes have changed state.
TEST(Zeichenpuffer, KeptPicturesAndCaptionsLookAsDrawnDirectly) {
    const Fall faelle[] = {
        {"text boxes of two widths, one disabled, one red",
         [](QVBoxLayout& l) {
             auto* a = new QLineEdit(QStringLiteral("Müller & Söhne"));
             auto* b = new QLineEdit;
             // The same frame as the box above in another width: a picture kept for one must not
             // appear unfitted in the other.
             b->setFixedWidth(80);
             auto* c = new QLineEdit(QStringLiteral("gesperrt"));
             c->setEnabled(false);
             auto* d = new QLineEdit(QStringLiteral("rot"));
             // Same kind and state as the first box, but another palette, so a picture kept
             // without regard to colours would show here.
             d->setPalette(rot());
             // The list needs one element type, hence the casts to QWidget*.
             for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                                static_cast<QWidget*>(d)})
                 l.addWidget(w);
         }},
        {"check and option boxes in each state",
         [](QVBoxLayout& l) {
             auto* an = new QCheckBox(QStringLiteral("&Aktiv"));
             an->setChecked(true);
             auto* halb = new QCheckBox(QStringLiteral("Teilweise"));
             halb->setTristate(true);
             halb->setCheckState(Qt::PartiallyChecked);
             auto* aus = new QCheckBox(QStringLiteral("Gesperrt"));
             aus->setEnabled(false);
             // Two option boxes in one window exclude each other. The toggling further down cannot
             // switch the chosen one off by itself, but toggling "Lieferant" moves the choice
             // there, so both change their look.
             auto* wahl = new QRadioButton(QStringLiteral("Kunde"));
             wahl->setChecked(true);
             for (QWidget* w : {static_cast<QWidget*>(an), static_cast<QWidget*>(halb), static_cast<QWidget*>(aus),
                                static_cast<QWidget*>(wahl), static_cast<QWidget*>(new QRadioButton(QStringLiteral("Lieferant")))})
                 l.addWidget(w);
         }},
        {"group boxes with and without a title",
         [](QVBoxLayout& l) {
             auto* mit = new QGroupBox(QStringLiteral("Anschrift"));
             mit->setMinimumHeight(50);
             auto* ohne = new QGroupBox;
             ohne->setMinimumHeight(40);
             auto* ankreuzbar = new QGroupBox(QStringLiteral("Versand"));
             // Adds a check mark to the title. A group box is not a QAbstractButton, so the
             // toggling further down passes it by.
             ankreuzbar->setCheckable(true);
             ankreuzbar->setMinimumHeight(50);
             for (QWidget* w : {static_cast<QWidget*>(mit), static_cast<QWidget*>(ohne), static_cast<QWidget*>(ankreuzbar)})
                 l.addWidget(w);
         }},
        {"tool buttons raised, flat and checked",
         [](QVBoxLayout& l) {
             auto* a = new QToolButton;
             a->setText(QStringLiteral("Neu"));
             auto* b = new QToolButton;
             b->setText(QStringLiteral("Flach"));
             b->setAutoRaise(true);
             auto* c = new QToolButton;
             c->setText(QStringLiteral("Gewählt"));
             c->setCheckable(true);
             c->setChecked(true);
             for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c)})
                 l.addWidget(w);
         }},
        {"push buttons plain, default, flat, checked and disabled",
         [](QVBoxLayout& l) {
             auto* standard = new QPushButton(QStringLiteral("OK"));
             standard->setDefault(true);
             auto* flach = new QPushButton(QStringLiteral("Flach"));
             flach->setFlat(true);
             auto* schalter = new QPushButton(QStringLiteral("Gewählt"));
             schalter->setCheckable(true);
             schalter->setChecked(true);
             auto* aus = new QPushButton(QStringLiteral("Gesperrt"));
             aus->setEnabled(false);
             for (QWidget* w : {static_cast<QWidget*>(new QPushButton(QStringLiteral("Abbrechen"))), static_cast<QWidget*>(standard),
                                static_cast<QWidget*>(flach), static_cast<QWidget*>(schalter), static_cast<QWidget*>(aus)})
                 l.addWidget(w);
         }},
        {"tab bars, one with a frame and in rows of the page frame's kind",
         [](QVBoxLayout& l) {
             // Runs once without base line and document mode and once with both.
             for (bool rahmen : {false, true}) {
                 auto* bar = new QTabBar;
                 bar->setDrawBase(rahmen);
                 bar->setDocumentMode(rahmen);
                 // Short enough for the window: a bar that scrolls finds its offset anew with the style.
                 for (const char* t : {"Kopf", "Text", "Preis", "Lager"})
                     bar->addTab(QString::fromUtf8(t));
                 bar->setCurrentIndex(1);
                 l.addWidget(bar);
             }
         }},
        {"scroll bars at different positions",
         [](QVBoxLayout& l) {
             // Both ends and a place between them, so the slider is drawn at either stop and in
             // the open.
             for (int stand : {0, 40, 100}) {
                 auto* s = new QScrollBar(Qt::Horizontal);
                 s->setRange(0, 100);
                 s->setValue(stand);
                 l.addWidget(s);
             }
             // Keeps the default range of 0 to 99 and so starts at the top.
             auto* senkrecht = new QScrollBar(Qt::Vertical);
             senkrecht->setFixedHeight(80);
             l.addWidget(senkrecht);
         }},
        {"tall frames, drawn in bands: a page frame around a scrolled page, a group box of boxes, a long scroll bar, a text area",
         [](QVBoxLayout& l) {
             // The boxes of this case are given heights of 200 pixels and more, against 80 at most
             // in the cases above, so that their frames are long enough for bands. The line edits
             // inside cover part of the frames' area.
             auto* rahmen = new QTabWidget;
             auto* rollen = new QScrollArea;
             rollen->setWidgetResizable(true);
             auto* seite = new QWidget;
             auto* spalte = new QVBoxLayout(seite);
             for (int i = 0; i < 6; ++i)
                 spalte->addWidget(new QLineEdit(QStringLiteral("Zeile %1").arg(i)));
             rollen->setWidget(seite);
             rollen->setMinimumHeight(240);
             rahmen->addTab(rollen, QStringLiteral("Kopf"));
             // An empty second page: when the tabs are switched further down, the frame is drawn
             // with nothing scrolled inside it.
             rahmen->addTab(new QWidget, QStringLiteral("Text"));
             l.addWidget(rahmen);
             auto* gruppe = new QGroupBox(QStringLiteral("Zahlungen"));
             auto* innen = new QVBoxLayout(gruppe);
             for (int i = 0; i < 5; ++i)
                 innen->addWidget(new QLineEdit(QStringLiteral("%1,00").arg(i)));
             gruppe->setMinimumHeight(230);
             l.addWidget(gruppe);
             auto* leiste = new QScrollBar(Qt::Vertical);
             leiste->setRange(0, 400);
             leiste->setValue(120);
             leiste->setFixedHeight(310);
             l.addWidget(leiste);
             auto* text = new QTextEdit(QStringLiteral("Langtext"));
             text->setFixedHeight(200);
             l.addWidget(text);
         }},
        {"captions aligned, cut, with mnemonics, disabled, with a tab, in a bold font",
         [](QVBoxLayout& l) {
             auto* links = new QLabel(QStringLiteral("Straße, Hausnummer"));
             auto* rechts = new QLabel(QStringLiteral("1.234,56 €"));
             rechts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
             auto* mitte = new QLabel(QStringLiteral("Mitte"));
             mitte->setAlignment(Qt::AlignCenter);
             auto* eng = new QLabel(QStringLiteral("Eine Beschriftung, die länger ist als ihr Platz"));
             // Far narrower than its text, so the caption is cut at the edge of the label.
             eng->setFixedWidth(60);
             auto* aus = new QLabel(QStringLiteral("Gesperrt"));
             aus->setEnabled(false);
             // The tab character makes the caption more than a plain run of letters, as its width
             // depends on a tab stop.
             auto* tab = new QLabel(QStringLiteral("Menge\tStück"));
             auto* fett = new QLabel(QStringLiteral("Fett"));
             // A changed copy of the label's own font, so that weight is the one difference from
             // the other captions.
             QFont f = fett->font();
             f.setBold(true);
             fett->setFont(f);
             for (QWidget* w : {static_cast<QWidget*>(links), static_cast<QWidget*>(rechts), static_cast<QWidget*>(mitte),
                                static_cast<QWidget*>(eng), static_cast<QWidget*>(aus), static_cast<QWidget*>(tab), static_cast<QWidget*>(fett),
                                static_cast<QWidget*>(new QPushButton(QStringLiteral("&Speichern"))),
                                static_cast<QWidget*>(new QPushButton(QStringLiteral("A && B")))})
                 l.addWidget(w);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget fenster;
        auto* layout = new QVBoxLayout(&fenster);
        fall.fuellen(*layout);
        // The same width for each case; the height follows from the content, so the rows get the
        // room they ask for.
        fenster.resize(260, fenster.sizeHint().height());
        // Must be taken before the first Programmstil exists, as it is the picture the other two
        // are measured against.
        const QImage direkt = bild(fenster);
        QImage zuerst, behalten;
        {
            // The block ends the style before the boxes are changed, so that direktNeu further
            // down is drawn without it.
            Programmstil stil;
            // The order counts: the first picture is drawn while the style still has to make its
            // parts, the second can come from what it kept.
            zuerst = bild(fenster);
            behalten = bild(fenster);
        }
        EXPECT_EQ(abweichend(direkt, zuerst), 0);
        EXPECT_EQ(abweichend(direkt, behalten), 0);
        // Changed after it was kept, each box looks as drawn directly in its new state.
        for (auto* k : fenster.findChildren<QAbstractButton*>())
            if (k->isCheckable())
                k->toggle();
        // Mirrors the chosen tab: of four tabs, index 1 becomes 2; in the page frame with its two
        // tabs, 0 becomes 1.
        for (auto* t : fenster.findChildren<QTabBar*>())
            t->setCurrentIndex(t->count() - 1 - t->currentIndex());
        // Mirrors the position: 0 becomes 100, 40 becomes 60, and the long bar goes from 120 to
        // 280 of its 400.
        for (auto* s : fenster.findChildren<QScrollBar*>())
            s->setValue(s->maximum() - s->value());
        // A new picture to measure against, since the first one shows the old states.
        const QImage direktNeu = bild(fenster);
        {
            Programmstil stil;
            EXPECT_EQ(abweichend(direktNeu, bild(fenster)), 0) << "after the change";
        }
    }
}

// Drawn in bands, what a painter draws is the same to the pixel, also through a clip of
// several pieces (a frame around an opaque child) and for half-transparent outlines, gradients
// and pictures, which are the fills the painter would hand to its helpers.
TEST(Zeichenpuffer, DrawingInBandsChangesNoPixel) {
    // Half transparent, so painting a pixel twice would give another colour than painting it once.
    QImage bildchen(90, 300, QImage::Format_ARGB32_Premultiplied);
    bildchen.fill(QColor(40, 90, 200, 120));
    // Sets render hint, pen and brush itself before it uses them, so a repeated call on the same
    // painter does not depend on what the call before left behind.
    const auto zeichnen = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 0, 90), 1.5));
        // Runs over the whole height of the frame in fixed coordinates. A band that began the
        // gradient anew would have other colours than the direct drawing.
        QLinearGradient verlauf(0, 20, 0, 620);
        verlauf.setColorAt(0, QColor(255, 255, 255, 200));
        verlauf.setColorAt(1, QColor(120, 140, 160, 160));
        p.setBrush(verlauf);
        p.drawRoundedRect(QRectF(10.5, 20.5, 480, 600), 6, 6);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(255, 255, 255, 30));
        // The gradient brush is still set, so this rectangle is filled as well and lies half
        // transparent over the first one.
        p.drawRect(QRect(14, 24, 470, 590));
        p.drawImage(QPoint(30, 200), bildchen);
    };
    // First without a clip, then with one that leaves a hole.
    for (const bool ausgespart : {false, true}) {
        SCOPED_TRACE(ausgespart ? "clip with a hole" : "no clip");
        // Same size and format for both, as the comparison at the end needs.
        QImage direkt(520, 660, QImage::Format_ARGB32_Premultiplied), streifen(direkt.size(), direkt.format());
        for (QImage* ziel : {&direkt, &streifen}) {
            ziel->fill(Qt::white);
            QPainter p(ziel);
            // A moved origin, so the bands must also be right when the painter's coordinates are
            // not those of the picture.
            p.translate(3, 7);
            // Set after the shift, so the region moves with the drawing. Taking the inner
            // rectangle out of the outer one leaves four pieces: above, left, right and below.
            if (ausgespart)
                p.setClipRegion(QRegion(0, 0, 520, 660) - QRegion(40, 60, 400, 520));
            // Both ways run the same drawing on painters set up alike, so a difference can come
            // from the bands alone.
            if (ziel == &direkt)
                zeichnen(p);
            else
                ui::inStreifen(&p, QRect(10, 20, 481, 601), [&] { zeichnen(p); });
        }
        // An exact comparison, without the tolerance of abweichend(): bands must not change even a
        // rounding.
        EXPECT_EQ(direkt, streifen);
    }
}

}  // namespace
}  // namespace mivo::test
