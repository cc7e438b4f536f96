/*
 * Runs report layouts through parsing and rendering and checks the resulting page model, both as
 * whole text dumps and property by property. Tests on the stored fixtures go through
 * test::renderFixture; others build a layout from inline JSON and rows in memory, then call
 * report::render themselves. Line breaking, rotation geometry and number formatting are called
 * directly, without a document. Parsing and rendering report failure through an empty optional
 * plus a message in a QString passed by reference, so tests assert the optional before they
 * dereference it, and assert counts before they index pages or blocks.
 */
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/TextFlow.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using report::Document;

namespace {

struct GoldenCase {
    const char* layout;
    // Copied into the RenderOptions of the run. The "rich" case narrows the range to 2 and 3; the
    // other cases keep 1 and -1.
    int rangeFrom = 1, rangeTo = -1;
    // Kept apart from the layout name because the same layout gives a different dump under another
    // page range: "rich" with pages 2 to 3 is compared with "rich-pages-2-3".
    const char* golden;
};

class GoldenDumps : public ::testing::TestWithParam<GoldenCase> {};

// The temp path is the directory argument of parseLayout, the one through which the subreport test
// hands over the folder holding its inner layout. On refusal the optional is empty and the message
// is in `error`.
std::optional<report::Layout> parsed(const char* json, QString& error) {
    return report::parseLayout(QByteArray(json), QStringLiteral("probe"), QDir::tempPath(), error);
}

// The set is named "rows", the name by which expressions can qualify its columns, as in `rows.nr`.
// Values go in the order of `columns`.
report::Rows oneRow(const QStringList& columns, std::vector<expr::Value> values) {
    report::Rows rows(QStringLiteral("rows"), columns);
    rows.addRow(std::move(values));
    return rows;
}

}  // namespace

// Group sums and their reset, page sums, "Seite x von y"; a stretched field broken across
// pages; rich text over three pages drawn only in the page range 2–3; rotated rich texts.
TEST_P(GoldenDumps, PageModelMatchesTheGoldenFile) {
    report::RenderOptions options;
    options.rangeFrom = GetParam().rangeFrom;
    options.rangeTo = GetParam().rangeTo;
    auto doc = test::renderFixture(QString::fromLatin1(GetParam().layout), options);
    ASSERT_TRUE(doc);
    test::expectGolden(QString::fromLatin1(GetParam().golden), doc->dump());
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldenDumps,
                         ::testing::Values(GoldenCase{"groups", 1, -1, "groups"}, GoldenCase{"stretch", 1, -1, "stretch"},
                                           GoldenCase{"rich", 2, 3, "rich-pages-2-3"}, GoldenCase{"rotated", 1, -1, "rotated"}),
                         [](const auto& info) {
                             // The golden name doubles as the test name, and GoogleTest accepts
                             // only letters, digits and underscores there: "rich-pages-2-3"
                             // becomes "rich_pages_2_3". Golden names must therefore stay unique
                             // within the suite.
                             std::string name = info.param.golden;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ReportEngine, GroupSumsRestartPerGroupAndPageTotalIsKnownOnEveryPage) {
    auto doc = test::renderFixture(QStringLiteral("groups"));
    ASSERT_TRUE(doc);
    // The texts of all pages are pooled first, so the sums may fall on whichever page the layout
    // puts them.
    QStringList all;
    for (int p = 0; p < doc->pageCount(); ++p)
        all += doc->pageText(p);
    // Abel 4 rows, Berger 7: sums of their own rows only.
    EXPECT_TRUE(all.contains(QStringLiteral("Summe Abel GmbH (4 Posten)")));
    // contains() on a string list compares whole entries, so the count must match exactly. A
    // counter that ran on from the first group would print 4 + 7 = 11 here and fail.
    EXPECT_TRUE(all.contains(QStringLiteral("Summe Berger KG (7 Posten)")));
    // The total has to be right on page 1 too, although the number of pages is known only once the
    // last row has been placed.
    for (int p = 0; p < doc->pageCount(); ++p)
        EXPECT_TRUE(doc->pageText(p).contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(doc->pageCount())));
}

