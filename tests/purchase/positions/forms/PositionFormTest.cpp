// The purchase position editor and its dialogs offscreen: a new position in a document, edited,
// saved and opened again; the lock a second workstation meets; the receipt fields by kind; the
// serial numbers and partial deliveries; the certificate and the free-standing position.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/properties/forms/TextDialog.h"
#include "purchase/positions/Mengenregeln.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/RecordLockService.h"
#include "purchase/positions/Artikelanlage.h"
#include "purchase/positions/PositionOeffnen.h"
#include "purchase/positions/forms/Position3Form.h"
#include "purchase/positions/forms/PositionForm.h"
#include "purchase/positions/forms/SerialsForm.h"
#include "purchase/positions/forms/TeillieferForm.h"
#include "purchase/positions/forms/ZeugnisForm.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include "schema/Fields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace P = mivo::purchase::positions::forms;

namespace {

// Reads the literals as UTF-8, which keeps umlauts intact in field names, settings and expected
// texts alike.
QString n(const char* name) { return QString::fromUtf8(name); }

// Takes the place of the lock dialog: no window opens, the answer is read-only each time, and the
// count shows how often a form asked.
class SperrAntworten : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        ++gefragt;
        return frame::SperreReadOnly;
    }
    int gefragt = 0;
};

// The tenant comes from a shared place per engine and is only pointed to here, while the stock
// fixture is built anew for each test. Settings and hooks that a test changes globally are put
// back by that test.
class PositionFormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        // Static, so the extra tables are created once per engine and process. Slot 0 belongs to
        // SQLite and slot 1 to the other engine; the mark is set after the creation, so an attempt
        // that throws does not count as done.
        static bool angelegt[2] = {false, false};
        bool& fertig = angelegt[GetParam() == db::Engine::SQLite ? 0 : 1];
        if (!fertig) {
            test::createSchemaTables(db(), {"notizen", "felder", "uiconfig", "columnsort", "berechtigungen", "seriennr", "textelbw", "zeichnungen"});
            fertig = true;
        }
        f_ = std::make_unique<test::StockFixture>(db());
        frame::appContext().user.nuserlogin = 1;
        // The forms also read the user and the database from the global context, not just from the
        // FormSetup, so both must be in place before a test builds a form.
        frame::appContext().tenant.database = &db();
        // The piece unit most articles below use for both of their units. It is inserted in each
        // set-up, so tests go by stueck_ and not by a fixed key.
        stueck_ = f_->insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_cbez, Value("Stk")}, {F::mengeneinheit::ein_ntyp, Value(4)}});
    }
    // The context is global and lives longer than the test, so the pointer to the database is
    // taken out again.
    void TearDown() override { frame::appContext().tenant.database = nullptr; }
    db::Database& db() { return tenant_->db(); }
    // Without arguments the form gets neither locks nor a lock dialog, which is what most tests
    // want. Callers that let a dialog work in the editor's session add sharedSession to the
    // result.
    ui::FormSetup setup(frame::RecordLocks* locks = nullptr, frame::SperreDialogRunner* dialog = nullptr) {
        ui::FormSetup s;
        s.database = &db();
        s.locks = locks;
        s.lockDialog = dialog;
        return s;
    }
    template <class T>
    T* child(QWidget& w, const char* name) {
        return w.findChild<T*>(n(name));
    }
    void tippen(ui::BaseTextBox* box, const QString& text) { test::tippen(box, text); }
    // Shows the page as a click on its tab does; "Abmessungen" and the receipt parts of
    // "Lieferung" are built on their first showing.
    static void seite(P::PositionForm& f, const QString& titel) {
        // Goes by the visible title. A title that matches no tab leaves the current page as it is
        // without a failure, so a renamed tab shows up only in the checks that follow.
        auto* seiten = f.findChild<QTabWidget*>(QStringLiteral("seiten"));
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->tabText(i) == titel)
                seiten->setCurrentIndex(i);
    }
    void schiessen(QWidget& w, const char* name) {
        // Pictures are taken only when the environment variable names a folder. In an ordinary run
        // this does nothing, so no check may depend on the window having been shown here.
        if (const QString ordner = qEnvironmentVariable("MIVO_POSITION_SHOTS"); !ordner.isEmpty()) {
            w.show();
            test::bildschirmfoto(QDir(ordner).filePath(n(name)));
        }
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 stueck_ = 0;
};

// Follows one position from the empty editor to the stored row and back: a wrong number, the
// suggestion list, the accepted article, a bad and a good quantity, OK, and a second form on the
// same key.
TEST_P(PositionFormTest, NewPositionEditedSavedAndOpenedAgain) {
    namespace R = F::artikel;
    const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("STAHLHANDEL")}});
    // The article carries what the editor has to bring along: short text, purchase price 12.5,
    // piece for both units, and the additional text shown beside the suggestions.
    const qint64 artikel = f_->insert(R::kTable, {{R::art_nnr, Value("BL-2")}, {R::art_ckbez, Value("Blech 2 mm")}, {R::art_nfert, Value(0)},
                                                  {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}, {R::art_nek, Value::numeric(dec("12.5"), 2)},
                                                  {R::art_mzusatz, Value::memo(QStringLiteral("gekantet"))}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0001")}, {S::bes_nadrid, Value(lieferant)},
                                             {S::bes_dbdate, Value(QDate(2026, 3, 2))}});
    qint64 id = 0;
    // The setting that shows the article number box. It has to be saved before the form is built,
    // and it goes back to 0 at the end of the test.
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("artikelnr"), QStringLiteral("1")));
    {
        P::PositionForm f(setup(), 0, doc);
        ASSERT_TRUE(f.geoeffnet());
        seite(f, QStringLiteral("Lieferung"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("B-0001 STAHLHANDEL Bestellung"));
        EXPECT_EQ(purchase::positions::nbdtid(), f.bdtid()) << "handed back as soon as the row stands";
        // The document has no positions yet, so the new one is numbered 001.
        EXPECT_EQ(f.posnr->text(), QStringLiteral("001"));
        EXPECT_FALSE(f.wareneingang->isHidden());
        EXPECT_TRUE(f.aufteilen->isVisibleTo(&f));
        {
            // The block limits the script to this one entry, so the list of shown texts holds
            // exactly the message for the unknown number.
            frame::ScriptedMessageService m;
            m.answerMessage(frame::ResultOk);
            tippen(f.artikelnr, QStringLiteral("xx-1"));
            EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Artikel nicht gefunden")});
        }
        // Suggestions from the third character, when the timer runs out.
        ASSERT_TRUE(test::fokussieren(f.artikelnr));
        // Selects what the failed entry left in the box, so that the letters typed next replace it
        // instead of being added to it.
        QTest::keyClick(f.artikelnr, Qt::Key_A, Qt::ControlModifier);
        test::tasten(f.artikelnr, QStringLiteral("bl"));
        // Two characters do not start the timer; the hyphen is the third and does. The interval of
        // 1000 means the list waits for a second without typing.
        EXPECT_FALSE(f.vorschlagUhr->isActive());
        test::tasten(f.artikelnr, QStringLiteral("-"));
        EXPECT_TRUE(f.vorschlagUhr->isActive());
        EXPECT_EQ(f.vorschlagUhr->interval(), 1000);
        // Called directly instead of waiting for the timer. The typed "bl-" finds "BL-2", so the
        // search ignores upper and lower case.
        f.vorschlaegeZeigen();
        ASSERT_EQ(f.vorschlaege->rowCount(), 1);
        EXPECT_EQ(f.vorschlaege->item(0, 0)->text(), QStringLiteral("BL-2"));
        // A click on a suggestion writes the number into the box and shows the article's
        // additional text, while the list is still open.
        f.vorschlagGeklickt(0);
        EXPECT_EQ(f.artikelnr->text(), QStringLiteral("BL-2"));
        EXPECT_EQ(f.ztext->text(), QStringLiteral("gekantet"));
        // Types the number in lower case and leaves the box. Leaving closes the list and hides the
        // additional text, and the article then shows in both the lookup box and the short text.
        tippen(f.artikelnr, QStringLiteral("bl-2"));
        EXPECT_TRUE(f.vorschlaege->isHidden()) << "leaving the number box closes the list";
        EXPECT_TRUE(f.ztext->isHidden());
        EXPECT_EQ(f.artikelSuche->displayValue(), QStringLiteral("Blech 2 mm"));
        EXPECT_EQ(f.kurztext->text(), QStringLiteral("Blech 2 mm"));
        {
            frame::ScriptedMessageService m;
            m.answerMessage(frame::ResultOk);
            tippen(f.menge, QStringLiteral("abc"));
            EXPECT_FALSE(m.shownTexts().isEmpty()) << "a quantity that is no number is refused";
        }
        tippen(f.menge, QStringLiteral("4"));
        // Read from the session's cursor: the quantity is in the open row as soon as the box is
        // left, before anything is saved.
        EXPECT_EQ(f.session().cursor(n(B::kTable))->value(n(B::bdt_nmenge)).toDecimal(), dec("4"));
        // The price of one unit, not of the position: four pieces at 12.50 would come to 50.00.
        // The box shows a decimal comma.
        EXPECT_EQ(f.endpreis->text(), QStringLiteral("12,50"));
        // Needs a quantity; with quantity 0 the same button is disabled, as the test of the
        // receipt fields shows.
        EXPECT_TRUE(f.weitere->isEnabled());
        schiessen(f, "position2-bestellung.png");
        // Pages are chosen by index here: 2 is "Lieferung" and 1 is "Abmessungen". Moving a tab
        // would put the wrong page into the picture without failing the test.
        f.findChild<QTabWidget*>(QStringLiteral("seiten"))->setCurrentIndex(2);
        schiessen(f, "position2-bestellung-lieferung.png");
        f.findChild<QTabWidget*>(QStringLiteral("seiten"))->setCurrentIndex(1);
        schiessen(f, "position2-bestellung-abmessungen.png");
        frame::ScriptedMessageService m;
        // Answers for what OK may ask before saving, each of them No. The shown texts go into the
        // failure output so that a refused OK explains itself.
        m.answerMessage(frame::ResultNo);
        m.answerMessage(frame::ResultNo);
        ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
        // The key has to be read while the form still exists; the checks behind the block look the
        // stored row up by it.
        id = f.bdtid();
    }
    // The key handed back survives the form, so a caller can ask for it after the editor has been
    // closed.
    EXPECT_EQ(purchase::positions::nbdtid(), id);
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_nmenge).toDecimal(), dec("4"));
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_nartid).toInt(), artikel);
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_npos).toString(), QStringLiteral("001"));
    P::PositionForm wieder(setup(), id, doc);
    ASSERT_TRUE(wieder.geoeffnet());
    // Only 4 was typed. The stored number comes back with three decimals and a comma.
    EXPECT_EQ(wieder.menge->text(), QStringLiteral("4,000"));
    EXPECT_EQ(wieder.artikelnr->text(), QStringLiteral("BL-2"));
    EXPECT_EQ(wieder.artikelSuche->displayValue(), QStringLiteral("Blech 2 mm"));
    frame::saveglobsetting(QStringLiteral("artikelnr"), QStringLiteral("0"));
}

