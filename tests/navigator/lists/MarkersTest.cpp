/*
 * Checks the rules that turn a column name, a cell value and a type code into a marker picture, a
 * header or a legend, mostly through plain tables of cases. The first tests need no database,
 * since context() supplies the type code and settings that markerPicture() and markerHeader()
 * read. The later ones write to a scratch tenant on every engine and have the labels, groups and
 * colours loaded from there. The last test follows a date colour all the way from a stored order
 * position to the model's cell.
 */
#include "tests/navigator/lists/ListFixture.h"
#include "navigator/lists/MarkerContextLoad.h"
#include "navigator/lists/Markers.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// The numbers in the file names do not follow the traffic-light order: kugel1 is green and kugel2
// is red.
const QString kRed = QStringLiteral("kugel2.bmp");
const QString kGreen = QStringLiteral("kugel1.bmp");
const QString kYellow = QStringLiteral("kugel4a.bmp");
// A blank picture is still a picture. The cases keep it apart from QString(), which stands for no
// picture at all.
const QString kEmpty = QStringLiteral("leer.bmp");

// The cost-cover caption is the same in every case, because the general p3 header takes its short
// text from it: "Kostendeckung" gives "KO".
MarkerContext context(int type, QHash<QString, QString> settings = {}) {
    MarkerContext c;
    c.typeCode = type;
    c.settings = std::move(settings);
    c.costCoverCaption = QStringLiteral("Kostendeckung");
    return c;
}

TEST(MarkersTest, CellPictures) {
    // Each of these settings switches one rule on. The tables also run some columns without the
    // setting, as with p18, which has a picture and a marker header only while toblin_din is "1".
    const QHash<QString, QString> partly = {{QStringLiteral("einkaufTeilAusweisen"), QStringLiteral("1")}};
    const QHash<QString, QString> blue = {{QStringLiteral("Bestell_Kugel_blau"), QStringLiteral("1")}};
    const QHash<QString, QString> din = {{QStringLiteral("toblin_din"), QStringLiteral("1")}};
    // The settings member has a default, so a case that needs none can leave it out.
    struct Case {
        const char* what;
        int type;
        const char* column;
        QVariant value;
        QString picture;
        QHash<QString, QString> settings = {};
    };
    // A column name means nothing without the type code. p7 is a reminder count in type 12,
    // further delivery dates in type 11, an ordered flag in type 40 and a milestone in type 8010.
    // Number states are not uniform either: in p3 of type 32 the value 1 is red, 2 green and 3 no
    // picture, while in p13 and p14 of type 11 the value 1 is yellow and 2 green. A null flag
    // counts as not set. A new rule should therefore be tried for each type that shares the
    // column.
    const std::vector<Case> cases = {
        {"a flag not set is red", 11, "p6", false, kRed},
        {"a flag set is green", 11, "p6", true, kGreen},
        {"a null flag is red", 11, "p16", QVariant(), kRed},
        {"incoming invoice: technical check due", 32, "p3", 1, kRed},
        {"incoming invoice: technical check done", -71, "p3", 2, kGreen},
        {"incoming invoice: no check needed", 32, "p3", 3, QString()},
        {"purchase credit expected", 12, "p3", true, QStringLiteral("euro.bmp")},
        {"purchase delivery status: partly delivered", 12, "p12", 2, kYellow, partly},
        {"purchase delivery status: nothing delivered", 12, "p12", 1, kRed, partly},
        {"purchase delivery status: done", 12, "p12", 3, kGreen, partly},
        {"purchase defect in blue", 12, "p10", true, QStringLiteral("blueball.bmp"), blue},
        {"purchase no defect, blue set: nothing", 12, "p10", false, QString(), blue},
        {"purchase certificate state 4", 12, "p9", 4, QStringLiteral("kugel1x.bmp")},
        {"purchase certificate none", 12, "p9", 0, kEmpty},
        {"purchase reminder count", 12, "p7", 2, kYellow},
        {"further delivery dates", 11, "p7", QStringLiteral("12.05."), QStringLiteral("plus.bmp")},
        {"planning ordered", 40, "p7", true, kGreen},
        {"delivery notes partly", 11, "p13", 1, kYellow},
        {"invoices complete", 11, "p14", 2, kGreen},
        {"address follow-up", 1, "p5", true, QStringLiteral("flagge.bmp")},
        {"order attachment", 11, "p5", true, QStringLiteral("klammer.bmp")},
        {"no attachment", 11, "p5", false, kEmpty},
        {"blocked address", 1, "p10", true, QStringLiteral("stop16x16.bmp")},
        {"address not blocked", 1, "p11", false, kEmpty},
        {"address hanging folder", 1, "p0", true, QStringLiteral("folder.bmp")},
        {"appointment agreed", 1, "p1", true, QStringLiteral("imgclockwhite2.bmp")},
        {"offer mailed", 10, "p1", true, QStringLiteral("mail16x16.bmp")},
        {"motor status part", 1996, "p2", 1, kYellow},
        {"prepayment open", 11, "p19", 1, kRed},
        {"prepayment none", 11, "p19", 0, QString()},
        {"norm marker only with the setting", 11, "p18", true, QString()},
        {"norm marker", 11, "p18", true, kGreen, din},
        {"milestone flag of a guarantee", 8010, "p7", true, kGreen},
        {"free marker", 11, "xa", false, kRed},
        {"trend up", -1012, "tendenz", QStringLiteral("+"), QStringLiteral("gruenpfeil.bmp")},
        {"trend equal", -2013, "tendenz", QStringLiteral("="), QStringLiteral("blaupfeil.bmp")},
        {"trend down", -3013, "tendenz", QStringLiteral("-"), QStringLiteral("rotpfeil.bmp")},
        {"sortable", 11, "sortierung", 3, QStringLiteral("sort.bmp")},
        {"not sortable", 11, "sortierung", QVariant(), QStringLiteral("sort2.bmp")},
        {"working day: attendance state, trimmed", -508, "p1", QStringLiteral(" image2 "), kGreen},
        {"working day: overtime off in the presence column", -508, "p1", QStringLiteral("image14"), QStringLiteral("kugel10.bmp")},
        {"working day: the order column has no overtime picture", -508, "p2", QStringLiteral("image14"), kRed},
        {"working day: no time recording", -508, "p2", QStringLiteral("zzzimage6"), QStringLiteral("kugel6.bmp")},
        {"working day: no state", -508, "p1", QString(), kRed},
        {"employees: ill", 8, "p1", QStringLiteral("image4"), QStringLiteral("kugel4.bmp")},
        {"colour cell has no picture", 11, "f", 5, QString()},
    };
    // The table runs within one test and EXPECT goes on after a failure, so `what` is needed to
    // tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(markerPicture(QString::fromLatin1(c.column), c.value, context(c.type, c.settings)), c.picture) << c.what;
}

