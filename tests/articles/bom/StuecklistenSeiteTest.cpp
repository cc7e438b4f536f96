// The page "Stückliste" in the article form: tabs or list, the two grids, a component chosen
// for a line, totals, and an article with a bill opened, edited, saved and reopened.
#include "tests/articles/bom/BomTenant.h"

#include "app/StuecklistenForms.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/forms/Preisbereich.h"
#include "articles/bom/forms/StuecklistenSeite.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "frame/nav/EntryForms.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/RecordLockService.h"
#include "tests/articles/ArtikelFormSetup.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

namespace mivo::test {
namespace {

using articles::bom::StuecklistenSeite;

// Literals with umlauts, such as page titles, are decoded as UTF-8 before they are compared or
// looked up.
QString t(const char* s) { return QString::fromUtf8(s); }

// The page reads the delivered material forms once per process.
const bool kGelieferteTabellen = [] {
    // Runs while the program's static objects are set up, before a test can open the page; a later
    // change would miss the single read. A directory already set from outside is kept.
    if (qEnvironmentVariableIsEmpty("MIVO_SHIPPED_DATA_DIR"))
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
    return true;
}();

// Gives up on a locked record at once, so no dialog can hold the test run.
class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// Opens the real article form on a small bill and drives it like a user, by typing, clicking or
// calling the page's handlers. Tests check three places: the display cursors behind the grids, the
// edit buffer "stueckliste" of the form's session, and the table itself. The difference between
// the last two shows what is already committed.
class StuecklistenSeiteTest : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        // The article form reads more tables than the base fixture creates; they are created
        // before the form is opened.
        createSchemaTables(*db, {"artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz", "artpreis", "artlager",
                                 "lagerplatz", "artikel_vpe", "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben",
                                 "sprachen", "uiconfig", "masartikel", "beschichtung", "bestell", "texte", "zeichnungen"});
        // Both paths lead into the test's folder, which keeps installed settings out. The material
        // form pictures are also looked for below it.
        context->context().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(t("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // Opening and saving must not recalculate article prices here, or the expected sums would
        // no longer follow from the rows set up below.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        // Resolves lookup codes to tables for articles (2), cost types (99) and drawings (1235).
        // Any other code gives no row, which the test of the disabled component box relies on for
        // type 36.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            if (code == 2)
                r.table = t("artikel"), r.idField = t("art_nid"), r.key = t("S1_0"), r.formular = t("artikel");
            else if (code == 99)
                r.table = t("stugrp"), r.idField = t("grp_nid"), r.key = t("KOA");
            else if (code == 1235)
                r.table = t("zeichnungen"), r.idField = t("zei_nid"), r.key = t("ZEI");
            else
                return std::nullopt;
            return r;
        });
        app::registerStuecklistenForms();
        stk = unit("Stk", 4);
        blech = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}, {"grp_nsatz", 10}});
        zukauf = insert("stugrp", "grp_nid", {{"grp_cbez", "Zukauf"}});
        owner = artikel("P-100", {{"art_nfert", 1}});
        teil = artikel("T-1", {{"art_nek", 4}, {"art_neinid", stk}, {"art_neinid2", stk}});
        // The assembly has a bill of its own with two lines, which fill the second grid when the
        // owner's first line is current.
        baugruppe = artikel("BG-1", {{"art_nfert", 2}, {"art_nek", 20}});
        zeile(baugruppe, teil, 2, "001", {{"stu_cartbez", "Schraube"}});
        zeile(baugruppe, teil, 4, "002", {{"stu_cartbez", "Mutter"}});
        // Belongs to the cost type with a rate of 10 percent, so a test can see whether choosing
        // the component changes the line's factor.
        material = artikel("M-1", {{"art_nek", 12.5}, {"art_neinid", stk}, {"art_neinid2", stk}, {"art_ngrpid", blech}});
        // The owner's bill has this assembly line on Zukauf, 1 piece at 20, and the free-text line
        // below on Blech, 2 pieces without a component. Most expected counts and sums start from
        // these two.
        l1 = zeile(owner, baugruppe, 1, "001", {{"stu_ngrpid", zukauf}, {"stu_nek", 20}, {"stu_npreis", 20}, {"stu_nkalk1", 1},
                                                 {"stu_nsort", 1}, {"stu_neinid", stk}, {"stu_neinid2", stk}});
        l2 = zeile(owner, 0, 2, "002", {{"stu_cartbez", "Zuschnitt"}, {"stu_nsort", 2}, {"stu_nkalk1", 1}, {"stu_ngrpid", blech}});
    }
    // The form goes first, since it holds pointers to the locks and the lock dialog. The lookup
    // openers, entry forms and the component line are global and would otherwise carry over into
    // the next test.
    void TearDown() override {
        form.reset();
        ui::setLookupEntryOpener({});
        nav::unregisterEntryForm(t("artikel"));
        nav::unregisterEntryForm(t("text"));
        articles::bom::setKomponentenzeile(0);
        articles::registerArtikelSeite(t("stueckliste"), {});
        ui::setLookupTypeSource({});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        BomTenant::TearDown();
    }
    // Opens the owner's article on the page "Stückliste". The page belongs to the form, so a
    // pointer from an earlier call is dead after the next one. Callers must check for null, as
    // this function returns a value and cannot use ASSERT.
    StuecklistenSeite* oeffnen() {
        // Closes the earlier form before the same article is opened again, so the two never exist
        // side by side.
        form.reset();
        articles::ArtikelAufruf aufruf;
        aufruf.nid = owner;
        form = std::make_unique<articles::ArtikelForm>(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                       [](const QString&, int) { return true; });
        EXPECT_TRUE(form->geoeffnet()) << messages.shownTexts().join(t(" | ")).toStdString();
        form->resize(1500, 900);
        form->show();
        EXPECT_TRUE(form->seiten->zeigen(t("Stückliste")));
        return form->seiten->findChild<StuecklistenSeite*>();
    }
    // Events are processed after the selection, so work the page puts off until the row change is
    // done before a test looks at it.
    void zeileWaehlen(StuecklistenSeite& p, int reihe) {
        p.grid1->selectRow(reihe);
        QCoreApplication::processEvents();
    }
    // Reads a display cursor, where values are already formatted text such as "12.50"; the raw
    // numbers are in the cursor "stueckliste".
    QString zelle(const QString& alias, int reihe, const char* feld) {
        const db::Cursor& c = *form->session().cursor(alias);
        return c.value(reihe, c.fieldIndex(t(feld))).toString().trimmed();
    }
    // Under Xvfb (MIVO_BOM_SCREENSHOTS = folder) the form is photographed from the screen.
    void bild(const QString& name) {
        // Without the environment variable nothing happens, so normal runs neither wait nor need
        // the external command.
        const QString ordner = qEnvironmentVariable("MIVO_BOM_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        // The whole root window is photographed, so the form has to lie in front at the top left
        // corner.
        form->move(0, 0);
        form->raise();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return;
        // An exposed window may not be fully painted yet; the pause gives it time.
        QTest::qWait(500);
        QProcess::execute(t("import"), {t("-window"), t("root"), ordner + t("/") + name + t(".png")});
    }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
    // Declared after the locks and the lock dialog, so it is destroyed before them even if
    // TearDown did not run to its end.
    std::unique_ptr<articles::ArtikelForm> form;
    qint64 stk = 0, blech = 0, zukauf = 0, owner = 0, teil = 0, baugruppe = 0, material = 0, l1 = 0, l2 = 0;
};