// The quantity and discount a buyer types stay when the box is left and are what OK stores,
// although leaving the quantity recalculates the whole position.
TEST_P(PositionFormTest, TypedQuantityAndDiscountAreKept) {
    namespace R = F::artikel;
    // The supplier and an article with price 10 give the recalculation something to work on, so a
    // quantity overwritten by it would be noticed.
    const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("STAHLHANDEL")}});
    f_->insert(R::kTable, {{R::art_nnr, Value("BL-3")}, {R::art_ckbez, Value("Blech 3 mm")}, {R::art_nfert, Value(0)},
                           {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}, {R::art_nek, Value::numeric(dec("10"), 2)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0002")}, {S::bes_nadrid, Value(lieferant)},
                                             {S::bes_dbdate, Value(QDate(2026, 3, 2))}});
    // The text typed, the text the box shows after it is left, and the stored number, written with
    // a decimal point for dec().
    struct Fall {
        const char* menge;
        const char* zeigt;
        const char* gespeichert;
    };
    // The comma is a decimal comma: "100,000" means one hundred, not one hundred thousand, so what
    // the box itself displays can be typed again without changing the value. "2,5" shows as
    // "2,500" and is stored as 2.5.
    for (const Fall fall : {Fall{"100", "100,000", "100"}, Fall{"100,000", "100,000", "100"}, Fall{"2,5", "2,500", "2.5"}}) {
        SCOPED_TRACE(fall.menge);
        P::PositionForm f(setup(), 0, doc);
        ASSERT_TRUE(f.geoeffnet());
        frame::ScriptedMessageService m;
        tippen(f.artikelnr, QStringLiteral("BL-3"));
        tippen(f.menge, n(fall.menge));
        EXPECT_EQ(f.menge->text(), n(fall.zeigt));
        // The discount is padded to two decimals. Leaving it must not touch the quantity typed
        // before, which is why the quantity is compared a second time.
        tippen(f.rabatt, QStringLiteral("5"));
        EXPECT_EQ(f.rabatt->text(), QStringLiteral("5,00"));
        EXPECT_EQ(f.menge->text(), n(fall.zeigt)) << "leaving the discount keeps the quantity";
        // Queued only now, directly before OK, because the two answers are meant for the questions
        // of saving and not for the typing above.
        m.answerMessage(frame::ResultNo);
        m.answerMessage(frame::ResultNo);
        // Clicks the real button instead of calling okClick, so the way from the focused box
        // through the button to saving is covered too.
        QTest::mouseClick(f.okButton(), Qt::LeftButton);
        // The message for a missing quantity must not appear, since one was typed. The other texts
        // are printed to show what came up instead.
        EXPECT_FALSE(m.shownTexts().contains(QStringLiteral("Bitte geben Sie eine Menge ein!"))) << m.shownTexts().join(QLatin1Char('|')).toStdString();
        const qint64 id = f.bdtid();
        ASSERT_GT(id, 0);
        EXPECT_EQ(f_->value(B::kTable, id, B::bdt_nmenge).toDecimal(), dec(fall.gespeichert));
        EXPECT_EQ(f_->value(B::kTable, id, B::bdt_nrab).toDecimal(), dec("5"));
    }
}

// Two lock services opened on the same scratch database act as two workstations within one
// process, each with its own RecordLocks object.
TEST_P(PositionFormTest, ASecondWorkstationMeetsTheLock) {
    auto dienstA = db::RecordLockService::open(tenant_->scratch().info());
    auto dienstB = db::RecordLockService::open(tenant_->scratch().info());
    frame::RecordLocks a(db(), *dienstA), b(db(), *dienstB);
    SperrAntworten dialog;
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    P::PositionForm erste(setup(&a, &dialog), pos, doc);
    // The first form gets the lock without asking anyone; the count of 1 further down covers both
    // forms and would be 2 if this one had asked as well.
    ASSERT_TRUE(erste.geoeffnet());
    EXPECT_TRUE(erste.holdsLock());
    P::PositionForm zweite(setup(&b, &dialog), pos, doc);
    // Read-only is not a refusal: the second form opens, but marks itself as not editable.
    ASSERT_TRUE(zweite.geoeffnet());
    EXPECT_EQ(dialog.gefragt, 1);
    EXPECT_TRUE(zweite.lreadonly());
}

TEST_P(PositionFormTest, CertificateTextAndOption) {
    // The tooltips name the user who made a change, so the logged-in user must be a person with a
    // name here. The last line of the test sets the user back to 1.
    frame::appContext().user.nuserlogin = int(f_->insert(F::person::kTable, {{F::person::per_cname, Value("Prüferin")}}));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    P::PositionForm f(setup(), 0, doc);
    ASSERT_TRUE(f.geoeffnet());
    // Without a certificate text a new position starts on option 1, and there is nothing to look
    // at yet.
    EXPECT_TRUE(f.zeugnis->button(1)->isChecked());
    EXPECT_FALSE(f.zeugnisseAnsehenKnopf->isEnabled());
    // Writing to the cursor goes past the controls, so auffrischen has to be called before the
    // option and the button follow the new text.
    f.session().cursor(n(B::kTable))->setValue(n(B::bdt_mtext), Value::memo(QStringLiteral("3.1 nach EN 10204")));
    f.auffrischen();
    EXPECT_TRUE(f.zeugnis->button(2)->isChecked()) << "a certificate text asks for a certificate";
    EXPECT_TRUE(f.zeugnisseAnsehenKnopf->isEnabled());
    // The tooltip is worked out when the pointer enters the button. Sending the enter event has
    // the same effect without a mouse, and the text is read afterwards.
    const auto beruehrt = [&f](int option) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(f.zeugnis->button(option), &enter);
        return f.zeugnis->button(option)->toolTip();
    };
    EXPECT_TRUE(beruehrt(3).isEmpty()) << "no change to 3 yet";
    f.zeugnisGewaehlt(3);
    EXPECT_TRUE(f.zeugnis->button(3)->isChecked());
    // The change is logged in the journal at once, before any OK. The entry has status 103 for
    // option 3 and carries the position's key in jou_naufid.
    EXPECT_EQ(f_->count(F::journal::kTable, QStringLiteral("jou_nstatus = 103 AND jou_naufid = ?"), {f.bdtid()}), 1);
    // Going to 1 and back to 3 makes two changes to 3 and one to 1, which are the numbers of lines
    // checked below.
    f.zeugnisGewaehlt(1);
    f.zeugnisGewaehlt(3);
    // One line per change to that state: when and by whom; the other states keep their own.
    const QStringList zeilen = beruehrt(3).split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 2) << beruehrt(3).toStdString();
    // A line is the time, a space and the name. The pattern dd.MM.yyyy HH:mm:ss has 10 + 1 + 8 =
    // 19 characters, so the first 19 must parse as a time.
    for (const QString& z : zeilen) {
        EXPECT_TRUE(z.endsWith(QStringLiteral(" Prüferin"))) << z.toStdString();
        EXPECT_TRUE(QDateTime::fromString(z.left(19), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid()) << z.toStdString();
    }
    EXPECT_EQ(beruehrt(1).count(QStringLiteral("Prüferin")), 1);
    // Option 2 was checked earlier, but it followed from the certificate text and was not chosen,
    // so it has no entry.
    EXPECT_TRUE(beruehrt(2).isEmpty());
    EXPECT_TRUE(beruehrt(4).isEmpty());
    // A second new position in the same document. The history must be looked up by position,
    // because both share the document.
    P::PositionForm andere(setup(), 0, doc);
    ASSERT_TRUE(andere.geoeffnet());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(andere.zeugnis->button(3), &enter);
    EXPECT_TRUE(andere.zeugnis->button(3)->toolTip().isEmpty()) << "another position's history stays its own";
    frame::appContext().user.nuserlogin = 1;
}