TEST(MarkersTest, HeadersByTypeCode) {
    // The key holds column and type code, here XA and 11, so type 13 finds no label. The lookup
    // ignores the case of the column name: the case "xA" still finds the XA key.
    const QHash<QString, QString> labels = {{QStringLiteral("Kugeln/XA_11_kurzbezeichnung"), QStringLiteral("QS")},
                                            {QStringLiteral("Kugeln/XA_11_langbezeichnung"), QStringLiteral("Qualität geprüft")}};
    // `text` is the short heading and `toolTip` the long one. Either may be missing alone: the
    // colour column and the further delivery dates have just a tool tip.
    struct Case {
        const char* what;
        int type;
        const char* column;
        QString text;
        QString toolTip;
        QHash<QString, QString> settings = {};
    };
    // The purchase defect column appears twice, with and without the delivery status setting,
    // because its heading must not change when p12 is switched on beside it.
    const std::vector<Case> cases = {
        {"order costing check", 11, "p1", QStringLiteral("KP"), QStringLiteral("Kaufmännische Prüfung")},
        {"general p3: first letters of the cost-cover caption", 14, "p3", QStringLiteral("KO"), QStringLiteral("Kostendeckung")},
        {"general p4", 14, "p4", QStringLiteral("KS"), QStringLiteral("Konstruktion")},
        {"purchase delivery status", 12, "p12", QStringLiteral("Lieferstatus"), QStringLiteral("Lieferstatus"),
         {{QStringLiteral("einkaufTeilAusweisen"), QStringLiteral("1")}}},
        {"purchase defect", 12, "p10", QStringLiteral("M"), QStringLiteral("Bestellung in Folge von Mangel")},
        {"purchase defect beside the delivery status", 12, "p10", QStringLiteral("M"), QStringLiteral("Bestellung in Folge von Mangel"),
         {{QStringLiteral("einkaufTeilAusweisen"), QStringLiteral("1")}}},
        {"free marker without settings: no header", 11, "xa", QString(), QString()},
        {"free marker from section Kugeln", 11, "xA", QStringLiteral("QS"), QStringLiteral("Qualität geprüft"), labels},
        {"free marker labels are per type", 13, "xa", QString(), QString(), labels},
        {"norm marker", 11, "p18", QStringLiteral("DIN"), QStringLiteral("DIN Norm"), {{QStringLiteral("toblin_din"), QStringLiteral("1")}}},
        {"prepayment", 13, "p19", QStringLiteral("VB"), QStringLiteral("Vorkasse bezahlt")},
        {"planning ordered", 40, "p7", QStringLiteral("B"), QStringLiteral("bestellt")},
        {"further delivery dates", 11, "p7", QString(), QStringLiteral("weitere Liefertermine")},
        {"colour", 11, "f", QString(), QStringLiteral("Farbe")},
    };
    for (const Case& c : cases) {
        const MarkerHeader h = markerHeader(QString::fromLatin1(c.column), context(c.type, c.settings));
        EXPECT_EQ(h.text, c.text) << c.what;
        EXPECT_EQ(h.toolTip, c.toolTip) << c.what;
    }
    // The attachment column is headed by a picture of its own, klammer3.bmp, while its cells use
    // klammer.bmp.
    const MarkerHeader attachment = markerHeader(QStringLiteral("p5"), context(11));
    EXPECT_EQ(attachment.picture, QStringLiteral("klammer3.bmp"));
    EXPECT_EQ(attachment.width, 16);
    EXPECT_FALSE(attachment.resizable);
    // Most properties hang on the type as well. The same name p1 may be dragged wider in a list of
    // type 1996, whereas the attachment column above keeps its width.
    EXPECT_TRUE(markerHeader(QStringLiteral("p1"), context(1996)).resizable);
    EXPECT_TRUE(markerHeader(QStringLiteral("p0"), context(1)).symbolFont);
    EXPECT_EQ(markerHeader(QStringLiteral("sortierung"), context(11)).width, 18);
    // Here `image` says whether the column is drawn as a marker. When it is false the flag keeps
    // its normal display, which is why the picture for p18 is also empty without the setting.
    EXPECT_FALSE(markerHeader(QStringLiteral("p18"), context(11)).image) << "without the setting an ordinary check box";
    // The accepted names are p with a number up to 19, x with a single further character in either
    // case, and a few fixed words.
    for (const char* name : {"p0", "p19", "f", "farbe", "sortierung", "tendenz", "xa", "X1"})
        EXPECT_TRUE(isMarkerColumn(QString::fromLatin1(name))) << name;
    // These come close to the pattern but miss it: a number too high, no number, one character too
    // many after x, and ordinary words that begin with p.
    for (const char* name : {"p20", "p", "xab", "Preis", "pos"})
        EXPECT_FALSE(isMarkerColumn(QString::fromLatin1(name))) << name;
}

