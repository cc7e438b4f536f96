// The page "Stückliste" as a tree in the article form: opened, edited, saved and reopened; node
// clicks and the totals; the user's columns; the read-only rule; import and the tree-only buttons.
#include "tests/articles/bom/BomTenant.h"

#include "app/StuecklistenBaumForms.h"
#include "app/StuecklistenForms.h"
#include "articles/bom/forms/StuecklistenSeite.h"
#include "ui/base/BaseGrid.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "articles/bom/forms/BaumModell.h"
#include "articles/bom/forms/Importknoepfe.h"
#include "articles/bom/forms/StuecklistenBaum.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "frame/forms/LoeschenDialogs.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/RecordLockService.h"
#include "tests/articles/ArtikelFormSetup.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QTreeView>

namespace mivo::test {
namespace {

using articles::bom::BaumModell;
using articles::bom::StuecklistenBaum;

// Keeps the umlauts of the literals intact: they are read as UTF-8 whatever the platform's local
// encoding is.
QString t(const char* s) { return QString::fromUtf8(s); }

// Initialised before main, so the variable is in place before any test runs. A folder already set
// in the environment wins; the source tree's tables are only the fallback.
const bool kGelieferteTabellen = [] {
    if (qEnvironmentVariableIsEmpty("MIVO_SHIPPED_DATA_DIR"))
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
    return true;
}();

// Answers each lock conflict with giving up at once, so a test cannot hang in a modal lock dialog.
class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// The sample bill gives the tree four nodes, numbered depth first, and the tests address them by
// that number: 0 is the assembly's line l1, 1 "Schraube" and 2 "Mutter; M8" from the assembly's
// own bill, 3 the free-text line l2. Only 0 and 3 are top-level rows. A test that adds lines below
// them works out its own numbers.
class StuecklistenBaumTest : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz", "artpreis", "artlager",
                                 "lagerplatz", "artikel_vpe", "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben",
                                 "sprachen", "uiconfig", "masartikel", "beschichtung", "bestell", "texte", "zeichnungen"});
        // Settings go to a file in the test's own folder. The paths are set and the empty file is
        // created before the first setting is saved.
        context->context().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(t("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // Decides which page the article form builds for the bill, so it has to be stored before a
        // form is opened; the grid test overwrites it with "0".
        ASSERT_TRUE(frame::saveglobsetting(t("Stueck_baum"), t("1")));
        // A calculator that does nothing: the prices the tests compare are not recalculated
        // through it behind their backs.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        // The locks are built on both the session and this service, which is why TearDown releases
        // them first and the service after them.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        // Only the types 2 and 99 are known here. Any other code gives nullopt, which is the state
        // "not configured" that the test of the component box relies on.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            if (code == 2)
                r.table = t("artikel"), r.idField = t("art_nid"), r.key = t("S1_0"), r.formular = t("artikel");
            else if (code == 99)
                r.table = t("stugrp"), r.idField = t("grp_nid"), r.key = t("KOA");
            else
                return std::nullopt;
            return r;
        });
        app::registerStuecklistenBaumForms();
        stk = unit("Stk", 4);
        blech = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}});
        owner = artikel("P-100", {{"art_nfert", 1}});
        teil = artikel("T-1", {{"art_nek", 4}, {"art_neinid", stk}, {"art_neinid2", stk}});
        baugruppe = artikel("BG-1", {{"art_nfert", 2}, {"art_nek", 20}});
        // These two lines belong to the assembly's bill, not to the owner's. They show in the
        // owner's tree only because l1 uses the assembly.
        zeile(baugruppe, teil, 2, "001", {{"stu_cartbez", "Schraube"}, {"stu_npreis", 4}, {"stu_nkalk1", 1}});
        zeile(baugruppe, teil, 4, "002", {{"stu_cartbez", "Mutter; M8"}, {"stu_npreis", 4}, {"stu_nkalk1", 1}, {"stu_lbeskz", true}});
        l1 = zeile(owner, baugruppe, 1, "001", {{"stu_nek", 20}, {"stu_npreis", 20}, {"stu_nkalk1", 1}, {"stu_nsort", 1}});
        // The article id 0 makes this a free-text line. It is also the one line here with the cost
        // type "Blech", so a tree filtered by that type has exactly one node.
        l2 = zeile(owner, 0, 2, "002", {{"stu_cartbez", "Zuschnitt"}, {"stu_nsort", 2}, {"stu_npreis", 5}, {"stu_nek", 5}, {"stu_nkalk1", 1},
                                         {"stu_ngrpid", blech}});
    }
    void TearDown() override {
        // The form goes first, since it works with the session, the locks and the registrations
        // that are taken away after it.
        form.reset();
        articles::registerArtikelSeite(t("stueckliste_b"), {});
        ui::setLookupTypeSource({});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        BomTenant::TearDown();
    }
    StuecklistenBaum* oeffnen() {
        // The previous form is destroyed before the next one is built, so a page pointer from an
        // earlier call is dangling from here on; tests that reopen assign the result anew.
        form.reset();
        articles::ArtikelAufruf aufruf;
        aufruf.nid = owner;
        form = std::make_unique<articles::ArtikelForm>(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                       [](const QString&, int) { return true; });
        EXPECT_TRUE(form->geoeffnet()) << messages.shownTexts().join(t(" | ")).toStdString();
        form->resize(1500, 900);
        form->show();
        EXPECT_TRUE(form->seiten->zeigen(t("Stückliste")));
        // The form owns the page; the caller must not delete it. With the grid page configured
        // there is no such child and the result is null.
        return form->seiten->findChild<StuecklistenBaum*>();
    }
    // The column is found by its heading, not by a fixed number, because the user's choice of
    // columns shifts the positions.
    static QString zelle(StuecklistenBaum& p, int knoten, const char* spalte) {
        const int s = int(p.modell->koepfe().indexOf(t(spalte)));
        return p.modell->knotenIndex(knoten, s).data().toString();
    }
    // Under Xvfb (MIVO_BOM_SCREENSHOTS = folder) the form is photographed from the screen.
    void bild(const QString& name) {
        const QString ordner = qEnvironmentVariable("MIVO_BOM_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        // The whole root window is photographed, so the form is moved into the corner and raised
        // to be in the picture.
        form->move(0, 0);
        form->raise();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return;
        // Being exposed does not mean being painted; the pause gives the window time to draw
        // before the picture is taken.
        QTest::qWait(500);
        QProcess::execute(t("import"), {t("-window"), t("root"), ordner + t("/") + name + t(".png")});
    }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
    std::unique_ptr<articles::ArtikelForm> form;
    qint64 stk = 0, blech = 0, owner = 0, teil = 0, baugruppe = 0, l1 = 0, l2 = 0;
};