TEST_P(PositionFormTest, PacksFixTheQuantityInTheEditor) {
    namespace R = F::artikel;
    namespace V = F::verpackungseinheiten;
    namespace AV = F::artikel_vpe;
    const qint64 karton = f_->insert(V::kTable, {{V::vpe_cbez, Value("Karton")}});
    const qint64 artikel = f_->insert(R::kTable, {{R::art_neinid2, Value(stueck_)}, {R::art_nnr, Value("SCH-1")}});
    // Ties the article to the pack with 10 pieces in it. The key of this row, not that of the pack
    // itself, is what the position stores as its choice.
    const qint64 eintrag = f_->insert(AV::kTable, {{AV::avp_nartid, Value(artikel)}, {AV::avp_nvpeid, Value(karton)}, {AV::avp_nmenge, Value::numeric(dec("10"), 2)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(artikel)}, {B::bdt_npos, Value("001")}});
    P::PositionForm f(setup(), pos, doc);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.vpe->count(), 1);
    // The list entry joins the pack's name and its content, with the amount written without
    // decimals.
    EXPECT_EQ(f.vpe->itemText(0), QStringLiteral("Karton(10)"));
    EXPECT_EQ(f.vpeEinheit->text(), QStringLiteral("Stk"));
    EXPECT_FALSE(f.menge->locked());
    // The number of packs alone leaves the quantity free; it is fixed once a pack is chosen as
    // well.
    tippen(f.packs, QStringLiteral("3"));
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    // Stands for choosing the entry in the list: the key is put into the row first, then
    // vpeGewaehlt is called, which works from that row.
    c.setValue(n(B::bdt_nvpeid), Value(eintrag));
    f.vpeGewaehlt();
    // 3 packs of 10 pieces give 30. From here on the quantity follows from the packs, so the box
    // no longer accepts typing.
    EXPECT_EQ(c.value(n(B::bdt_nmenge)).toDecimal(), dec("30"));
    EXPECT_TRUE(f.menge->locked()) << "not typable";
}

// "Abmessungen" and the receipt parts of "Lieferung" are built on their first showing; Tab still
// leads from a page's last part to the buttons below the pages, whichever page came first.
TEST_P(PositionFormTest, TabLeadsFromAPagesLastPartToTheFormsButtons) {
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    P::PositionForm f(setup(), 0, doc);
    ASSERT_TRUE(f.geoeffnet());
    // "Lieferung" is shown first although it comes after "Abmessungen". The parts of the two pages
    // are therefore created in the reverse order, and the Tab order must not depend on that.
    seite(f, QStringLiteral("Lieferung"));
    ASSERT_TRUE(test::fokussieren(f.brandschutz));
    // The last part of the page is focused first, so a single Tab has to leave the page and reach
    // the first button below it.
    QTest::keyClick(f.brandschutz, Qt::Key_Tab);
    EXPECT_TRUE(f.aufteilen->hasFocus()) << "Lieferung";
    seite(f, QStringLiteral("Abmessungen"));
    ASSERT_TRUE(test::fokussieren(f.zeugnistextKnopf));
    QTest::keyClick(f.zeugnistextKnopf, Qt::Key_Tab);
    EXPECT_TRUE(f.aufteilen->hasFocus()) << "Abmessungen";
    // Goes on from one button to the next, which shows that the buttons still follow one another
    // after both pages were inserted.
    QTest::keyClick(f.aufteilen, Qt::Key_Tab);
    EXPECT_TRUE(f.wscad->hasFocus());
}

// One row per document kind as stored in bes_nstatus. The flags say which receipt groups are
// shown; kind 2 is the return, where the invoice group is titled as a credit note.
TEST_P(PositionFormTest, ReceiptFieldsByKind) {
    const struct {
        int kind;
        bool wareneingang, aufteilen, ruecksendung, rechnung;
        const char* rechnungTitel;
        // Has a default so that only the row for kind 4, the one kind showing this group, needs to
        // name it.
        bool bereitstellung = false;
    } faelle[] = {{0, true, true, false, true, "Rechnung"},    {6, true, true, false, false, "Rechnung"},
                  {1, false, true, false, false, "Rechnung"},  {2, false, true, true, true, "Gutschrift"},
                  {3, false, false, false, true, "Rechnung"},  {4, false, true, false, false, "Rechnung", true}};
    for (const auto& fall : faelle) {
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(fall.kind)}});
        P::PositionForm f(setup(), 0, doc);
        ASSERT_TRUE(f.geoeffnet());
        seite(f, QStringLiteral("Lieferung"));
        // isHidden tells whether the widget itself was hidden and also works on a form that is not
        // on the screen. isVisibleTo takes the parents up to the form into account as well.
        EXPECT_EQ(!f.wareneingang->isHidden(), fall.wareneingang) << fall.kind;
        EXPECT_EQ(f.aufteilen->isVisibleTo(&f), fall.aufteilen) << fall.kind;
        EXPECT_EQ(!f.ruecksendung->isHidden(), fall.ruecksendung) << fall.kind;
        EXPECT_EQ(!f.rechnung->isHidden(), fall.rechnung) << fall.kind;
        EXPECT_EQ(f.rechnung->title(), QString::fromUtf8(fall.rechnungTitel)) << fall.kind;
        EXPECT_EQ(!f.bereitstellung->isHidden(), fall.bereitstellung) << fall.kind;
        for (ui::BaseCheckBox* b : {f.hauptauftrag, f.nachtrag, f.gelberschein, f.brandschutz})
            EXPECT_FALSE(b->isHidden()) << "origin flags for every kind";
        // The position is new and has no quantity yet, so the button stays off for each of these
        // kinds.
        EXPECT_FALSE(f.weitere->isEnabled()) << "quantity 0";
        if (fall.kind == 2) {
            f.findChild<QTabWidget*>(QStringLiteral("seiten"))->setCurrentIndex(2);
            schiessen(f, "position2-ruecksendung.png");
        }
    }
}

TEST_P(PositionFormTest, PartialDeliveriesAndSerialNumbers) {
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    // Ordered 100, delivered 40, with a delivery note: the open single delivery that the list
    // takes over as its first row when it opens.
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("100"), 3)},
                                              {B::bdt_nmenge2, Value::numeric(dec("40"), 3)}, {B::bdt_clsnr, Value("LS-7")}});
    {
        // The list in the editor's session takes the single delivery over.
        P::PositionForm editor(setup(), pos, doc);
        ASSERT_TRUE(editor.geoeffnet());
        ui::FormSetup s = setup();
        // The list works in the editor's session and so reads the position row the editor has
        // open, not a second copy from the database.
        s.sharedSession = &editor.session();
        P::TeillieferForm liste(s, pos);
        ASSERT_TRUE(liste.geoeffnet());
        ASSERT_EQ(liste.grid->rowCount(), 1);
        // Column 0 shows the delivery note and column 1 the quantity, here without the three
        // decimals that the quantity box in the editor shows.
        EXPECT_EQ(liste.grid->item(0, 0)->text(), QStringLiteral("LS-7"));
        EXPECT_EQ(liste.grid->item(0, 1)->text(), QStringLiteral("40"));
        schiessen(liste, "teilliefer.png");
        ASSERT_TRUE(liste.okClick());
    }
    // The row is in the database although the editor's own OK was never pressed: the OK of the
    // list saved it.
    EXPECT_EQ(f_->count(F::teillieferungen::kTable, QStringLiteral("tei_nbdtid = ?"), {pos}), 1);
    {
        // The number of rows follows from the quantity passed in, 4, and not from the 100 stored
        // on the position.
        P::SerialsForm serien(setup(), pos, dec("4"));
        ASSERT_TRUE(serien.geoeffnet());
        EXPECT_EQ(serien.grid->model()->rowCount(), 4);
        ASSERT_TRUE(serien.okClick());
    }
    // No serial number was typed, yet OK stores a row for each of the 4 pieces.
    EXPECT_EQ(f_->count(F::serials::kTable, QStringLiteral("ser_nbdtid = ?"), {pos}), 4);
}

TEST_P(PositionFormTest, CertificateAndFreeStandingPosition) {
    {
        const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("PRUEFSTAHL")}});
        P::ZeugnisForm z(setup(), 0, 0);
        ASSERT_TRUE(z.geoeffnet());
        EXPECT_EQ(z.windowTitle(), QStringLiteral("Prüfzeugnis"));
        // Setting the supplier by key has to do two things: show the match code in the box and put
        // the key into the certificate row of the session.
        z.lieferant->setValue(lieferant);
        EXPECT_EQ(z.lieferant->displayValue().trimmed(), QStringLiteral("PRUEFSTAHL")) << "the supplier by its match code";
        EXPECT_EQ(z.session().cursor(n(F::zeugnis::kTable))->value(n(F::zeugnis::zeu_nadrid)).toInt(), lieferant);
        // A new certificate is dated today without any entry.
        EXPECT_EQ(z.session().cursor(n(F::zeugnis::kTable))->value(n(F::zeugnis::zeu_ddatum)).toDate(), QDate::currentDate());
    }
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        // There is no certificate with this key. The form reports that by geoeffnet and a message,
        // which the script answers; a caller must ask geoeffnet before using the form.
        P::ZeugnisForm fehlt(setup(), 4711, 0);
        EXPECT_FALSE(fehlt.geoeffnet());
    }
    // The number 17 is stored as -17 in the field that otherwise holds the document key, so a
    // free-standing position cannot be found as part of document 17.
    P::Position3Form anfrage(setup(), 0, 17);
    ASSERT_TRUE(anfrage.geoeffnet());
    EXPECT_EQ(anfrage.windowTitle(), QStringLiteral("Preisanfrage"));
    EXPECT_EQ(anfrage.erledigt->text(), QStringLiteral("angefragt"));
    EXPECT_TRUE(anfrage.lieferung->isHidden());
    EXPECT_EQ(anfrage.session().cursor(n(B::kTable))->value(n(B::bdt_nbesid)).toInt(), -17);
}

