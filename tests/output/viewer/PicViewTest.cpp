#include "ViewerFixture.h"

#include "output/viewer/AnnotationOverlay.h"
#include "output/viewer/PicView.h"
#include "output/viewer/ViewerEntries.h"
#include "output/viewer/ViewerServices.h"
#include "ui/base/BaseImageExt.h"
#include "tests/support/Tippen.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace mivo::test {
namespace {

class PicViewTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        file = path(QStringLiteral("fax.tif"));
        ASSERT_TRUE(writeTestTiff(
            file,
            {{TestPage::Bilevel, {400, 560}, 204, 196}, {TestPage::Grey, {300, 420}}, {TestPage::Rgb, {320, 240}}}));
        original = readBack(file);
        output::setPicViewServices({});
        view.resize(900, 700);
        view.show();
    }
    void TearDown() override { output::setPicViewServices({}); }

    // Draws with the current tool from one page point to another, through the layer's mouse.
    void drag(QPointF from, QPointF to) {
        output::AnnotationOverlay* layer = view.overlay();
        const QTransform m = view.pageToWidget();
        const QPoint a = m.map(from).toPoint(), b = m.map(to).toPoint();
        QTest::mousePress(layer, Qt::LeftButton, {}, a);
        QTest::mouseMove(layer, (a + b) / 2);
        QTest::mouseRelease(layer, Qt::LeftButton, {}, b);
    }

    QString file;
    std::vector<QImage> original;
    output::PicView view;
};

// Annotating page 2 of 3 and saving changes page 2 only: pages 1 (a G4 fax page) and 3 read
// back pixel for pixel after the file is opened again.
TEST_F(PicViewTest, BurntInAnnotationOnPageTwoKeepsTheOtherPages) {
    ASSERT_TRUE(view.open(file, 2));
    EXPECT_EQ(view.npage(), 2);
    view.chooseTool(5);  // "gefülltes Rechteck"
    ASSERT_EQ(view.annotationType(), output::AnnotationType::FilledRect);
    drag({50, 60}, {150, 160});
    EXPECT_EQ(view.annotationType(), output::AnnotationType::None);  // one click ends the tool
    ASSERT_EQ(view.document().annotations(2).size(), 1);
    EXPECT_EQ(readBack(file), original);  // nothing on disk before saving

    view.chooseTool(1);  // burn in and save
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(view.document().modified());

    output::PicView reopened;
    ASSERT_TRUE(reopened.open(file, 1));
    ASSERT_EQ(reopened.document().pageCount(), 3);
    const std::vector<QImage> back = readBack(file);
    EXPECT_EQ(back[0], original[0]);
    EXPECT_EQ(back[2], original[2]);
    EXPECT_NE(back[1], original[1]);
    EXPECT_EQ(back[1].pixel(100, 110), qRgb(0, 0, 0));
    EXPECT_EQ(back[1].pixel(20, 20), original[1].pixel(20, 20));
    EXPECT_EQ(back[1].size(), original[1].size());
}

// On a turned page the mouse still lands where the user points: the annotation is stored and
// burnt in at the unturned page's place.
TEST_F(PicViewTest, AnnotationsOnATurnedPageLandOnTheRightPixels) {
    ASSERT_TRUE(view.open(file, 3));
    view.turnRight();
    EXPECT_EQ(view.imageControl()->imagewidth(), 240);  // the control shows the turned page
    view.chooseTool(5);
    drag({10, 20}, {60, 40});  // page points: the mapping turns them for the mouse
    const auto& list = view.document().annotations(3);
    ASSERT_EQ(list.size(), 1);
    EXPECT_NEAR(list.front().rect.normalized().left(), 10, 2);
    EXPECT_NEAR(list.front().rect.normalized().bottom(), 40, 2);
    view.chooseTool(1);
    const std::vector<QImage> back = readBack(file);
    EXPECT_EQ(back[2].size(), QSize(320, 240));  // turning is a view: the file keeps its orientation
    EXPECT_EQ(back[2].pixel(35, 30), qRgb(0, 0, 0));
    EXPECT_EQ(back[2].pixel(200, 200), original[2].pixel(200, 200));
}