TEST(ReportEngine, AStretchedFieldContinuesAtItsPlaceOnTheNextPage) {
    auto doc = test::renderFixture(QStringLiteral("stretch"));
    ASSERT_TRUE(doc);
    // Guards the access to pages[1] below and makes sure that the field is broken more than once.
    ASSERT_GE(doc->pageCount(), 3);
    // Every word once, in order, over the pages; the continuation starts at the band's top.
    QStringList words;
    // A run can hold several words, so each is split at blanks. The prefix filter drops other
    // texts such as the page label, leaving the words of the long field in the order in which the
    // runs are stored.
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const report::TextRun& t : doc->pages[std::size_t(p)].texts)
            for (const QString& w : t.text.split(QLatin1Char(' ')))
                if (w.startsWith(QLatin1String("Wort")))
                    words << w;
    // The count catches words lost or repeated at a page break; the loop then pins their order,
    // from index 0 as "Wort1" to index 398 as "Wort399".
    ASSERT_EQ(words.size(), 399);
    for (int i = 0; i < words.size(); ++i)
        ASSERT_EQ(words[i], QStringLiteral("Wort%1").arg(i + 1));
    const auto& second = doc->pages[1].texts;
    ASSERT_FALSE(second.empty());
    EXPECT_DOUBLE_EQ(second.front().rect.y(), 10.0);
    for (const report::TextRun& t : doc->pages[0].texts)
        if (!t.text.startsWith(QLatin1String("Seite"))) {
            // The limit comes to 89.01: 105 - 10 - 6, plus 0.01 for floating-point rounding. Runs
            // that begin with "Seite" are exempt from it.
            EXPECT_LE(t.rect.bottom(), 105.0 - 10.0 - 6.0 + 0.01) << t.text.toStdString();
        }
}

TEST(ReportEngine, RichTextKeepsItsFontsPlainTextTakesTheElementsStyleEmptyTakesNoHeight) {
    auto doc = test::renderFixture(QStringLiteral("rich"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 3);
    // Each flag is raised by a matching line on whichever page it appears, so the checks after the
    // loop also fail when the line is missing altogether.
    bool serif = false, sans = false, styledPlain = false;
    for (const report::Page& page : doc->pages)
        for (const report::RichBlock& b : page.richBlocks) {
            EXPECT_FALSE(b.text.trimmed().isEmpty()) << "an empty text draws nothing";
            for (const report::TextRun& line : report::richLines(b)) {
                const bool rtf = line.text.startsWith(QLatin1String("Absatz"));
                // Bold lines that begin with "Absatz" carry the font stored in the RTF itself,
                // unlike the plain line below, whose italic, underline and size 9 come from the
                // element.
                if (rtf && line.font.bold)
                    sans = sans || line.font.family == QLatin1String("Liberation Sans");
                serif = serif || line.text.contains(QLatin1String("zweiten Schrift"));
                if (line.text == QLatin1String("Ende der Notizen"))
                    styledPlain = line.font.italic && line.font.underline && line.font.size == 9;
            }
        }
    EXPECT_TRUE(sans);
    EXPECT_TRUE(serif);
    EXPECT_TRUE(styledPlain);
    // The last slice of the text ends where the summary begins: the empty field added nothing.
    const report::Page& last = doc->pages.back();
    // Two blocks are required before both are indexed. The second must start 1.0 below the end of
    // the first; had the empty field between them taken any height, the gap would grow by that
    // height and exceed the 0.05 tolerance.
    ASSERT_EQ(last.richBlocks.size(), 2u);
    EXPECT_NEAR(last.richBlocks[1].rect.y(), last.richBlocks[0].rect.bottom() + 1.0, 0.05);
}

TEST(ReportEngine, RichTextIsDrawnOnlyInsideThePageRange) {
    report::RenderOptions options;
    options.rangeFrom = 2;
    options.rangeTo = 3;
    auto doc = test::renderFixture(QStringLiteral("rich"), options);
    ASSERT_TRUE(doc);
    // The count stays 3 although page 1 draws no rich text: the range suppresses the drawing,
    // while the text still takes part in the page breaking.
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_TRUE(doc->pages[0].richBlocks.empty());
    EXPECT_FALSE(doc->pages[1].richBlocks.empty());
    EXPECT_FALSE(doc->pages[2].richBlocks.empty());
    EXPECT_FALSE(doc->pages[0].texts.empty()) << "the other elements print on every page";
}

TEST(ReportEngine, PlainTextBreaksItsLinesAtCrCrLfAndLf) {
    // The postal block is stored with CR alone; other texts with CR LF or LF.
    const struct {
        const char* name;
        const char* text;
    } faelle[] = {{"CR", "Metallbau Kramer GmbH\rHafenstraße 12\r28217 Bremen"},
                  {"CR LF", "Metallbau Kramer GmbH\r\nHafenstraße 12\r\n28217 Bremen"},
                  {"LF", "Metallbau Kramer GmbH\nHafenstraße 12\n28217 Bremen"},
                  {"mixed, trailing break", "Metallbau Kramer GmbH\rHafenstraße 12\n28217 Bremen\r\n"}};
    // CR LF has to count as one break. Read as two, it would put an empty line between the parts
    // and give five entries instead of three, which the comparison would catch because only
    // trailing empty lines are removed.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const report::FlowedText flowed = report::flowPlain(QString::fromUtf8(f.text), report::FontSpec{}, report::Align::Left, 120);
        QStringList lines;
        for (const auto& line : flowed.lines)
            lines << line.text;
        // Whether a final break yields an empty last line is left open here; the mixed case passes
        // either way.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        EXPECT_EQ(lines, (QStringList{QStringLiteral("Metallbau Kramer GmbH"), QString::fromUtf8("Hafenstraße 12"),
                                      QStringLiteral("28217 Bremen")}));
    }
}

