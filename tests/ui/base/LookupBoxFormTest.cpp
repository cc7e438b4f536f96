#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/TableDdl.h"
#include "schema/Registry.h"
#include "tests/support/Tippen.h"
#include "tests/ui/base/LookupFixture.h"
#include "tests/ui/base/SampleEntryForm.h"
#include "tests/ui/base/UiFixture.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/GridTextBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace mivo;
using namespace mivo::test;

namespace {

// The sample entry form's tables (its payment head with an article field) beside the
// schema's looked-up tables.
const db::Catalog& formCatalog() {
    static const db::MemoryCatalog catalog = [] {
        db::MemoryCatalog c;
        for (const char* name : {"zahlungen", "auftragdetail", "bestell", "sperren", "person", "formsize", "columnsort"}) {
            db::TableMeta t = *uiCatalog().table(QString::fromLatin1(name));
            if (t.name == QLatin1String("zahlungen")) {
                db::FieldMeta f;
                f.name = QStringLiteral("zah_nartid");
                f.type = db::FieldType::Integer;
                t.fields.push_back(f);
            }
            c.add(std::move(t));
        }
        for (const char* name : {"artikel", "mengeneinheit", "adresse", "kategorien", "katzuordnung", "artschneid",
                                 "martikel", "auftrag", "histuser", "loeschprotokoll", "aenderung_katzuordnung",
                                 "schluesselmarke"})
            c.add(*schema::Registry::instance().table(QString::fromLatin1(name)));
        return c;
    }();
    return catalog;
}

class LookupBoxFormTest : public LookupTenant {
protected:
    void SetUp() override {
        LookupTenant::SetUp();
        for (const char* t : {"zahlungen", "auftragdetail", "bestell", "sperren", "formsize", "columnsort"})
            db::createTableFromMeta(*db, *formCatalog().table(QString::fromLatin1(t)));
        db->setCatalog(&formCatalog());
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        context->context().services.localSettings = settings.get();
        headId = db->nextId(QStringLiteral("zahlungen"), QStringLiteral("zah_nid"));
        // No text beside the id: a text kept there without an entry is what the box shows.
        db->exec(QStringLiteral("INSERT INTO zahlungen (zah_nid, zah_ctext) VALUES (?, '')"), {headId});
        screw = article(QStringLiteral("1001"), QStringLiteral("Schraube M8"));
        nut = article(QStringLiteral("1002"), QStringLiteral("Schraubenmutter"));
    }
    void TearDown() override {
        locks.reset();
        lockService.reset();
        context->context().services.localSettings = nullptr;
        settings.reset();
        LookupTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("zahlung");
        s.locks = locks.get();
        s.lockDialog = &lockDialog;
        return s;
    }
    // An article box on the form, bound to the head's article id, its text into zah_ctext.
    ui::BaseComboText* addBox(SampleEntryForm& form) {
        auto* box = new ui::BaseComboText(&form);
        box->setObjectName(QStringLiteral("cboArtikel"));
        box->settings.ntype = 2;
        box->settings.canzeigefeld = QStringLiteral("art_ckbez");
        box->settings.cnummerfeld = QStringLiteral("art_nnr");
        box->controlsource2 = QStringLiteral("zahlungen.zah_ctext");
        box->setRightsCheck([](const QString&, int) { return true; });
        form.contentLayout()->addWidget(box);
        form.binder().bind(*box, QStringLiteral("zahlungen"), QStringLiteral("zah_nartid"));
        box->Init();
        return box;
    }
    qint64 stored(const char* field) {
        return count(QStringLiteral("SELECT %1 FROM zahlungen WHERE zah_nid = ?").arg(QString::fromLatin1(field)), {headId});
    }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    std::unique_ptr<frame::LocalSettings> settings;
    ScriptedSperreDialog lockDialog;
    QTemporaryDir folder;
    qint64 headId = 0, screw = 0, nut = 0;
};

TEST_P(LookupBoxFormTest, ATypedNumberIsSavedWithOkAndTheLookedUpRowIsCurrent) {
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    int changes = 0;
    QObject::connect(box, &ui::BaseComboText::changeRaised, [&] { ++changes; });
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_FALSE(form.lchangedreally());

    box->textBox()->setText(QStringLiteral("1002"));
    ASSERT_TRUE(box->LostFocus());
    EXPECT_EQ(box->value(), nut);
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraubenmutter"));
    EXPECT_TRUE(box->changed);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(form.lchangedreally());
    db::Cursor* looked = form.session().cursor(QStringLiteral("artikel"));
    ASSERT_NE(looked, nullptr);
    ASSERT_FALSE(looked->eof());
    EXPECT_EQ(looked->id(), nut);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("Schraubenmutter"));