TEST_P(StuecklistenBaumTest, TheTreeIsOpenedEditedSavedAndReopened) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr) << "\"Stueck_baum\" \"1\" gives the tree page";
    ASSERT_EQ(p->modell->knotenAnzahl(), 4);
    EXPECT_EQ(p->modell->rowCount(), 2) << "two top-level nodes";
    EXPECT_EQ(p->modell->rowCount(p->modell->knotenIndex(0)), 2) << "the assembly's bill beneath its line";
    EXPECT_EQ(p->modell->koepfe().size(), 13);
    EXPECT_EQ(zelle(*p, 2, "Bezeichnung"), "Mutter, M8") << "the semicolon shown as a comma, in its own cell";
    EXPECT_EQ(p->seiten->count(), 2);
    // The quantities of the top-level lines only: 1 for l1 and 2 for l2 make 3. The 2 and 4
    // beneath the assembly do not count.
    EXPECT_EQ(p->sumTeile->text(), "3");
    p->baum->expandAll();
    bild(t("stueckliste-baum"));

    p->knotenGeklickt(3);  // the free-text line
    db::Cursor& zeilen = *form->session().cursor("stueckliste");
    ASSERT_EQ(zeilen.id(), l2);
    // The value is written straight into the row, bypassing the box, so the handler for leaving
    // the box is called by hand. With the price of 5 the total becomes 3 × 5 = 15,00, and the
    // number of parts 1 + 3 = 4.
    zeilen.setValue("stu_nmenge", db::Value::numeric(db::Decimal(3), 3));
    p->mengeVerlassen();
    EXPECT_EQ(zelle(*p, 3, "Menge"), "3,00");
    EXPECT_EQ(zelle(*p, 3, "Gesamt"), "15,00");
    EXPECT_EQ(p->sumTeile->text(), "4");
    zeilen.setValue("stu_cartbez", db::Value(t("Zuschnitt neu")));
    p->feldVerlassen();
    EXPECT_EQ(zelle(*p, 3, "Bezeichnung"), "Zuschnitt neu");
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    // Asked of the database, not of the form's cursor, to show that OK has really written the
    // quantity.
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nmenge FROM stueckliste WHERE stu_nid = ?", {l2}).toDouble(), 3.0);

    // `p` pointed into the form that this call destroys and must be replaced before it is used
    // again.
    p = oeffnen();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zelle(*p, 3, "Menge"), "3,00");
    EXPECT_EQ(zelle(*p, 3, "Bezeichnung"), "Zuschnitt neu");
    p->seiten->setCurrentIndex(1);
    EXPECT_EQ(p->modell->knotenAnzahl(), 1) << "the tab \"Blech\" shows its line only";
    form->cancelClick();
}