TEST(ReportEngine, RotationPointFollowsTheTableOfAngles) {
    // Expected offsets and the largest height that fits. At 30 degrees x is 50 - 50 * cos 30 =
    // 6.699, at 315 degrees y is 50 * sin 45 = 35.355. Where two page edges limit the height, the
    // smaller quotient counts: at 30 degrees 33.397 against 63.5.
    struct Case { double angle, x, y, largest; };
    // page 148 mm wide, element 50 mm wide at left 10, 80 mm available below it
    const Case cases[] = {
        {30, 6.699, 0, 33.397},   // min((10 + 6.699) / 0.5, (80 - 25) / 0.866)
        {90, 50, 0, 60},          // (10 + 50) / 1
        {180, 50, 0, 80},         // (80 - 0) / 1
        {270, 0, 0, 138},         // (148 - 10) / 1
        {315, 0, 35.355, 63.137},  // min((148 - 10 - 35.355) / 0.707, (80 - 35.355) / 0.707)
    };
    for (const Case& c : cases) {
        const report::RotationPoint p = report::rotationPoint(148, 50, c.angle, 10, 20, 80);
        EXPECT_NEAR(p.xOffset, c.x, 0.01) << c.angle;
        EXPECT_NEAR(p.yOffset, c.y, 0.01) << c.angle;
        EXPECT_NEAR(p.largestHeight, c.largest, 0.01) << c.angle;
    }
}

TEST(ReportEngine, ARotatedTextThatWouldLeaveThePageIsDrawnUnrotated) {
    auto doc = test::renderFixture(QStringLiteral("rotated"));
    ASSERT_TRUE(doc);
    const auto& blocks = doc->pages[0].richBlocks;
    // The blocks are told apart by position, so the order of the elements in the "rotated" layout
    // matters. The first shows the 90 degree row of the table above at work, where the x offset
    // equals the full element width.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].angle, 90);
    EXPECT_EQ(blocks[0].pivot, QPointF(60, 10)) << "shifted by the element's width to stay on the page";
    EXPECT_EQ(blocks[1].pivot, QPointF(70, 10)) << "without fitting: the element's own corner";
    EXPECT_TRUE(blocks[1].rotate180);
    EXPECT_EQ(blocks[2].angle, 0) << "the largest fitting height is below the element's height";
}

