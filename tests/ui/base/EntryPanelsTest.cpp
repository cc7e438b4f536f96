/*
 * Runs the folder tree, custom fields, notes and attachments of an entry form together on one form
 * and checks what reaches the database. Edits collect in the form's session and controls;
 * okClick() writes them and cancelClick() drops them, which the tests check by querying the tables
 * afterwards. The tree and the custom fields hang on the entry's id, the notes and attachments on
 * its order. A panel has to be filled with start() or anzeigen() before its nodes or editors can
 * be fetched. The lookup source, archive filer and scanner are set outside any form, so a test
 * that sets one also resets it.
 */
#include "PanelFixture.h"
#include "SampleEntryForm.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/Notizen.h"
#include "ui/base/Zusatzfelder.h"
#include "ui/base/entryparts/ArchiveFiling.h"
#include "tests/support/Tippen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace mivo::test {
namespace {

// The sample entry form with every panel: folders of the payment, its custom fields, the
// notes of its order and the attachments listed in the order's memo.
class PanelForm : public SampleEntryForm {
public:
    // Puts the panels below the sample form's own content. The tree and the custom fields get the
    // entry's id, the notes get orderId, so one form writes rows for two different owners. The
    // rights check goes to the tree and the custom fields only.
    PanelForm(const ui::FormSetup& setup, qint64 id, qint64 orderId, ui::RightsCheck rights, const QString& folder)
        : SampleEntryForm(setup, id) {
        tree = new ui::KatTreeView(*this, rights, this);
        // Type and entry id are set before a test calls start(). They come back in the saved
        // filing as akt_nstatus = 13 and akt_nzuord = id.
        tree->ntype = 13;
        tree->nzuord = id;
        contentLayout()->addWidget(tree);
        felder = new ui::Zusatzfelder(*this, 13, QStringLiteral("kdf_nadrid"), id, rights, this);
        contentLayout()->addWidget(felder);
        notizen = new ui::Notizen(*this, ui::Notes::Kind::Purchase, QStringLiteral("zahlungen"),
                                  QStringLiteral("zah_mbem"), orderId, 0, this);
        contentLayout()->addWidget(notizen);
        anhang = new ui::BaseAnhang(*this, this);
        anhang->setFolder(folder);
        // Binds the attachment list to the order's memo column. The paths therefore end up in
        // bestell.bes_mvermerk, which the first test reads back.
        anhang->setControlSource(QStringLiteral("bestell.bes_mvermerk"));
        contentLayout()->addWidget(anhang);
    }
    // Plain pointers without ownership: once in the form's layout the panels are Qt children of
    // the form and are deleted with it. Do not use them after the form is gone.
    ui::KatTreeView* tree;
    ui::Zusatzfelder* felder;
    ui::Notizen* notizen;
    ui::BaseAnhang* anhang;
};

// Prepares two folders and two custom fields of type 13 plus a file to attach. GoogleTest builds a
// new fixture for each test and engine, so the ids and the temporary directory are not shared
// between tests.
class EntryPanelsTest : public PanelTenant {
protected:
    void SetUp() override {
        PanelTenant::SetUp();
        inland = folder(QStringLiteral("10_"), QStringLiteral("R13"), QStringLiteral("Inland"), 13);
        ausland = folder(QStringLiteral("12_"), QStringLiteral("R13"), QStringLiteral("Ausland"), 13);
        farbe = field(QStringLiteral("Farbe"), 5, 13);
        // One choice per line, separated by CR LF. The last argument restricts the field to this
        // list, which is why "blau" is refused further down while "rot" is taken.
        choices(farbe, QStringLiteral("rot\r\ngrün"), true);
        menge = field(QStringLiteral("Menge"), 2, 13);
        // The query has no WHERE, just like the memo query in the first test. Both rely on bestell
        // holding the one order the form works on; with a second row it would be open which one is
        // returned.
        orderId = scalar(QStringLiteral("SELECT bes_nid FROM bestell")).toLongLong();
        source = files.filePath(QStringLiteral("Zeichnung.pdf"));
        QFile f(source);
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test runs without
        // its source file. The text written next reaches the disk when f goes out of scope at the
        // end of SetUp(), before a test copies the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    // Edits every panel as a user would.
    void editAll(PanelForm& form) {
        // start() comes first because it builds the nodes that node() looks up by key. The 0 names
        // no folder to file into, so the only filing is the tick set on "12_" (Ausland).
        form.tree->start(0);
        form.tree->node(QStringLiteral("12_"))->setCheckState(0, Qt::Checked);
        form.felder->anzeigen();
        auto* combo = qobject_cast<QComboBox*>(form.felder->editorOf(farbe));
        // ASSERT needs a function returning void and leaves only this helper. After a failure here
        // the calling test still continues with its next line.
        ASSERT_TRUE(combo);
        combo->setCurrentText(QStringLiteral("grün"));
        auto* line = qobject_cast<QLineEdit*>(form.felder->editorOf(menge));
        ASSERT_TRUE(line);
        // Typed with a decimal comma, as a German user would. After OK the same input is expected
        // in kdf_nvalue as the number 2.5.
        tippen(line, QStringLiteral("2,5"));
        form.notizen->neueNotiz();
        // neueNotiz() leaves the cursor on the new note, so the text goes into that row.
        form.notizen->notes().cursor().setValue(QStringLiteral("not_text"), db::Value::memo(QStringLiteral("Rückruf")));
        form.anhang->addFiles({source});
    }
    // Lies inside the temporary directory and is not created here. The path differs from that of
    // the source file, so a test can tell the copy from the original.
    QString targetFolder() const { return files.filePath(QStringLiteral("ablage/zahlung")); }

    qint64 inland = 0, ausland = 0, farbe = 0, menge = 0, orderId = 0;
    // Deletes the directory with its contents on destruction, including the copies the attachment
    // panel made below targetFolder().
    QTemporaryDir files;
    QString source;
};

TEST_P(EntryPanelsTest, EveryPanelIsSavedByOkAndDroppedByCancel) {
    // Cancel runs first so that its counts of 0 meet tables without rows from an OK. The checks
    // after the loop read the rows that the OK round, being the last, has left behind.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Each round its own folder: the copy made before a Cancel stays where it is.
        const QString target = targetFolder() + (ok ? QStringLiteral("-ok") : QStringLiteral("-abbruch"));
        PanelForm form(setupFor(*ws1), headId, orderId, rights(), target);
        ASSERT_TRUE(form.init(false));
        form.show();
        editAll(form);
        // All panels are edited by now, yet the filing exists only in the session. In the OK round
        // this also shows that the Cancel before it wrote nothing.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")), 0) << "nothing before the commit";
        if (ok) {
            ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
        } else {
            // The answer has to be in place before cancelClick(), because dropping unsaved changes
            // asks for confirmation first.
            messages.answerMessage(frame::ResultYes);
            ASSERT_TRUE(form.cancelClick());
        }
        // Number of rows expected per edited item: 1 after OK, 0 after Cancel. The custom fields
        // use 2 * n, since editAll() fills both Farbe and Menge.
        const int n = ok ? 1 : 0;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? "
                                       "AND akt_nstatus = 13"), {headId, ausland}), n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdfelder WHERE kdf_nadrid = ? AND kdf_ntype = 13"), {headId}),
                  2 * n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notizen WHERE not_nbesid = ? AND not_nadrid = 0"), {orderId}), n);
        const QString memo = scalar(QStringLiteral("SELECT bes_mvermerk FROM bestell")).toString();
        // The memo names the copy in the target folder, not the source file. With a single
        // attachment it holds exactly one path and no separator.
        EXPECT_EQ(memo, ok ? QDir(target).filePath(QStringLiteral("Zeichnung.pdf")) : QString());
    }
    // Each field type has its own value column: the number is read from kdf_nvalue, the choice
    // from kdf_cvalue. trimmed() keeps the padding of a fixed-width column out of the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_nvalue FROM kdfelder WHERE kdf_nfelid = ?"), {menge}).toDouble(), 2.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_cvalue FROM kdfelder WHERE kdf_nfelid = ?"), {farbe}).toString().trimmed(),
              QStringLiteral("grün"));
}

