// Where the time plan puts its boxes: start, chaining, automatic placement, sub-rows, breaks,
// bookings and the clamp at midnight, on loaded rows without a database.
#include "navigator/views/ZeitenplanZeichnung.h"

#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

const QDate kTag(2024, 5, 15);  // a Wednesday
constexpr int kCw = 14;         // pixels per hour
// An hour h of the day view lies at kTagX + h * kCw, so 08:00 is 112 pixels right of this edge.
const double kTagX = kLinks;    // day column 1 of the day view

QString u(const char* text) { return QString::fromUtf8(text); }

// One plan row on kTag with a single worker in the first of four places; 0 marks an empty place.
// minuten is the planned time, and an empty start leaves the placement to the drawing code.
Planzeile schritt(qint64 id, qint64 position, qint64 werker, double minuten, const QString& start = {}) {
    Planzeile p;
    p.id = id;
    p.position = position;
    p.datum = kTag;
    p.werker = {werker, 0, 0, 0};
    p.soll2 = minuten;
    p.start = start;
    return p;
}

// The tests use art 1 for a running booking, 2 for a finished one and 8 for a go. For a finished
// booking beginn and datum are its two ends; a go has its time in datum alone.
Buchung buchung(qint64 plan, qint64 person, int art, const QDateTime& beginn, const QDateTime& datum, double stunden = 0) {
    return {0, plan, person, art, beginn, datum, stunden};
}

// Rows of the chart: each plan row in the chart row of its position (first seen, first row).
struct Fall {
    const char* was;
    std::vector<Planzeile> plan;
    std::vector<Buchung> buchungen;
    QString modellVon = QStringLiteral("07:00");
    std::array<QString, 2> pausen;
    // Holds only where an entry leaves the member out. Writing {} in its place gives an invalid
    // QDateTime, not ten o'clock.
    QDateTime jetzt = QDateTime(kTag, QTime(10, 0));
    // Expected per box, in drawing order: left, top, width, height (pixels), colour.
    struct Box {
        double x, y, w, h;
        QColor farbe;
    };
    std::vector<Box> boxen;
    // Null leaves the check out. PlacementTable looks at the last box's tooltip only.
    const char* tooltipEnthaelt = nullptr;
    const char* tooltipOhne = nullptr;
};

// Draws the plan rows in their given order into one drawing, so a later box can be placed after or
// beside an earlier one. The order of Fall::plan is thus part of each case.
Zeichnung zeichne(const Fall& f, int ansicht = 1) {
    Zeitenplan plan;
    plan.erster = kTag;
    plan.plan = f.plan;
    plan.buchungen = f.buchungen;
    plan.personen = {{11, {u("Anna"), u("Berg")}}, {12, {u("Bernd"), u("Clausen ")}}, {13, {u("Carla"), u("Dorn")}}};
    Geometrie g;
    g.ansicht = ansicht;
    g.cellwidth = kCw;
    g.breite = 1200;
    g.hoehe = 600;
    Zeitquellen q;
    q.wotag = [&f](const QDate&, qint64) { return Modelltag{f.modellVon, f.pausen}; };
    // The answer ignores the span, so an actual time is the booked span less 0.5 hours. It is
    // independent of the break windows in pausen, which lengthen the boxes.
    q.pause = [](const QDateTime&, const QDateTime&, qint64) { return 0.5; };  // half an hour in any span
    q.jetzt = f.jetzt;
    Zeichnung z;
    std::vector<qint64> reihen;  // position per chart row
    for (const Planzeile& p : plan.plan) {
        // insert returns the place of the new entry, so the index below is right even after the
        // vector has moved. Positions 100 and 200 become rows 1 and 2, whose boxes start at 64 and
        // 128.
        auto r = std::find(reihen.begin(), reihen.end(), p.position);
        if (r == reihen.end())
            r = reihen.insert(reihen.end(), p.position);
        zeichneBox(plan, g, int(r - reihen.begin()) + 1, 1, kTag, p, q, z);
    }
    return z;
}

// Keeps the drawing order and leaves out elements of another kind, such as breaks, so index i
// matches the expected box i.
std::vector<const Element*> boxen(const Zeichnung& z) {
    std::vector<const Element*> out;
    for (const Element& e : z.elemente)
        if (e.art == Element::Art::Box)
            out.push_back(&e);
    return out;
}