TEST_P(StuecklistenSeiteTest, AnArticleWithABillIsEditedSavedAndReopened) {
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    // One tab for each of the two cost types, plus "Gesamt" in front.
    EXPECT_EQ(p->seiten->count(), 3) << "\"Gesamt\" and two cost types";
    EXPECT_FALSE(p->kostenartListe->isVisible());
    EXPECT_EQ(p->grid1->model()->rowCount(), 2);
    EXPECT_EQ(p->grid1->model()->columnCount(), 12);
    // Counts pieces, not lines: 1 assembly and 2 of the free-text part.
    EXPECT_EQ(p->sumTeile->text(), "3");

    // The assembly's line shows what lies beneath it.
    zeileWaehlen(*p, 0);
    EXPECT_TRUE(p->grid2->isVisible());
    EXPECT_EQ(p->grid2->model()->columnCount(), 9);
    EXPECT_EQ(zelle("curstueckliste2", 0, "bezeichnung"), "Schraube");
    EXPECT_EQ(zelle("curstueckliste2", 1, "bezeichnung"), "Mutter");
    bild(t("stueckliste-baugruppe"));

    // The free-text line gets a component; it takes its price, and the sub-line grid goes.
    zeileWaehlen(*p, 1);
    EXPECT_FALSE(p->grid2->isVisible()) << "a free-text line has nothing beneath it";
    p->artikel->setValue(material);
    // Setting the value by code does not stand for the user's choice, so the handler is called
    // directly.
    p->komponenteGewaehlt();
    EXPECT_EQ(zelle("curstueckliste", 1, "nr"), "M-1");
    // 12.5 times the line's factor of 1. The material's cost type has a rate of 10 percent, but
    // choosing the component does not bring it in.
    EXPECT_EQ(zelle("curstueckliste", 1, "preis"), "12.50");
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l2}).toDouble(), 12.5) << "committed at once";
    // Quantity 4 and an overhead of 20 %.
    tippen(p->menge, t("4"));
    tippen(p->zuschlag, t("20"));
    // 12.5 × 1.2 = 15.00 for one piece, and 4 pieces give 60.00. The assembly's 20 on the other
    // line makes the material total 80,00.
    EXPECT_EQ(zelle("curstueckliste", 1, "preis"), "15.00");
    EXPECT_EQ(zelle("curstueckliste", 1, "gesamt"), "60.00");
    EXPECT_EQ(p->sumMat->text(), "80,00") << "German decimal comma, whatever the workstation's language";
    // The article's own purchase price is shown without the line's overhead.
    EXPECT_EQ(p->preise->stammEk->text(), "12,50");
    EXPECT_EQ(p->gesQm->text(), "0,000");
    // Text in the overhead box is refused, the line unchanged.
    tippen(p->zuschlag, t("viel"));
    EXPECT_EQ(messages.shown().back().text, "Bitte geben Sie eine Zahl ein.");
    // The box goes back to the last valid overhead, so the refused text cannot be stored later.
    EXPECT_EQ(p->zuschlag->text(), "20");
    // A quantity formula takes the quantity box's place; emptied, the box is back.
    p->formelEditor = [](db::Database&, qint64 artikel, const QString&) -> std::optional<QString> {
        return artikel > 0 ? std::optional<QString>(t(" 2*2 ")) : std::nullopt;
    };
    // The button calls the editor set above instead of opening a dialog. Its blanks around the
    // formula are trimmed before it is stored.
    p->findChild<QPushButton*>(t("Basebutton7"))->click();
    EXPECT_EQ(form->session().cursor("stueckliste")->value("stu_mmenge").toString(), "2*2");
    EXPECT_FALSE(p->menge->isVisible());
    EXPECT_TRUE(p->findChild<ui::BaseTextBox*>(t("Basedit1"))->isVisible());
    // 2*2 is worked out to 4 and shown with three decimals.
    EXPECT_EQ(zelle("curstueckliste", 1, "menge"), "4.000") << "the formula gives the quantity";
    // Returning an empty text, not an empty optional, removes the formula.
    p->formelEditor = [](db::Database&, qint64, const QString&) -> std::optional<QString> { return t(""); };
    p->findChild<QPushButton*>(t("Basebutton7"))->click();
    EXPECT_TRUE(p->menge->isVisible());
    // The remark box edits the first line of the remark; a certificate name fetches its text.
    db::Cursor& zeilen = *form->session().cursor("stueckliste");
    // The remark has two lines; only "alt" may be replaced, and the second line must survive the
    // edit.
    zeilen.setValue("stu_mbem", db::Value::memo(t("alt\r\nbitte entgraten")));
    tippen(p->bemerkung, t("neu"));
    EXPECT_EQ(zeilen.value("stu_mbem").toString(), t("neu\r\nbitte entgraten"));
    // The certificate name is looked up in txt_cbez, and the long text of the row found is copied
    // into the line.
    insert("texte", "txt_nid", {{"txt_cbez", "APZ 3.1"}, {"txt_mtxt", "Abnahmeprüfzeugnis 3.1"}});
    tippen(p->zeugnis, t("APZ 3.1"));
    EXPECT_EQ(zeilen.value("stu_mtext").toString(), t("Abnahmeprüfzeugnis 3.1"));
    tippen(p->zeugnis, t("unbekannt"));
    EXPECT_EQ(zeilen.value("stu_mtext").toString(), t("Abnahmeprüfzeugnis 3.1")) << "an unknown name leaves the text";
    // A cost type's surcharge applies once, when it is chosen.
    const qint64 acht = insert("stugrp", "grp_nid", {{"grp_cbez", "Acht"}, {"grp_nsatz", 8}});
    p->kostenart->setValue(acht);
    // The flag marks a real choice by the user. Without it the handler leaves the overhead alone.
    p->kostenart->changed = true;
    p->kostenartGewaehlt();
    zeileWaehlen(*p, 1);
    EXPECT_EQ(p->zuschlag->text(), "8");
    tippen(p->zuschlag, t("10"));
    p->kostenartGewaehlt();  // passing through the box without a new choice
    // The first call has used up the flag, so the typed 10 percent stays as 1.1; applying the rate
    // of 8 again would give 1.08.
    EXPECT_EQ(dtext(form->session().cursor("stueckliste")->value("stu_nkalk1")), "1.1");
    // Back to 20 percent, the 1.2 expected in the table after saving.
    tippen(p->zuschlag, t("20"));
    // Choosing the owner itself is refused and the line keeps its component.
    p->artikel->setValue(owner);
    p->komponenteGewaehlt();
    // An article cannot be part of its own bill, so the earlier material must still be on the
    // line.
    EXPECT_EQ(form->session().cursor("stueckliste")->value("stu_nuartid").toInt(), material);
    bild(t("stueckliste"));
    // Saves and closes; the checks after it read the table, not the buffer.
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nmenge FROM stueckliste WHERE stu_nid = ?", {l2}).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", {l2}).toDouble(), 1.2);

    // The page pointer has to be fetched again, because the old page goes with the old form.
    p = oeffnen();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zelle("curstueckliste", 1, "nr"), "M-1");
    EXPECT_EQ(zelle("curstueckliste", 1, "menge"), "4.000");
    // The cost-type tab "Zukauf" shows only its line.
    EXPECT_EQ(p->seiten->count(), 4) << "the new cost type has its tab";
    // Index 0 is "Gesamt". Zukauf is still at 2 although Acht comes before it by name; the id
    // checked next confirms the right tab.
    p->seiten->setCurrentIndex(2);
    EXPECT_EQ(p->getgrpid(), zukauf);
    // Only the assembly's line is on Zukauf, as the other was moved to Acht.
    EXPECT_EQ(p->grid1->model()->rowCount(), 1);
    form->cancelClick();
}