TEST_P(StuecklistenBaumTest, ASubNodeClickEditsThatLineAndLeavesTheTotals) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    // The totals are remembered with a top-level line selected, so that the click on a row beneath
    // it can be compared with them.
    p->knotenGeklickt(0);
    const QString material = p->sumMat->text(), teile = p->sumTeile->text();
    p->knotenGeklickt(2);
    const db::Cursor& zeilen = *form->session().cursor("stueckliste");
    EXPECT_EQ(zeilen.value("stu_cartbez").toString().trimmed(), t("Mutter; M8")) << "the component's own line";
    EXPECT_TRUE(form->session().cursor(articles::bom::kCurStueckliste)->eof()) << "no current top-level row";
    EXPECT_EQ(p->sumMat->text(), material);
    EXPECT_EQ(p->sumTeile->text(), teile);

    // Moving the selection (the keyboard) selects lines as clicks do.
    p->baum->setCurrentIndex(p->modell->knotenIndex(3));
    EXPECT_EQ(form->session().cursor("stueckliste")->id(), l2);
    EXPECT_EQ(p->nlastindex, 3);
    p->knotenGeklickt(2);

    // Adding a line rebuilds onto the last top-level node; inserting keeps the selected one.
    ASSERT_TRUE(p->treerefresh(1, true));
    EXPECT_EQ(p->nlastindex, 3);
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), 3);
    ASSERT_TRUE(p->treerefresh(0));
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), 3);
    p->knotenGeklickt(2);

    // A rebuild does not refresh the page for every node it adds.
    const int vorher = p->auffrischungen;
    ASSERT_TRUE(p->treerefresh());
    EXPECT_LE(p->auffrischungen - vorher, 2) << "the remembered node's click only";
    EXPECT_EQ(p->nlastindex, 2);
    form->cancelClick();
}

TEST_P(StuecklistenBaumTest, ColumnsFromTheDialogAppearAtTheNextRebuild) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    // An unusual width, so that the stored 123 can only come from this column.
    p->baum->setColumnWidth(1, 123);
    EXPECT_TRUE(form->seiten->zeigen(t("Beschreibung")));
    EXPECT_EQ(frame::getsetting(t("Nrweite"), t("")).toString(), t("123")) << "leaving the page stores the widths";
    EXPECT_TRUE(form->seiten->zeigen(t("Stückliste")));
    std::vector<frame::ColumnInfo> ohneBs;
    // The answer is built from the page's own column list, so it stays complete; only "BS" is
    // switched off in it.
    for (const articles::bom::Baumspalte& s : p->spalten)
        ohneBs.push_back({s.bezeichnung != u"BS", s.bezeichnung, true, 0, {}});
    messages.answerSpalten(frame::ColumnChoice{ohneBs, false});
    p->spaltenWaehlen();
    EXPECT_TRUE(p->modell->koepfe().contains("BS")) << "changing columns does not rebuild";
    p->aktualisierenKnopf->click();
    EXPECT_FALSE(p->modell->koepfe().contains("BS"));
    // Goes through each cell of the tree, sub-rows included, because removing a column moves the
    // ones behind it: a picture tied to a column number would now appear in the wrong place.
    for (int k = 0; k < p->modell->knotenAnzahl(); ++k)
        for (int s = 0; s < p->modell->columnCount(); ++s) {
            const QModelIndex i = p->modell->knotenIndex(k, s);
            if (p->modell->koepfe()[s] != u"PA") {
                EXPECT_EQ(i.data(BaumModell::kBildRolle).toInt(), 0) << "no purchase-order picture in any column";
            }
        }
    // A width other than the standard one, so the return to 65 is visible.
    p->baum->setColumnWidth(0, 140);
    // This choice carries no columns, only the request for the standard. The widths change at
    // once, but the column "BS" comes back only with the rebuild, which brings the count to 13
    // again.
    messages.answerSpalten(frame::ColumnChoice{{}, true});
    p->spaltenWaehlen();
    EXPECT_EQ(p->baum->columnWidth(0), 65) << "standard widths at once";
    p->aktualisierenKnopf->click();
    EXPECT_EQ(p->modell->koepfe().size(), 13);
    EXPECT_TRUE(form->okClick());
    EXPECT_EQ(frame::getsetting(t("BSspalte"), t("")).toString(), t("1")) << "the form's OK stores the columns";
}