TEST(ZeitenplanBoxen, PlacementTable) {
    // The 32 pixels of a row's lower half divided by three; a box is drawn one pixel larger than
    // its share.
    const double h3 = 32.0 / 3;
    // At 14 pixels per hour, 60, 30 and 45 minutes from 07:00 start at 07:00, 08:00 and 08:30 and
    // are 15, 8 and 11.5 wide. In the second case worker 11 is busy until 08:00, so the next
    // position waits although it has its own row. Six hours from 20:00 would reach 02:00; four
    // remain until midnight, 57 pixels. With the break, 120 minutes from 11:00 end at 13:30, so
    // 2.5 hours or 36 pixels.
    const std::vector<Fall> faelle = {
        {"three steps of one position without start follow each other from the model's start",
         {schritt(1, 100, 11, 60), schritt(2, 100, 12, 30), schritt(3, 100, 13, 45)},
         {}, u("07:00"), {}, {},
         {{kTagX + 7 * kCw, 64, 15, 33, kOhneBuchung}, {kTagX + 8 * kCw, 64, 8, 33, kOhneBuchung},
          {kTagX + 8.5 * kCw, 64, 11.5, 33, kOhneBuchung}},
         "C.Dorn ()"},
        {"the second position of the same worker starts where the first one ends, in its own row",
         {schritt(1, 100, 11, 60), schritt(2, 200, 11, 60)},
         {}, u("07:00"), {}, {},
         {{kTagX + 7 * kCw, 64, 15, 33, kOhneBuchung}, {kTagX + 8 * kCw, 128, 15, 33, kOhneBuchung}}},
        {"two steps with the same fixed start share the lower half in two sub-rows of 16 pixels",
         {schritt(1, 100, 11, 60, u("08:00")), schritt(2, 100, 12, 60, u("08:00"))},
         {}, u("07:00"), {}, {},
         {{kTagX + 8 * kCw, 64, 15, 17, kOhneBuchung}, {kTagX + 8 * kCw, 80, 15, 17, kOhneBuchung}}},
        {"a third overlapping step makes all three about 10.7 pixels high",
         {schritt(1, 100, 11, 60, u("08:00")), schritt(2, 100, 12, 60, u("08:00")), schritt(3, 100, 13, 60, u("08:30"))},
         {}, u("07:00"), {}, {},
         {{kTagX + 8 * kCw, 64, 15, h3 + 1, kOhneBuchung}, {kTagX + 8 * kCw, 64 + h3, 15, h3 + 1, kOhneBuchung},
          {kTagX + 8.5 * kCw, 64 + 2 * h3, 15, h3 + 1, kOhneBuchung}}},
        {"a box from 20:00 with six planned hours is cut at midnight",
         {schritt(1, 100, 11, 360, u("20:00"))},
         {}, u("07:00"), {}, {},
         {{kTagX + 20 * kCw, 64, 4 * kCw + 1, 33, kOhneBuchung}}},
        {"a break inside the box lengthens it",
         {schritt(1, 100, 11, 120, u("11:00"))},
         {}, u("07:00"), {u("12:00-12:30"), {}}, {},
         {{kTagX + 11 * kCw, 64, 2.5 * kCw + 1, 33, kOhneBuchung}},
         "Pause    0,50 Std"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Zeichnung z = zeichne(f);
        const auto b = boxen(z);
        // Has to stop the case on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(b.size(), f.boxen.size());
        for (std::size_t i = 0; i < b.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(b[i]->rect.left(), f.boxen[i].x, 0.01);
            EXPECT_NEAR(b[i]->rect.top(), f.boxen[i].y, 0.01);
            EXPECT_NEAR(b[i]->rect.width(), f.boxen[i].w, 0.01);
            EXPECT_NEAR(b[i]->rect.height(), f.boxen[i].h, 0.01);
            EXPECT_EQ(b[i]->farbe, f.boxen[i].farbe);
            EXPECT_EQ(b[i]->formular, u("tagplan"));
        }
        if (f.tooltipEnthaelt) {
            EXPECT_TRUE(b.back()->tooltip.contains(u(f.tooltipEnthaelt))) << b.back()->tooltip.toStdString();
        }
    }
}

TEST(ZeitenplanBoxen, BookingsDecideColourAndActualTime) {
    const QDate gestern = kTag.addDays(-1);
    Planzeile laeuft = schritt(1, 100, 11, 60, u("08:00"));
    // The row moves to the day before kTag while jetzt stays on kTag at 10:00, so the booking has
    // been running for 26 hours.
    laeuft.datum = gestern;
    Planzeile schnell = schritt(2, 200, 12, 0, u("09:00"));
    schnell.schnell = true;
    // Recorded minutes: 90 give the 1.5 hours of the expected width. The booking's own 1.0 hours
    // do not set it.
    schnell.ist = 90;
    // The running case counts 24 of its 26 hours, less the half hour from the pause function:
    // 23.50. That is above the planned hour, hence kUeberschritten, yet the box keeps its planned
    // width. The finished booking has 1.5 of 2 hours and stays at kGebucht. In the last case
    // worker 12 booked on a row of worker 11, so the box counts as unbooked.
    const std::vector<Fall> faelle = {
        {"running since yesterday without a go booking: 24 hours less breaks, \"läuft\"",
         {laeuft},
         {buchung(1, 11, 1, QDateTime(gestern, QTime(8, 0)), QDateTime(gestern, QTime(8, 0)))},
         u("07:00"), {}, QDateTime(kTag, QTime(10, 0)),
         {{kTagX + 8 * kCw, 64, kCw + 1, 33, kUeberschritten}},
         "08:00 - läuft\nSollzeit    1,00 Std\nPause    0,00 Std\nIstzeit   23,50 Std"},
        {"a quick job without planned time is as long as its recorded time, breaks left out",
         {schnell},
         {buchung(2, 12, 2, QDateTime(kTag, QTime(9, 0)), QDateTime(kTag, QTime(10, 0)), 1.0)},
         u("07:00"), {u("09:30-10:00"), {}}, {},
         {{kTagX + 9 * kCw, 64, 1.5 * kCw + 1, 33, kSchnellGebucht}},
         "09:00 - 10:00"},
        {"a finished booking beats a running one of the same box and day",
         {schritt(3, 300, 13, 120, u("07:00"))},
         {buchung(3, 13, 1, QDateTime(kTag, QTime(7, 0)), QDateTime(kTag, QTime(7, 0))),
          buchung(3, 13, 2, QDateTime(kTag, QTime(7, 0)), QDateTime(kTag, QTime(8, 30)), 1.5)},
         u("07:00"), {}, {},
         {{kTagX + 7 * kCw, 64, 2 * kCw + 1, 33, kGebucht}},
         "07:00 - 08:30\nSollzeit    2,00 Std\nPause    0,00 Std\nIstzeit    1,50 Std",
         "läuft"},
        {"another worker's booking does not count for the box",
         {schritt(4, 400, 11, 60, u("07:00"))},
         {buchung(4, 12, 2, QDateTime(kTag, QTime(7, 0)), QDateTime(kTag, QTime(9, 0)), 2.0)},
         u("07:00"), {}, {},
         {{kTagX + 7 * kCw, 64, kCw + 1, 33, kOhneBuchung}},
         "Istzeit    0,00 Std"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each box on its own plan row's date (the running one yesterday).
        const Zeichnung z = [&] {
            Zeitenplan p;
            p.erster = f.plan.front().datum;
            p.plan = f.plan;
            p.buchungen = f.buchungen;
            Geometrie g;
            g.cellwidth = kCw;
            g.hoehe = 600;
            Zeitquellen q;
            q.wotag = [&f](const QDate&, qint64) { return Modelltag{f.modellVon, f.pausen}; };
            q.pause = [](const QDateTime&, const QDateTime&, qint64) { return 0.5; };
            q.jetzt = f.jetzt;
            Zeichnung out;
            zeichneBox(p, g, 1, 1, f.plan.front().datum, f.plan.front(), q, out);
            return out;
        }();
        const auto b = boxen(z);
        ASSERT_EQ(b.size(), 1u);
        // Only left edge, width and colour are compared; top and height in this table have no
        // effect.
        EXPECT_NEAR(b[0]->rect.left(), f.boxen[0].x, 0.01);
        EXPECT_NEAR(b[0]->rect.width(), f.boxen[0].w, 0.01);
        EXPECT_EQ(b[0]->farbe, f.boxen[0].farbe);
        EXPECT_TRUE(b[0]->tooltip.contains(u(f.tooltipEnthaelt))) << b[0]->tooltip.toStdString();
        if (f.tooltipOhne) {
            EXPECT_FALSE(b[0]->tooltip.contains(u(f.tooltipOhne))) << b[0]->tooltip.toStdString();
        }
    }
}

// A running booking ends at its worker's first go after its start (not another worker's, not
// one before it), its span less the breaks; without planned minutes the target times give
// them; the tooltip names every worker and the work step.
TEST(ZeitenplanBoxen, GoBookingsTargetTimesAndNamesInTheBox) {
    Zeitenplan plan;
    plan.erster = kTag;
    plan.personen = {{11, {u("Anna"), u("Berg")}}, {12, {u("Bernd"), u("Clausen ")}}};
    // The trailing blanks here and in "Clausen " must not appear in the tooltip checked below.
    plan.schritte = {{7, u("Schweißen ")}};
    // Together with menge 3 of the second row this makes 3 × (2 × 10 + 15) = 105 minutes, the
    // expected 1.75 hours.
    plan.sollzeiten = {{5, {2, 10, 15}}};
    Planzeile laeuft = schritt(1, 100, 11, 60, u("08:00"));
    // Worker 12 is in the third place with an empty one before it; the tooltip joins the two names
    // without a gap.
    laeuft.werker = {11, 0, 12, 0};
    laeuft.schritt = 7;
    Planzeile ausSollzeiten = schritt(2, 200, 12, 0, u("13:00"));
    ausSollzeiten.sollzeit = 5;
    ausSollzeiten.menge = 3;
    plan.plan = {laeuft, ausSollzeiten};
    // The go at 12:00 is listed before the one at 11:30, so taking the first entry found would
    // give the wrong end. From 08:00 to 11:30 are 3.5 hours, less 0.5 for breaks: 3.00.
    plan.buchungen = {buchung(1, 11, 1, QDateTime(kTag, QTime(8, 0)), QDateTime(kTag, QTime(8, 0))),
                      buchung(0, 11, 8, {}, QDateTime(kTag, QTime(7, 30))),   // before the start
                      buchung(0, 12, 8, {}, QDateTime(kTag, QTime(9, 0))),    // another worker
                      buchung(0, 11, 8, {}, QDateTime(kTag, QTime(12, 0))),
                      buchung(0, 11, 8, {}, QDateTime(kTag, QTime(11, 30)))};
    Geometrie g;
    g.cellwidth = kCw;
    g.hoehe = 600;
    Zeitquellen q;
    q.wotag = [](const QDate&, qint64) { return Modelltag{u("07:00"), {}}; };
    q.pause = [](const QDateTime&, const QDateTime&, qint64) { return 0.5; };
    // Later than every go, so an end taken from the clock instead of the go would show up in the
    // tooltip.
    q.jetzt = QDateTime(kTag, QTime(15, 0));
    Zeichnung z;
    zeichneBox(plan, g, 1, 1, kTag, plan.plan[0], q, z);
    zeichneBox(plan, g, 2, 1, kTag, plan.plan[1], q, z);
    const auto b = boxen(z);
    ASSERT_EQ(b.size(), 2u);
    // Three actual hours against one planned hour.
    EXPECT_EQ(b[0]->farbe, kUeberschritten);
    EXPECT_TRUE(b[0]->tooltip.startsWith(u("A.Berg/B.Clausen (Schweißen)\n"))) << b[0]->tooltip.toStdString();
    EXPECT_TRUE(b[0]->tooltip.contains(u("08:00 - 11:30\nSollzeit    1,00 Std\nPause    0,00 Std\nIstzeit    3,00 Std")))
        << b[0]->tooltip.toStdString();
    EXPECT_NEAR(b[1]->rect.left(), kTagX + 13 * kCw, 0.01);
    EXPECT_NEAR(b[1]->rect.width(), 1.75 * kCw + 1, 0.01);
    EXPECT_TRUE(b[1]->tooltip.contains(u("Sollzeit    1,75 Std"))) << b[1]->tooltip.toStdString();
    // Worker 12 has a go at 09:00, but that alone does not make this row booked.
    EXPECT_EQ(b[1]->farbe, kOhneBuchung);
}

TEST(ZeitenplanBoxen, BreakWindowsOnlyInTheFormHhMmDashHhMm) {
    // Blanks around the whole entry are accepted, blanks around the dash are not. Both times need
    // a colon and must exist on the clock, and the end has to lie after the start. A refused text
    // counts as no break: the box from 11:00 stays at two hours, 29 pixels, instead of 36.
    const struct {
        const char* text;
        bool zaehlt;
    } faelle[] = {
        {"12:00-12:30", true},  {" 12:00-12:30 ", true}, {"12.00-12.30", false}, {"1200-1230", false}, {"12:00 - 12:30", false},
        {"12:30-12:00", false}, {"25:00-25:30", false},  {"12:60-13:00", false}, {"12:00-", false},     {"", false},
        {"ab:cd-ef:gh", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        Fall fall{"", {schritt(1, 100, 11, 120, u("11:00"))}, {}, u("07:00"), {u(f.text), {}}};
        const auto b = boxen(zeichne(fall));
        ASSERT_EQ(b.size(), 1u);
        EXPECT_NEAR(b[0]->rect.width(), (f.zaehlt ? 2.5 : 2.0) * kCw + 1, 0.01);
        EXPECT_EQ(b[0]->tooltip.contains(u("Pause    0,50 Std")), f.zaehlt);
    }
}

TEST(ZeitenplanBoxen, BreaksAndShiftPictureMoveWithTheirBoxIntoItsSubRow) {
    // Both boxes start at 11:30 and overlap, and each has the break at 12:00 inside it. The shift
    // picture belongs to the first box only.
    Planzeile schichtarbeit = schritt(1, 100, 11, 60, u("11:30"));
    schichtarbeit.schicht = true;
    Fall f{"", {schichtarbeit, schritt(2, 100, 12, 60, u("11:30"))}, {}, u("07:00"), {u("12:00-12:30"), {}}};
    const Zeichnung z = zeichne(f);
    // Gives null for an unknown name, so a missing element fails the ASSERT below instead of being
    // dereferenced.
    const auto finde = [&](const char* name) {
        const auto e = std::find_if(z.elemente.begin(), z.elemente.end(), [&](const Element& x) { return x.name == u(name); });
        return e == z.elemente.end() ? nullptr : &*e;
    };
    ASSERT_TRUE(finde("box1") && finde("pause1_1") && finde("schicht1") && finde("pause2_1"));
    // The first box had the full height of 33 until the second one arrived. Its break and shift
    // picture were drawn with it, so they have to be moved and resized as well.
    EXPECT_EQ(finde("box1")->rect.top(), 64);
    EXPECT_EQ(finde("box1")->rect.height(), 17);
    EXPECT_EQ(finde("pause1_1")->rect.top(), 64);
    EXPECT_EQ(finde("pause1_1")->rect.height(), 17);
    EXPECT_EQ(finde("schicht1")->rect.top(), 64);
    // The break of the second box lies in the lower sub-row, 16 pixels further down.
    EXPECT_EQ(finde("pause2_1")->rect.top(), 80);
    // The break is drawn where it lies in the day: 12:00 to 12:30.
    EXPECT_NEAR(finde("pause1_1")->rect.left(), kTagX + 12 * kCw, 0.01);
    EXPECT_NEAR(finde("pause1_1")->rect.width(), 0.5 * kCw + 1, 0.01);
    EXPECT_EQ(finde("pause1_1")->tooltip, u("Pause"));
}

// The break from 04:00 to 05:00 lies inside the box from midnight, so 480 planned minutes become
// 540. At 960 minutes per cell of 14 pixels that is 7.875, plus one pixel 8.875.
TEST(ZeitenplanBoxen, SevenWeekViewHasDailyCells) {
    // 960 minutes per cell: eight hours are half a cell; the tooltip counts breaks into Sollzeit.
    Fall f{"", {schritt(1, 100, 11, 480, u("00:00"))}, {}, u("07:00"), {u("04:00-05:00"), {}}};
    const auto b = boxen(zeichne(f, 3));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0]->rect.width(), 540.0 / 960 * kCw + 1, 0.01);
    EXPECT_TRUE(b[0]->tooltip.contains(u("Sollzeit    9,00 Std"))) << b[0]->tooltip.toStdString();
    // Unlike the day view, the tooltip has no line for breaks here; the hour is already in the
    // nine hours of Sollzeit.
    EXPECT_FALSE(b[0]->tooltip.contains(u("Pause")));
}

}  // namespace
}  // namespace mivo::navigator::views
