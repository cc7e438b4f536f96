/*
 * Checks what a list view is told to draw once ResultTableModel has its decoration: pictures,
 * colours, fonts and header texts, asked for role by role. Each test fills a ResultSet, builds the
 * model from it, and hands over a MarkerContext with a RowColours made from the same rows, type
 * code and settings. Afterwards layOut() sizes a real table view from the marker headers and
 * saveShot() stores it as an image for looking at. Widgets and pixmaps need a running
 * QApplication.
 */
#include "frame/core/Constants.h"
#include "navigator/lists/MarkerPictures.h"
#include "navigator/lists/ResultTableModel.h"

#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// An order list with markers: costing check, attachment, delivery notes, a done order.
ResultSet orderList() {
    using K = ColumnKind;
    // The rows are chosen so that states meet: row 1 is done but not ticked, row 3 is done and
    // gets ticked, and rows 0 and 2 carry a colour in intern_color. The cells of f stay 0
    // throughout, so a colour seen there comes from intern_color. The final 11 is the index of
    // interne_id.
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("f"), QStringLiteral("Auftrag"), QStringLiteral("Kunde"), QStringLiteral("p1"),
                    QStringLiteral("p5"), QStringLiteral("p13"), QStringLiteral("p14"), QStringLiteral("xa"), QStringLiteral("auf_lerledigt"),
                    QStringLiteral("intern_color"), QStringLiteral("interne_id")},
                   {K::Logical, K::Integer, K::Text, K::Text, K::Logical, K::Logical, K::Integer, K::Integer, K::Logical, K::Logical,
                    K::Integer, K::Integer},
                   11);
    rows.setRows({{false, 0, QStringLiteral("A-24001"), QStringLiteral("Müller Metallbau GmbH"), true, true, 2, 1, true, false, 0xFF0000, 1},
                  {false, 0, QStringLiteral("A-24002"), QStringLiteral("Schneider Blechtechnik"), false, false, 1, 0, false, true, 0, 2},
                  {false, 0, QStringLiteral("A-24003"), QStringLiteral("Weber & Söhne KG"), true, false, 0, 0, false, false, 0x00AA00, 3},
                  {false, 0, QStringLiteral("A-24004"), QStringLiteral("Fischer Anlagenbau"), false, true, 2, 2, true, true, 0, 4}});
    return rows;
}

// "nichtstreichen" set to "1" keeps done orders from being struck through. The Kugeln keys carry
// the type code, so these labels belong to xa in lists of type 11.
MarkerContext orderContext() {
    MarkerContext c;
    c.typeCode = 11;
    c.settings = {{QStringLiteral("nichtstreichen"), QStringLiteral("1")},
                  {QStringLiteral("Kugeln/XA_11_kurzbezeichnung"), QStringLiteral("QS")},
                  {QStringLiteral("Kugeln/XA_11_langbezeichnung"), QStringLiteral("Qualität geprüft")}};
    return c;
}

// Shows the widget first so that it is laid out at its new size, then writes the picture,
// replacing one of the same name. No expectation depends on the result.
void saveShot(QWidget& w, const QString& name) {
    w.resize(w.sizeHint().expandedTo(QSize(640, 220)));
    w.show();
    QDir().mkpath(QStringLiteral("/tmp/shots/markers"));
    w.grab().save(QStringLiteral("/tmp/shots/markers/%1.png").arg(name));
}