// A line added on a cost type of outside work asks lookup type 36, which has no registry row
// here: its component box stays disabled after the adding and every refresh; a line added on an
// article cost type gets a usable box.
TEST_P(StuecklistenSeiteTest, TheComponentBoxOfAnAddedLineStaysDisabledWhileItsLookupTypeIsNotConfigured) {
    // Changed before the form opens, so the page already loads Blech as a cost type of outside
    // work.
    db->exec(t("UPDATE stugrp SET grp_nart = 3 WHERE grp_nid = ?"), {blech});
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    const struct {
        const char* kostenart;
        qint64 grp;
        const char* komponente;
        bool frei;
    } faelle[] = {{"Blech", blech, "Fremdleistung", false}, {"Zukauf", zukauf, "Material/Artikel", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.kostenart);
        // The tab is searched by its text, so the test does not depend on the tab order. The check
        // on -1 comes before tabRect(), which needs a valid index.
        int reiter = -1;
        for (int i = 0; i < p->seiten->count(); ++i)
            if (p->seiten->tabText(i).trimmed() == t(f.kostenart))
                reiter = i;
        ASSERT_GE(reiter, 0);
        // A real mouse click takes the user's path through the tab change, including whatever
        // hangs on it.
        QTest::mouseClick(p->seiten, Qt::LeftButton, {}, p->seiten->tabRect(reiter).center());
        ASSERT_EQ(p->seiten->currentIndex(), reiter);
        QTest::mouseClick(p->knoepfe->neu, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->session().cursor("stueckliste")->value(t("stu_ngrpid")).toInt(), f.grp) << "added on its cost type";
        EXPECT_EQ(p->komponentenLabel->text(), t(f.komponente));
        EXPECT_EQ(p->artikel->isEnabled(), f.frei) << "after adding";
        // The refresh sets the box's state anew, so a state that was right only after adding would
        // show up here.
        p->seiteAuffrischen();
        EXPECT_EQ(p->artikel->isEnabled(), f.frei) << "after a refresh";
    }
    form->cancelClick();
}

