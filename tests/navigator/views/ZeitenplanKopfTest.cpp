// The time plan's axis and row labels: the days and weeks a view shows, the hour captions only
// from 12 pixels a cell, the rows that fit, and the label texts.
#include "navigator/views/ZeitenplanZeichnung.h"

#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const Element* finde(const Zeichnung& z, const QString& name) {
    for (const Element& e : z.elemente)
        if (e.name == name)
            return &e;
    return nullptr;
}

Zeitenplan mitZeilen(const QDate& erster, int n) {
    Zeitenplan p;
    p.erster = erster;
    for (int i = 0; i < n; ++i) {
        Zeitenplanzeile z;
        z.auftrag = u("AU-%1").arg(i + 1);
        z.pos = u("%1").arg(i + 1);
        z.position = 100 + i;
        z.sollzeit = 150;
        z.kunde = u("Kunde %1").arg(i + 1);
        z.liefertermin = QDate(2024, 1, 20);
        z.produkt = u("Rahmen");
        z.material = u("S235");
        z.lampen = {true, false, true, false, false};
        p.zeilen.push_back(z);
    }
    return p;
}

TEST(ZeitenplanKopf, DaysWeeksAndHourCaptionsPerView) {
    const struct {
        const char* was;
        int ansicht, cw;
        QDate erster;
        std::vector<std::pair<const char*, const char*>> texte;  // element, caption
        std::vector<const char*> fehlen;
    } faelle[] = {
        {"a Wednesday's day view shows that Wednesday only, with hours", 1, 40, QDate(2024, 1, 10),
         {{"tag0", "Mi, 10.01.2024"}, {"stunde0_0", "0"}, {"stunde0_23", "23"}, {"uhrzeit", "Uhrzeit"}, {"status5", "WE"}},
         {"tag1"}},
        {"the week view: seven days from Monday, no hours below 12 pixels", 2, 7, QDate(2024, 1, 8),
         {{"tag0", "Mo, 08.01.2024"}, {"tag6", "So, 14.01.2024"}},
         {"tag7", "stunde0_0", "zelle0_0", "uhrzeit"}},
        {"seven weeks in late December: the weeks of their Mondays", 3, 32, QDate(2024, 12, 16),
         {{"woche0", "51"}, {"woche1", "52"}, {"woche2", "1"}, {"woche3", "2"}, {"tag2_1", "Di"}, {"kalenderwoche", "Kalenderwoche"}},
         {"woche7"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Zeitenplan p = mitZeilen(f.erster, 0);
        Geometrie g;
        g.ansicht = f.ansicht;
        g.cellwidth = f.cw;
        g.breite = 1500;
        g.hoehe = 600;
        Zeichnung z;
        zeichneKopf(p, g, 0, z);
        for (const auto& [name, text] : f.texte) {
            const Element* e = finde(z, u(name));
            ASSERT_TRUE(e) << name;
            EXPECT_EQ(e->text, u(text)) << name;
        }
        for (const char* name : f.fehlen)
            EXPECT_FALSE(finde(z, u(name))) << name;
        EXPECT_EQ(z.scrollMax, 1) << "no rows: the bar's maximum is 1";
    }
    // The date of a weekday caption of the seven-week view is its tooltip.
    Zeitenplan p = mitZeilen(QDate(2024, 12, 16), 0);
    Zeichnung z;
    zeichneKopf(p, {3, 32, 1500, 600}, 0, z);
    EXPECT_EQ(finde(z, u("tag2_1"))->tooltip, u("31.12.2024"));
    EXPECT_DOUBLE_EQ(finde(z, u("woche1"))->rect.left(), kLinks + 7 * 32);
}

// The week view's cell width (a 168th of the room, plus one) lays the last day partly beyond the
// drawing area: its caption keeps to what is visible and is never cut, shortened to the weekday
// (the date as tooltip) or left out where even that does not fit. Each caption's text fits its
// box.
TEST(ZeitenplanKopf, CaptionsAtTheRightEdgeAreNeverCut) {
    const auto breite = [](const QString& t) { return 7.0 * t.size() + 4; };  // a type of 7 points a letter
    const struct {
        const char* was;
        int ansicht, cw, flaeche;
        const char* name;
        const char* text;  // "" = no caption
        const char* tooltip;
    } faelle[] = {
        {"room for the whole caption", 2, 7, kLinks + 6 * 24 * 7 + 120, "tag6", "So, 14.01.2024", ""},
        {"room for the weekday", 2, 7, kLinks + 6 * 24 * 7 + 40, "tag6", "So", "So, 14.01.2024"},
        {"no room", 2, 7, kLinks + 6 * 24 * 7 + 8, "tag6", "", "So, 14.01.2024"},
        {"a day of the seven weeks", 3, 32, kLinks + 20 * 32 + 10, "tag2_6", "", "28.01.2024"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Zeitenplan p = mitZeilen(QDate(2024, 1, 8), 0);
        Geometrie g;
        g.ansicht = f.ansicht;
        g.cellwidth = f.cw;
        g.breite = f.flaeche;
        g.hoehe = 600;
        g.textbreite = breite;
        Zeichnung z;
        zeichneKopf(p, g, 0, z);
        const Element* e = finde(z, u(f.name));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text, u(f.text));
        EXPECT_LE(e->rect.right(), f.flaeche);
        EXPECT_EQ(e->tooltip, u(f.tooltip)) << "the whole caption stays at hand";
        for (const Element& x : z.elemente)
            if (x.art == Element::Art::Text && !x.text.isEmpty() && x.rect.right() > g.breite - 1) {
                EXPECT_LE(breite(x.text), x.rect.width()) << x.name.toStdString();
            }
    }
}

TEST(ZeitenplanKopf, RowLabelsFromTheOffsetWhileTheyFit) {
    Zeitenplan p = mitZeilen(QDate(2024, 1, 8), 10);
    p.zeilen[1].gewuenscht = QDate(2024, 1, 18);  // the requested date is the label's
    Geometrie g;
    g.ansicht = 2;
    g.cellwidth = 7;
    g.breite = 1500;
    g.hoehe = 300;  // rows start at 32, 96, 160, 224; 288 fits too, 352 not
    Zeichnung z;
    zeichneKopf(p, g, 1, z);
    EXPECT_EQ(z.gezeichnet, 5);
    EXPECT_EQ(z.scrollMax, 10);
    std::vector<bool> gedruckt;
    for (const Zeitenplanzeile& r : p.zeilen)
        gedruckt.push_back(r.gedruckt);
    EXPECT_EQ(gedruckt, (std::vector<bool>{false, true, true, true, true, true, false, false, false, false}));
    const Element* pos = finde(z, u("pos1"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->text, u("AU-2/2 2,50 Std\nLiefertermin:18.01.2024\nKunde 2"));
    EXPECT_EQ(pos->rect, QRectF(1, 32, 150, 65));
    EXPECT_EQ(pos->formular, u("position"));
    EXPECT_EQ(pos->id, 101);
    EXPECT_EQ(finde(z, u("bez1"))->text, u("Rahmen\nS235"));
    EXPECT_EQ(finde(z, u("lampe1_1"))->bild, u("kugel1"));
    EXPECT_EQ(finde(z, u("lampe1_2"))->bild, u("kugel2"));
    EXPECT_EQ(finde(z, u("lampe1_4"))->tooltip, u("Bestellungen komplett"));
    EXPECT_FALSE(finde(z, u("pos6")));
}

}  // namespace
}  // namespace mivo::navigator::views