TEST(MarkersTest, Legends) {
    // Not every type has a legend. An order list gets an empty one, so callers must expect that.
    EXPECT_TRUE(legendButtons(11).empty());
    const std::vector<LegendButton> plan = legendButtons(-43);
    // The size is asserted, not just expected, because the lines below index into the vector and
    // would read past its end if it were shorter.
    ASSERT_EQ(plan.size(), 5u);
    EXPECT_EQ(plan[0].caption, QStringLiteral("Liefertermin überschritten"));
    EXPECT_EQ(plan[4].picture, QStringLiteral("green.bmp"));
    // The working-day legend shows the same pictures as the cells of its attendance states.
    const std::vector<LegendButton> day = legendButtons(-508);
    // Must equal the number of states listed below, since the loop runs over the states and uses
    // the same index for the buttons.
    ASSERT_EQ(day.size(), 10u);
    // Caption and state name in legend order. The order matters because buttons are compared by
    // position. The state numbers do not follow it: image14 stands between image5 and image7.
    const std::vector<std::pair<const char*, const char*>> states = {
        {"Nicht angem.", ""}, {"Angemeldet", "image2"}, {"Abgemeldet", "image3"}, {"Krank", "image4"}, {"Urlaub", "image5"},
        {"Überstundenabbau", "image14"}, {"Schule", "image7"}, {"Keine Zeiterf.", "zzzimage6"}, {"Montage", "image10"},
        {"Schichtdienst", "image11"}};
    // The expected picture comes from attendancePicture() and not from a file name written here,
    // so the test holds the legend and that function together. Captions contain umlauts and are
    // read as UTF-8, while the state names are plain ASCII.
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(day[i].caption, QString::fromUtf8(states[i].first));
        EXPECT_EQ(day[i].picture, attendancePicture(QString::fromLatin1(states[i].second), true)) << states[i].first;
    }
}