// Calls setValue() on the field list directly, past the combo box, so the refusal is shown to come
// from the list's own check. It returns false and shows one message; permitted values return true.
TEST_P(EntryPanelsTest, ARestrictedChoiceRefusesOtherValues) {
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.felder->anzeigen();
    const std::vector<ui::CustomFieldDef> defs = form.felder->fields().definitions();
    const auto def = std::find_if(defs.begin(), defs.end(), [&](const ui::CustomFieldDef& d) { return d.id == farbe; });
    ASSERT_NE(def, defs.end());
    // Two stored lines give three choices, because an empty entry is put in front. It lets the
    // user clear the field.
    EXPECT_EQ(def->choices, (QStringList{QString(), QStringLiteral("rot"), QStringLiteral("grün")}));
    EXPECT_FALSE(form.felder->fields().setValue(*def, QStringLiteral("blau")));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Es dürfen nur Einträge aus der Auswahl verwendet werden!")});
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Ungültige Eingabe"));
    EXPECT_TRUE(form.felder->fields().setValue(*def, QStringLiteral("rot")));
    EXPECT_TRUE(form.felder->fields().setValue(*def, QString()));  // emptying is always allowed
}

// Saves both fields with one form and changes them with a second, so the second one has to load
// the values from the database. The inner block ends the first form before the second is built.
TEST_P(EntryPanelsTest, ChangedAndEmptiedValuesAreRewrittenInPlace) {
    {
        PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
        ASSERT_TRUE(form.init(false));
        editAll(form);
        ASSERT_TRUE(form.okClick());
    }
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.felder->anzeigen();
    // The stored 2.5 comes back as text with the decimal comma, in the form in which it was typed.
    EXPECT_EQ(form.felder->fields().value(menge), QStringLiteral("2,5"));
    auto* line = qobject_cast<QLineEdit*>(form.felder->editorOf(menge));
    tippen(line, QStringLiteral("7"));
    qobject_cast<QComboBox*>(form.felder->editorOf(farbe))->setCurrentText(QString());
    ASSERT_TRUE(form.okClick());
    // The first form wrote two rows. Emptying Farbe leaves only one with row_deleted = false, and
    // changing Menge from 2,5 to 7 must not add a row beside the old one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdfelder WHERE kdf_nadrid = ? AND row_deleted = ?"), {headId, false}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_nvalue FROM kdfelder WHERE kdf_nfelid = ?"), {menge}).toDouble(), 7.0);
}