TEST_F(PicViewTest, ZoomPagesAndTurnsFollowTheirBoxesAndLimits) {
    ASSERT_TRUE(view.open(file, 1));
    view.action(QStringLiteral("Originalgröße"))->trigger();
    EXPECT_EQ(view.zoomBox()->text(), QStringLiteral("100"));
    const struct {
        const char* entry;
        double zoom;
    } zooms[] = {{"500", 500},        {"600", 500},    {"1", 500},  {"abc", 500},
                 {"150,555", 150.56}, {"501", 150.56}, {"2,5 %", 5}};
    for (const auto& z : zooms) {
        tippen(view.zoomBox(), QString::fromUtf8(z.entry));
        EXPECT_DOUBLE_EQ(view.imageControl()->zoom(), z.zoom) << z.entry;
        EXPECT_EQ(view.zoomBox()->text(), output::zoomText(view.imageControl()->zoom())) << z.entry;
    }

    const struct {
        const char* entry;
        int page;
    } pages[] = {{"3", 3}, {"4", 3}, {"0", 3}, {"x", 3}, {"2", 2}};
    for (const auto& p : pages) {
        tippen(view.pageBox(), QString::fromUtf8(p.entry));
        EXPECT_EQ(view.npage(), p.page) << p.entry;
        EXPECT_EQ(view.pageBox()->text(), QString::number(p.page)) << p.entry;
    }
    EXPECT_EQ(view.windowTitle(), QDir::toNativeSeparators(file) + QStringLiteral(" - Seite 2"));
    EXPECT_EQ(view.pageCountLabel()->text().trimmed(), QStringLiteral("von 3"));

    for (int i = 1; i <= 4; ++i) {
        view.turnRight();
        EXPECT_EQ(view.rotation(), (90 * i) % 360);
    }
    view.turnLeft();
    EXPECT_EQ(view.rotation(), 270);
    EXPECT_EQ(view.imageControl()->imagewidth(), original[1].height());
    EXPECT_EQ(view.npage(), 2);
    EXPECT_EQ(readBack(file), original);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PicViewTest, NavigationButtonsFollowThePage) {
    const QString single = path(QStringLiteral("eins.tif"));
    ASSERT_TRUE(writeTestTiff(single, {{TestPage::Grey, {50, 50}}}));
    const char* back[] = {"Erste Seite", "Seite zurück"};
    const char* forward[] = {"nächste Seite", "letzte Seite"};
    const struct {
        const QString* file;
        int page;
        bool backEnabled, forwardEnabled;
    } cases[] = {{&single, 1, false, false}, {&file, 1, false, true}, {&file, 2, true, true}, {&file, 3, true, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(view.open(*c.file, c.page));
        for (const char* t : back)
            EXPECT_EQ(view.action(QString::fromUtf8(t))->isEnabled(), c.backEnabled) << t << c.page;
        for (const char* t : forward)
            EXPECT_EQ(view.action(QString::fromUtf8(t))->isEnabled(), c.forwardEnabled) << t << c.page;
    }
    view.action(QStringLiteral("letzte Seite"))->trigger();
    EXPECT_EQ(view.npage(), 3);
    view.action(QStringLiteral("Erste Seite"))->trigger();
    EXPECT_EQ(view.npage(), 1);
}

// The outside fax editor is offered only while it is configured and exists.
TEST_F(PicViewTest, TheFaxEditorButtonShowsOnlyWhenConfigured) {
    const QString editor = path(QStringLiteral("faxeditor"));
    QFile(editor).open(QIODevice::WriteOnly);
    const struct {
        QString program;
        bool shown;
    } cases[] = {{QString(), false}, {path(QStringLiteral("fehlt")), false}, {editor, true}};
    for (const auto& c : cases) {
        output::PicViewServices services;
        services.faxEditor = c.program;
        output::setPicViewServices(services);
        output::PicView viewer;
        EXPECT_EQ(viewer.action(QStringLiteral("mit Tobit öffnen"))->isVisible(), c.shown) << c.program.toStdString();
    }
}

// "Druckvorschau " writes one bitmap per page for the report and removes them afterwards;
// without a report runner it says so and writes nothing.
TEST_F(PicViewTest, PrintingHandsOneBitmapPerPageToTheReportAndRemovesThem) {
    ASSERT_TRUE(view.open(file, 1));
    view.action(QStringLiteral("Druckvorschau "))->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Druckvorschau ist nicht verfügbar."));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u',').toStdString();

    QString layout;
    QStringList rows;
    std::vector<QSize> sizes;
    output::setPicViewServices({[&](const QString& l, const QStringList& images) {
        layout = l;
        rows = images;
        for (const QString& f : images)
            sizes.push_back(QImage(f).size());
    }});
    view.action(QStringLiteral("Druckvorschau "))->trigger();
    EXPECT_EQ(layout, QStringLiteral("reports/picview"));  // the shown page is upright
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(sizes, (std::vector<QSize>{{400, 560}, {300, 420}, {320, 240}}));
    EXPECT_TRUE(tempFiles().isEmpty());

    view.showPage(3);  // landscape
    view.action(QStringLiteral("Druckvorschau "))->trigger();
    EXPECT_EQ(layout, QStringLiteral("reports/picview2"));
    EXPECT_EQ(view.npage(), 3);
}

// Closing asks only when something was drawn: Yes saves, No leaves the file as it was; a file
// whose format cannot take the annotations keeps the window and the drawing.
TEST_F(PicViewTest, ClosingAsksToSaveDrawnAnnotations) {
    ASSERT_TRUE(view.open(file, 2));
    EXPECT_TRUE(view.close());
    EXPECT_TRUE(messages.shown().empty());

    for (const int answer : {frame::ResultNo, frame::ResultYes}) {
        ASSERT_TRUE(view.open(file, 2));
        view.show();
        view.chooseTool(2);  // "Linie"
        drag({10, 10}, {200, 10});
        messages.answerMessage(answer);
        EXPECT_TRUE(view.close());
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("Möchten Sie die Änderungen speichern ?"));
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Änderungen speichern"));
        EXPECT_EQ(readBack(file)[1] == original[1], answer == frame::ResultNo);
    }

    // PCX pictures are shown, but cannot take annotations: nothing drawn is lost.
    const QString pcx = path(QStringLiteral("bild.pcx"));
    ASSERT_TRUE(writeTestPcx(pcx, {60, 40}));
    ASSERT_TRUE(view.open(pcx, 1));
    view.show();
    EXPECT_EQ(view.imageControl()->imagewidth(), 60);
    view.chooseTool(4);
    drag({5, 5}, {50, 30});
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(view.close());
    EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("PCX-Dateien nicht gespeichert")))
        << messages.shown().back().text.toStdString();
    EXPECT_EQ(view.document().annotations(1).size(), 1);
}