TEST(ReportEngine, NumbersFollowTheirPicture) {
    struct Case { const char* number; const char* picture; const char* shown; };
    // Pictures use the English notation, the output the German one. A comma in the picture asks
    // for grouping, "@Z" turns zero into an empty text, and an empty picture keeps the number's
    // own decimals. 999.995 rounds up to 1000,00 and keeps its fourth digit although the picture
    // has only three places before the point.
    const Case cases[] = {
        {"1234567.891", "999,999,999.99", "1.234.567,89"}, {"-1234.5", "99999.99", "-1234,50"},
        {"0", "@Z 999.99", ""}, {"2.5", "", "2,5"}, {"999.995", "999.99", "1000,00"},
    };
    // The parse result is dereferenced unchecked, so each number in the table must be a valid
    // decimal.
    for (const Case& c : cases)
        EXPECT_EQ(report::formatValue(expr::Value(*db::Decimal::parse(QString::fromLatin1(c.number))), QString::fromLatin1(c.picture)),
                  QString::fromUtf8(c.shown))
            << c.number << " " << c.picture;
    EXPECT_EQ(report::formatValue(expr::Value::emptyDate(), {}), QString());
}

TEST(ReportEngine, SalesPriceElementsStayEmptyWhenHidden) {
    QString error;
    auto layout = parsed(R"({"bands": {"detail": {"height": 5, "elements": [
        {"type": "field", "x": 0, "width": 40, "height": 5, "expression": "preis", "salesPrice": true},
        {"type": "field", "x": 50, "width": 40, "height": 5, "expression": "name"}]}}})", error);
    ASSERT_TRUE(layout) << error.toStdString();
    const report::Rows rows = oneRow({QStringLiteral("preis"), QStringLiteral("name")}, {expr::Value(qint64(12)), expr::Value("Schraube")});
    // The same layout and row are rendered with the option off and on, so the option alone can
    // explain the difference. The element without the salesPrice mark has to print in both runs.
    for (bool hide : {false, true}) {
        report::RenderOptions options;
        options.hideSalesPrices = hide;
        auto doc = report::render(*layout, rows, options, error);
        ASSERT_TRUE(doc);
        const QStringList expected = hide ? QStringList{QStringLiteral("Schraube")} : QStringList{QStringLiteral("12"), QStringLiteral("Schraube")};
        EXPECT_EQ(doc->pageText(0), expected);
    }
}