TEST_P(StuecklistenBaumTest, ReadOnlyImportAndTheTreeOnlyButtons) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->logikalKnopf->isVisible()) << "compact layout";
    // No construction program has been set up in this test, so the click ends in a message.
    p->logikalKnopf->click();
    EXPECT_EQ(messages.shown().back().text, t("Konstruktionsprogramm nicht verfügbar"));

    const QString datei = folder.filePath(t("teile.stl"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two of the three lines are parts, so the two top-level rows become four. The new ones follow
    // the old as nodes 4 and 5.
    f.write("0;\nZ;Winkel;3;2\nZ;Blech;4;1\n");
    f.close();
    // Takes the place of the file dialog, which would otherwise wait for a user.
    p->importHilfe->dateiWahl = [&](QWidget*) { return datei; };
    p->importKnopf->click();
    EXPECT_EQ(p->modell->rowCount(), 4) << "the imported lines are top-level nodes";
    EXPECT_EQ(zelle(*p, 4, "Bezeichnung"), "Winkel");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ?", {owner}).toInt(), 2) << "in the buffer until the save";

    // With this login name the same button takes another route, which ends in a message here. The
    // node count is compared to show that the tree is left alone.
    context->context().run.cfirmalogin = t("pemdalost");
    const int knoten = p->modell->knotenAnzahl();
    p->importKnopf->click();
    EXPECT_EQ(messages.shown().back().text, t("Der Artikelimport dieser Installation ist nicht verfügbar."));
    EXPECT_EQ(p->modell->knotenAnzahl(), knoten);
    // Cleared again so that the rest of the test runs under the ordinary login.
    context->context().run.cfirmalogin.clear();

    // Still the free-text line: the imported lines were added behind it, so its number has not
    // changed.
    p->knotenGeklickt(3);
    p->importHilfe->anhangDialog = [this](QWidget*, const QString&, const QString& ordner) -> std::optional<QString> {
        EXPECT_TRUE(ordner.endsWith(t("Anhänge/ART%1").arg(owner))) << ordner.toStdString();
        return t("a.pdf\r\nb.pdf");
    };
    p->anhangKnopf->click();
    // The two places differ: the line's attachment list can already be read from the database,
    // while the article's is looked up in the form's own row.
    EXPECT_EQ(scalar("SELECT stu_manhang FROM stueckliste WHERE stu_nid = ?", {l2}).toString(), t("a.pdf\r\nb.pdf"));
    EXPECT_EQ(form->session().cursor("artikel")->value("art_cdatei").toString(), t("a.pdf\r\nb.pdf"));

    // The dimension boxes follow the price unit: a piece unit enables none, a square metre
    // length and width.
    const qint64 qm = unit("m²", 2);
    p->knotenGeklickt(3);
    form->session().cursor("stueckliste")->setValue("stu_neinid", db::Value(stk));
    // The unit is set in the row without the box, so the page has to be refreshed by hand before
    // the boxes follow it.
    p->seiteAuffrischen();
    EXPECT_FALSE(p->laenge->isEnabled());
    EXPECT_FALSE(p->breite->isEnabled());
    form->session().cursor("stueckliste")->setValue("stu_neinid", db::Value(qm));
    p->seiteAuffrischen();
    EXPECT_TRUE(p->laenge->isEnabled());
    EXPECT_TRUE(p->breite->isEnabled());
    EXPECT_FALSE(p->dicke->isEnabled());

    // The flag sits in the global context, not in the form, so it is switched back further down
    // before the test goes on. Both directions are checked: a refresh must also enable the tree
    // again.
    frame::appContext().nav.lreadonly = true;
    p->seiteAuffrischen();
    EXPECT_FALSE(p->baum->isEnabled()) << "a read-only article disables the tree";
    EXPECT_FALSE(p->importKnopf->isEnabled());
    EXPECT_FALSE(p->menge->isEnabled());
    frame::appContext().nav.lreadonly = false;
    p->seiteAuffrischen();
    EXPECT_TRUE(p->baum->isEnabled());
    form->cancelClick();
}


TEST_P(StuecklistenBaumTest, FullLayoutRevisionColourExpansionAndOpening) {
    // Redirected before the switches are saved, and both switches are saved before the form is
    // opened.
    context->context().paths.cdatapath = folder.path();  // the feature switches' file of this test
    ASSERT_TRUE(frame::savetestsetting(t("Stückliste_b_ansicht"), t("1")));
    ASSERT_TRUE(frame::savetestsetting(t("revFarblichStueckliste"), t("1")));
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->logikalKnopf->isVisible()) << "full layout";
    EXPECT_EQ(p->abmessungen->objectName(), t("abmessungen"));
    EXPECT_TRUE(p->neueRevision->isVisible());

    // The check box marks the line's new revision; the rebuild colours its node red.
    p->knotenGeklickt(0);
    // A real click, not a value written into the row, so the box's own handler runs and the
    // rebuild follows from it. Node 3 serves as the counter-check: its line was not marked.
    p->neueRevision->click();
    EXPECT_EQ(p->modell->knotenIndex(0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(p->modell->knotenIndex(3).data(Qt::BackgroundRole).isValid());

    // The expansion a click found is restored by the next rebuild.
    p->baum->expand(p->modell->knotenIndex(0));
    p->knotenGeklickt(0);
    // Collapsed after the click, so the page has not taken note of it. The rebuild goes by the
    // state of the last click and opens the node again.
    p->baum->collapse(p->modell->knotenIndex(0));
    ASSERT_TRUE(p->treerefresh());
    EXPECT_TRUE(p->baum->isExpanded(p->modell->knotenIndex(0)));

    // A double click on a free-text line: the lookup has nothing to show.
    p->knotenGeklickt(3);
    // The view's signal is sent directly, which spares the test from finding the node's place on
    // the screen.
    emit p->baum->doubleClicked(p->modell->knotenIndex(3));
    EXPECT_EQ(messages.shown().back().text, t("Kein Eintrag zum Anzeigen vorhanden"));
    EXPECT_TRUE(p->lpreisaktualisieren);
    form->cancelClick();
}

TEST_P(StuecklistenBaumTest, TheGridPageImportsAndAttachesThroughTheSameButtons) {
    // Replaces the "1" from SetUp before the form is opened, so the grid page is built. The return
    // value of oeffnen() is ignored because it looks for the tree page.
    ASSERT_TRUE(frame::saveglobsetting(t("Stueck_baum"), t("0")));
    app::registerStuecklistenForms();
    oeffnen();
    auto* p = form->seiten->findChild<articles::bom::StuecklistenSeite*>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->importKnoepfe, nullptr);
    const QString datei = folder.filePath(t("teile.xlsx"));
    ASSERT_TRUE(QFile::copy(t(MIVO_SOURCE_DIR "/tests/articles/bom/import/teile.xlsx"), datei));
    p->importKnoepfe->dateiWahl = [&](QWidget*) { return datei; };
    p->importKnoepfe->importKnopf->click();
    EXPECT_EQ(p->grid1->model()->rowCount(), 4) << "two lines and the sheet's two parts";
    EXPECT_EQ(form->session().cursor("stueckliste")->value("stu_nartid").toInt(), owner) << "the owner's first line current";
    // A file with this name is never created in the test; the refusal concerns the format, and the
    // grid keeps its four rows.
    p->importKnoepfe->dateiWahl = [&](QWidget*) { return folder.filePath(t("teile.csv")); };
    p->importKnoepfe->importKnopf->click();
    EXPECT_EQ(messages.shown().back().text, t("Format nicht unterstützt"));
    EXPECT_EQ(p->grid1->model()->rowCount(), 4);

    // An empty optional stands for a cancelled dialog, in contrast to a returned text, which
    // replaces the attachment list.
    p->importKnoepfe->anhangDialog = [](QWidget*, const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    p->importKnoepfe->anhangKnopf->click();
    EXPECT_EQ(scalar("SELECT stu_manhang FROM stueckliste WHERE stu_nid = ?", {l1}).toString(), t("")) << "cancel changes nothing";
    p->importKnoepfe->anhangDialog = [](QWidget*, const QString&, const QString&) -> std::optional<QString> { return t("z.dxf"); };
    p->importKnoepfe->anhangKnopf->click();
    EXPECT_EQ(form->session().cursor("stueckliste")->value("stu_manhang").toString(), t("z.dxf"));
    // The article cursor need not stand on the owner, so it is placed there before its row is
    // read.
    ASSERT_TRUE(form->session().cursor("artikel")->locateById(owner));
    EXPECT_EQ(form->session().cursor("artikel")->value("art_cdatei").toString(), t("z.dxf")) << "in the owner's buffered row";
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ?", {owner}).toInt(), 4);
    EXPECT_EQ(scalar("SELECT art_cdatei FROM artikel WHERE art_nid = ?", {owner}).toString(), t("z.dxf"));
    // TearDown clears the tree page's entry only, so this test removes the grid page's entry
    // itself.
    articles::registerArtikelSeite(t("stueckliste"), {});
}

// The line operations on the tree page; every change shows in the rebuilt tree.
TEST_P(StuecklistenBaumTest, LinesAreAddedInsertedCopiedAndDeletedFromTheTree) {
    const qint64 ring = artikel("R-1");
    // The ring belongs to the bill of T-1, which both lines of the assembly use, so this one
    // stored row appears twice in the tree. The nodes are now 0 for l1, 1 and 3 for its lines, 2
    // and 4 for the rings, and 5 for l2.
    const qint64 tiefer = zeile(teil, ring, 3, "001", {{"stu_cartbez", "Ring"}});  // beneath each line of the assembly
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->knoepfe, nullptr);
    auto& k = *p->knoepfe;
    EXPECT_TRUE(k.sortierKnopf->text().isEmpty());
    EXPECT_EQ(k.sortierKnopf->toolTip(), t("Sortieren"));
    EXPECT_TRUE(k.neu->isEnabled());
    ASSERT_EQ(p->modell->rowCount(), 2);
    const int knoten = p->modell->knotenAnzahl();  // l1 with 2 lines and 2 rings beneath, l2
    ASSERT_EQ(knoten, 6);
    db::Cursor& zeilen = *form->session().cursor("stueckliste");
    const auto stored = [this](const char* sql, qint64 id) { return scalar(t(sql), {id}); };
    // Deleted lines keep their row and are only marked, so looking for the id alone would find
    // them still.
    const auto lebt = [this](qint64 id) {
        return scalar(t("SELECT COUNT(*) FROM stueckliste WHERE stu_nid = ? AND row_deleted = %1").arg(db->falseLiteral()), {id}).toInt() == 1;
    };

    // "Hinzufügen": the new line is the last top-level node, selected and current; the focus
    // goes to "Kostenart".
    QApplication::setActiveWindow(form.get());
    k.hinzufuegen(false);
    const QWidget* fokus = QApplication::focusWidget();
    EXPECT_TRUE(fokus && (fokus == p->kostenart || p->kostenart->isAncestorOf(fokus))) << (fokus ? fokus->objectName().toStdString() : "");
    const qint64 neu = zeilen.id();
    ASSERT_NE(neu, l2);
    EXPECT_EQ(stored("SELECT stu_nsort FROM stueckliste WHERE stu_nid = ?", neu).toInt(), 3) << "committed at once";
    EXPECT_EQ(p->modell->rowCount(), 3);
    // Node numbers start at 0, so with six nodes before, the new last one has the number 6.
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), knoten);
    EXPECT_EQ(p->modell->aufbau().knoten[std::size_t(knoten)].id, neu);
    EXPECT_EQ(zelle(*p, knoten, "Pos"), "003");
    // A cost type chosen in "Kostenart" brings its rate.
    const qint64 satz = insert("stugrp", "grp_nid", {{"grp_cbez", "Satz"}, {"grp_nsatz", 15}});
    ASSERT_TRUE(p->kostenart->isEnabled());
    // setValue() stands in for the user's choice, so the changed mark and the handler follow by
    // hand. The rate of 15 percent becomes the factor 1 + 15/100 = 1.15.
    p->kostenart->setValue(satz);
    p->kostenart->changed = true;
    p->kostenartGewaehlt();
    EXPECT_EQ(dtext(zeilen.value("stu_nkalk1")), "1.15");
    EXPECT_EQ(zeilen.id(), neu);

    // "Zeile einfügen" in front of the selected free-text line: the new line takes its node.
    p->knotenGeklickt(5);
    ASSERT_EQ(zeilen.id(), l2);
    k.hinzufuegen(true);
    const qint64 vor = zeilen.id();
    ASSERT_NE(vor, l2);
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), 5);
    EXPECT_EQ(p->modell->aufbau().knoten[5].id, vor) << "the new line at the insertion place";
    EXPECT_EQ(p->modell->aufbau().knoten[6].id, l2);
    EXPECT_EQ(zeilen.value("stu_nsort").toInt(), 2);
    EXPECT_EQ(zeilen.value("stu_cpos").toString().trimmed(), t("002"));

    // With a row beneath a line selected, "Zeile einfügen" adds at the end.
    p->knotenGeklickt(1);
    k.hinzufuegen(true);
    const qint64 ende = zeilen.id();
    EXPECT_EQ(p->modell->rowCount(), 5);
    EXPECT_EQ(p->modell->aufbau().knoten[std::size_t(p->modell->aufbau().letzterOberknoten)].id, ende);
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), p->modell->aufbau().letzterOberknoten);

    // "Kopieren" of the assembly's line: a new top-level node with the assembly's bill beneath.
    p->knotenGeklickt(0);
    ASSERT_EQ(zeilen.id(), l1);
    k.kopieren();
    EXPECT_EQ(p->modell->rowCount(), 6);
    // Counted over the top-level rows only: the original and its copy give 2.
    int baugruppen = 0;
    for (int r = 0; r < p->modell->rowCount(); ++r)
        baugruppen += p->modell->index(r, int(p->modell->koepfe().indexOf(t("Nr")))).data().toString() == u"BG-1";
    EXPECT_EQ(baugruppen, 2);
    EXPECT_EQ(p->modell->position(p->baum->currentIndex()), 0) << "the node selected before";
    EXPECT_EQ(form->session().cursor("artikel")->id(), owner);

    // "Löschen": the list offers the rows beneath the lines; the free-text line and a ring go.
    p->knotenGeklickt(6);
    ASSERT_EQ(zeilen.id(), l2);
    QStringList liste;
    // Has to be queued before loeschen() is called: the dialog blocks in its own event loop, and
    // the timer fires inside it. An ASSERT in the lambda leaves only the lambda.
    QTimer::singleShot(0, form.get(), [&] {
        auto* d = qobject_cast<frame::LoeschenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        db::Cursor& c = *form->session().cursor("curloeschen");
        for (int r = 0; r < c.rowCount(); ++r) {
            const bool fett = c.value(r, c.fieldIndex("lFett")).toBool();
            // Each entry reads position, number, bold, ticked, as in "001|BG-1|fett|". It is
            // recorded before the tick below is set, so the list shows the dialog as it was
            // opened.
            liste << QStringList{c.value(r, c.fieldIndex("pos")).toString().trimmed(), c.value(r, c.fieldIndex("nr")).toString().trimmed(),
                                 fett ? t("fett") : t("-"), c.value(r, c.fieldIndex("auswahl")).toBool() ? t("x") : QString()}
                         .join(u'|');
            if (c.value(r, c.fieldIndex("pos")).toString().trimmed() == u"001.002.001")
                c.setValue(r, c.fieldIndex("auswahl"), db::Value(true));
        }
        if (const QString ordner = qEnvironmentVariable("MIVO_BOM_SCREENSHOTS"); !ordner.isEmpty() && QTest::qWaitForWindowExposed(d)) {
            QTest::qWait(300);
            QProcess::execute(t("import"), {t("-window"), t("root"), ordner + t("/stueckliste-baum-loeschen.png")});
        }
        d->accept();
    });
    k.loeschen();
    ASSERT_GE(liste.size(), 8) << liste.join(" | ").toStdString();
    // The six top-level lines take the places 0 to 5, with the inserted line at 1 and l2 at 2; the
    // rows from deeper bills start at 6.
    EXPECT_EQ(liste[0], t("001|BG-1|fett|"));
    EXPECT_EQ(liste[2], t("002||fett|x")) << "the current line ticked";
    EXPECT_EQ(liste[6], t("001.001.001|R-1|-|")) << liste.join(" ; ").toStdString();
    EXPECT_EQ(liste[7], t("001.002.001|R-1|-|")) << "the component's own lines are not offered, the rows beneath them are";
    EXPECT_FALSE(lebt(l2));
    // The tick was set at one ring only, but both stand for the same stored row, so the loop below
    // must find neither of them in the tree.
    EXPECT_FALSE(lebt(tiefer)) << "deleted from the component's own bill";
    EXPECT_EQ(p->modell->rowCount(), 5);
    for (const auto& kn : p->modell->aufbau().knoten) {
        EXPECT_NE(kn.id, l2);
        EXPECT_NE(kn.id, tiefer);
    }
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
}