    ASSERT_TRUE(form.okClick());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(stored("zah_nartid"), nut);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = ?"), {headId}).toString(),
              QStringLiteral("Schraubenmutter"));
    EXPECT_EQ(stored("zah_nuser"), kUser);  // a user's choice stamps the row as really changed
}

// A stored entry wider than its box is read from its first letter (the VAT rate "Umsatzsteuer
// 19 %" showed as "msatzsteuer 19 %").
TEST_P(LookupBoxFormTest, AShownEntryWiderThanItsBoxReadsFromItsStart) {
    db->exec(QStringLiteral("UPDATE zahlungen SET zah_nartid = ? WHERE zah_nid = ?"), {nut, headId});
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    box->textBox()->setFixedWidth(40);
    ASSERT_TRUE(form.init(false));
    form.show();
    box->Refresh();
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraubenmutter"));
    EXPECT_EQ(box->textBox()->cursorPosition(), 0);
    EXPECT_TRUE(form.cancelClick());
}

TEST_P(LookupBoxFormTest, CancelDropsTheChoiceAndAnInvalidEntryBlanksTheId) {
    db->exec(QStringLiteral("UPDATE zahlungen SET zah_nartid = ?, zah_ctext = 'Anzahlung' WHERE zah_nid = ?"), {screw, headId});
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_EQ(box->value(), screw);
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraube M8"));
    EXPECT_EQ(form.session().cursor(QStringLiteral("artikel"))->id(), screw);  // refresh positions the table

    box->textBox()->setText(QStringLiteral("Dübel"));
    EXPECT_TRUE(box->LostFocus());
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("ungültige Eingabe")});
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nartid")).toInt(), 0);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("Dübel"));
    EXPECT_TRUE(form.session().cursor(QStringLiteral("artikel"))->eof());

    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(form.cancelClick());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored("zah_nartid"), screw);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = ?"), {headId}).toString(),
              QStringLiteral("Anzahlung"));
}

// The form's own article record (a new article whose extension row names a production
// article) stays current while a box on another table shows an article: the box reads apart.
TEST_P(LookupBoxFormTest, ABoxOnAnotherTableNeverMovesTheFormsOwnCursorOfItsLookup) {
    db->exec(QStringLiteral("UPDATE zahlungen SET zah_nartid = ? WHERE zah_nid = ?"), {nut, headId});
    SampleEntryForm form(setup(), headId);
    db::Cursor& own = form.session().openTable(QStringLiteral("artikel"), QStringLiteral("artikel"),
                                               db::OpenSpec::byKey(QStringLiteral("art_nid"), screw));
    ASSERT_TRUE(own.first());
    ui::BaseComboText* box = addBox(form);
    ASSERT_TRUE(form.init(false));
    form.show();
    for (qint64 shown : {nut, qint64(0)}) {
        form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_nartid"), shown);
        box->Refresh();
        EXPECT_EQ(box->value(), shown);
        EXPECT_EQ(box->displayValue(), shown ? QStringLiteral("Schraubenmutter") : QString());
        ASSERT_FALSE(own.eof()) << shown;
        EXPECT_EQ(own.id(), screw);
    }
    EXPECT_TRUE(form.cancelClick());
}