TEST_P(StuecklistenSeiteTest, ThirteenCostTypesAreAListAndHiddenPricesAreZero) {
    // Eleven more cost types and the two from the set-up make 13, too many for tabs. With "Gesamt"
    // the list then has 14 entries.
    for (int i = 0; i < 11; ++i)
        insert("stugrp", "grp_nid", {{"grp_cbez", QString("K%1").arg(i)}});
    // Must be set before the form opens, because the display rows are filled on opening.
    context->context().user.ldarfnichtekpreis = true;
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->seiten->isVisible());
    EXPECT_TRUE(p->kostenartListe->isVisible());
    EXPECT_EQ(p->kostenartListe->count(), 14);
    EXPECT_EQ(p->kostenartListe->currentText(), "Gesamt");
    EXPECT_EQ(p->getgrpid(), -1);
    // The assembly's line is stored with a price of 20, so its 0.00 comes from the missing right
    // and not from the data.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(zelle("curstueckliste", r, "preis"), "0.00");
    EXPECT_TRUE(p->sumMat->text().isEmpty()) << "\"Summe Material\" stays empty";
    form->cancelClick();
}

TEST_P(StuecklistenSeiteTest, ComingBackToThePageSavesTheBuffers) {
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    zeileWaehlen(*p, 1);
    db::Cursor& l = *form->session().cursor("stueckliste");
    // Changes only the buffer. Nothing is typed and no save is called, so the commit found below
    // can only come from changing pages.
    l.setValue("stu_cartbez", db::Value(t("Zuschnitt neu")));
    ASSERT_TRUE(form->seiten->zeigen(t("Bemerkungen")));
    ASSERT_TRUE(form->seiten->zeigen(t("Stückliste")));
    EXPECT_EQ(scalar("SELECT stu_cartbez FROM stueckliste WHERE stu_nid = ?", {l2}).toString().trimmed(), "Zuschnitt neu");
    // Rebuilding the grids after the commit must not move the cursor, or the next input would land
    // on another line.
    EXPECT_EQ(l.id(), l2) << "the line stays current";
    EXPECT_EQ(zelle("curstueckliste", 1, "bezeichnung"), "Zuschnitt neu");
    form->cancelClick();
}

