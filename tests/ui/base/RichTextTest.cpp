/*
 * Checks that formatted text keeps its formatting on the way from stored RTF through an editor
 * into a cursor field, and from there into the database on save. The RichTextTest cases build a
 * SampleEntryForm on the tenant of the fixture, edit through a bound widget and read the written
 * RTF back into a second QTextDocument, so that formats are compared and not RTF source. The zoom
 * and command bar cases need no tenant: they drive a plain QTextEdit and look at its font, its
 * formats and the state of the controls.
 */
#include "SampleEntryForm.h"
#include "UiFixture.h"

#include "platform/rtf/RtfReader.h"
#include "tests/platform/db/DbFixtures.h"
#include "ui/base/BaseEditRtf.h"
#include "ui/base/BaseEditRtf2.h"
#include "ui/base/BaseWpt2.h"
#include "ui/base/ExecCommands.h"
#include "ui/base/FontTimer.h"
#include "ui/base/HtmlZoom.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace mivo::test {
namespace {

// The tests below rest on these codes: \fs28 counts half points and so means 14 pt, \qc centres
// the first paragraph until \pard resets it, and \cf1 is the blue (0, 0, 128), because the empty
// entry before it in the colour table is number 0.
const QString kStored = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}"
    "\\pard\\qc{\\b\\fs28 Angebot}\\par\\pard Wir liefern {\\i\\cf1 Bleche}.\\par}");

// Gives the format of the first character of the first place where `text` is found. A cursor
// reports the format of the character before it, so it must stand one past the start: at the start
// of "Bleche" it would report the space before the word. If the text is missing, the expectation
// fails and an empty format comes back, so the caller's comparisons still run.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text) {
    const QTextCursor c = doc.find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    QTextCursor at(c);
    at.setPosition(c.selectionStart() + 1);
    return at.charFormat();
}

class RichTextTest : public UiTenant {};

// The stored RTF shows formatted; a user edit writes RTF and the plain copy into the row, the
// form's save stores them, and the text read back keeps its formatting.
TEST_P(RichTextTest, TheEditorWritesRtfAndItsCopiesAndTheSaveKeepsThem) {
    // The form opens its cursors on headId, the payment that SetUp inserted, so the save below
    // updates an existing row.
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    auto* wpt = new ui::BaseWpt2(&form);
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_mbem"), db::Value::memo(kStored));
    // The fourth argument, empty here, names the field for the HTML copy and the last one the
    // field for the plain copy. zah_ctext is 20 characters wide: "Neues Angebot" takes 13, the
    // line break 1, and "Wir li" fills the other 6.
    wpt->setControlSource(form.binder(), QStringLiteral("zahlungen"), QStringLiteral("zah_mbem"), {},
                          QStringLiteral("zah_ctext"));
    QTextDocument* doc = wpt->basewpt1->document();
    EXPECT_EQ(doc->begin().text(), QStringLiteral("Angebot"));
    EXPECT_EQ(formatOf(*doc, QStringLiteral("Angebot")).fontWeight(), QFont::Bold);
    // Neither the value put straight into the cursor nor its display counts as a user's change;
    // the insertion below does.
    EXPECT_FALSE(form.lchangedreally());

    QTextCursor c(doc->begin());
    c.insertText(QStringLiteral("Neues "));
    EXPECT_TRUE(form.lchangedreally());
    ASSERT_TRUE(form.saveall());

    // Read by a statement and not from the form's cursor, so the comparison shows what the save
    // really stored.
    const QString stored = scalar(QStringLiteral("SELECT zah_mbem FROM zahlungen WHERE zah_nid = ?"), {headId}).toString();
    QTextDocument back;
    ASSERT_TRUE(rtf::readRtf(stored.toUtf8(), back));
    // The \par that ends the last paragraph must not come back as an empty third line.
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Neues Angebot\nWir liefern Bleche."));
    EXPECT_EQ(formatOf(back, QStringLiteral("Angebot")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(back, QStringLiteral("Angebot")).fontPointSize(), 14.0);
    // The mask leaves the horizontal part of the alignment, so a vertical flag could not disturb
    // the comparison.
    EXPECT_EQ(back.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(formatOf(back, QStringLiteral("Bleche")).fontItalic());
    EXPECT_EQ(formatOf(back, QStringLiteral("Bleche")).foreground().color(), QColor(0, 0, 128));
    // The plain copy, cut to the field's width.
    EXPECT_EQ(scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = ?"), {headId}).toString(),
              QStringLiteral("Neues Angebot\nWir li"));
}

// A damaged stored text is shown unformatted after a message, and nothing is written unless
// the user edits it.
TEST_P(RichTextTest, ADamagedStoredTextIsShownAndKept) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    // Two groups are opened and none is closed, which is what the message's detail must name.
    const QString damaged = QStringLiteral("{\\rtf1 Text {\\b ohne Ende");
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_mbem"), db::Value::memo(damaged));
    auto* wpt = new ui::BaseWpt2(&form);
    wpt->setControlSource(form.binder(), QStringLiteral("zahlungen"), QStringLiteral("zah_mbem"));
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text,
              QStringLiteral("Der formatierte Text kann nicht gelesen werden und wird unformatiert angezeigt."));
    EXPECT_TRUE(messages.shown().back().detail.contains(QStringLiteral("schließende Klammern")));
    EXPECT_EQ(wpt->basewpt1->toPlainText(), damaged);
    // The unformatted display must not flow back into the row: the cursor still holds the damaged
    // string to the character, and the form has nothing to save.
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_mbem")).toString(), damaged);
    EXPECT_FALSE(form.lchangedreally());
}