// A line of an outside-work cost type asks lookup type 36, which has no registry row here:
// its component box stays disabled through every refresh; an article line's box is usable.
TEST_P(StuecklistenBaumTest, TheComponentBoxStaysDisabledWhileItsLookupTypeIsNotConfigured) {
    // Changed before the form is opened, so the page meets l2 as an outside-work line from the
    // start.
    db->exec(t("UPDATE stugrp SET grp_nart = 3 WHERE grp_nid = ?"), {blech});
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    db::Cursor& zeilen = *form->session().cursor("stueckliste");
    // Counts the lines actually checked. Without it the test would also pass if the loop skipped
    // both.
    int gesehen = 0;
    for (int i = 0; i < p->modell->knotenAnzahl(); ++i) {
        p->knotenGeklickt(i);
        // Clicks on the assembly's own lines are passed over; the expectations hold for the
        // owner's two lines.
        if (zeilen.eof() || (zeilen.id() != l1 && zeilen.id() != l2))
            continue;
        ++gesehen;
        const bool fremd = zeilen.id() == l2;
        SCOPED_TRACE(fremd ? "Fremdleistung" : "Artikel");
        EXPECT_EQ(p->komponentenLabel->text(), fremd ? t("Fremdleistung") : t("Material/Artikel"));
        EXPECT_EQ(p->artikel->isEnabled(), !fremd);
        // A second refresh without a new click: the box must not be enabled again by it.
        p->seiteAuffrischen();
        EXPECT_EQ(p->artikel->isEnabled(), !fremd);
    }
    EXPECT_EQ(gesehen, 2);
}