TEST_P(LookupBoxFormTest, SuchenAndAnsehenGoThroughTheRegisteredServices) {
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    box->settings.filter3 = QStringLiteral("art_nfert = 0");
    box->Init();
    ASSERT_TRUE(form.init(false));
    form.show();

    // Without a registered picker: the simple list, prefilled with the box's text.
    box->textBox()->setText(QStringLiteral("Schraubenm"));
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    box->suchen();
    EXPECT_EQ(box->value(), nut);

    ui::LookupPickRequest asked;
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        asked = r;
        EXPECT_TRUE(box->button1_click);
        return ui::LookupPick{screw, 0};
    });
    box->suchen();
    EXPECT_EQ(asked.ntype, 2);
    EXPECT_EQ(asked.searchText, QStringLiteral("filter:art_nfert = 0"));
    EXPECT_EQ(box->value(), screw);
    EXPECT_FALSE(box->button1_click);

    // "Ansehen" without an opener writes nothing and says so.
    box->oeffnen();
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("nicht verfügbar"));

    std::vector<ui::LookupOpenCall> calls;
    int hooks = 0;
    QObject::connect(box, &ui::BaseComboText::auswahlboxCalled, [&] { ++hooks; });
    ui::setLookupEntryOpener([&](const ui::LookupOpenCall& call) {
        calls.push_back(call);
        EXPECT_FALSE(form.isVisible());  // the caller is hidden while the modal form is shown
        box->oeffnen();                  // a second chooser window is refused
        return true;
    });
    box->oeffnen();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].form, QStringLiteral("artikel"));
    EXPECT_EQ(calls[0].id, screw);
    EXPECT_TRUE(calls[0].modal);
    EXPECT_FALSE(calls[0].readOnly);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Es ist bereits ein Auswahlfenster geöffnet, bitte zuerst schließen"));

    // Read-only: only "Ansehen" stays usable.
    // A value set by code shows its entry and positions the table without marking a change.
    box->changed = false;
    box->setValue(nut);
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraubenmutter"));
    EXPECT_EQ(form.session().cursor(QStringLiteral("artikel"))->id(), nut);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nartid")).toInt(), nut);
    EXPECT_FALSE(box->changed);

    box->applyReadOnly(true);
    EXPECT_TRUE(box->textBox()->isReadOnly());
    EXPECT_FALSE(box->searchButton()->isEnabled());
    EXPECT_TRUE(box->openButton()->isEnabled());
    form.session().revertAll();
    form.cancelClick();
}

// A box bound while its record names no entry reads nothing for it; moved to a record with an
// entry it shows that entry and leaves the looked-up table on its row, and back on an empty one
// it shows nothing and the table no row. Typed into then, it takes the typed number.
TEST_P(LookupBoxFormTest, ABoxBoundToNoEntryShowsTheEntryOfTheRecordItMovesTo) {
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(box->displayValue(), QString());
    db::Cursor* looked = form.session().cursor(QStringLiteral("artikel"));
    ASSERT_NE(looked, nullptr) << "the looked-up table is open as before, on no row";
    EXPECT_TRUE(looked->eof());
    struct Stand {
        qint64 id;
        const char* shown;
    };
    for (const Stand& s : {Stand{nut, "Schraubenmutter"}, Stand{0, ""}, Stand{screw, "Schraube M8"}, Stand{0, ""}}) {
        SCOPED_TRACE(s.shown);
        form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_nartid"), s.id);
        form.binder().refresh();
        EXPECT_EQ(box->value(), s.id);
        EXPECT_EQ(box->displayValue(), QString::fromUtf8(s.shown));
        ASSERT_EQ(form.session().cursor(QStringLiteral("artikel")), looked);
        EXPECT_EQ(looked->eof(), s.id == 0);
        if (s.id) {
            EXPECT_EQ(looked->id(), s.id);
        }
    }
    QApplication::setActiveWindow(&form);
    box->textBox()->setFocus();
    QTest::keyClicks(box->textBox(), QStringLiteral("1002"));
    QTest::keyClick(box->textBox(), Qt::Key_Tab);
    EXPECT_EQ(box->value(), nut);
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraubenmutter"));
    EXPECT_EQ(looked->id(), nut);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(stored("zah_nartid"), nut);
}