// The person and place fields of the free-standing position and of a partial delivery are lookups.
TEST_P(PositionFormTest, FreeStandingPositionAndDeliveryLookUpPersonAndPlace) {
    // Person and stock place are needed as rows because the lookups turn a key into the name they
    // display.
    const qint64 person = f_->insert(F::person::kTable, {{F::person::per_cname, Value("Meier")}});
    const qint64 platz = f_->insert(F::lagerplatz::kTable, {{F::lagerplatz::lpl_cbez, Value("Regal 4")}});
    {
        P::Position3Form f(setup(), 0, 12);
        ASSERT_TRUE(f.geoeffnet());
        // The values are set by key, as a picked entry would be. The checks then look at both
        // ends: the displayed name and the key in the session's row.
        f.zustaendig->setValue(person);
        f.lagerort->setValue(platz);
        EXPECT_EQ(f.zustaendig->displayValue().trimmed(), QStringLiteral("Meier"));
        EXPECT_EQ(f.lagerort->displayValue().trimmed(), QStringLiteral("Regal 4"));
        db::Cursor& c = *f.session().cursor(n(B::kTable));
        EXPECT_EQ(c.value(n(B::bdt_nperid)).toInt(), person);
        EXPECT_EQ(c.value(n(B::bdt_nlplid)).toInt(), platz);
    }
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("10"), 3)}});
    // Opened with key 0 for a new delivery of this position, in a session of its own, so the row
    // is found in the form's cursor without an editor being open.
    P::Teillieferung2Form t(setup(), 0, pos);
    ASSERT_TRUE(t.geoeffnet());
    t.lagerort->setValue(platz);
    EXPECT_EQ(t.lagerort->displayValue().trimmed(), QStringLiteral("Regal 4"));
    EXPECT_EQ(t.session().cursor(n(F::teillieferungen::kTable))->value(n(F::teillieferungen::tei_nlplid)).toInt(), platz);
}


// "neuen Artikel anlegen": the folder's kind and the position reach the article form, the new
// article is taken into the position; no folder or a cancelled chooser leave the position alone.
TEST_P(PositionFormTest, NewArticleFromThePosition) {
    namespace R = F::artikel;
    const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("STAHLHANDEL")}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0002")}, {S::bes_nadrid, Value(lieferant)},
                                             {S::bes_dbdate, Value(QDate(2026, 3, 2))}});
    // The two steps of the button, choosing a folder and opening the article form, are global
    // hooks. The present ones are kept here and put back after the last case.
    const purchase::positions::ArtikelanlageWege vorher = purchase::positions::artikelanlageWege();
    // An empty optional means the chooser was cancelled, which passes without a message. A folder
    // with an empty key means none was chosen, which is reported.
    struct Fall {
        std::optional<purchase::positions::ArtikelOrdner> ordner;
        QStringList meldungen;
        int art;  // -1: the article form is not reached
        bool neu;
    };
    // The third value of the folder decides the article kind: 62 leads to kind 1 and 2 leads to
    // kind 0. In the last two cases the article form is not reached.
    const std::vector<Fall> faelle = {
        {purchase::positions::ArtikelOrdner{QStringLiteral("S1_2"), 7, 62}, {}, 1, true},
        {purchase::positions::ArtikelOrdner{QStringLiteral("S1_1"), 5, 2}, {}, 0, true},
        {purchase::positions::ArtikelOrdner{QString(), 0, 0}, {QStringLiteral("Sie haben keine Kategorie gewählt")}, -1, false},
        {std::nullopt, {}, -1, false},
    };
    for (const Fall& fall : faelle) {
        // Set anew in each round, because the button changes this key while it works and the check
        // below wants to see the old one again.
        frame::appContext().nav.akt_ckey = QStringLiteral("S0");
        // Starts at -1, which no article kind here uses, so "the form was not reached" can be told
        // apart from kind 0.
        int artGesehen = -1;
        qint64 bdtidGesehen = -1;
        qint64 angelegt = 0;
        // The functions refer to variables of this round only. New ones are therefore set in the
        // next round before anything is clicked.
        purchase::positions::ArtikelanlageWege w;
        w.ordner = [&] { return fall.ordner; };
        w.artikelform = [&](qint64 ordner, int art, qint64 bdtid) {
            EXPECT_EQ(ordner, fall.ordner->nid);
            // While the article form is open the global folder key is that of the chosen folder;
            // after the click it must be S0 again.
            EXPECT_EQ(frame::appContext().nav.akt_ckey, fall.ordner->ckey);
            artGesehen = art;
            bdtidGesehen = bdtid;
            // Does the work of the article form: it inserts an article and returns its key, which
            // the position then takes over with number and short text.
            angelegt = f_->insert(R::kTable, {{R::art_nnr, Value("NEU-1")}, {R::art_ckbez, Value("Winkel 40x40")}, {R::art_nfert, Value(0)},
                                              {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}});
            return angelegt;
        };
        purchase::positions::setArtikelanlageWege(w);
        P::PositionForm f(setup(), 0, doc);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.neuArtikel->toolTip(), QStringLiteral("neuen Artikel anlegen"));
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        // The click runs the chooser, the article form and the take-over to the end before it
        // returns, so the results can be checked directly.
        f.neuArtikel->click();
        EXPECT_EQ(m.shownTexts(), fall.meldungen);
        EXPECT_EQ(artGesehen, fall.art);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("S0")) << "the folder key comes back";
        const db::Cursor& c = *f.session().cursor(n(B::kTable));
        if (fall.neu) {
            EXPECT_EQ(bdtidGesehen, f.bdtid());
            EXPECT_EQ(c.value(n(B::bdt_nartid)).toInt(), angelegt);
            EXPECT_EQ(f.kurztext->text(), QStringLiteral("Winkel 40x40"));
            EXPECT_EQ(f.artikelnr->text(), QStringLiteral("NEU-1"));
        } else {
            // Without a new article the position keeps the 0 it started with.
            EXPECT_EQ(c.value(n(B::bdt_nartid)).toInt(), 0);
        }
    }
    purchase::positions::setArtikelanlageWege(vorher);
}

// The bill-of-material button: the tick list over the calculation's lines, the first ticked
// line shown and saved with the position.
TEST_P(PositionFormTest, BillOfMaterialLinePickedFromTheTickList) {
    namespace R = F::artikel;
    namespace T = F::stueckliste;
    namespace D = F::auftragdetail;
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0003")}});
    // The position finds its parts list in steps: its bdt_nadtid names the sales position, an
    // article with the same art_nadtid is the calculation, and the list lines hang on that
    // article.
    const qint64 adtid = f_->insert(D::kTable, {{D::adt_naufid, Value(f_->insert(F::auftrag::kTable, {}))}});
    const qint64 kalk = f_->insert(R::kTable, {{R::art_nadtid, Value(adtid)}});
    // Two lines, so that the test can tick the second and show that the ticked line is taken and
    // not simply the first.
    f_->insert(T::kTable, {{T::stu_nartid, Value(kalk)}, {T::stu_nsort, Value(1)}, {T::stu_cpos, Value("010")}, {T::stu_cartbez, Value("Rohr")}});
    const qint64 zweite =
        f_->insert(T::kTable, {{T::stu_nartid, Value(kalk)}, {T::stu_nsort, Value(2)}, {T::stu_cpos, Value("020")}, {T::stu_cartbez, Value("Flansch")}});
    const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nadtid, Value(adtid)}, {B::bdt_npos, Value("001")}});
    P::PositionForm f(setup(), id, doc);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_TRUE(f.stuecklistenPos->text().isEmpty());
    int gezeigt = 0;
    // Has to be queued before the click: the dialog is modal and the click does not return until
    // it is closed, so this code runs from within the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frame::AuswahlWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The tick list is an ordinary cursor in the editor's session. Ticking means setting
        // "auswahl" in a row, and the dialog reads the rows when OK is called.
        db::Cursor& liste = *f.session().cursor(QStringLiteral("curauswahl"));
        gezeigt = liste.rowCount();
        // Rows count from 0, so 1 is the second line, "Flansch". The name is checked before
        // ticking to make sure of the right row.
        ASSERT_TRUE(liste.go(1));
        EXPECT_EQ(liste.value(QStringLiteral("artikel")).toString().trimmed(), QStringLiteral("Flansch"));
        liste.setValue(QStringLiteral("auswahl"), true);
        dialog->ok();
    });
    f.stueckliste->click();
    // Filled inside the dialog. It would still be 0 if the dialog had never appeared.
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(f.stuecklistenPos->text(), QStringLiteral("020"));
    // Read from the database although the editor's OK was not pressed: the choice is stored as
    // soon as the list is closed.
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_nstuid).toInt(), zweite) << "saved at once";
    EXPECT_TRUE(f.zeichnung->isHidden());
}