TEST_P(StuecklistenBaumTest, ACopiedRowBeneathALineStaysInTheComponentsBill) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    p->knotenGeklickt(1);  // "Schraube", a line of the assembly's own bill
    const qint64 quelle = form->session().cursor("stueckliste")->id();
    p->knoepfe->kopieren();
    // The copy is the only line added since SetUp, so it has the highest id. The comparison with
    // l2, the last line created there, proves that a row was added at all.
    const qint64 kopie = scalar("SELECT MAX(stu_nid) FROM stueckliste").toLongLong();
    ASSERT_GT(kopie, l2);
    EXPECT_EQ(form->session().cursor("stueckliste")->id(), quelle) << "the node selected before is current again";
    EXPECT_EQ(scalar("SELECT stu_nartid FROM stueckliste WHERE stu_nid = ?", {kopie}).toLongLong(), baugruppe);
    // In the owner's bill, with its sort values 1 and 2, the next number would have been 3.
    EXPECT_EQ(scalar("SELECT stu_nsort FROM stueckliste WHERE stu_nid = ?", {kopie}).toInt(), 1) << "numbered within that bill";
    EXPECT_EQ(p->modell->rowCount(p->modell->knotenIndex(0)), 3) << "the rebuilt tree shows it beneath the assembly's line";
    EXPECT_EQ(p->modell->rowCount(), 2);
    form->cancelClick();
}