// The stamp menu's choice: an existing file becomes the stamp placed by the next click, a
// missing one is reported and ends the tool, no choice opens the stamp list.
TEST_F(PicViewTest, StampsArePlacedFromTheirFileAndMissingOnesReported) {
    ASSERT_TRUE(view.open(file, 2));
    const QString stamp = path(QStringLiteral("stempel.bmp"));
    QImage stampImage(30, 20, QImage::Format_RGB32);
    stampImage.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(stampImage.save(stamp, "BMP"));
    QString answer;
    output::PicViewServices services;
    services.stampMenu = [&](const std::vector<output::Stamp>&) { return answer; };
    output::setPicViewServices(services);

    answer = path(QStringLiteral("fehlt.bmp"));
    view.chooseTool(7);
    EXPECT_EQ(view.annotationType(), output::AnnotationType::None);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Stempel-Datei %1 wurde nicht gefunden").arg(answer));
    EXPECT_EQ(messages.shown().back().type, frame::IconStop);

    answer.clear();
    view.chooseTool(7);
    EXPECT_EQ(view.annotationType(), output::AnnotationType::None);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Stempelliste ist nicht verfügbar."));

    answer = stamp;
    view.chooseTool(7);
    ASSERT_EQ(view.annotationType(), output::AnnotationType::ImageStamp);
    drag({100, 100}, {100, 100});
    ASSERT_EQ(view.document().annotations(2).size(), 1);
    view.chooseTool(1);
    const QImage page = readBack(file)[1];
    EXPECT_EQ(page.pixel(115, 110), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(135, 110), original[1].pixel(135, 110));
}