// Commands and the box with buttons change the formatting that is written back; the HTML
// copy follows.
TEST_P(RichTextTest, CommandsAndButtonsFormatTheBoundText) {
    SampleEntryForm form(setupFor(*ws1), headId);
    const db::FieldMeta rtfField = test::field("rtf", db::FieldType::Memo);
    const db::FieldMeta html = test::field("html", db::FieldType::Memo);
    // A cursor made from two field descriptions, with no table behind it. It starts without a row,
    // so append() has to come before the binding reads and writes one.
    db::Cursor& texts = form.session().createCursor(QStringLiteral("curtexte"), {rtfField, html});
    texts.append();
    auto* wpt = new ui::BaseWpt2(&form);
    wpt->setControlSource(form.binder(), QStringLiteral("curtexte"), QStringLiteral("rtf"), QStringLiteral("html"));
    // Commands work on the selection, so the text is set and selected before the first one.
    wpt->basewpt1->setPlainText(QStringLiteral("Text"));
    wpt->basewpt1->selectAll();
    EXPECT_TRUE(wpt->command(QStringLiteral("fontsize"), QStringLiteral("9")));
    // A size that is no number and an unknown command are both refused with false. The 9 pt read
    // back below show that they left the text as it was.
    EXPECT_FALSE(wpt->command(QStringLiteral("fontsize"), QStringLiteral("neun")));
    EXPECT_FALSE(wpt->command(QStringLiteral("unbekannt"), 1));
    QTextDocument back;
    // Nothing has been saved here: the edit must already stand in the cursor.
    ASSERT_TRUE(rtf::readRtf(texts.value(QStringLiteral("rtf")).toString().toUtf8(), back));
    EXPECT_EQ(formatOf(back, QStringLiteral("Text")).fontPointSize(), 9.0);
    EXPECT_TRUE(texts.value(QStringLiteral("html")).toString().contains(QStringLiteral("font-size:9pt")));

    // A second editor on the same field starts from the RTF the first one wrote. That is why the 9
    // pt must still be there after bold and colour have been added.
    auto* box = new ui::BaseEditRtf2(&form);
    form.binder().bind(*box->edit, QStringLiteral("curtexte"), QStringLiteral("rtf"));
    box->edit->selectAll();
    box->cmdBold->click();
    // Takes the place of the colour choice, so the click below gets its colour at once and waits
    // for no user. It must be set before the click.
    box->chooseColor = [](const QColor&) { return QColor(200, 0, 0); };
    box->cmdColor->click();
    ASSERT_TRUE(rtf::readRtf(texts.value(QStringLiteral("rtf")).toString().toUtf8(), back));
    EXPECT_EQ(formatOf(back, QStringLiteral("Text")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(back, QStringLiteral("Text")).foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(formatOf(back, QStringLiteral("Text")).fontPointSize(), 9.0);
}

// The RTF box gives the plain text with a line break after each paragraph and marks the form
// when it loses the focus.
TEST_P(RichTextTest, TheRtfBoxGivesPlainTextAndMarksTheFormOnLeaving) {
    SampleEntryForm form(setupFor(*ws1), headId);
    auto* box = new ui::BaseEditRtf(&form);
    // Unlike toPlainText(), the last paragraph gets its line break too. Text that is not RTF comes
    // back unchanged.
    EXPECT_EQ(box->plainText(kStored), QStringLiteral("Angebot\nWir liefern Bleche.\n"));
    EXPECT_EQ(box->plainText(QStringLiteral("kein RTF")), QStringLiteral("kein RTF"));
    EXPECT_FALSE(form.lchangedreally());
    // The event is sent straight to the box, so the test needs neither a shown window nor a real
    // change of focus. The form is marked although nothing was typed.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    EXPECT_TRUE(form.lchangedreally());
}

// Runs the RichTextTest cases once for each value of engines(); the plain TEST cases below run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, RichTextTest, ::testing::ValuesIn(engines()), EngineParamName());

TEST(HtmlZoom, StepsAndLimits) {
    QTextEdit browser;
    ui::HtmlZoom zoom;
    zoom.setBrowser(&browser);
    EXPECT_EQ(zoom.labelZoom->text(), QStringLiteral("100%"));
    const double base = browser.font().pointSizeF();
    // Each step starts from the zoom the step before left, so the order of the rows matters. A
    // step is ten points: 490% goes to 500%, where a further "Increase" still succeeds but changes
    // nothing. At 500% and at 10% the button leading further is disabled. A refused argument
    // leaves label and buttons as they were.
    const struct {
        const char* argument;
        bool ok;
        const char* label;
        bool increase, decrease;
    } steps[] = {
        {"Decrease", true, "90%", true, true},  // from no zoom
        {"Increase", true, "100%", true, true},
        {"490%", true, "490%", true, true},
        {"Increase", true, "500%", false, true},
        {"Increase", true, "500%", false, true},
        {"120 %", true, "120%", true, true},
        {"20%", true, "20%", true, true},
        {"Decrease", true, "10%", true, false},
        {"Decrease", true, "10%", true, false},
        {"abc", false, "10%", true, false},
        {"900%", false, "10%", true, false},
    };
    frame::ScriptedMessageService messages;
    frame::setMessageService(&messages);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.argument);
        EXPECT_EQ(zoom.documentzoom(QString::fromUtf8(s.argument)), s.ok);
        EXPECT_EQ(zoom.labelZoom->text(), QString::fromUtf8(s.label));
        EXPECT_EQ(browser.property("zoom").toString(), QString::fromUtf8(s.label));
        EXPECT_EQ(zoom.cmdIncrease->isEnabled(), s.increase);
        EXPECT_EQ(zoom.cmdDecrease->isEnabled(), s.decrease);
    }
    // The service is a local object, so it is taken out again before it goes out of scope.
    frame::setMessageService(nullptr);
    // One message for "abc" and one for "900%"; stopping at a limit gives none.
    EXPECT_EQ(messages.shown().size(), 2u);
    // The last accepted zoom is 10%. The size must come out as a tenth of the first one, with no
    // rounding gathered over the steps.
    EXPECT_DOUBLE_EQ(browser.font().pointSizeF(), base * 0.1);

    ui::HtmlZoom fresh;
    fresh.setBrowser(&browser);
    // An invalid QVariant removes the property that the first zoom left at 10%, so the new one
    // counts from 100% and reaches 110%.
    browser.setProperty("zoom", QVariant());
    EXPECT_TRUE(fresh.documentzoom(QStringLiteral("Increase")));
    EXPECT_EQ(fresh.labelZoom->text(), QStringLiteral("110%"));
    // isHidden() tells whether the button itself was hidden, so it also works while its parent is
    // not on the screen. The buttons come with the mouse and go when it leaves.
    EXPECT_TRUE(fresh.cmdIncrease->isHidden());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&fresh, &enter);
    EXPECT_FALSE(fresh.cmdIncrease->isHidden());
    EXPECT_EQ(fresh.cmdIncrease->toolTip(), QStringLiteral("Vergrößern"));
    EXPECT_EQ(fresh.cmdDecrease->toolTip(), QStringLiteral("Verkleinern"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&fresh, &leave);
    EXPECT_TRUE(fresh.cmdDecrease->isHidden());
}