// The unit lists drive the prices, the material form is offered only where the article asks for
// one, and "berechnen" shows the average delivery time with its date.
TEST_P(PositionFormTest, UnitListsMaterialFormAndAverageDeliveryTime) {
    namespace R = F::artikel;
    const qint64 meter = f_->insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_cbez, Value("m")}, {F::mengeneinheit::ein_ntyp, Value(1)}});
    const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("ROHRWERK")}});
    const qint64 rohr = f_->insert(R::kTable, {{R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}, {R::art_lform, Value(true)}});
    // The only earlier delivery of this article from this supplier: ordered on Monday 2 March and
    // received on Friday 6 March 2026, which counts as five working days with both ends included.
    // The average is therefore 5.
    const qint64 frueher = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(lieferant)}, {S::bes_dbdate, Value(QDate(2026, 3, 2))}});
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(frueher)}, {B::bdt_nartid, Value(rohr)}, {B::bdt_dldate2, Value(QDate(2026, 3, 6))}});
    // The new order is dated Monday 9 March and wants the goods by Friday 13 March, too early for
    // a delivery time of five working days.
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(lieferant)}, {S::bes_dbdate, Value(QDate(2026, 3, 9))},
                                             {S::bes_dldate, Value(QDate(2026, 3, 13))}});
    // A length of 2500 and a price of 10 for one piece. By the piece the length does not matter
    // and the end price is 10.00; by the metre it does.
    const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(rohr)}, {B::bdt_npos, Value("001")},
                                            {B::bdt_nmenge, Value::numeric(dec("1"), 3)}, {B::bdt_nhoch, Value::numeric(dec("2500"), 2)},
                                            {B::bdt_npreis2, Value::numeric(dec("10"), 2)}, {B::bdt_nvpe, Value(1)},
                                            {B::bdt_neinid, Value(stueck_)}, {B::bdt_neinid2, Value(stueck_)}});
    P::PositionForm f(setup(), id, doc);
    ASSERT_TRUE(f.geoeffnet());
    seite(f, QStringLiteral("Abmessungen"));
    EXPECT_EQ(f.einheit->currentText(), QStringLiteral("Stk"));
    EXPECT_EQ(f.endpreis->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(f.materialform->isHidden()) << "the article asks for a material form";
    const int i = f.preiseinheit->findData(meter);
    ASSERT_GE(i, 0);
    // Qt sends activated only when a user picks an entry, not when the index is set by code, so
    // the signal is raised by hand to run the form's handler.
    f.preiseinheit->setCurrentIndex(i);
    emit f.preiseinheit->activated(i);
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    EXPECT_EQ(c.value(n(B::bdt_neinid)).toInt(), meter);
    // 2500 mm are 2.5 m, and 2.5 times 10 is 25.00. The change of unit alone triggers the new
    // price.
    EXPECT_EQ(f.endpreis->text(), QStringLiteral("25,00")) << "2.5 m at 10 per metre";
    EXPECT_TRUE(f.pricechanged);
    // Alloy and scrap surcharges go by the weight of one unit.
    f.manuell->click();
    tippen(f.gewicht, QStringLiteral("4"));
    tippen(f.legierung, QStringLiteral("1,5"));
    // The scrap price is typed per tonne and counts as 0.50 per kg. With the alloy surcharge of
    // 1.50 this makes 2.00 per kg, or 8.00 for 4 kg, on top of the 25.00.
    tippen(f.schrott, QStringLiteral("500"));
    EXPECT_EQ(f.endpreis->text(), QStringLiteral("33,00")) << "25 + 4 kg at 1.50 + 0.50 per kg";

    EXPECT_TRUE(f.lieferzeitKnopf->isEnabled());
    // Counting on from Monday 9 March the five working days are the 10th, 11th, 12th, 13th and,
    // after the weekend, the 16th.
    f.lieferzeitKnopf->click();
    EXPECT_TRUE(f.lieferzeit2->text().startsWith(QLatin1Char('5'))) << f.lieferzeit2->text().toStdString();
    EXPECT_EQ(f.liefertermin2->text(), QStringLiteral("16.03.2026")) << "five working days after the order date";
    EXPECT_FALSE(f.liefertermin2->styleSheet().isEmpty()) << "later than the desired date: red";

    // Without an article there is neither a form to ask for nor a delivery history to average. The
    // row is changed directly, so auffrischen has to carry it to the controls.
    c.setValue(n(B::bdt_nartid), Value(qint64(0)));
    f.auffrischen();
    EXPECT_TRUE(f.materialform->isHidden());
    EXPECT_FALSE(f.lieferzeitKnopf->isEnabled());
}

// The receipt lookups: a rating text brings its points, the cost centre stores its number, the
// supplied quantity belongs to orders only and the stock place follows the partial deliveries.
TEST_P(PositionFormTest, ReceiptLookupsAndRatingPoints) {
    namespace L = F::textelbw;
    namespace K = F::kostst;
    // The points belong to the rating text. Choosing the text must copy them into the position,
    // where they are stored in a field of their own.
    const qint64 text = f_->insert(L::kTable, {{L::lbw_ctxt, Value("zu spät geliefert")}, {L::lbw_npunkte, Value(3)}});
    f_->insert(K::kTable, {{K::kos_nr, Value("4711")}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    {
        P::PositionForm f(setup(), id, doc);
        ASSERT_TRUE(f.geoeffnet());
        seite(f, QStringLiteral("Lieferung"));
        EXPECT_FALSE(f.beigestellt->isHidden());
        // The position has no partial deliveries, so its stock place can be entered here.
        EXPECT_TRUE(f.lagerort->isEnabled());
        f.bewertung->setValue(text);
        // Setting the value by code does not count as a change made by the user. The signal is
        // raised by hand so that the form looks up the points.
        emit f.bewertung->changeRaised();
        db::Cursor& c = *f.session().cursor(n(B::kTable));
        EXPECT_EQ(c.value(n(B::bdt_npunkte)).toInt(), 3);
        test::tippen(f.kostenstelle->textBox(), QStringLiteral("4711"));
        EXPECT_FALSE(f.kostenstelle->textBox()->hasFocus()) << "accepted: the focus moves on";
        // The cost centre is stored as its number and not by key. Trimming takes off padding an
        // engine may add to character fields.
        EXPECT_EQ(c.value(n(B::bdt_ckostst)).toString().trimmed(), QStringLiteral("4711"));
        tippen(f.charge, QStringLiteral("CH-9"));
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        m.answerMessage(frame::ResultNo);
        ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
    }
    // Checked again after the form is gone, this time in the database, to show that the points and
    // the batch took part in saving.
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_npunkte).toInt(), 3);
    EXPECT_EQ(f_->value(B::kTable, id, B::bdt_ccharge).toString().trimmed(), QStringLiteral("CH-9"));
    const qint64 ruecksendung = f_->insert(S::kTable, {{S::bes_nstatus, Value(2)}});
    const qint64 zurueck = f_->insert(B::kTable, {{B::bdt_nbesid, Value(ruecksendung)}, {B::bdt_npos, Value("001")}});
    P::PositionForm r(setup(), zurueck, ruecksendung);
    ASSERT_TRUE(r.geoeffnet());
    seite(r, QStringLiteral("Lieferung"));
    // Kind 2 is a return, where no supplied quantity is offered; the order above shows the same
    // field.
    EXPECT_TRUE(r.beigestellt->isHidden());
}

// Fields by kind: the request fields of a price request, the original quantity only after a
// short delivery was accepted, and the first serial number typed into the editor.
TEST_P(PositionFormTest, RequestFieldsStateAndFirstSerialNumber) {
    const qint64 anfrage = f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}});
    // A price request shows the request and price-received fields and the alternative, but not the
    // asked quantity.
    const qint64 a = f_->insert(B::kTable, {{B::bdt_nbesid, Value(anfrage)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    {
        P::PositionForm f(setup(), a, anfrage);
        ASSERT_TRUE(f.geoeffnet());
        seite(f, QStringLiteral("Lieferung"));
        EXPECT_FALSE(f.anfrage->isHidden());
        EXPECT_FALSE(f.preisErhalten->isHidden());
        EXPECT_TRUE(f.angefragt->isHidden()) << "asked quantity belongs to material requests";
        EXPECT_FALSE(f.alternativ->isHidden());
        EXPECT_TRUE(f.urspruenglich->isHidden());
    }
    const qint64 bestellung = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    // The short delivery is marked as accepted and the original quantity 8 differs from the
    // present 5, which together bring up the extra box.
    const qint64 b = f_->insert(B::kTable, {{B::bdt_nbesid, Value(bestellung)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)},
                                           {B::bdt_luntermeng, Value(true)}, {B::bdt_nurmenge, Value::numeric(dec("8"), 3)}});
    {
        P::PositionForm f(setup(), b, bestellung);
        ASSERT_TRUE(f.geoeffnet());
        seite(f, QStringLiteral("Lieferung"));
        EXPECT_TRUE(f.anfrage->isHidden());
        EXPECT_TRUE(f.alternativ->isHidden());
        EXPECT_FALSE(f.urspruenglich->isHidden());
        // The original quantity is for information; it can be read but not typed over.
        EXPECT_TRUE(f.urspruenglich->locked());
        // A serial number typed into the editor itself, without opening the list of serial
        // numbers. OK has to store it as number 1 of the position.
        tippen(f.seriennr, QStringLiteral("SN-001"));
        f.storno->click();
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        m.answerMessage(frame::ResultNo);
        ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(f_->value(B::kTable, b, B::bdt_lstorno).toBool());
    EXPECT_EQ(f_->count(F::serials::kTable, QStringLiteral("ser_nbdtid = ? AND ser_nlfd = 1 AND ser_cser = 'SN-001'"), {b}), 1);
}

// The split display: a position linked to served orders shows their text in place of the order link.
TEST_P(PositionFormTest, LinkedPositionShowsTheServedOrders) {
    namespace L = F::auftragbestell;
    // An order with two positions, of which one is linked. The same form is then opened on each to
    // compare the two displays.
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 frei = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)}});
    // The text alone does not switch the display; it only supplies what is shown. The switch comes
    // with the row in auftragbestell inserted below.
    const qint64 geteilt = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("002")}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)},
                                                 {B::bdt_mauftrag, Value::memo(QStringLiteral("A-100: 3\nA-101: 2"))}});
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(geteilt)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}});
    for (const auto& [id, verknuepft] : {std::pair{frei, false}, std::pair{geteilt, true}}) {
        P::PositionForm f(setup(), id, doc);
        ASSERT_TRUE(f.geoeffnet());
        // The two parts take each other's place: one of them is hidden in each case.
        EXPECT_EQ(f.auftraege->isHidden(), !verknuepft);
        EXPECT_EQ(f.auftragsBox->isHidden(), verknuepft);
        if (verknuepft) {
            EXPECT_EQ(f.auftraege->toPlainText(), QStringLiteral("A-100: 3\nA-101: 2"));
            EXPECT_TRUE(f.auftraege->isReadOnly());
        }
    }
}