// The least a construction program must offer for the page to go on: the login succeeds, each
// order gets the number 1, and the other calls do nothing.
class EinKonstruktionsprogramm : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override { return true; }
    qint64 poBegin(int) override { return 1; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64) override {}
};

TEST_P(StuecklistenBaumTest, TheConstructionProgramsFormAndRebuildingOnlyWhenAsked) {
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    articles::costing::setKonstruktionsprogramm(std::make_shared<EinKonstruktionsprogramm>());
    // A stand-in for the program's line view under its name: it records what the tree hands it.
    QVariantList gerufen;
    // The handler refers to a local variable of this test, so it must be unregistered before the
    // test ends.
    const auto zusatzAttrappe = [&](const nav::EntryFormCall& c) {
        gerufen = c.args;
        return true;
    };
    nav::registerEntryForm(t("logikal_zusatz"), zusatzAttrappe);
    p->knotenGeklickt(3);
    p->logikalKnopf->click();
    EXPECT_EQ(gerufen, (QVariantList{l2})) << "opened with the current line";
    EXPECT_TRUE(p->lnorefresh);
    // aktivieren() normally counts its runs. An unchanged counter together with the cleared flag
    // shows that this one activation was skipped.
    const int aktiv = p->nactivecount;
    p->aktivieren(false);
    EXPECT_EQ(p->nactivecount, aktiv) << "the next activation only clears the flag";
    EXPECT_FALSE(p->lnorefresh);
    nav::unregisterEntryForm(t("logikal_zusatz"));
    // The program is set globally, not in the form, so it is taken out again for the tests that
    // follow.
    articles::costing::setKonstruktionsprogramm({});

    ASSERT_TRUE(frame::saveglobsetting(t("Stückliste nicht automatisch aktualisieren"), t("1")));
    // Each rebuild resets the model, so counting the signal tells whether one took place, even
    // where the tree would look the same afterwards.
    QSignalSpy neu(p->modell, &QAbstractItemModel::modelReset);
    EXPECT_FALSE(p->treerefresh()) << "automatic rebuilding is off";
    // Changing the tab normally rebuilds with the new filter. Here the choice is only remembered,
    // and the button applies it later: one node, the "Blech" line.
    p->seiten->setCurrentIndex(1);
    EXPECT_EQ(neu.count(), 0);
    p->aktualisierenKnopf->click();
    EXPECT_EQ(neu.count(), 1) << "\"Aktualisieren\" rebuilds all the same";
    EXPECT_EQ(p->modell->knotenAnzahl(), 1) << "with the tab chosen";
    form->cancelClick();
}