TEST_P(StuecklistenSeiteTest, TheSubLineGridOfAProductEditsTheComponentsOwnBill) {
    db->exec(t("UPDATE stueckliste SET stu_neinid2 = ? WHERE stu_nartid = ?"), {stk, baugruppe});
    const qint64 schraubenzeit =
        zeit(baugruppe, 2, {{"sol_nstuid", scalar("SELECT stu_nid FROM stueckliste WHERE stu_nartid = ? AND stu_cpos = ?", {baugruppe, t("001")})}});
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    zeileWaehlen(*p, 0);
    ASSERT_TRUE(p->grid2->isVisible());
    // Clicking the current line again rebuilds nothing: a mark left in the sub-line cursor stays.
    db::Cursor& unter = *form->session().cursor("curstueckliste2");
    // The mark is written only into the display cursor; a rebuild would bring back "Schraube" and
    // so betray itself.
    unter.setValue(0, unter.fieldIndex("bezeichnung"), db::Value(t("Markiert")));
    emit p->grid1->clicked(p->grid1->model()->index(0, 0));
    EXPECT_EQ(zelle("curstueckliste2", 0, "bezeichnung"), "Markiert");
    // A row of the assembly's own bill becomes current; its quantity changes that bill.
    const qint64 schraube = unter.value(0, unter.fieldIndex("stu_nid")).toInt();
    // The cursor is placed by hand, as the emitted signal alone brings no row change with it.
    unter.go(0);
    emit p->grid2->clicked(p->grid2->model()->index(0, 0));
    // Tells the page that the line controls now act on the second grid's line.
    EXPECT_EQ(p->ngrid, 2);
    db::Cursor& l = *form->session().cursor("stueckliste");
    ASSERT_EQ(l.id(), schraube);
    // The edit buffer now stands on a line of another article's bill, so code working on the
    // current line must not assume that it belongs to the owner.
    EXPECT_EQ(l.value("stu_nartid").toInt(), baugruppe);
    tippen(p->menge, t("7"));
    // The cursor may be missing, hence the pointer check. The component's set times must not be
    // loaded into it, or saving the form would mix two articles.
    if (const db::Cursor* zeiten = form->session().cursor("sollzeit")) {
        for (int r = 0; r < zeiten->rowCount(); ++r)
            EXPECT_EQ(zeiten->value(r, zeiten->fieldIndex("sol_nartid")).toInt(), owner) << "the form's set times stay the owner's";
    }
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nmenge FROM stueckliste WHERE stu_nid = ?", {schraube}).toDouble(), 7.0);
    // 2 × 7 / 2 = 7: the time grows in step with the quantity.
    EXPECT_DOUBLE_EQ(scalar("SELECT sol_nmenge FROM sollzeit WHERE sol_nid = ?", {schraubenzeit}).toDouble(), 7.0)
        << "the component's set time scales from 2 pieces to 7 like the owner's";
    // Neither a line added nor one deleted: both of the owner's lines are still there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND row_deleted = ?", {owner, false}).toInt(), 2)
        << "the product's own bill is unchanged";
}