TEST(ExecCommands, FormatsTheSelectionMirrorsItAndClearsWhenDisabled) {
    QTextEdit browser;
    browser.setPlainText(QStringLiteral("Zeile"));
    browser.selectAll();
    ui::ExecCommands bar;
    bar.setBrowser(&browser);
    bar.button(QStringLiteral("chkBold"))->click();
    bar.button(QStringLiteral("chkItalic"))->click();
    bar.button(QStringLiteral("optCenter"))->click();
    // Positions count from 1 and the entries of cboSize from 0: position 4 is 13.5 pt here and
    // index 3 below.
    bar.setFontSizePosition(4);
    EXPECT_EQ(formatOf(*browser.document(), QStringLiteral("Zeile")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(*browser.document(), QStringLiteral("Zeile")).fontPointSize(), 13.5);
    EXPECT_EQ(browser.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(bar.cboSize->count(), 7);
    EXPECT_EQ(bar.cboSize->itemText(0), QStringLiteral("7,5"));
    EXPECT_EQ(bar.button(QStringLiteral("cmdNormal"))->text(), QStringLiteral("N"));
    EXPECT_EQ(bar.button(QStringLiteral("cmdNormal"))->toolTip(), QStringLiteral("Formatierung löschen"));

    // The timer shows the formatting at the cursor once a second while it runs.
    ui::FontTimer timer(&bar);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(timer.enabled());
    // Changes the mark but not the text, so the bar now disagrees with the bold word and the timer
    // has something to put right.
    bar.button(QStringLiteral("chkBold"))->setChecked(false);
    QTextCursor c = browser.textCursor();
    c.setPosition(2);
    browser.setTextCursor(c);
    // Calls the timer's slot by name and at once, so the test does not wait a second and the timer
    // need not be enabled. The assertion fails if there is no such slot to call.
    ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection));
    EXPECT_TRUE(bar.button(QStringLiteral("chkBold"))->isChecked());
    EXPECT_TRUE(bar.button(QStringLiteral("optCenter"))->isChecked());
    EXPECT_EQ(bar.cboSize->currentIndex(), 3);

    browser.selectAll();
    bar.button(QStringLiteral("cmdNormal"))->click();
    EXPECT_EQ(formatOf(*browser.document(), QStringLiteral("Zeile")).fontWeight(), QFont::Normal);
    EXPECT_FALSE(formatOf(*browser.document(), QStringLiteral("Zeile")).fontItalic());

    // Sets a mark for the disabling to clear. Index -1 in both boxes means that no entry is
    // chosen.
    bar.button(QStringLiteral("chkUnderline"))->setChecked(true);
    bar.setEnabled(false);
    EXPECT_FALSE(bar.button(QStringLiteral("chkUnderline"))->isChecked());
    EXPECT_EQ(bar.cboSize->currentIndex(), -1);
    EXPECT_EQ(bar.cboFont->currentIndex(), -1);
}

}  // namespace
}  // namespace mivo::test