// The settings that arrange the editor: which text stands first, and whether the article
// chooser replaces the number box (globally, or where the workstation asks for it).
TEST_P(PositionFormTest, SettingsArrangeTheTextsAndTheArticleChooser) {
    namespace R = F::artikel;
    // Declared before the settings object so that it is destroyed after it: the settings file is
    // closed before its folder is removed.
    QTemporaryDir ordner;
    std::unique_ptr<frame::LocalSettings> lokal = frame::LocalSettings::open(QDir(ordner.path()).filePath(QStringLiteral("lokal.db")));
    // The context holds a bare pointer to an object that lives only in this test, so it is cleared
    // in the last line.
    frame::appContext().services.localSettings = lokal.get();
    const qint64 artikel = f_->insert(R::kTable, {{R::art_nnr, Value("WI-40")}, {R::art_ckbez, Value("Winkel 40")}, {R::art_nfert, Value(0)},
                                                  {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    // In order the swap of the texts, the global choice of the chooser and the wish of the
    // workstation. The global 2 shows the chooser, 1 leaves it to the workstation, and 0 keeps it
    // off even where the workstation asks for it.
    const struct {
        const char *tauschen, *auswahl, *arbeitsplatz;
        bool kurztextOben, waehler;
    } faelle[] = {{"0", "1", "0", false, false}, {"1", "1", "0", true, false}, {"0", "2", "0", false, true},
                  {"0", "1", "1", false, true},  {"0", "0", "1", false, false}};
    // The row of a widget in its parent's grid. A smaller row lies higher on the page, which is
    // all the comparison of the two texts needs.
    const auto zeile = [](QWidget* w) {
        auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
        int r = -1, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
        return r;
    };
    for (const auto& fall : faelle) {
        const std::string was = std::string(fall.tauschen) + fall.auswahl + fall.arbeitsplatz;
        // The three settings are saved before the form is built, because the arrangement is
        // checked on a form that has only just been opened.
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("EinkaufKurztextLangtextTauschen"), n(fall.tauschen)));
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("nNeueArtikelAuswahl"), n(fall.auswahl)));
        ASSERT_TRUE(lokal->savesetting(QStringLiteral("neue_Artikelauswahl"), n(fall.arbeitsplatz)));
        P::PositionForm f(setup(), 0, doc);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(zeile(f.kurztext) < zeile(f.postext), fall.kurztextOben) << was;
        EXPECT_EQ(!f.artikelWahl->isHidden(), fall.waehler) << was;
        // The chooser and the lookup box share one place, so exactly one of them may be shown.
        EXPECT_EQ(f.artikelSuche->isHidden(), fall.waehler) << was << ": the chooser lies over the lookup box";
        if (fall.waehler) {
            // Setting the article on the chooser is enough to fill the position; no further signal
            // is needed.
            f.artikelWahl->setSelectedID(artikel);
            EXPECT_EQ(f.session().cursor(n(B::kTable))->value(n(B::bdt_nartid)).toInt(), artikel) << was;
            EXPECT_EQ(f.kurztext->text(), QStringLiteral("Winkel 40")) << "the article is taken into the position";
        }
    }
    // The settings are shared by the whole tenant and would rearrange the form in later tests if
    // they were left changed.
    frame::saveglobsetting(QStringLiteral("EinkaufKurztextLangtextTauschen"), QStringLiteral("0"));
    frame::saveglobsetting(QStringLiteral("nNeueArtikelAuswahl"), QStringLiteral("1"));
    frame::appContext().services.localSettings = nullptr;
}

// "artikelnr" places the number box before the lookup box or leaves the lookup box alone in its
// place; "produkte" widens what a typed number finds; "bestellartikel" picks the lookup's type.
TEST_P(PositionFormTest, ArticleNumberBoxAndLookupBoxBySettings) {
    namespace R = F::artikel;
    // The three articles differ in art_nfert, 0, 1 and 2, which decides whether a typed number
    // finds them.
    const auto artikel = [&](const char* nnr, int fert, const char* ckbez) {
        return f_->insert(R::kTable, {{R::art_nnr, Value(nnr)}, {R::art_ckbez, Value(ckbez)}, {R::art_nfert, Value(fert)},
                                      {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}});
    };
    const qint64 winkel = artikel("WI-50", 0, "Winkel 50");
    const qint64 produkt = artikel("PR-7", 1, "Halter geschweisst");
    const qint64 baugruppe = artikel("BG-3", 2, "Konsole");
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    // The number "pr-7" belongs to an article with art_nfert 1. It is not found while "produkte"
    // is 0 and is found when it is 1. The last column is the lookup's type: 2002 with
    // "bestellartikel", otherwise 2.
    const struct {
        const char *artikelnr, *produkte, *bestellartikel, *getippt;
        qint64 erwartet;  // the position's article after leaving the number box; -1: not typed
        int typ;
    } faelle[] = {
        {"0", "0", "0", nullptr, -1, 2},
        {"0", "0", "1", nullptr, -1, 2002},
        {"1", "0", "0", "wi-50", winkel, 2},
        {"1", "0", "0", "pr-7", 0, 2},
        {"1", "1", "0", "pr-7", produkt, 2},
    };
    // Column and number of columns covered in the grid, which together tell whether the lookup box
    // has been widened.
    const auto stelle = [](QWidget* w) {
        auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
        int r = -1, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
        return std::pair{c, cs};
    };
    // The first field of the article page the Tab key reaches.
    const auto ersterTab = [](QWidget* seite) -> QWidget* {
        // Walks the focus chain, which is a ring, until it comes back to the page. Widgets outside
        // the page, without Tab focus, hidden or disabled are passed over, as the Tab key would
        // do.
        for (QWidget* w = seite->nextInFocusChain(); w != seite; w = w->nextInFocusChain())
            if (seite->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(seite) && w->isEnabled())
                return w;
        return nullptr;
    };
    const auto tabFrei = [](QWidget* box) {
        // Looks at the widgets inside the lookup box, because its inner text box is what takes the
        // keyboard focus.
        for (QWidget* w : box->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus)
                return false;
        return true;
    };
    for (const auto& fall : faelle) {
        const std::string was = std::string(fall.artikelnr) + fall.produkte + fall.bestellartikel + (fall.getippt ? fall.getippt : "");
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("artikelnr"), n(fall.artikelnr)));
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("produkte"), n(fall.produkte)));
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("bestellartikel"), n(fall.bestellartikel)));
        // Starts with an article in place, so that a number that is not found has something to
        // clear.
        const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nartid, Value(winkel)}});
        P::PositionForm f(setup(), id, doc);
        ASSERT_TRUE(f.geoeffnet());
        QWidget* seite = f.artikelnr->parentWidget();
        const bool mitNummer = n(fall.artikelnr) == u"1";
        EXPECT_EQ(!f.artikelnr->isHidden(), mitNummer) << was;
        EXPECT_EQ(!f.artikelnrLabel->isHidden(), mitNummer) << was;
        EXPECT_FALSE(f.artikelSuche->isHidden()) << was;
        EXPECT_EQ(f.artikelSuche->settings.ntype, fall.typ) << was;
        // Beside the number box the lookup box stands in column 4 alone. Without it, it begins in
        // column 2 and covers three columns, so its right edge stays at column 4.
        const std::pair<int, int> platz = mitNummer ? std::pair{4, 1} : std::pair{2, 3};
        EXPECT_EQ(stelle(f.artikelSuche), platz) << was << ": in the number box's place, widened";
        QWidget* erster = ersterTab(seite);
        ASSERT_NE(erster, nullptr) << was;
        EXPECT_EQ(erster == f.artikelnr, mitNummer) << was;
        // The focus goes to a part inside the lookup box and not to the box itself, so the check
        // asks for the ancestor.
        EXPECT_EQ(f.artikelSuche->isAncestorOf(erster), !mitNummer) << was;
        EXPECT_EQ(f.artikelSuche->displayValue(), QStringLiteral("Winkel 50")) << was;
        // Narrows the pictures to one for each arrangement, so that the later cases do not
        // overwrite the file.
        if (n(fall.produkte) == u"0" && n(fall.bestellartikel) == u"0" && (!fall.getippt || fall.erwartet == winkel))
            schiessen(f, mitNummer ? "position2-artikelnr-1.png" : "position2-artikelnr-0.png");
        if (!fall.getippt) {
            // An article typed into the lookup box is taken into the position.
            ASSERT_TRUE(test::fokussieren(f.artikelSuche->textBox())) << was;
            frame::ScriptedMessageService m;
            test::tippen(f.artikelSuche->textBox(), QStringLiteral("Konsole"));
            EXPECT_FALSE(f.artikelSuche->textBox()->hasFocus()) << was << ": accepted, the focus moves on";
            EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f.session().cursor(n(B::kTable))->value(n(B::bdt_nartid)).toInt(), baugruppe) << was;
            EXPECT_EQ(f.kurztext->text(), QStringLiteral("Konsole")) << was << ": the article is taken into the position";
            // The checks below type into the number box, which is hidden in these cases.
            continue;
        }
        EXPECT_EQ(f.artikelnr->text(), QStringLiteral("WI-50")) << was;
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        // The position had "Winkel 50" before. A hit replaces it, while a miss sets the article to
        // 0 and empties the lookup box instead of keeping the old article.
        tippen(f.artikelnr, n(fall.getippt));
        db::Cursor& c = *f.session().cursor(n(B::kTable));
        EXPECT_EQ(c.value(n(B::bdt_nartid)).toInt(), fall.erwartet) << was;
        EXPECT_EQ(m.shownTexts(), fall.erwartet == 0 ? QStringList{QStringLiteral("Artikel nicht gefunden")} : QStringList{}) << was;
        EXPECT_EQ(f.artikelSuche->displayValue().isEmpty(), fall.erwartet == 0) << was << ": a miss clears the article";
        // With a number box the Tab key should run past the lookup box, although the box stays
        // visible and can be clicked.
        EXPECT_TRUE(tabFrei(f.artikelSuche)) << was << ": the lookup box leaves the tab order";
    }
    for (const char* key : {"artikelnr", "produkte", "bestellartikel"})
        frame::saveglobsetting(n(key), QStringLiteral("0"));
}