TEST_P(EntryPanelsTest, WithoutRightElevenTheTreeIsDisabledAndUnticked) {
    noFiling << QString();  // no right 11 on the form's empty folder key
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.tree->start(0);
    EXPECT_FALSE(form.tree->isEnabled());
    // Setting the state in code reaches the item even though the tree is disabled. The tree has to
    // take the tick back itself and must leave no change in the session, or a later OK would save
    // the filing.
    form.tree->node(QStringLiteral("10_"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(form.tree->node(QStringLiteral("10_"))->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(form.session().hasPendingChanges());
}

TEST_P(EntryPanelsTest, TheTreeShowsTheRegistryRootAboveItsFolders) {
    // Clears the source on leaving the test, also when an ASSERT returns early, so later tests do
    // not see this registry. As it is declared before the form, it is destroyed after it and the
    // form keeps its source to the end.
    struct Reset {
        ~Reset() { ui::setLookupTypeSource({}); }
    } reset;
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code != 13)
            return std::nullopt;
        ui::LookupTypeRow row;
        row.nstatus = 13;
        // Same key that SetUp() gave both folders as their parent. This match is what hangs "10_"
        // and "12_" below the root.
        row.key = QStringLiteral("R13");
        row.text = QStringLiteral("Rechnungen");
        return row;
    });
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    ui::FolderTreeOptions withRoots;
    withRoots.withRoots = true;
    form.tree->start(0, withRoots);
    QTreeWidgetItem* root = form.tree->node(QStringLiteral("R13"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("Rechnungen"));
    EXPECT_EQ(form.tree->topLevelItemCount(), 1);
    EXPECT_EQ(form.tree->node(QStringLiteral("10_"))->parent(), root);
    EXPECT_EQ(form.tree->node(QStringLiteral("12_"))->parent(), root);
    EXPECT_EQ(form.tree->nodeCount(), 2) << "the root is no folder";
    root->setCheckState(0, Qt::Checked);  // a root files nothing
    form.tree->node(QStringLiteral("12_"))->setCheckState(0, Qt::Checked);
    // Two ticks were set, on the root and on Ausland, but only Ausland counts as filed.
    EXPECT_EQ(form.tree->filing().filedFolders(), QVector<qint64>{ausland});

    form.tree->start(0);  // without roots the folders are on top
    EXPECT_EQ(form.tree->node(QStringLiteral("10_"))->parent(), nullptr);
}

TEST_P(EntryPanelsTest, CustomFieldFoldersListBelowTheRootAlle) {
    // Builds two branches below Z13: Technik with Maße inside, and Geheim with Geheim innen
    // inside. Only the upper folder "72_" is put in the hidden list, so the missing "73_" shows
    // that a subtree goes with its parent.
    const qint64 technik = folder(QStringLiteral("70_"), QStringLiteral("Z13"), QStringLiteral("Technik"), 13);
    const qint64 masse = folder(QStringLiteral("71_"), QStringLiteral("70_"), QStringLiteral("Maße"), 13);
    folder(QStringLiteral("72_"), QStringLiteral("Z13"), QStringLiteral("Geheim"), 13);
    folder(QStringLiteral("73_"), QStringLiteral("72_"), QStringLiteral("Geheim innen"), 13);
    hidden << QStringLiteral("72_");
    db::Database& d = *ws1->db;
    // Files a field definition, not an entry: akt_nzuord holds the id of the field Menge. Farbe
    // stays without a folder, so the two fields behave differently when a folder is selected.
    d.exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, ?, ?, 13)"),
           {d.nextId(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid")), technik, menge});
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    // The root key must be set before anzeigen(), which builds the folder tree from it. Without it
    // the tree stays hidden, as the next test shows.
    form.felder->ckey = QStringLiteral("Z13");
    form.felder->anzeigen();
    ui::BaseTreeView* tree = form.felder->tree();
    ASSERT_FALSE(tree->isHidden());
    QTreeWidgetItem* alle = tree->node(QStringLiteral("Z13"));
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->text(0), QStringLiteral("Alle"));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(alle->childCount(), 1) << "a folder without right 8 is left out with its subtree";
    EXPECT_FALSE(tree->node(QStringLiteral("73_")));
    ASSERT_TRUE(tree->node(QStringLiteral("71_")));
    EXPECT_EQ(tree->node(QStringLiteral("71_"))->parent(), tree->node(QStringLiteral("70_")));
    struct Case {
        const char* name;
        QString key;
        int rows;
    };
    // Of the two definitions only Menge is filed in Technik, which gives 1 row there, none in Maße
    // and 2 at the root, where Farbe also appears.
    const Case cases[] = {
        {"a folder lists its definitions", QStringLiteral("70_"), 1},
        {"a folder without definitions lists none", QStringLiteral("71_"), 0},
        {"the root lists every definition", QStringLiteral("Z13"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the current item is enough to refill the grid; no further call is needed.
        tree->setCurrentItem(tree->node(c.key));
        EXPECT_EQ(form.felder->grid()->rowCount(), c.rows);
    }
    EXPECT_TRUE(form.felder->editorOf(farbe)) << "after the root every field has its editor again";
    // The tree items carry their folder's id in column 0 under Qt::UserRole + 1, next to the key
    // that node() searches by.
    EXPECT_EQ(masse, tree->node(QStringLiteral("71_"))->data(0, Qt::UserRole + 1).toLongLong());
}

// Leaves ckey unset. The panel then shows no tree and lists both definitions unfiltered.
TEST_P(EntryPanelsTest, WithoutAFolderRootTheCustomFieldsShowNoTree) {
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.felder->anzeigen();
    EXPECT_TRUE(form.felder->tree()->isHidden());
    EXPECT_EQ(form.felder->grid()->rowCount(), 2);
}

TEST_P(EntryPanelsTest, NewDefinitionsNeedRightOne) {
    // The right is looked up under the type number as text here, not under a folder key such as
    // "10_".
    noFiling << QStringLiteral("13");
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.felder->neuerEintrag();
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Sie haben hierfür keine Berechtigung")});
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Keine Berechtigung"));
}

// Goes through the notes panel without saving: printing with no notes, then search and delete on
// rows that exist only in the session.
TEST_P(EntryPanelsTest, PrintingWithoutNotesSaysSo) {
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), targetFolder());
    ASSERT_TRUE(form.init(false));
    form.notizen->drucken();
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Es liegen keine Notizen vor")});
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Keine Daten"));
    form.notizen->neueNotiz();
    form.notizen->notes().cursor().setValue(QStringLiteral("not_text"), db::Value::memo(QStringLiteral("Liefertermin klären")));
    // The second, empty note becomes the current one. The search thus has to move the cursor back
    // to the first note to find its text.
    form.notizen->neueNotiz();
    // Matches inside a word and regardless of case: "TERMIN" finds "Liefertermin klären".
    tippen(form.notizen->searchBox(), QStringLiteral("TERMIN"));
    EXPECT_TRUE(form.notizen->notizSuchen());
    EXPECT_EQ(form.notizen->notes().cursor().value(QStringLiteral("not_text")).toString(), QStringLiteral("Liefertermin klären"));
    form.notizen->notizLoeschen();
    // Deletes the note the search stopped at. Of the two notes only the empty one is left.
    EXPECT_EQ(form.notizen->notes().liveCount(), 1);
}

// The custom fields of a sales position carry its print mark: technical data (120) on
// adt_ltd, custom fields (121) on adt_lzf; no other type and no other owner has one.
TEST_P(EntryPanelsTest, ASalesPositionsCustomFieldsCarryItsPrintMark) {
    struct Case {
        int type;
        bool lauftrag;
        const char* field;  // null: no mark
    };
    // The mark needs both a sales position and type 120 or 121. Type 13 fails on the type, the
    // last case on the owner although its type is 120.
    for (const Case& c : {Case{120, true, "adt_ltd"}, Case{121, true, "adt_lzf"}, Case{13, true, nullptr},
                          Case{120, false, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.type) + (c.lauftrag ? " position" : " other"));
        SampleEntryForm form(setupFor(*ws1), headId);
        db::FieldMeta id, ltd, lzf;
        id.name = QStringLiteral("adt_nid");
        id.type = db::FieldType::Integer;
        ltd.name = QStringLiteral("adt_ltd");
        ltd.type = db::FieldType::Logical;
        lzf = ltd;
        lzf.name = QStringLiteral("adt_lzf");
        // A cursor in the session replaces the position table. It needs its name and a current row
        // before setLauftrag() is called, because the mark writes its state into that row.
        db::Cursor& position = form.session().createCursor(QStringLiteral("curpos"), {id, ltd, lzf});
        position.append();
        // Declared after the form, so it is destroyed first and leaves the form's child list by
        // itself. In the opposite order the form would try to delete an object that lives on the
        // stack.
        ui::Zusatzfelder felder(form, c.type, QStringLiteral("kdf_nadtid"), 1, rights(), &form);
        felder.setLauftrag(c.lauftrag, QStringLiteral("curpos"));
        if (!c.field) {
            // Both are accepted: no check box created at all, or one that exists but is hidden.
            EXPECT_TRUE(!felder.printMark() || felder.printMark()->isHidden());
            continue;
        }
        ASSERT_NE(felder.printMark(), nullptr);
        EXPECT_FALSE(felder.printMark()->isHidden());
        EXPECT_EQ(felder.printMark()->text(), QStringLiteral("Drucken"));
        felder.printMark()->click();
        EXPECT_TRUE(position.value(QString::fromLatin1(c.field)).toBool());
        // The other flag must stay false, so a mix-up of the two columns would be noticed.
        EXPECT_FALSE(position.value(QString::fromLatin1(c.type == 120 ? "adt_lzf" : "adt_ltd")).toBool());
    }
}

// With `elo` every added file is also filed in the document archive under the entry's key;
// without an archive that is said once and nothing is filed, the attachment itself stays.
TEST_P(EntryPanelsTest, AttachmentsAreFiledInTheArchiveWhenAsked) {
    struct Filing {
        qint64 document;
        QString file;
        int mode;
    };
    struct Case {
        const char* name;
        bool archive;
        bool refuseSecond;
        std::size_t messages;
    };
    const Case cases[] = {
        {"no archive", false, false, 1},
        {"archive", true, false, 0},
        {"archive refuses one", true, true, 1},
    };
    QFile second(files.filePath(QStringLiteral("Stückliste.csv")));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("a;b");
    // Closed here because the variable lives on to the end of the test. Otherwise the buffered
    // text might not be on disk when addFiles() copies the file.
    second.close();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filer below holds references to this list and to c, so it may be called only within
        // its round. Each round installs its own filer or an empty one, and the last is removed
        // after the loop.
        std::vector<Filing> filed;
        if (c.archive)
            ui::setArchiveFiler([&](qint64 doc, const QString& file, int mode, QString* error) {
                // Fails for the CSV only and gives the reason through the error pointer. The panel
                // puts the file name in front: "Stückliste.csv: Archiv voll".
                if (c.refuseSecond && file.endsWith(QStringLiteral(".csv"))) {
                    *error = QStringLiteral("Archiv voll");
                    return false;
                }
                filed.push_back({doc, file, mode});
                return true;
            });
        else
            ui::setArchiveFiler({});
        // A folder of its own per round (…1, …2, …3), so the copies of earlier rounds cannot clash
        // with the new ones.
        const QString target = targetFolder() + QString::number(++round);
        PanelForm form(setupFor(*ws1), headId, orderId, rights(), target);
        form.anhang->elo = true;
        // The message list keeps growing over the rounds, so everything below counts from this
        // position.
        const std::size_t before = messages.shown().size();
        form.anhang->addFiles({source, second.fileName()});
        EXPECT_EQ(form.anhang->attachments().entries().size(), 2u);
        // A local target folder adds its own warning; count only the archive's.
        std::size_t archiveMessages = 0;
        for (std::size_t i = before; i < messages.shown().size(); ++i)
            if (!messages.shown()[i].text.contains(QStringLiteral("lokales Laufwerk")))
                ++archiveMessages;
        EXPECT_EQ(archiveMessages, c.messages);
        // Two files were added but the archive message appears once, and as the first new message,
        // ahead of any warning about the folder.
        if (!c.archive) {
            EXPECT_EQ(messages.shown()[before].text, ui::archiveUnavailable());
        }
        if (c.refuseSecond) {
            EXPECT_EQ(messages.shown()[before].text, QStringLiteral("Stückliste.csv: Archiv voll"));
        }
        // Expected calls that succeed are 0 without an archive, 2 with one and 1 when the CSV is
        // refused. The attachment list has 2 entries in each case.
        ASSERT_EQ(filed.size(), c.archive ? (c.refuseSecond ? 1u : 2u) : 0u);
        for (const Filing& f : filed) {
            EXPECT_EQ(f.document, orderId);
            // The archive gets the copy in the target folder, not the file the user picked.
            EXPECT_TRUE(f.file.startsWith(target));
            EXPECT_EQ(f.mode, 0);
        }
    }
    ui::setArchiveFiler({});
}

