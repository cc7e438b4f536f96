/*
 * Drives the form controls and grids as a user would and checks both what the widgets show and
 * what reaches the cursors or the database. Tests on the shared fixture take their workspace,
 * record id and recorded dialogs from it and run once for each engine; the plain tests build a
 * single widget and use no database. The usual path is to construct a form, call init(), act on a
 * control through its signal or confirm(), and read the bound cursor by name. Dialogs do not wait
 * for anybody: a test sets the answer before the action that asks, and reads the shown texts
 * afterwards.
 */
#include "Programmstil.h"
#include "SampleEntryForm.h"
#include "UiFixture.h"

#include "frame/login/PasswordHash.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseFlexGrid.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/BasePasswort.h"
#include "ui/base/Fortschritt.h"
#include "ui/base/GridExtra.h"
#include "ui/base/StandardForm3.h"

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QRadioButton>

namespace mivo::test {
namespace {

class FormPartsTest : public UiTenant {};

TEST_P(FormPartsTest, UserChangesMarkTheFormReallyChangedAndCodeChangesDoNot) {
    struct Case {
        const char* name;
        std::function<void(SampleEntryForm&)> act;
        bool really;
    };
    // Only the first two cases take the way of user input that alters a value. click() emits
    // clicked, whereas setChecked() only toggles the box, so the same new state must not count as
    // a user's change. Confirming a text box whose text is still the old one is no change either.
    const Case cases[] = {
        {"check box clicked", [](SampleEntryForm& f) { f.bezahlt->click(); }, true},
        {"memo typed", [](SampleEntryForm& f) { f.bem->setPlainText(QStringLiteral("Notiz")); f.bem->confirm(); }, true},
        {"text box left unchanged", [](SampleEntryForm& f) { f.text->confirm(); }, false},
        {"value set by code", [](SampleEntryForm& f) { f.text->setValue(db::Value(QStringLiteral("Code"))); }, false},
        {"check box set by code", [](SampleEntryForm& f) { f.bezahlt->setChecked(true); }, false},
        {"binder refresh", [](SampleEntryForm& f) { f.binder().refresh(); }, false},
    };
    // The flag belongs to the form, so each case gets a new one; on a shared form the first click
    // would leave it set for the cases that expect false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        c.act(form);
        EXPECT_EQ(form.lchangedreally(), c.really);
        form.session().revertAll();
    }
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.bezahlt->click();
    // The check box has written its value by the time click() returns. The memo below is read only
    // after confirm().
    EXPECT_TRUE(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_lbezahlt")).toBool());
    form.bem->setPlainText(QStringLiteral("Notiz"));
    form.bem->confirm();
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_mbem")).toString(), QStringLiteral("Notiz"));
}

TEST_P(FormPartsTest, ChoicesWriteTheirValueOrPosition) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    auto* combo = new ui::BaseCombo(&form);
    // Bound to this field the combo stores the position counted from 1, so item index 2 is written
    // as 3. The next combo, bound to zah_ctext, stores the item's text instead.
    form.binder().bind(*combo, QStringLiteral("zahlungen"), QStringLiteral("zah_nbetrag"));
    combo->setRowSource({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    // match() ignores case and returns the index counted from 0, here 1 for "Beta", or -1 when no
    // item fits.
    EXPECT_EQ(combo->match(QStringLiteral("be")), 1);
    EXPECT_EQ(combo->match(QStringLiteral("x")), -1);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex(), so the
    // test emits the signal itself to stand in for the pick.
    emit combo->activated(2);  // the user picks "Gamma"
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nbetrag")).toInt(), 3);
    EXPECT_TRUE(combo->changed);

    auto* text = new ui::BaseCombo(&form);
    form.binder().bind(*text, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
    text->setRowSource({QStringLiteral("bar"), QStringLiteral("Überweisung")});
    emit text->activated(1);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("Überweisung"));

    // A cursor row source: the chosen row becomes that cursor's current row.
    auto* positions = new ui::BaseCombo(&form);
    positions->setRowSource(form.session(), QStringLiteral("auftragdetail"), QStringLiteral("adt_ctext"), QStringLiteral("adt_nid"));
    ASSERT_EQ(positions->count(), 2);
    EXPECT_EQ(positions->itemText(1), QStringLiteral("Position 2"));
    emit positions->activated(1);
    // Cursor positions count from 0 like the item index, so item 1 is position 1, unlike the
    // stored position of a plain list.
    EXPECT_EQ(form.cursor(QStringLiteral("auftragdetail")).position(), 1);

    auto* options = new ui::BaseOptGrp(QStringLiteral("Art"), &form);
    options->addOption(QStringLiteral("eins"));
    QRadioButton* two = options->addOption(QStringLiteral("zwei"));
    form.binder().bind(*options, QStringLiteral("zahlungen"), QStringLiteral("zah_nerstuser"));
    // With nothing chosen the group reads 0. The options count from 1 in the order they were
    // added, which is why a click on the second one stores 2.
    EXPECT_EQ(options->value(), 0);
    two->click();
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nerstuser")).toInt(), 2);
    EXPECT_TRUE(form.lchangedreally());
}

// The box is not bound through the binder. Its tag holds the id of a row and controlsource2 names
// the cursor: "12" selects the row whose mer_nid is 12, and confirm() writes the text into that
// row's value column.
TEST_P(FormPartsTest, ASecondControlSourceWritesTheShownTextIntoTheFeatureRow) {
    SampleEntryForm form(setupFor(*ws1), headId);
    db::FieldMeta id, value;
    id.name = QStringLiteral("mer_nid");
    id.type = db::FieldType::Integer;
    value.name = QStringLiteral("wert");
    value.type = db::FieldType::Character;
    value.width = 40;
    // The order of the two fields matters, because the checks at the end address the value column
    // by its index 1.
    db::Cursor& features = form.session().createCursor(QStringLiteral("curmerkmale"), {id, value});
    for (int i : {11, 12}) {
        // The new row becomes the current one, so the setValue() after it fills that row: id 11
        // ends up in row 0 and id 12 in row 1.
        features.append();
        features.setValue(QStringLiteral("mer_nid"), db::Value(i));
    }
    auto* box = new ui::BaseTextBox(&form);
    db::FieldMeta number;
    number.type = db::FieldType::Numeric;
    number.width = 10;
    number.decimals = 2;
    // No binding supplies a field type here, so it is set by hand. The two decimals are what turn
    // the typed "1,5" into the shown "1,50".
    box->setFieldType(number);
    box->tag = QStringLiteral("12");
    box->controlsource2 = QStringLiteral("curmerkmale");
    box->setText(QStringLiteral("1,5"));
    ASSERT_TRUE(box->confirm());
    // The arguments are row and column. The formatted text is stored, not the number 1.5, and row
    // 0 with id 11 must stay empty.
    EXPECT_EQ(features.value(1, 1).toString(), QStringLiteral("1,50"));
    EXPECT_EQ(features.value(0, 1).toString(), QString());
}

// Without a file in the configuration folder the form takes its script from the tenant.
TEST_P(FormPartsTest, TheTenantsScriptServesAFormWithoutAFile) {
    // The form looks for its script in this folder, so an empty one of its own makes certain that
    // the only file found is one the test has written.
    QTemporaryDir configDir;
    frame::appContext().paths.cconfigpath = configDir.path();
    struct Case {
        const char* name;
        const char* file;   // null: none
        const char* row;    // null: none
        // A row marked in row_deleted is still in the table, but the form has to behave as if
        // there were no script.
        bool rowDeleted;
        const char* title;  // expected caption
        bool fails;
    };
    // The title tells which script ran: "Aus Datei" for the file, "Aus Tabelle" for the row, and
    // "mivo" when neither has set a caption. The failing row names a control that does not exist,
    // so the caption stays and one message is due.
    const Case cases[] = {
        {"row only", nullptr, "this.caption = \"Aus Tabelle\"", false, "Aus Tabelle", false},
        {"the file wins", "this.caption = \"Aus Datei\"", "this.caption = \"Aus Tabelle\"", false, "Aus Datei", false},
        {"a deleted row is none", nullptr, "this.caption = \"Aus Tabelle\"", true, "mivo", false},
        {"a failing row", nullptr, "txtNichtDa.visible = .F.", false, "mivo", true},
        {"no script at all", nullptr, nullptr, false, "mivo", false},
    };
    // File and row are found under the same name: zahlung.cfg in the folder and "zahlung" in
    // uic_cform.
    const QString cfg = configDir.filePath(QStringLiteral("zahlung.cfg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources outlast a pass of the loop. Without this the file of the second case would
        // win in all later ones.
        QFile::remove(cfg);
        ws1->db->exec(QStringLiteral("DELETE FROM uiconfig"));
        if (c.file) {
            // The file object ends with this block, which closes the file and flushes the text
            // before the form reads it.
            QFile f(cfg);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        if (c.row)
            ws1->db->exec(QStringLiteral("INSERT INTO uiconfig (uic_nid, uic_cform, uic_cbefehl, row_deleted) VALUES (?, ?, ?, ?)"),
                          {ws1->db->nextId(QStringLiteral("uiconfig"), QStringLiteral("uic_nid")), QStringLiteral("zahlung"),
                           QString::fromLatin1(c.row), c.rowDeleted});
        // The list of dialogs grows over all cases, so each case compares with the number it
        // started from.
        const std::size_t before = messages.shown().size();
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        form.show();
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.title));
        // runconfig() reports whether the script went through. Calling it once more after show()
        // must not add a second message, which the next check confirms.
        EXPECT_EQ(form.runconfig(), !c.fails);
        ASSERT_EQ(messages.shown().size(), before + (c.fails ? 1 : 0));
        if (c.fails) {
            EXPECT_TRUE(messages.shown().back().text.startsWith(
                QStringLiteral("In der Config Datei \"uiconfig: zahlung\" ist ein Fehler aufgetreten!\nFehler: ")));
        }
    }
}

TEST_P(FormPartsTest, TheConfigurationScriptSetsPropertiesAndAFailureIsReportedOnce) {
    QTemporaryDir configDir;
    frame::appContext().paths.cconfigpath = configDir.path();
    // Truncate makes the second script replace the first. A failed ASSERT in here leaves only the
    // lambda, not the test, and it compiles because the lambda returns nothing.
    const auto write = [&](const QByteArray& text) {
        QFile f(configDir.filePath(QStringLiteral("zahlung.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // The same text box can be addressed as thisform.txtText or, as in the second script, by its
    // bare name.
    write("this.caption = \"Konfiguriert\"\nthisform.txtText.readonly = .T.\n");
    {
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguriert"));
        EXPECT_TRUE(form.text->isReadOnly());
        EXPECT_TRUE(messages.shown().empty());
    }
    // The order of the lines is the point: the first is valid and takes effect, the second fails
    // on an unknown control.
    write("txtText.readonly = .T.\ntxtNichtDa.visible = .F.\n");
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_FALSE(form.runconfig());
    EXPECT_TRUE(form.text->isReadOnly());  // lines before the failing one apply
    ASSERT_EQ(messages.shown().size(), 1u);
    const frame::ShownDialog& d = messages.shown()[0];
    EXPECT_EQ(d.title, QStringLiteral("Config"));
    // The type combines several settings in one number; the mask keeps the bits of the icon and
    // drops the rest.
    EXPECT_EQ(d.type & 0xF0, int(frame::IconStop));
    // For a script from a file the message names the full path, whereas a script from the table is
    // named "uiconfig: zahlung".
    EXPECT_TRUE(d.text.startsWith(QStringLiteral("In der Config Datei \"%1\" ist ein Fehler aufgetreten!\nFehler: ")
                                      .arg(configDir.filePath(QStringLiteral("zahlung.cfg")))))
        << d.text.toStdString();
    // A failing script does not keep the form from opening.
    EXPECT_TRUE(form.isVisible());
}

// A small browsing form over all rows of zahlungen with one bound text box, for testing the button
// set. The table is opened and placed on its first row before the binding, and the main cursor is
// named last.
class BrowseForm : public ui::StandardForm3 {
public:
    explicit BrowseForm(const ui::FormSetup& s) : StandardForm3(s) {
        setObjectName(QStringLiteral("zahlungen_blättern"));
        session().openTable(QStringLiteral("zahlungen"), {}, {}).first();
        text = new ui::BaseTextBox(this);
        contentLayout()->addWidget(text);
        binder().bind(*text, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
        // This is the cursor that the button actions page through, add to and delete from.
        setMainCursor(QStringLiteral("zahlungen"));
    }
    int refreshes = 0;
    ui::BaseTextBox* text;

protected:
    // Counts the call and passes it on to the base class, so that the form behaves as it would
    // without the override.
    void navrefresh() override {
        ++refreshes;
        StandardForm3::navrefresh();
    }
};

TEST_P(FormPartsTest, TheButtonSetPagesAddsEditsAndDeletes) {
    // The rows must exist before the form is built, because its constructor opens the table. With
    // the fixture's "Anzahlung" there are three, in the order Anzahlung, Zweite, Dritte.
    for (const char* t : {"Zweite", "Dritte"})
        ws1->db->exec(QStringLiteral("INSERT INTO zahlungen (zah_nid, zah_ctext) VALUES (?, ?)"),
                      {ws1->db->nextId(QStringLiteral("zahlungen"), QStringLiteral("zah_nid")), QString::fromLatin1(t)});
    BrowseForm form(setupFor(*ws1));
    ASSERT_TRUE(form.init(false));
    form.show();
    using A = ui::ButtonSet;
    EXPECT_TRUE(form.text->isReadOnly());  // browsing
    // At either end a move is refused with false and the record stays: after the refused Next
    // further down the box still shows "Dritte".
    EXPECT_FALSE(form.runAction(A::Previous));
    EXPECT_TRUE(form.runAction(A::Next));
    EXPECT_EQ(form.text->text(), QStringLiteral("Zweite"));
    EXPECT_TRUE(form.runAction(A::Last));
    EXPECT_FALSE(form.runAction(A::Next));
    EXPECT_EQ(form.text->text(), QStringLiteral("Dritte"));
    EXPECT_TRUE(form.runAction(A::First));
    EXPECT_EQ(form.text->text(), QStringLiteral("Anzahlung"));
    // A lower bound only; additional refreshes do no harm.
    EXPECT_GE(form.refreshes, 4);

    // Edit, then revert.
    EXPECT_TRUE(form.runAction(A::Edit));
    // Edit is a toggle. The first call opens the record for input and renames the button, the
    // second call discards what was entered and goes back to browsing.
    EXPECT_EQ(form.buttonset()->button(A::Edit)->text(), QStringLiteral("Verwerfen"));
    EXPECT_FALSE(form.text->isReadOnly());
    EXPECT_FALSE(form.runAction(A::Next));  // no paging away from an edit
    form.text->setText(QStringLiteral("verworfen"));
    // Brings the text into the cursor, so that there is a pending change for the second Edit to
    // undo.
    ASSERT_TRUE(form.text->confirm());
    EXPECT_TRUE(form.runAction(A::Edit));
    EXPECT_EQ(form.text->text(), QStringLiteral("Anzahlung"));
    EXPECT_FALSE(form.session().hasPendingChanges());

    // Add, then save.
    EXPECT_TRUE(form.runAction(A::Add));
    // Add toggles likewise, but its second call saves: "Neu" becomes "Speichern" and returns to
    // "Neu" afterwards.
    EXPECT_EQ(form.buttonset()->button(A::Add)->text(), QStringLiteral("Speichern"));
    form.text->setText(QStringLiteral("Vierte"));
    ASSERT_TRUE(form.text->confirm());
    EXPECT_TRUE(form.runAction(A::Add));
    EXPECT_EQ(form.buttonset()->button(A::Add)->text(), QStringLiteral("Neu"));
    // Read by SQL, so the row has really been stored. The test never sets zah_nuser; saving fills
    // in the current user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT zah_nuser FROM zahlungen WHERE zah_ctext = ?"), {QStringLiteral("Vierte")}).toInt(), kUser);

    // Delete asks; No keeps the row.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(form.runAction(A::Delete));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(form.runAction(A::Delete));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen ?"));
    // Three rows plus the added one less the deleted one gives 3. Deleting only sets row_deleted,
    // and the literal for false comes from the connection because engines write it differently.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zahlungen WHERE row_deleted = %1").arg(ws1->db->falseLiteral())).toInt(), 3);
}

// The limit lies between 10 and 11 steps: with 10 the bar stays hidden and takes no value, with 11
// it shows and stands at 7. Forcing shows it even for 5 steps, where min(7, 5) sets 5.
TEST(Fortschritt, ShowsOnlyAboveTenStepsUnlessForced) {
    const struct {
        int max;
        bool forced;
        bool visible;
        int valueAfterSetting7;
    } cases[] = {{10, false, false, 0}, {11, false, true, 7}, {5, true, true, 5}, {0, false, false, 0}};
    for (const auto& c : cases) {
        ui::Fortschritt p;
        EXPECT_EQ(p.caption(), QStringLiteral("Bitte warten"));
        p.setMin(0);
        p.setMax(c.max);
        if (c.forced)
            p.setVisibleForced(true);
        p.setValue(std::min(7, c.max));
        EXPECT_EQ(p.isVisible(), c.visible) << c.max;
        // A negative value() is counted as 0, so a bar that has not taken any value passes either
        // way.
        EXPECT_EQ(p.value() < 0 ? 0 : p.value(), c.valueAfterSetting7) << c.max;
    }
}

TEST_P(FormPartsTest, TheLockPanelChecksTheHashedWordWithThreeStrikes) {
    frame::setPasswordHashIterations(1000);
    QString stored = frame::hashPassword(QStringLiteral("Geheim"));
    int saves = 0;
    // The store is a pair of functions, one reading and one writing the word. Both work on the
    // local variables by reference, so these must outlive every panel and check that uses the
    // store.
    ui::LockWordStore store{[&] { return stored; }, [&](const QString& h) { stored = h; ++saves; }};
    {
        ui::StandardForm host(setupFor(*ws1));
        host.resize(400, 300);
        host.show();
        ui::BasePasswort panel(&host, store);
        int passed = 0;
        QObject::connect(&panel, &ui::BasePasswort::passed, [&] { ++passed; });
        panel.activate();
        EXPECT_TRUE(panel.isVisible());
        // The panel covers the whole host, leaving nothing of it to be reached.
        EXPECT_EQ(panel.geometry(), host.rect());
        // An entry of blanks counts as empty and gets its own message instead of the one for a
        // wrong word.
        panel.entry()->setText(QStringLiteral("   "));
        panel.confirm();
        panel.entry()->setText(QStringLiteral("falsch"));
        panel.confirm();
        // Blanks around the word and the case of its letters do not matter: " geheim " matches the
        // hash made from "Geheim".
        panel.entry()->setText(QStringLiteral(" geheim "));
        panel.confirm();
        EXPECT_TRUE(panel.lPasswortRichtigEingegeben());
        EXPECT_EQ(passed, 1) << "only the correct word passes";
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(messages.shownTexts(),
                  (QStringList{QStringLiteral("Bitte geben Sie ein Passwort ein!"), QStringLiteral("Falsches Passwort!")}));
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Tessavorn"));
        EXPECT_EQ(messages.shown()[1].title, QStringLiteral("Sicherheitsverletztung"));
    }
    {
        // Takes the dialogs of this block, so its list starts empty and holds none of those from
        // the block above.
        frame::ScriptedMessageService scripted;
        ui::StandardForm host(setupFor(*ws1));
        host.show();
        ui::BasePasswort panel(&host, store);
        int gaveUp = 0;
        QObject::connect(&panel, &ui::BasePasswort::gaveUp, [&] { ++gaveUp; });
        panel.activate();
        // The third wrong word hides the host along with the panel and sends gaveUp once.
        for (int i = 0; i < 3; ++i) {
            panel.entry()->setText(QStringLiteral("falsch"));
            panel.confirm();
        }
        EXPECT_EQ(scripted.shownTexts().last(), QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Male verletzt!"));
        EXPECT_EQ(scripted.shown().back().title, QStringLiteral("Sicherheitsverletzung"));
        EXPECT_FALSE(host.isVisible());
        EXPECT_EQ(gaveUp, 1);
        EXPECT_FALSE(panel.lPasswortRichtigEingegeben());
    }
    // A word still stored in plain text is accepted once and replaced by its hash.
    stored = QStringLiteral("ALT");
    ui::LockWordCheck check(store);
    EXPECT_EQ(check.confirm(QStringLiteral("alt")), ui::LockWordCheck::Correct);
    EXPECT_TRUE(frame::isPasswordHash(stored));
    // Exactly one write so far: the panels above only read the store, and this first match
    // replaced the plain word.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(check.confirm(QStringLiteral("alt")), ui::LockWordCheck::Correct);
    ui::LockWordCheck::setLockWord(store, QStringLiteral("Neu"));
    EXPECT_FALSE(stored.contains(QStringLiteral("NEU")));
    // The check was created before the word changed and still accepts the new one, so it reads the
    // store at each confirm() and keeps no copy.
    EXPECT_EQ(check.confirm(QStringLiteral("neu")), ui::LockWordCheck::Correct);
    // Nothing stored: no entry passes.
    stored.clear();
    EXPECT_EQ(check.confirm(QStringLiteral("")), ui::LockWordCheck::Empty);
    EXPECT_EQ(check.confirm(QStringLiteral("irgendwas")), ui::LockWordCheck::Wrong);
    // Development mode never shows the panel.
    frame::appContext().run.lentwicklung = true;
    ui::StandardForm host(setupFor(*ws1));
    host.show();
    ui::BasePasswort panel(&host, store);
    panel.activate();
    EXPECT_FALSE(panel.isVisible());
}

TEST_P(FormPartsTest, GridSearchAndFilterWorkOverTheCursorRows) {
    db::DataSession s(*ws1->db);
    db::Cursor& c = s.openTable(QStringLiteral("auftragdetail"));
    c.first();
    ui::BaseGrid grid;
    grid.setRecordSource(s, QStringLiteral("auftragdetail"), {{{}, QStringLiteral("adt_ctext"), QStringLiteral("Text"), false}});
    ui::GridExtra extra(grid);
    // The text is found inside a cell as well: "2" hits "Position 2", and the cursor moves to that
    // row.
    EXPECT_TRUE(extra.search(QStringLiteral("2")));
    EXPECT_EQ(c.position(), 1);
    EXPECT_FALSE(extra.search(QStringLiteral("nirgends")));
    // The filter ignores case, so "position 1" keeps the row "Position 1" and hides the other.
    extra.setFilter(QStringLiteral("position 1"));
    EXPECT_EQ(grid.model()->rowCount(), 1);
    // The filter has to go first, as sorting is only visible with both rows back.
    extra.setFilter({});
    extra.sortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("Position 2"));
    // View row 1 now shows "Position 1", which is row 0 in the cursor. Passing the view row on
    // unchanged would give position 1.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(c.position(), 0);  // sorted view, cursor row mapped back
}

// A tab click takes no focus: the entry typed into the focused box is taken before the page
// that shows the record again is activated.
TEST_P(FormPartsTest, AnEntryBeingTypedSurvivesAClickOnAnotherPage) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    auto* pages = new ui::BasePageFrame(&form);
    pages->addTab(new QWidget, QStringLiteral("Eins"));
    pages->addTab(new QWidget, QStringLiteral("Zwei"));
    form.contentLayout()->addWidget(pages);
    // This refresh puts the cursor's value back into the box. If the typed text had not reached
    // the cursor by then, it would be lost.
    QObject::connect(pages, &ui::BasePageFrame::pageFirstShown, &form, [&form] { form.binder().refresh(); });
    form.show();
    // Qt gives the keyboard focus only to a widget in the active window, so without this
    // hasFocus() would fail.
    QApplication::setActiveWindow(&form);
    form.text->setFocus();
    ASSERT_TRUE(form.text->hasFocus());
    // Left unconfirmed on purpose: the text is so far only in the widget, and the click has to
    // bring it into the cursor.
    form.text->setText(QStringLiteral("Getippt"));
    // A real click on the second tab; setCurrentIndex() would leave out the mouse events this test
    // is about.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(form.text->text(), QStringLiteral("Getippt"));
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("Getippt"));
    form.session().revertAll();
}

TEST(BasePageFrame, SignalsTheFirstActivationOfEachPageOnce) {
    ui::BasePageFrame frame;
    frame.addTab(new QWidget, QStringLiteral("Eins"));
    frame.addTab(new QWidget, QStringLiteral("Zwei"));
    std::vector<int> firsts;
    QObject::connect(&frame, &ui::BasePageFrame::pageFirstShown, [&](int p) { firsts.push_back(p); });
    frame.setCurrentIndex(1);  // not shown yet: nothing
    // Showing the frame reports the page that is current at this moment, which is 1 and not 0.
    frame.show();
    frame.setCurrentIndex(0);
    // Page 1 has been reported already, so returning to it adds nothing to the list.
    frame.setCurrentIndex(1);
    EXPECT_EQ(firsts, (std::vector<int>{1, 0}));
    // Forgets which pages were shown and reports the current one at once, hence the second 1
    // without any change of page.
    frame.reinit();
    EXPECT_EQ(firsts, (std::vector<int>{1, 0, 1}));
}

// The selected tab stands out in the page frame's own bar, in rows or not, and in the tab widgets
// its pages hold, those a page builds when first shown included; the other tabs do not (drawn so
// by the program's style, as in the program).
TEST(BasePageFrame, TheSelectedTabIsColouredInTheFrameAndInTabWidgetsOnItsPages) {
    // Declared ahead of all widgets, so it is destroyed after them.
    const Programmstil stil;
    const QColor farbe(0xcf, 0xe3, 0xff);
    // Draws the bar into an image and compares one pixel, 4 to the right of the tab's left edge at
    // half its height. The comparison is exact, so a change of the selection colour in the style
    // must be made here too.
    const auto gefaerbt = [&](QTabBar* bar, int tab) {
        const QImage bild = bar->grab().toImage();
        const QRect r = bar->tabRect(tab);
        return bild.pixelColor(r.left() + 4, r.center().y()) == farbe;
    };
    for (const bool inZeilen : {false, true}) {
        SCOPED_TRACE(inZeilen ? "in rows" : "one row");
        ui::BasePageFrame frame;
        if (inZeilen)
            frame.setTabBarInRows();
        auto* fest = new QTabWidget;
        fest->addTab(new QWidget, QStringLiteral("Innen eins"));
        fest->addTab(new QWidget, QStringLiteral("Innen zwei"));
        auto* erste = new QWidget;
        (new QVBoxLayout(erste))->addWidget(fest);
        frame.addTab(erste, QStringLiteral("Eins"));
        auto* zweite = new QWidget;
        frame.addTab(zweite, QStringLiteral("Zwei"));
        QTabWidget* spaet = nullptr;
        QObject::connect(&frame, &ui::BasePageFrame::pageFirstShown, [&](int p) {
            // Page 0 is reported as well when the frame is shown. Without this test the inner tab
            // widget would be built then, and not on the first visit to page 1.
            if (p != 1)
                return;
            spaet = new QTabWidget;
            spaet->addTab(new QWidget, QStringLiteral("Spät eins"));
            spaet->addTab(new QWidget, QStringLiteral("Spät zwei"));
            (new QVBoxLayout(zweite))->addWidget(spaet);
        });
        frame.resize(500, 300);
        frame.show();
        EXPECT_TRUE(gefaerbt(frame.tabBar(), 0));
        EXPECT_FALSE(gefaerbt(frame.tabBar(), 1));
        EXPECT_TRUE(gefaerbt(fest->tabBar(), 0));
        EXPECT_FALSE(gefaerbt(fest->tabBar(), 1));
        frame.setCurrentIndex(1);
        // The handler runs within setCurrentIndex(), so the late tab widget must already exist on
        // this line.
        ASSERT_NE(spaet, nullptr);
        EXPECT_TRUE(gefaerbt(frame.tabBar(), 1));
        EXPECT_TRUE(gefaerbt(spaet->tabBar(), 0));
        EXPECT_FALSE(gefaerbt(spaet->tabBar(), 1));
    }
}

// Runs each test of the fixture once per engine, with the engine in the test's name. The plain
// TEST cases are not part of this.
INSTANTIATE_TEST_SUITE_P(Engines, FormPartsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test

namespace mivo::test {
namespace {

TEST(BaseFlexGrid, ALeaveCellHandlerCanKeepTheCursorOnItsCell) {
    ui::BaseFlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setCellText(1, 1, QStringLiteral("x"));
    grid.setCellLocked(1, 1, true);
    EXPECT_FALSE(grid.cell(1, 1)->flags() & Qt::ItemIsEditable);
    bool refuse = true;
    // The handler answers through the cancel reference; true keeps the current cell where it is.
    QObject::connect(&grid, &ui::BaseFlexGrid::Leavecell, [&](int, int, bool& cancel) { cancel = refuse; });
    // This move succeeds although refuse is already true, since no cell has been entered yet that
    // could be left. The next one is stopped and the row stays 1.
    grid.setCurrentCell(1, 1);
    grid.setCurrentCell(2, 0);
    EXPECT_EQ(grid.currentRow(), 1);
    refuse = false;
    grid.setCurrentCell(2, 0);
    EXPECT_EQ(grid.currentRow(), 2);
}

// Rows by level: 0 head A, 1 its lines a1 (with 2: a1x) and a2, 0 head B without lines.
TEST(BaseFlexGrid, PlusMinusFoldsTheDeeperRowsBelowARow) {
    ui::BaseFlexGrid grid;
    grid.setRows(5);
    grid.setCols(1);
    const QStringList texts{QStringLiteral("A"), QStringLiteral("a1"), QStringLiteral("a1x"), QStringLiteral("a2"),
                            QStringLiteral("B")};
    for (int r = 0; r < 5; ++r)
        grid.setCellText(r, 0, texts[r]);
    int changes = 0;
    // Connected after the texts are filled in, so only changes caused by the mark column and the
    // levels would be counted.
    QObject::connect(&grid, &ui::BaseFlexGrid::Cellchange, [&](int, int) { ++changes; });
    // Puts a column for the marks in front. From here on the data is in column 1, and the clicks
    // below go to column 0.
    grid.setPlusminus(true);
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.cell(0, 1)->text(), QStringLiteral("A")) << "the data moves one column right";
    const int levels[] = {0, 1, 2, 1, 0};
    for (int r = 0; r < 5; ++r)
        grid.setRowLevel(r, levels[r]);
    EXPECT_EQ(changes, 0) << "marks are no user changes";
    // Gives the grid as one character per row, hidden rows first, because a hidden row may still
    // carry a mark.
    const auto marks = [&] {
        QString out;
        for (int r = 0; r < 5; ++r)
            out += grid.isRowHidden(r) ? QStringLiteral("_") : grid.cell(r, 0)->text().isEmpty() ? QStringLiteral(".") : grid.cell(r, 0)->text();
        return out;
    };
    // Only A and a1 are followed by a deeper row and get a mark. The minus is the typographic
    // sign, not the hyphen, so expected texts must use the same character.
    EXPECT_EQ(marks(), QStringLiteral("−−..."));
    struct Step {
        int clickedRow;
        const char* after;
    };
    // "_" hidden, "." a row without deeper rows.
    const Step steps[] = {{1, "−+_.."}, {0, "+___."}, {0, "−+_.."}, {4, "−+_.."}, {1, "−−..."}};
    // The steps build on each other. Folding a1 hides a1x, then folding A hides everything below
    // it. Opening A again leaves a1 folded, so a1x stays hidden until a1 itself is clicked. Row 4
    // has nothing below it, and a click there changes nothing.
    for (const Step& st : steps) {
        emit grid.cellClicked(st.clickedRow, 0);
        EXPECT_EQ(marks(), QString::fromUtf8(st.after)) << "after a click on row " << st.clickedRow;
    }
    // Removes the mark column again, and the data moves back to column 0.
    grid.setPlusminus(false);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.cell(0, 0)->text(), QStringLiteral("A"));
}

TEST(BaseTreeView, NodesAreFoundByKeyUnderTheirParent) {
    ui::BaseTreeView tree;
    tree.setColumnCount(2);
    // The first argument is the key of the parent, empty for a node at the top; the second is the
    // node's own key.
    ASSERT_TRUE(tree.addNode({}, QStringLiteral("K1"), {QStringLiteral("Kunden"), QStringLiteral("3")}));
    ASSERT_TRUE(tree.addNode(QStringLiteral("K1"), QStringLiteral("K1.1"), {QStringLiteral("Inland")}));
    // An unknown parent is refused rather than placing the node at the top, and a key already in
    // use is refused on the next line.
    EXPECT_FALSE(tree.addNode(QStringLiteral("fehlt"), QStringLiteral("K2"), {QStringLiteral("x")}));
    EXPECT_FALSE(tree.addNode({}, QStringLiteral("K1"), {QStringLiteral("doppelt")}));
    EXPECT_EQ(tree.node(QStringLiteral("K1.1"))->parent(), tree.node(QStringLiteral("K1")));
    // keyOf() is the way back from a node to the key it was added with.
    EXPECT_EQ(tree.keyOf(tree.node(QStringLiteral("K1.1"))), QStringLiteral("K1.1"));
}

}  // namespace
}  // namespace mivo::test