// Carries the model's column rules over to the view. The view does not own the model, so the model
// has to live longer; both tests declare it first for that reason.
void layOut(QTableView& view, const ResultTableModel& model) {
    // The model must be set before the loop, since the header has no sections to size or hide
    // until then. setModel() wants a non-const pointer, hence the cast.
    view.setModel(const_cast<ResultTableModel*>(&model));
    for (int c = 0; c < model.columnCount(); ++c) {
        if (model.columns()[std::size_t(c)].hidden) {
            view.setColumnHidden(c, true);
            continue;
        }
        view.resizeColumnToContents(c);
        // Ordinary columns have no marker header, and a negative width leaves the column at the
        // size of its contents. A width of 0 hides the column. Other widths count as at least 16
        // and gain 8 pixels: 16 becomes 24, 18 becomes 26.
        if (const MarkerHeader* h = model.markerHeader(c); h && h->width >= 0) {
            view.horizontalHeader()->setSectionResizeMode(c, h->resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
            view.setColumnWidth(c, std::max(h->width, 16) + 8);
            view.setColumnHidden(c, h->width == 0);
        }
    }
}

TEST(MarkerModelTest, ModelShowsPicturesColoursAndHeaders) {
    const ResultSet rows = orderList();
    const MarkerContext context = orderContext();
    ResultTableModel model(rows, setupColumns(rows, 11));
    // Ticks go by id, so 4 marks the last row, which is row 3.
    model.setTicked({4});
    model.setDecoration(context, std::make_shared<RowColours>(rows, 11, context.settings));
    // The model numbers its columns as the result set does, so a name looked up in rows also fits
    // the model's index.
    auto at = [&](int r, const char* column) { return model.index(r, rows.column(QString::fromLatin1(column))); };
    auto header = [&](const char* column, int role) {
        return model.headerData(rows.column(QString::fromLatin1(column)), Qt::Horizontal, role);
    };

    EXPECT_EQ(model.data(at(0, "p1"), Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("kugel1.bmp")));
    EXPECT_EQ(model.data(at(1, "p1"), Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("kugel2.bmp")));
    // Row 1 holds 1 in p13, the partly delivered state, which has its own picture beside the two
    // of a plain flag.
    EXPECT_EQ(model.data(at(1, "p13"), Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("kugel4a.bmp")));
    EXPECT_EQ(model.data(at(0, "p5"), Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("klammer.bmp")));
    // Without this the comparisons above could pass on two equal images, for example if neither
    // picture could be loaded.
    EXPECT_NE(markerImage(QStringLiteral("kugel1.bmp")), markerImage(QStringLiteral("kugel2.bmp"))) << "red and green differ";
    EXPECT_FALSE(model.data(at(0, "p1"), Qt::DisplayRole).isValid()) << "a picture, no text";

    EXPECT_EQ(header("p1", Qt::DisplayRole).toString(), QStringLiteral("KP"));
    EXPECT_EQ(header("p1", Qt::ToolTipRole).toString(), QStringLiteral("Kaufmännische Prüfung"));
    EXPECT_EQ(header("p5", Qt::DisplayRole).toString(), QString()) << "the clip picture instead";
    EXPECT_EQ(header("p5", Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("klammer3.bmp")));
    EXPECT_EQ(header("xa", Qt::DisplayRole).toString(), QStringLiteral("QS"));
    EXPECT_EQ(header("Kunde", Qt::DisplayRole).toString(), model.columns()[3].caption) << "ordinary columns keep their caption";

    EXPECT_EQ(model.data(at(1, "Kunde"), Qt::BackgroundRole).value<QColor>(), QColor(151, 224, 133)) << "done: light green";
    // This order is also done, so the tick colour has to win over the green.
    EXPECT_EQ(model.data(at(3, "Kunde"), Qt::BackgroundRole).value<QColor>(), rgbColour(frame::gridselcolor)) << "ticked stays yellow";
    EXPECT_FALSE(model.data(at(1, "Kunde"), Qt::FontRole).isValid()) << "not struck through";
    // Text and background get the same colour, which makes the number in the cell vanish into it.
    // 0xFF0000 is red, so the high byte is the red part.
    EXPECT_EQ(model.data(at(0, "f"), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model.data(at(0, "f"), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // A colour value of 0 leaves the cell white rather than black.
    EXPECT_EQ(model.data(at(1, "f"), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));

    // The settings reach the model twice, in the context and in RowColours, so both are rebuilt
    // from the changed copy.
    MarkerContext struck = context;
    struck.settings[QStringLiteral("nichtstreichen")] = QStringLiteral("0");
    model.setDecoration(struck, std::make_shared<RowColours>(rows, 11, struck.settings));
    EXPECT_TRUE(model.data(at(1, "Kunde"), Qt::FontRole).value<QFont>().strikeOut());

    // Puts the first decoration back, so the screenshot shows done orders without the
    // strike-through.
    model.setDecoration(context, std::make_shared<RowColours>(rows, 11, context.settings));
    QTableView view;
    layOut(view, model);
    saveShot(view, QStringLiteral("order-list-markers"));
}

// The working-day list: attendance pictures in the cells and the legend buttons below.
TEST(MarkerModelTest, WorkingDayLegendScreenshot) {
    using K = ColumnKind;
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("Name"), QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("interne_id")},
                   {K::Logical, K::Text, K::Text, K::Text, K::Integer}, 4);
    // Here p1 and p2 hold names of attendance states as text instead of flags, and some p2 cells
    // are left without one.
    rows.setRows({{false, QStringLiteral("Becker, Jonas"), QStringLiteral("image2"), QStringLiteral("image2"), 1},
                  {false, QStringLiteral("Hoffmann, Lea"), QStringLiteral("image4"), QString(), 2},
                  {false, QStringLiteral("Krüger, Paul"), QStringLiteral("image14"), QString(), 3},
                  {false, QStringLiteral("Wagner, Mia"), QStringLiteral("zzzimage6"), QStringLiteral("zzzimage6"), 4}});
    MarkerContext context;
    context.typeCode = -508;
    ResultTableModel model(rows, setupColumns(rows, -508));
    model.setDecoration(context, std::make_shared<RowColours>(rows, -508, context.settings));
    // Row 2, column 2 is p1 of the third employee. Its state image14 is drawn as kugel10.bmp, so a
    // state name is a key and not the picture's file name.
    EXPECT_EQ(model.data(model.index(2, 2), Qt::DecorationRole).value<QImage>(), markerImage(QStringLiteral("kugel10.bmp")));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Anwesenheit"));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The layouts hand the view and the buttons to the window, which deletes them. The window is
    // declared after the model, so the view goes first.
    auto* view = new QTableView;
    layOut(*view, model);
    layout->addWidget(view);
    auto* legend = new QHBoxLayout;
    for (const LegendButton& b : legendButtons(-508)) {
        auto* button = new QPushButton(QIcon(QPixmap::fromImage(markerImage(b.picture))), b.caption);
        legend->addWidget(button);
    }
    layout->addLayout(legend);
    saveShot(window, QStringLiteral("working-day-legend"));
}

}  // namespace
}  // namespace mivo::navigator::lists