// Production groups by display slot and milestone labels come from the tenant, on every engine.
TEST(MarkersTest, PlanningSlotsAndMilestonesFromTheTenant) {
    for (db::Engine engine : test::engines()) {
        // Names the engine in failure messages, since one test loops over all of them.
        SCOPED_TRACE(test::engineName(engine));
        test::ListTenant t(engine);
        // These two tables are not among those ListTenant creates.
        test::createSchemaTables(*t.db, {QStringLiteral("fertgrp"), QStringLiteral("meilenstein_eigenschaften")});
        // Five groups, of which two can be shown for plant 1. Laser takes slot 1 and Kanten slot
        // 3. Schweißen belongs to plant 2, Alt is marked as deleted, and Ohne has display number 0
        // and so no slot. Slots 2 and 4 are thus claimed by rows that must be passed over, and
        // slot 5 is claimed by none.
        t.insert(QStringLiteral("fertgrp"), {{"fgr_nid", 1}, {"fgr_cbez", "Laser"}, {"fgr_nwerid", 1}, {"fgr_nanzeige", 1}});
        t.insert(QStringLiteral("fertgrp"), {{"fgr_nid", 2}, {"fgr_cbez", "Kanten"}, {"fgr_nwerid", 1}, {"fgr_nanzeige", 3}});
        t.insert(QStringLiteral("fertgrp"), {{"fgr_nid", 3}, {"fgr_cbez", "Schweißen"}, {"fgr_nwerid", 2}, {"fgr_nanzeige", 2}});
        t.insert(QStringLiteral("fertgrp"), {{"fgr_nid", 4}, {"fgr_cbez", "Alt"}, {"fgr_nwerid", 1}, {"fgr_nanzeige", 4}, {"row_deleted", true}});
        t.insert(QStringLiteral("fertgrp"), {{"fgr_nid", 5}, {"fgr_cbez", "Ohne"}, {"fgr_nwerid", 1}, {"fgr_nanzeige", 0}});
        // Clears whatever rows the table may start with, so that ids 1 and 2 are free and
        // milestone 10 is certain to be undefined.
        t.db->exec(QStringLiteral("DELETE FROM meilenstein_eigenschaften"));
        t.insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 1}, {"mse_nfield", 1}, {"mse_ckz", "SR"}, {"mse_ccaption", "Schlussrechnung"}});
        // This one gets no short label on purpose, to test the fallback to the caption.
        t.insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 2}, {"mse_nfield", 5}, {"mse_ccaption", "Abnahme"}});
        t.insert(QStringLiteral("kennzeichen"), {{"ken_nid", 7}, {"ken_cbez", "Eilig"}, {"ken_ncolor", 0xFF8000}});

        // The list itself has just p3 and the id. The headers of the other slots are still asked
        // for below, so they depend on the loaded context and not on the columns present.
        const ResultSet planning({QStringLiteral("p3"), QStringLiteral("interne_id")}, {ColumnKind::Logical, ColumnKind::Integer}, 1);
        // The 1 is matched against fgr_nwerid, which is what keeps the group of plant 2 out.
        const MarkerContext plan = loadMarkerContext(*t.db, planning, 40, 1, {});
        struct Slot {
            const char* column;
            const char* text;
            const char* group;
            int width;
        };
        // Slots 1 to 5 sit in p3, p4, p6, p8 and p9. The numbers skip p5 and p7, and p7 is the
        // ordered flag in this list, so a slot cannot be turned into a column by adding a
        // constant. The short text U1 to U5 is there even for an unused slot; the width of 0 is
        // what hides it.
        for (const Slot& s : {Slot{"p3", "U1", "Laser", 16}, Slot{"p4", "U2", "", 0}, Slot{"p6", "U3", "Kanten", 16},
                              Slot{"p8", "U4", "", 0}, Slot{"p9", "U5", "", 0}}) {
            const MarkerHeader h = markerHeader(QString::fromLatin1(s.column), plan);
            EXPECT_EQ(h.text, QString::fromLatin1(s.text)) << s.column;
            EXPECT_EQ(h.toolTip, QString::fromUtf8(s.group)) << s.column;
            EXPECT_EQ(h.width, s.width) << s.column << ": a slot without a group is hidden";
        }

        // The milestone number and the column number part at p5: milestone 1 is in p1, but 5 is in
        // p6 and 10 in p11.
        const MarkerContext guarantees = loadMarkerContext(*t.db, planning, 8000, 0, {});
        EXPECT_EQ(markerHeader(QStringLiteral("p1"), guarantees).text, QStringLiteral("SR"));
        EXPECT_EQ(markerHeader(QStringLiteral("p1"), guarantees).toolTip, QStringLiteral("Schlussrechnung"));
        EXPECT_EQ(markerHeader(QStringLiteral("p6"), guarantees).text, QStringLiteral("Abnahme")) << "no short label: the caption";
        EXPECT_EQ(markerHeader(QStringLiteral("p11"), guarantees).text, QString()) << "milestone 10 not defined";

        // This list has the column farbe, unlike the one above. The colours are keyed by ken_nid,
        // so 7 has to give back the colour stored with that row.
        const ResultSet marked({QStringLiteral("farbe"), QStringLiteral("interne_id")}, {ColumnKind::Text, ColumnKind::Integer}, 1);
        EXPECT_EQ(loadMarkerContext(*t.db, marked, 11, 0, {}).markingColours.value(7), 0xFF8000u);
    }
}

}  // namespace
}  // namespace mivo::navigator::lists