// Text comes from the input box or from a chosen text file; cancelled entries add nothing.
TEST_F(PicViewTest, TextAnnotationsTakeTheirTextFromTheUserOrAFile) {
    ASSERT_TRUE(view.open(file, 2));
    const QString note = path(QStringLiteral("vermerk.txt"));
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Geprüft – Müller");
    f.close();
    QString chosen;
    output::PicViewServices services;
    services.openFile = [&](const QString&, const QString&) { return chosen; };
    output::setPicViewServices(services);

    view.chooseTool(10);  // cancelled file dialog
    EXPECT_EQ(view.annotationType(), output::AnnotationType::None);
    chosen = note;
    view.chooseTool(10);
    drag({20, 20}, {20, 20});
    messages.answerInput(QStringLiteral("Eingang 26.12."));
    view.chooseTool(8);
    drag({20, 200}, {280, 260});
    messages.answerInput(QString());
    view.chooseTool(8);
    drag({20, 300}, {20, 300});

    const auto& list = view.document().annotations(2);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].text, QStringLiteral("Geprüft – Müller"));
    EXPECT_EQ(list[0].rect.size(), QSizeF(100, 420 / 8.0));  // a click gets a third of the page
    EXPECT_EQ(list[1].text, QStringLiteral("Eingang 26.12."));
    view.chooseTool(1);
    const QImage page = readBack(file)[1];
    bool inked = false;
    for (int y = 200; y < 260 && !inked; ++y)
        for (int x = 20; x < 280 && !inked; ++x)
            inked = page.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(inked);
}

// "Diese Seite als Bitmap speichern" writes the page as shown (turned, with its drawing);
// a cancelled dialog writes nothing.
TEST_F(PicViewTest, ThePageIsSavedAsShownAsBitmap) {
    ASSERT_TRUE(view.open(file, 3));
    QString chosen;
    output::PicViewServices services;
    services.saveFile = [&](const QString&, const QString&, const QString&) { return chosen; };
    output::setPicViewServices(services);
    EXPECT_FALSE(view.savePageAsBitmap());
    view.turnLeft();
    view.chooseTool(5);
    drag({0, 0}, {20, 20});
    chosen = path(QStringLiteral("seite3.bmp"));
    ASSERT_TRUE(view.savePageAsBitmap());
    const QImage saved(chosen, "BMP");
    EXPECT_EQ(saved.size(), QSize(240, 320));
    EXPECT_EQ(saved.pixel(10, 310), qRgb(0, 0, 0));  // the page's top left corner, turned left
    EXPECT_EQ(readBack(file), original);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.bmp")}), QStringList{QStringLiteral("seite3.bmp")});
}

// Selected annotations go with "Anmerkungen löschen"; the others stay.
TEST_F(PicViewTest, SelectedAnnotationsAreDeleted) {
    ASSERT_TRUE(view.open(file, 1));
    view.chooseTool(4);
    drag({10, 10}, {40, 40});
    view.chooseTool(4);
    drag({200, 200}, {260, 260});
    view.chooseTool(12);  // "Anmerkungen selektieren"
    drag({230, 230}, {230, 230});
    view.action(QStringLiteral("Anmerkungen löschen"))->trigger();
    ASSERT_EQ(view.document().annotations(1).size(), 1);
    EXPECT_NEAR(view.document().annotations(1).front().rect.left(), 10, 2);
}

}  // namespace
}  // namespace mivo::test