// The type-ahead list, made on the first typing: after a pause it lists the entries beginning
// with the text, and the one chosen from it is taken.
TEST_P(LookupBoxFormTest, TheFirstTypingListsTheEntriesAndAChosenOneIsTaken) {
    frame::appContext().options.pnbasecombotimerintervall = 20;
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    ASSERT_TRUE(form.init(false));
    form.show();
    QApplication::setActiveWindow(&form);
    box->textBox()->setFocus();
    EXPECT_EQ(box->findChild<QCompleter*>(), nullptr) << "nothing of the list before the typing";
    QTest::keyClicks(box->textBox(), QStringLiteral("schr"));
    for (int i = 0; i < 100 && !box->showlist(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(box->showlist());
    QAbstractItemView* liste = box->findChild<QCompleter*>()->popup();
    ASSERT_EQ(liste->model()->rowCount(), 2);
    EXPECT_EQ(liste->model()->index(1, 0).data().toString(), QStringLiteral("1002  Schraubenmutter"));
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(box->value(), nut);
    EXPECT_EQ(box->displayValue(), QStringLiteral("Schraubenmutter"));
    QTest::keyClick(box->textBox(), Qt::Key_Tab);
    EXPECT_EQ(box->value(), nut);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nartid")).toInt(), nut);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    form.session().revertAll();
    form.cancelClick();
}

// The grid text box: its look-up button shows only while it has the focus, and a pick is
// written as typed: the number when the box names a number field, else the shown field.
TEST_P(LookupBoxFormTest, TheGridTextBoxWritesThePickedEntrysNumberOrName) {
    struct Case {
        const char* numberField;
        const char* expected;
    };
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        EXPECT_EQ(r.ntype, 2);
        return ui::LookupPick{nut, 0};
    });
    for (const Case& c : {Case{"art_nnr", "1002"}, Case{"", "Schraubenmutter"}}) {
        SCOPED_TRACE(c.expected);
        SampleEntryForm form(setup(), headId);
        auto* box = new ui::GridTextBox(&form);
        box->settings.ntype = 2;
        box->settings.canzeigefeld = QStringLiteral("art_ckbez");
        box->settings.cnummerfeld = QString::fromLatin1(c.numberField);
        form.contentLayout()->addWidget(box);
        form.binder().bind(*box, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
        ASSERT_TRUE(form.init(false));
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_FALSE(box->lookupButton()->isVisible());
        box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_TRUE(box->lookupButton()->isVisible());
        EXPECT_EQ(box->lookupButton()->geometry().right(), box->width() - 1);
        ASSERT_TRUE(box->lookup());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(),
                  QString::fromLatin1(c.expected));
        EXPECT_TRUE(form.lchangedreally());
        messages.answerMessage(frame::ResultYes);
        form.cancelClick();
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(LookupBoxFormTest, TheArticleChooserWritesItsChoiceAndListsRevisions) {
    for (const char* rev : {"01", "02"})
        article(QStringLiteral("7000"), QStringLiteral("Zarge"), 0, false, 0, QString::fromLatin1(rev));
    SampleEntryForm form(setup(), headId);
    auto* chooser = new ui::BaseComboArtikel(&form);
    form.contentLayout()->addWidget(chooser);
    form.binder().bind(*chooser, QStringLiteral("zahlungen"), QStringLiteral("zah_nartid"));
    ASSERT_TRUE(form.init(false));
    form.show();

    chooser->txt_nnr()->setText(QStringLiteral("1001"));
    chooser->searchNumber();
    EXPECT_EQ(chooser->selectedID(), screw);
    EXPECT_TRUE(chooser->changed);
    EXPECT_EQ(chooser->nameBox()->text(), QStringLiteral("Schraube M8"));
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nartid")).toInt(), screw);

    chooser->txt_nnr()->setText(QStringLiteral("7000"));
    chooser->searchNumber();
    EXPECT_EQ(chooser->selectedID(), screw);  // several: listed, nothing taken yet
    ASSERT_EQ(chooser->resultList()->count(), 2);
    EXPECT_TRUE(chooser->resultList()->item(0)->text().contains(QStringLiteral("02")));

    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(stored("zah_nartid"), screw);
}

// What a buyer types into an article box, key by key, then Tab into the type-ahead list once it
// has come up: numbers of letters and digits, hyphens, umlauts, in any letter case, as
// the sales position's box (number field `art_nnr`) and the purchase position's (no number
// field: the id, so a typed article number is only a beginning of the short text) take them.
TEST_P(LookupBoxFormTest, TypedNumbersAndNamesWithUmlautsFindTheirArticle) {
    const qint64 flach = article(QStringLiteral("FL40X5"), QStringLiteral("Flachstahl 40x5"));
    const qint64 gelaender = article(QStringLiteral("GEL-100"), QStringLiteral("Geländerfeld"), 2);
    const qint64 oese = article(QStringLiteral("ÖS-8"), QStringLiteral("Öse M8 verzinkt"));
    // Its number begins with the other's: both are found by their whole number.
    const qint64 flach50 = article(QStringLiteral("FL40X50"), QStringLiteral("Flachstahl 40x50"));
    struct Case {
        const char* typed;
        bool numberField;  // the box has `art_nnr` as its number field
        qint64 expected;   // 0: "ungültige Eingabe"
    };
    const Case cases[] = {
        {"FL40X5", true, flach},          {"FL40X50", true, flach50},         {"GEL-100", true, gelaender},
        {"gel-1", true, gelaender},       {"Geländerfeld", true, gelaender},  {"GELÄNDERFELD", true, gelaender},
        {"geländer", true, gelaender},    {"ÖS-8", true, oese},               {"ös-8", true, oese},
        {"öse m8", true, oese},           {"Flachstahl 40X5", true, flach},   {"Gelanderfeld", true, 0},
        {"FL40X6", true, 0},              {"Geländerfeld", false, gelaender}, {"GELÄNDER", false, gelaender},
        {"öse", false, oese},             {"flachstahl 40x5", false, flach},  {"FL40X5", false, 0},
    };
    frame::appContext().options.pnbasecombotimerintervall = 1;
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString() + (c.numberField ? " (art_nnr)" : " (id)"));
        SampleEntryForm form(setup(), headId);
        ui::BaseComboText* box = addBox(form);
        if (!c.numberField) {
            box->settings.cnummerfeld.clear();
            box->Init();
        }
        ASSERT_TRUE(form.init(false));
        frame::ScriptedMessageService scripted;
        if (!c.expected)
            scripted.answerMessage(frame::ResultOk);
        ASSERT_TRUE(fokussieren(box->textBox()));
        QTest::keyClick(box->textBox(), Qt::Key_A, Qt::ControlModifier);
        // While the list is open the keyboard belongs to it, as on a real keyboard.
        const auto tastatur = [box] {
            QWidget* popup = QApplication::activePopupWidget();
            return popup ? popup : box->textBox();
        };
        for (const QChar ch : typed) {
            tasten(tastatur(), QString(ch));
            QTest::qWait(2);
        }
        // Tab once the list has come up (it does not for a text nothing begins with).
        for (int i = 0; i < 20 && !box->showlist(); ++i)
            QTest::qWait(10);
        QTest::keyClick(tastatur(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->value(), c.expected);
        EXPECT_EQ(scripted.shownTexts(), c.expected ? QStringList{} : QStringList{QStringLiteral("ungültige Eingabe")});
        scripted.answerMessage(frame::ResultYes);
        EXPECT_TRUE(form.cancelClick());
        EXPECT_TRUE(scripted.problems().isEmpty()) << scripted.problems().join(u'\n').toStdString();
    }
}

// A drawing number without a drawing: the box reports it once, clears the id and keeps
// showing the text its caller keeps, through a refresh, passing through again and saving.
TEST_P(LookupBoxFormTest, TextWithoutAMatchStaysShownWhereTheCallerKeepsIt) {
    SampleEntryForm form(setup(), headId);
    ui::BaseComboText* box = addBox(form);
    ASSERT_TRUE(form.init(false));
    form.show();
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(fokussieren(box->textBox()));
    QTest::keyClick(box->textBox(), Qt::Key_A, Qt::ControlModifier);
    tasten(box->textBox(), QStringLiteral("ZG-4711"));
    QTest::keyClick(box->textBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("ungültige Eingabe")});
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("ZG-4711"));

    form.binder().refresh();
    EXPECT_EQ(box->displayValue(), QStringLiteral("ZG-4711"));
    // Through the box again without typing: no second message.
    ASSERT_TRUE(fokussieren(box->textBox()));
    QTest::keyClick(box->textBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages.shownTexts().size(), 1);

    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(stored("zah_nartid"), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = ?"), {headId}).toString(),
              QStringLiteral("ZG-4711"));

    // Opened again: the kept text is shown, not an empty box.
    SampleEntryForm again(setup(), headId);
    ui::BaseComboText* box2 = addBox(again);
    ASSERT_TRUE(again.init(false));
    EXPECT_EQ(box2->displayValue(), QStringLiteral("ZG-4711"));
    EXPECT_EQ(box2->value(), 0);
    EXPECT_TRUE(again.cancelClick());
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupBoxFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