// "baumeinkauf" offers the position-group list: the document's own groups and "*ohne*" last,
// shown only where the document has groups; the choice is the position's group.
TEST_P(PositionFormTest, GroupListOfTheDocumentsPositionGroups) {
    namespace G = F::posgruppen;
    // One document with groups, one without, and a third whose group must not turn up in the list
    // of the first.
    const qint64 mitGruppen = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 ohneGruppen = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 fremd = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 rahmen = f_->insert(G::kTable, {{G::pog_nbesid, Value(mitGruppen)}, {G::pog_cgrp, Value("Rahmen")}, {G::pog_cpos, Value("1")}});
    const qint64 deckel = f_->insert(G::kTable, {{G::pog_nbesid, Value(mitGruppen)}, {G::pog_cgrp, Value("Deckel")}, {G::pog_cpos, Value("2")}});
    f_->insert(G::kTable, {{G::pog_nbesid, Value(fremd)}, {G::pog_cgrp, Value("Fremd")}});
    // Offered means that the list exists at all, visible that it is shown. Without the setting the
    // pointer is null, so code using the list has to test it first.
    const struct {
        const char* baum;
        qint64 doc;
        bool angeboten, sichtbar;
        QStringList eintraege;
    } faelle[] = {
        {"0", mitGruppen, false, false, {}},
        {"1", ohneGruppen, true, false, {}},
        {"1", mitGruppen, true, true, {QStringLiteral("Rahmen"), QStringLiteral("Deckel"), QStringLiteral("*ohne*")}},
    };
    for (const auto& fall : faelle) {
        const std::string was = std::string(fall.baum) + "/" + std::to_string(fall.doc);
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("baumeinkauf"), n(fall.baum)));
        P::PositionForm f(setup(), 0, fall.doc);
        ASSERT_TRUE(f.geoeffnet());
        ASSERT_EQ(f.gruppe != nullptr, fall.angeboten) << was;
        // Nothing more to check when the list was not built, and the lines below would use a null
        // pointer.
        if (!f.gruppe)
            continue;
        EXPECT_EQ(!f.gruppe->isHidden(), fall.sichtbar) << was;
        EXPECT_EQ(!f.gruppeLabel->isHidden(), fall.sichtbar) << was;
        EXPECT_EQ(f.gruppeLabel->text(), QStringLiteral("Gruppe"));
        QStringList eintraege;
        for (int i = 0; i < f.gruppe->count(); ++i)
            eintraege << f.gruppe->itemText(i);
        EXPECT_EQ(eintraege, fall.eintraege) << was;
    }
    // Chosen, saved and shown again; "*ohne*" stores 0.
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("baumeinkauf"), QStringLiteral("1")));
    // Starts in the group "Rahmen". The two rounds below work on this same row, the second on what
    // the first has saved.
    const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(mitGruppen)}, {B::bdt_npos, Value("001")}, {B::bdt_npogid, Value(rahmen)},
                                             {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    // Entry 1 is "Deckel" and entry 2 is "*ohne*". The order matters: the first round opens on
    // "Rahmen", the second on the "Deckel" stored by the first.
    for (const auto& [wahl, gespeichert] : {std::pair{1, deckel}, std::pair{2, qint64(0)}}) {
        {
            P::PositionForm f(setup(), id, mitGruppen);
            ASSERT_TRUE(f.geoeffnet());
            EXPECT_EQ(f.gruppe->currentText(), gespeichert == deckel ? QStringLiteral("Rahmen") : QStringLiteral("Deckel"));
            f.gruppe->setCurrentIndex(wahl);
            // Setting the index by code does not send activated in Qt, so the choice is announced
            // by hand.
            emit f.gruppe->activated(wahl);
            frame::ScriptedMessageService m;
            m.answerMessage(frame::ResultNo);
            m.answerMessage(frame::ResultNo);
            ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(f_->value(B::kTable, id, B::bdt_npogid).toInt(), gespeichert);
    }
    frame::saveglobsetting(QStringLiteral("baumeinkauf"), QStringLiteral("0"));
}

// The order-link box shows the sales document and position; a typed position number of that
// document links it, one that names no position says so and keeps the link.
TEST_P(PositionFormTest, OrderLinkShowsAndTakesTheSalesPositionNumber) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    const qint64 auftrag = f_->insert(A::kTable, {{A::auf_cfaufnr, Value("A-100")}});
    // The first position is cancelled. It must be passed over when the order is linked and must
    // not be found by its number either.
    f_->insert(D::kTable, {{D::adt_naufid, Value(auftrag)}, {D::adt_npos, Value("1")}, {D::adt_lstorno, Value(true)}});
    // This position has a plain number and one from the bill of quantities; the box shows the
    // latter and also accepts it.
    const qint64 zwei = f_->insert(D::kTable, {{D::adt_naufid, Value(auftrag)}, {D::adt_npos, Value("2")}, {D::adt_cposlv, Value("01.02")}});
    const qint64 drei = f_->insert(D::kTable, {{D::adt_naufid, Value(auftrag)}, {D::adt_npos, Value("3")}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_caufnr, Value("K-77")}});
    P::PositionForm f(setup(), 0, doc);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.vorgang->text(), QStringLiteral("K-77")) << "without a link the document's order text";
    EXPECT_TRUE(f.vorgangPos->text().isEmpty());
    // Typing an order number in lower case links the order and, in the same step, a position of
    // it.
    tippen(f.vorgang, QStringLiteral("a-100"));
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    EXPECT_EQ(c.value(n(B::bdt_naufid)).toInt(), auftrag);
    EXPECT_EQ(c.value(n(B::bdt_nadtid)).toInt(), zwei) << "the first position not cancelled";
    EXPECT_EQ(f.vorgangPos->text(), QStringLiteral("01.02")) << "the bill-of-quantities number first";
    // The cases build on one another on the same form: "01.02" links the second position, and the
    // cancelled "1" and the unknown "9" must leave exactly that link. Empty text takes the
    // position link away and raises no message.
    const struct {
        const char* getippt;
        qint64 nadtid;
        const char* meldung;
    } faelle[] = {{"3", drei, nullptr}, {"01.02", zwei, nullptr}, {"1", zwei, "Position nicht gefunden"}, {"9", zwei, "Position nicht gefunden"}, {"", 0, nullptr}};
    for (const auto& fall : faelle) {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        tippen(f.vorgangPos, n(fall.getippt));
        EXPECT_EQ(c.value(n(B::bdt_nadtid)).toInt(), fall.nadtid) << fall.getippt;
        EXPECT_EQ(m.shownTexts(), fall.meldung ? QStringList{n(fall.meldung)} : QStringList{}) << fall.getippt;
        // Holds for the empty text as well: the position link goes to 0, the link to the order
        // remains.
        EXPECT_EQ(c.value(n(B::bdt_naufid)).toInt(), auftrag) << "the document link stays";
    }
}

// The invoice search button: the picked incoming invoice's number; nothing picked, an invoice
// that is gone or no navigator leave the number as it was.
TEST_P(PositionFormTest, InvoiceSearchTakesThePickedInvoicesNumber) {
    namespace E = F::eingangsrg;
    const qint64 rechnung = f_->insert(E::kTable, {{E::erg_crgnr, Value("RE-2026-17")}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    P::PositionForm f(setup(), 0, doc);
    ASSERT_TRUE(f.geoeffnet());
    seite(f, QStringLiteral("Lieferung"));
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    // A value to lose: the first three cases have to leave it, and only the last one overwrites
    // it. A case added behind that one would have to expect the new number.
    c.setValue(n(B::bdt_crgnr), Value("alt"));
    std::vector<int> typen;
    // Picking 0 stands for a search closed without a choice and passes silently. A key without an
    // invoice and an absent navigator each give their own message.
    const struct {
        bool navigator;
        qint64 gewaehlt;
        const char* nummer;
        const char* meldung;
    } faelle[] = {{true, 0, "alt", nullptr},
                  {true, 424242, "alt", "Eingangsrechnung nicht gefunden"},
                  {false, 0, "alt", "Auswahl nicht verfügbar"},
                  {true, rechnung, "RE-2026-17", nullptr}};
    for (const auto& fall : faelle) {
        if (fall.navigator)
            ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
                // Records which kind of list was asked for and then returns the prepared key, as
                // if the user had picked it.
                typen.push_back(r.ntype);
                return ui::LookupPick{fall.gewaehlt, 0};
            });
        else
            ui::setLookupPicker({});
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        f.rechnungSuche->click();
        EXPECT_EQ(c.value(n(B::bdt_crgnr)).toString().trimmed(), n(fall.nummer)) << fall.gewaehlt;
        EXPECT_EQ(m.shownTexts(), fall.meldung ? QStringList{n(fall.meldung)} : QStringList{}) << fall.gewaehlt;
    }
    // The picker is global and refers to variables of this test, so it is taken out before they
    // go.
    ui::setLookupPicker({});
    // Four clicks but three entries: without a navigator no search was started.
    EXPECT_EQ(typen, (std::vector<int>{32, 32, 32})) << "the incoming invoices";
}