TEST_P(StuecklistenSeiteTest, ADoubleClickOpensTheComponentWithItsLineAsContext) {
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    // Grants what the lookup asks for, so the test does not depend on the user's rights.
    p->artikel->setRightsCheck([](const QString&, int) { return true; });
    // One record for both ways of opening. The field zeile keeps the component line as it stands
    // during the call, since that is when the opened form would read it.
    struct Geoeffnet {
        QString form;
        qint64 id = 0;
        QVariantList args;
        bool modal = false;
        qint64 zeile = 0;
    };
    std::vector<Geoeffnet> geoeffnet;
    // The first grid opens its component through this lookup, which passes an id but no argument
    // list.
    ui::setLookupEntryOpener([&](const ui::LookupOpenCall& c) {
        geoeffnet.push_back({c.form, c.id, {}, c.modal, articles::bom::komponentenzeile()});
        return true;
    });
    // The second grid goes through the registered entry form instead, where the id is the first
    // argument.
    nav::registerEntryForm(t("artikel"), [&](const nav::EntryFormCall& c) {
        geoeffnet.push_back({t("artikel"), c.args.value(0).toLongLong(), c.args, c.modal, articles::bom::komponentenzeile()});
        return true;
    });
    // As the user does it: a click on the row, then the double click.
    const auto doppelklick = [](ui::BaseGrid* g, int reihe) {
        // The place is taken from the visible cell, and the clicks go to the viewport, because
        // item views receive their mouse events there.
        const QPoint stelle = g->visualRect(g->model()->index(reihe, 2)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, stelle);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, stelle);
        QCoreApplication::processEvents();
    };
    // The free-text line opens nothing.
    doppelklick(p->grid1, 1);
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_FALSE(p->lpreisaktualisieren);
    // The assembly's line opens it through the lookup without waiting; the line is its context.
    doppelklick(p->grid1, 0);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].form, "artikel");
    EXPECT_EQ(geoeffnet[0].id, baugruppe);
    // The form stays usable beside the component, so prices cannot be taken on return from the
    // call; the flag puts this off until the form is active again.
    EXPECT_FALSE(geoeffnet[0].modal);
    EXPECT_EQ(geoeffnet[0].zeile, l1);
    EXPECT_TRUE(p->lpreisaktualisieren) << "its prices are taken at the next activation";
    // A row of the assembly's bill opens its component waiting, the row's line as seventh argument.
    ASSERT_TRUE(p->grid2->isVisible());
    const db::Cursor& unter = *form->session().cursor("curstueckliste2");
    const qint64 schraube = unter.value(0, unter.fieldIndex("stu_nid")).toInt();
    doppelklick(p->grid2, 0);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[1].id, teil);
    EXPECT_TRUE(geoeffnet[1].modal);
    EXPECT_EQ(geoeffnet[1].args.value(6).toLongLong(), schraube);
    // The context is the assembly's own line, not the owner's line above it.
    EXPECT_EQ(geoeffnet[1].zeile, schraube);
    form->cancelClick();
}