// The scan button lists the page the workstation's scanner wrote into the entry's folder; without
// a scanner it says so and lists nothing.
TEST_P(EntryPanelsTest, AScannedPageIsListedLikeAnAddedFile) {
    const QString target = targetFolder() + QStringLiteral("scan");
    PanelForm form(setupFor(*ws1), headId, orderId, rights(), target);
    form.anhang->scannen();
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Das Scannen ist an diesem Arbeitsplatz nicht verfügbar."));
    EXPECT_TRUE(form.anhang->attachments().entries().empty());

    QString gefragt;
    // The scanner is static and holds a reference to gefragt, so it is removed right after the one
    // call that needs it.
    ui::BaseAnhang::setScanner([&](const QString& ordner) {
        gefragt = ordner;
        // Acts as the scanner: writes one page and returns its path. QFile creates no directories,
        // so the page can only appear if scannen() has made the target folder beforehand.
        QFile seite(QDir(ordner).filePath(QStringLiteral("Scan 1.TIF")));
        seite.open(QIODevice::WriteOnly);
        seite.write("II*");
        return seite.fileName();
    });
    form.anhang->scannen();
    ui::BaseAnhang::setScanner({});
    EXPECT_EQ(gefragt, target);
    ASSERT_EQ(form.anhang->attachments().entries().size(), 1u);
    EXPECT_EQ(QFileInfo(form.anhang->attachments().entries()[0].path).fileName(), QStringLiteral("Scan 1.TIF"));
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 1) << "not copied a second time";
}

// Runs each TEST_P above once per engine from engines(). Without this line the tests would compile
// but not be run.
INSTANTIATE_TEST_SUITE_P(Engines, EntryPanelsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