// "WS-Cad": a part chosen in the parts search gives the position's text, number texts and
// price; a cancelled search changes nothing.
TEST_P(PositionFormTest, WsCadPartFillsTextNumberAndPrice) {
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    P::PositionForm f(setup(), 0, doc);
    ASSERT_TRUE(f.geoeffnet());
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    // Gives the cancelled search something it could wrongly overwrite.
    c.setValue(n(B::bdt_mpos), Value::memo(n("vorher")));
    QVariantMap antwort;
    // The answer is read at the time of the click, so filling the map later changes what the
    // search returns. It reports success both times; the empty map is what marks the cancelled
    // search.
    nav::registerSubsystem(n("wscad2"), [&](const QVariantMap&, QVariantMap& a) {
        a = antwort;
        return true;
    });
    f.wscad->click();
    EXPECT_EQ(c.value(n(B::bdt_mpos)).toString(), n("vorher")) << "cancelled: nothing taken";
    // The carriage return inside the text must arrive unchanged. The number goes into two text
    // fields, and the price comes as a floating-point value, hence the comparison for doubles.
    antwort = {{n("cartikel"), n("Kabel NYM\rLapp")}, {n("cnr"), n("NYM3")}, {n("npreis"), 49.9}};
    f.wscad->click();
    EXPECT_EQ(c.value(n(B::bdt_mpos)).toString(), n("Kabel NYM\rLapp"));
    EXPECT_EQ(c.value(n(B::bdt_mtext)).toString(), n("NYM3"));
    EXPECT_EQ(c.value(n(B::bdt_mtext2)).toString(), n("NYM3"));
    EXPECT_DOUBLE_EQ(c.value(n(B::bdt_npreis2)).toDouble(), 49.9);
    // An empty function takes the search out again; the registered one refers to variables of this
    // test.
    nav::registerSubsystem(n("wscad2"), {});
}

// "Text bearbeiten" of the receipt and of the return: the long-text editor on the claim
// reason, written into the editor's position and saved by its OK; without the editor the
// button says it is not available and nothing changes.
TEST_P(PositionFormTest, TextButtonsEditTheClaimReason) {
    // Kind 0 uses the button and text box of the receipt, kind 2 those of the return. Both edit
    // the same field of the position.
    for (const int art : {0, 2}) {
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(art)}});
        const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)},
                                                {B::bdt_mreklamation, Value::memo(QStringLiteral("Kratzer"))}});
        {
            P::PositionForm f(setup(), id, doc);
            ASSERT_TRUE(f.geoeffnet());
            seite(f, QStringLiteral("Lieferung"));
            ui::BaseButton* knopf = art == 0 ? f.textWareneingang : f.textRuecksendung;
            EXPECT_EQ(knopf->toolTip(), QStringLiteral("Text bearbeiten"));
            {
                // No text editor is registered yet, so the click ends in this one message. The
                // block keeps the message apart from those of saving.
                frame::ScriptedMessageService m;
                m.answerMessage(frame::ResultOk);
                knopf->click();
                EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("nicht verfügbar")}) << art;
            }
            QStringList quellen;
            // Plays the part of the frame that opens dialogs: it runs the real text dialog in the
            // editor's session, types a new reason and confirms. Only with the shared session does
            // the editor see the new text without reading the database.
            nav::registerEntryForm(QStringLiteral("text"), [&](const nav::EntryFormCall& call) {
                quellen << call.args.value(0).toString();
                ui::FormSetup s = setup();
                s.sharedSession = &f.session();
                s.formName = QStringLiteral("text");
                masters::properties::forms::TextDialog d(s, call.args.value(0).toString());
                // A dialog that did not open must not be typed into; the false result is handed
                // back to the button.
                if (!d.geoeffnet())
                    return false;
                test::tippen(d.text, QStringLiteral("Kratzer am Rand, Kante verbogen"));
                return d.okClick();
            });
            knopf->click();
            // Taken out directly after the click, because the function refers to the form and to
            // variables of this round.
            nav::unregisterEntryForm(QStringLiteral("text"));
            // The dialog learns what to edit from a single argument made of the table and the
            // field.
            EXPECT_EQ(quellen, QStringList{QStringLiteral("bestelldetails.bdt_mreklamation")});
            ui::BaseEdit* grund = art == 0 ? f.grundWareneingang : f.grundRuecksendung;
            EXPECT_EQ(grund->toPlainText(), QStringLiteral("Kratzer am Rand, Kante verbogen")) << art;
            EXPECT_EQ(grund->toolTip(), QStringLiteral("Kratzer am Rand, Kante verbogen")) << "the whole text";
            frame::ScriptedMessageService m;
            m.answerMessage(frame::ResultNo);
            m.answerMessage(frame::ResultNo);
            // The editor's own OK follows the dialog's. The final check then shows that saving the
            // position did not bring the old reason back.
            ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(f_->value(B::kTable, id, B::bdt_mreklamation).toString(), QStringLiteral("Kratzer am Rand, Kante verbogen")) << art;
    }
}

// The stock box edits the position's own stock only without an article; the component mark
// stores the drawing and its number; the additional information and the origin flags are saved.
TEST_P(PositionFormTest, StockComponentMarkAdditionalInfoAndOriginFlags) {
    namespace R = F::artikel;
    namespace Z = F::zeichnungen;
    const qint64 zeichnung = f_->insert(Z::kTable, {{Z::zei_cnr, Value("Z-4711")}});
    // The article has a stock of 17 and the position using it a stock of its own of 3, so the box
    // shows which of the two it took.
    const qint64 artikel = f_->insert(R::kTable, {{R::art_nnr, Value("RO-1")}, {R::art_nbestand, Value::numeric(dec("17"), 2)},
                                                  {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 frei = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    const qint64 mitArtikel = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("002")}, {B::bdt_nartid, Value(artikel)},
                                                    {B::bdt_nbestand, Value::numeric(dec("3"), 2)}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    {
        P::PositionForm f(setup(), frei, doc);
        ASSERT_TRUE(f.geoeffnet());
        // Both pages are opened once because their parts are built on first showing and the fields
        // used below must exist.
        seite(f, QStringLiteral("Abmessungen"));
        seite(f, QStringLiteral("Lieferung"));
        EXPECT_TRUE(f.lagerbestand->isEnabled());
        tippen(f.lagerbestand, QStringLiteral("12"));
        // Typing the drawing's number looks the drawing up. The position then stores both its key
        // and its number, as checked after saving.
        test::tippen(f.bauteil->textBox(), QStringLiteral("Z-4711"));
        EXPECT_FALSE(f.bauteil->textBox()->hasFocus()) << "accepted: the focus moves on";
        test::tippen(f.zusatzinfo, QStringLiteral("nur geprüfte Ware"));
        // Two of the four flags are set and two left alone, so that a box tied to the wrong field
        // would be noticed in the checks after saving.
        for (ui::BaseCheckBox* b : {f.hauptauftrag, f.brandschutz})
            b->click();
        EXPECT_EQ(f.hauptauftrag->text(), QStringLiteral("HA"));
        EXPECT_EQ(f.brandschutz->text(), QStringLiteral("FR"));
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        m.answerMessage(frame::ResultNo);
        ASSERT_TRUE(f.okClick()) << m.shownTexts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(f_->value(B::kTable, frei, B::bdt_nbestand).toDecimal(), dec("12"));
    EXPECT_EQ(f_->value(B::kTable, frei, B::bdt_nzeiid).toInt(), zeichnung);
    EXPECT_EQ(f_->value(B::kTable, frei, B::bdt_czgnr).toString().trimmed(), QStringLiteral("Z-4711"));
    EXPECT_EQ(f_->value(B::kTable, frei, B::bdt_mzinfo).toString(), QStringLiteral("nur geprüfte Ware"));
    EXPECT_TRUE(f_->value(B::kTable, frei, B::bdt_lha).toBool());
    EXPECT_FALSE(f_->value(B::kTable, frei, B::bdt_lna).toBool());
    EXPECT_FALSE(f_->value(B::kTable, frei, B::bdt_lgs).toBool());
    EXPECT_TRUE(f_->value(B::kTable, frei, B::bdt_lfr).toBool());
    P::PositionForm f(setup(), mitArtikel, doc);
    ASSERT_TRUE(f.geoeffnet());
    // With an article the stock belongs to the article and cannot be edited from the position. The
    // expected text comes from mengeText, so the test does not fix the number format.
    EXPECT_FALSE(f.lagerbestand->isEnabled());
    EXPECT_EQ(f.lagerbestand->text(), purchase::positions::mengeText(dec("17"))) << "the article's stock, not the position's";
}

// Bad input in the quantity, a measure and the price: refused with a message, the stored
// value stays.
TEST_P(PositionFormTest, TextThatIsNoNumberLeavesTheValue) {
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)},
                                            {B::bdt_nhoch, Value::numeric(dec("1200"), 2)}, {B::bdt_npreis2, Value::numeric(dec("9.5"), 2)},
                                            {B::bdt_nvpe, Value(1)}});
    P::PositionForm f(setup(), id, doc);
    ASSERT_TRUE(f.geoeffnet());
    // The length box belongs to this page and is built on its first showing, so the page must be
    // opened before the table below takes its pointers.
    seite(f, QStringLiteral("Abmessungen"));
    db::Cursor& c = *f.session().cursor(n(B::kTable));
    // Each box with the field behind it and the value that has to remain. The discount was not set
    // on the inserted row, so its remaining value is 0.
    const struct {
        ui::BaseTextBox* box;
        const char* field;
        const char* bleibt;
    } faelle[] = {{f.menge, B::bdt_nmenge, "5"}, {f.laenge, B::bdt_nhoch, "1200"}, {f.preis2, B::bdt_npreis2, "9.5"}, {f.rabatt, B::bdt_nrab, "0"}};
    for (const auto& fall : faelle) {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        // A number written as a word: it must be refused, not read as 0, which would wipe out the
        // stored value without notice.
        tippen(fall.box, QStringLiteral("zwölf"));
        EXPECT_FALSE(m.shownTexts().isEmpty()) << fall.field;
        // Compared in the session's row, where an accepted entry would appear as soon as the box
        // is left.
        EXPECT_EQ(c.value(n(fall.field)).toDecimal(), dec(fall.bleibt)) << fall.field;
    }
}

// Each test above runs once per available engine. The set-up keeps its created-tables marks in two
// slots, SQLite and other, so a third engine would have to be given its own there.
INSTANTIATE_TEST_SUITE_P(Engines, PositionFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