TEST_P(StuecklistenSeiteTest, DrawingLongTextAndMaterialFormPicture) {
    const qint64 zeichnung = insert("zeichnungen", "zei_nid", {{"zei_cnr", "Z-100"}});
    // Marks the article as a material with forms; the line below is then given form 1.
    db->exec(t("UPDATE artikel SET art_lform = ? WHERE art_nid = ?"), {true, material});
    db->exec(t("UPDATE stueckliste SET stu_nuartid = ?, stu_nform = 1 WHERE stu_nid = ?"), {material, l2});
    ASSERT_TRUE(QDir(folder.path()).mkpath(t("symbole")));
    // Hides the fixture's id of the same name for the rest of this test.
    QImage blech(8, 8, QImage::Format_RGB32);
    blech.fill(Qt::gray);
    // Stored in the folder "symbole" under the definition path, where the page looks for the
    // picture of form 1. It must exist before the page is opened.
    ASSERT_TRUE(blech.save(folder.filePath(t("symbole/blech.bmp"))));
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    zeileWaehlen(*p, 1);
    db::Cursor& l = *form->session().cursor("stueckliste");
    ASSERT_EQ(l.id(), l2);
    // The material form's picture shows while its file exists.
    EXPECT_TRUE(p->materialform->isVisible());
    EXPECT_TRUE(p->materialformBild->isVisible());
    bild(t("stueckliste-materialform"));
    l.setValue("stu_nform", db::Value(qint64(2)));
    // A value set in the buffer does not reach the controls by itself; the refresh works out the
    // picture anew. Form 2 has no file in this folder.
    p->seiteAuffrischen();
    EXPECT_FALSE(p->materialformBild->isVisible()) << "no picture file for the form";
    // A drawing number found links the drawing; a typed number without drawing stays as text.
    struct Fall {
        const char* eingabe;
        qint64 zeiid;
    };
    // The order matters: the second number has no drawing and must also clear the link left by the
    // first, not just keep its text.
    for (const Fall& f : {Fall{"Z-100", zeichnung}, Fall{"frei 7", 0}}) {
        tippen(p->zeichnung->textBox(), t(f.eingabe));
        EXPECT_EQ(l.value("stu_nzeiid").toInt(), f.zeiid) << f.eingabe;
        EXPECT_EQ(l.value("stu_cteil").toString().trimmed(), t(f.eingabe));
    }
    // The drawing's form closed: the line is committed and its prices are due.
    p->lpreisaktualisieren = false;
    // The signal is raised by hand in place of a drawing form being closed.
    emit p->zeichnung->auswahlboxCalled();
    EXPECT_TRUE(p->lpreisaktualisieren);
    EXPECT_EQ(scalar("SELECT stu_cteil FROM stueckliste WHERE stu_nid = ?", {l2}).toString().trimmed(), "frei 7");
    // The commit must leave the same line current, since the long text is edited on it next.
    EXPECT_EQ(form->session().cursor("stueckliste")->id(), l2);
    // The long text is edited in the text editor on the line's field.
    QVariantList textArgs;
    // Plays the text editor: it notes its arguments and writes to the field itself, as the page
    // hands over a field name and gets no text back.
    nav::registerEntryForm(t("text"), [&](const nav::EntryFormCall& c) {
        textArgs = c.args;
        form->session().cursor("stueckliste")->setValue("stu_martbez", db::Value::memo(t("Halter\raus Blech")));
        return true;
    });
    p->langtext->click();
    // The field is named as cursor and column, which lets one editor serve different fields.
    EXPECT_EQ(textArgs.value(0).toString(), "stueckliste.stu_martbez");
    EXPECT_EQ(l.value("stu_martbez").toString(), t("Halter\raus Blech"));
    bild(t("stueckliste-zeichnung"));
    form->cancelClick();
}