#include "navigator/lists/ListDecoration.h"
#include "navigator/lists/ResultTableModel.h"

namespace mivo::navigator::lists {
namespace {

// The order list's delivery-date cell is red when an open position is due, read from the
// tenant on every engine; the model shows it on that column alone.
TEST(MarkersTest, OrderDeliveryDateColourFromTheTenant) {
    // One fixed day serves as entry date, due date and the day passed to decorateList(), so the
    // outcome does not depend on the clock.
    const QDate today(2024, 5, 15);
    for (db::Engine engine : test::engines()) {
        SCOPED_TRACE(test::engineName(engine));
        test::ListTenant t(engine);
        // Both orders have their own delivery date ten days ahead. If one turns red, it must be
        // because of its position and not the order's date.
        t.document(1, 11, QStringLiteral("A-1"), 0, today, {{"auf_dldate", today.addDays(10)}});
        t.document(2, 11, QStringLiteral("A-2"), 0, today, {{"auf_dldate", today.addDays(10)}});
        // Two pieces are due today and no delivered quantity is given, so the position is still
        // open. The second order's position differs in having 2 of 2 delivered.
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 10}, {"adt_naufid", 1}, {"adt_dldate", today}, {"adt_nmenge", 2}});
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 11}, {"adt_naufid", 2}, {"adt_dldate", today},
                                                   {"adt_nmenge", 2}, {"adt_ngeliefert", 2}});  // delivered
        ResultSet rows({QStringLiteral("Nr"), QStringLiteral("auf_dldate"), QStringLiteral("interne_id")},
                       {ColumnKind::Text, ColumnKind::Date, ColumnKind::Integer}, 2);
        // The ids in the last column match auf_nid of the stored orders, which links a row of the
        // list to its positions.
        rows.setRows({{QStringLiteral("A-1"), today.addDays(10), 1}, {QStringLiteral("A-2"), today.addDays(10), 2}});
        // The decoration is worked out once from the database and then applied, and the model is
        // asked only afterwards.
        const ListDecoration d = decorateList(*t.db, rows, 11, 0, {}, today);
        ResultTableModel model(rows, setupColumns(rows, 11));
        applyDecoration(model, d);
        EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)) << "open position due today";
        // A delivered order gets an explicit black in the date column. That differs from the next
        // check, where the number column returns no colour at all and leaves the choice to the
        // view.
        EXPECT_EQ(model.data(model.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0)) << "delivered";
        EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
        EXPECT_TRUE(d.legend.empty());
    }
}

}  // namespace
}  // namespace mivo::navigator::lists