// Bad layouts and data: a German message before page 1, never pages.
TEST(ReportEngine, BadLayoutsAndMissingNamesAreRefusedBeforePageOne) {
    struct Case { const char* json; const char* message; };
    // Each message is a fragment that the error must contain. In the last case the margins add up
    // to 120 on a page 100 wide; in the one before, the variable resets on a group "g" that no
    // band defines.
    const Case cases[] = {
        {R"({"bands": {"detail": )", "ist fehlerhaft"},
        {R"({"bands": {"detail": {"elements": [{"type": "kreis", "width": 5}]}}})", "unbekannte Art „kreis“"},
        {R"({"bands": {"detail": {"elements": [{"type": "field", "width": 5, "expression": "1 +"}]}}})", "ist fehlerhaft"},
        {R"({"bands": {"detail": {"elements": [{"type": "field", "width": 5, "expression": "fehlt"}]}}})", "nennt „fehlt“"},
        {R"({"data": {"requires": ["ctitel"]}, "bands": {}})", "braucht den Wert „ctitel“"},
        {R"({"bands": {"detail": {"elements": [{"type": "image", "width": 5, "height": 5, "file": "nicht-da.png"}]}}})", "kann nicht gelesen werden"},
        {R"({"bands": {"detail": {"elements": [{"type": "richtext", "width": 50, "height": 5, "expression": "name"}]}}})", "kein gültiges RTF"},
        {R"({"variables": [{"name": "s", "expression": "name", "reset": "group", "group": "g"}], "bands": {}})", "unbekannte Gruppe"},
        {R"({"page": {"width": 100, "margins": {"left": 60, "right": 60}}, "bands": {}})", "Ränder"},
    };
    // The RTF opens two braces and closes one, which is what the richtext case needs. The row has
    // the single column "name", so "fehlt" cannot be resolved.
    const report::Rows rows = oneRow({QStringLiteral("name")}, {expr::Value("{\\rtf1 {\\b kaputt}")});
    for (const Case& c : cases) {
        // Fresh for each case, so that a message from the previous one cannot satisfy the check.
        QString error;
        std::optional<Document> doc;
        // A case may be refused while parsing or only when rendering meets the data. Both count,
        // since `doc` stays empty either way.
        if (auto layout = parsed(c.json, error))
            doc = report::render(*layout, rows, {}, error);
        EXPECT_FALSE(doc) << c.json;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

TEST(ReportEngine, MissingLayoutFileNamesTheFile) {
    QString error;
    EXPECT_FALSE(report::readLayout(QStringLiteral("/nirgends/liste.report.json"), error));
    EXPECT_EQ(error, QStringLiteral("Die Berichtsvorlage „/nirgends/liste.report.json“ ist nicht vorhanden."));
}

TEST(ReportEngine, SubreportPrintsTheMatchingRowsOfItsSet) {
    QTemporaryDir dir;
    QFile sub(dir.filePath(QStringLiteral("pos.report.json")));
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    sub.write(R"({"bands": {"detail": {"height": 5, "elements": [{"type": "field", "x": 10, "width": 80, "height": 5, "expression": "pos.text"}]}}})");
    // Closing flushes the layout to disk before parseLayout looks for it. The inner layout is
    // named "pos" without its extension, and the directory argument leads to pos.report.json.
    sub.close();
    QString error;
    auto layout = report::parseLayout(R"({"bands": {"detail": {"height": 6, "elements": [
        {"type": "field", "width": 80, "height": 5, "expression": "nr"},
        {"type": "subreport", "layout": "pos", "rows": "pos", "filter": "pos.kopf = rows.nr"}]}}})",
                                      QStringLiteral("kopf"), dir.path(), error);
    ASSERT_TRUE(layout) << error.toStdString();
    report::Rows heads(QStringLiteral("rows"), {QStringLiteral("nr")});
    heads.addRow({expr::Value(qint64(1))});
    heads.addRow({expr::Value(qint64(2))});
    report::Rows pos(QStringLiteral("pos"), {QStringLiteral("kopf"), QStringLiteral("text")});
    pos.addRow({expr::Value(qint64(2)), expr::Value("B1")});
    pos.addRow({expr::Value(qint64(1)), expr::Value("A1")});
    pos.addRow({expr::Value(qint64(2)), expr::Value("B2")});
    report::RenderOptions options;
    // Hands out the same set whatever name is asked for, and by pointer, so `pos` must live until
    // render returns.
    options.rowSet = [&](const QString&) { return &pos; };
    auto doc = report::render(*layout, heads, options, error);
    ASSERT_TRUE(doc) << error.toStdString();
    // The position rows are stored in the order 2, 1, 2. Head 1 picks A1 alone, head 2 picks B1
    // and B2 in stored order, and each head is followed by its own rows.
    EXPECT_EQ(doc->pageText(0), (QStringList{QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("B1"), QStringLiteral("B2")}));
}

TEST(ReportEngine, EveryShippedLayoutReads) {
    // The macro comes from the build and must expand to a string literal.
    const QDir shipped(QStringLiteral(MIVO_SHIPPED_REPORTS));
    const QStringList layouts = shipped.entryList({QStringLiteral("*.report.json")}, QDir::Files);
    // Without this check an empty or wrong folder would pass, as the loop would have nothing to
    // read.
    EXPECT_FALSE(layouts.isEmpty());
    for (const QString& name : layouts) {
        QString error;
        EXPECT_TRUE(report::readLayout(shipped.filePath(name), error)) << error.toStdString();
    }
}