// Fitted to a screen of 1366×768 as the program fits it on opening, the page stands in the
// window: the line's controls beside the grids are whole in width, and the panel with its own
// scrolling ends within the window instead of below it (the taller description page does not
// hold it that high). At the form's narrowest the grids give way, not the controls.
TEST_P(StuecklistenSeiteTest, TheLineControlsStandWholeInTheWindow) {
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    auto* holder = form->findChild<ui::Rollbereich*>(t("formInhalt"));
    ASSERT_NE(holder, nullptr);
    auto* panel = p->findChild<QScrollArea*>(t("zeilenfelder"));
    ASSERT_NE(panel, nullptr);
    // Turns a widget's place into coordinates of the visible area, the only ones that can be held
    // against the viewport's rectangle.
    const auto imFenster = [&](QWidget* w) {
        return QRect(w->mapTo(holder->viewport(), QPoint(0, 0)), w->size());
    };
    // The form was opened at 1500×900, so the fitting really has to shrink it to stay within
    // 1366×768.
    holder->fensterEinpassen(*form, QRect(0, 0, 1366, 768));
    QApplication::processEvents();
    EXPECT_LE(form->width(), 1366);
    EXPECT_TRUE(holder->viewport()->rect().contains(imFenster(panel)))
        << "the panel ends at " << imFenster(panel).bottom() << ", the window's view at " << holder->viewport()->rect().bottom();
    EXPECT_TRUE(holder->viewport()->rect().contains(imFenster(p->knoepfe))) << "the line buttons below the grids are in view";
    // The first pass checks the fitted form as it stands; the invalid size asks for the second,
    // which makes the form as small as it allows.
    for (const QSize groesse : {QSize(1366, 768), QSize()}) {
        SCOPED_TRACE(groesse.isValid() ? "1366x768" : "narrowest");
        if (!groesse.isValid()) {
            form->resize(form->minimumSizeHint());
            QApplication::processEvents();
        }
        // Compares the least width the controls need with the width there is, so the grids have to
        // give way first.
        EXPECT_LE(panel->widget()->minimumSizeHint().width(), panel->viewport()->width()) << "nothing cut at the right";
        const QRect sicht = panel->viewport()->rect();
        for (QWidget* w : panel->widget()->findChildren<QWidget*>()) {
            // Hidden controls keep stale positions and popups are windows of their own; both would
            // give false failures.
            if (!w->isVisibleTo(panel) || w->isWindow())
                continue;
            const QRect lage(w->mapTo(panel->viewport(), QPoint(0, 0)), w->size());
            // Both right edges are inclusive, so a control ending exactly at the viewport's edge
            // still passes.
            EXPECT_LE(lage.right(), sicht.right()) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    // Prepared before the cancel, so a question about unsaved changes would be answered and not
    // block.
    messages.answerMessage(frame::ResultYes);
    form->cancelClick();
}

// Each case above runs once for every engine in engines(), with its own fixture and data.
INSTANTIATE_TEST_SUITE_P(Engines, StuecklistenSeiteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