TEST_P(StuecklistenBaumTest, ThirteenCostTypesAreAListWithGesamt) {
    // K2 to K13 are twelve cost types; with "Blech" from SetUp they make thirteen.
    for (int i = 2; i <= 13; ++i)
        insert("stugrp", "grp_nid", {{"grp_cbez", QString("K%1").arg(i)}});
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    // isHidden() asks about the widget's own state, whereas isVisible() would also be false if
    // only a parent were hidden.
    EXPECT_TRUE(p->seiten->isHidden());
    EXPECT_FALSE(p->kostenartListe->isHidden());
    EXPECT_EQ(p->kostenartListe->currentText(), t("Gesamt"));
    EXPECT_EQ(p->modell->rowCount(), 2);
    p->kostenartListe->setCurrentIndex(0);  // "Blech"
    EXPECT_EQ(p->modell->rowCount(), 1);
    form->cancelClick();
}

// A quantity of 0 leaves the line's set times; the next quantity scales them from the one before
// the 0, as on the grid page.
TEST_P(StuecklistenBaumTest, AQuantityOfZeroLeavesTheSetTimesAndTheNextScalesFromTheOneBefore) {
    db->exec(t("UPDATE stueckliste SET stu_neinid2 = ?, stu_nmenge = 2 WHERE stu_nid = ?"), {stk, l2});
    // The set time is tied to l2 and starts with the quantity 2, the same as the line's, so the
    // scaling can be followed: 2 stays at the 0, then 2 × 6 / 2 = 6.
    const qint64 z = zeit(owner, 2, {{"sol_nstuid", l2}});
    StuecklistenBaum* p = oeffnen();
    ASSERT_NE(p, nullptr);
    p->knotenGeklickt(3);  // the free-text line
    db::Cursor& zeilen = *form->session().cursor("stueckliste");
    ASSERT_EQ(zeilen.id(), l2);
    // The 0 is committed before the 6 is entered, so the line's stored quantity is then 0 and no
    // longer the basis for scaling; the 2 from before has to be used.
    for (int menge : {0, 6}) {
        zeilen.setValue("stu_nmenge", db::Value::numeric(db::Decimal(menge), 3));
        p->mengeVerlassen();
        // Another node and back: the line is committed in between.
        p->knotenGeklickt(0);
        p->knotenGeklickt(3);
        ASSERT_EQ(zeilen.id(), l2);
    }
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT sol_nmenge FROM sollzeit WHERE sol_nid = ?", {z}).toDouble(), 6.0) << "scaled from 2 to 6, not from 0";
}

// Each test above runs once for each engine that engines() returns, with the engine in its name.
INSTANTIATE_TEST_SUITE_P(Engines, StuecklistenBaumTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
