// The line editor `stueckliste2` on a bare host form: tabs, grid, add, edit, sort toggle, save
// and reopen.
#include "tests/articles/bom/BomTenant.h"

#include "app/PositionskalkForms.h"
#include "articles/bom/forms/Sortieren.h"
#include "articles/bom/forms/Zeileneditor.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "sales/print/DrucklaufDaten.h"
#include "platform/report/Engine.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace mivo::test {
namespace {

using articles::bom::Zeileneditor;
// Literals go through UTF-8 here because names such as "Länge" and "m²" hold characters outside
// ASCII.
QString t(const char* s) { return QString::fromUtf8(s); }

// The host the position calculation form will be: the calculation article and its lines.
class Gastform : public ui::StandardForm2 {
public:
    // Opens the article as the main record and then the line table keyed to it. Whether the
    // article was found is only noted in offen; a miss does not stop the constructor, so the
    // caller has to check it. The article id must be in kontext before zeigen() hands kontext to
    // the page builder.
    Gastform(const ui::FormSetup& setup, qint64 artnid) : StandardForm2(setup) {
        autosperr = false;
        offen = openMainRecord(t("artikel"), t("art_nid"), artnid, t("nicht gefunden"));
        db::OpenSpec spec = db::OpenSpec::byKey(t("stu_nartid"), artnid);
        spec.order = t("stu_nartid");
        session().openTable(t("stueckliste"), t("stueckliste"), spec);
        kontext.artnid = artnid;
        resize(1400, 700);
    }
    // Takes the page from the registry rather than constructing it, so the registration is tested
    // too. Returns null if nothing is registered under the name. The static_cast is unchecked: the
    // builder registered as "stueckliste2" has to deliver a Zeileneditor. The page is in the
    // layout before init() runs, and is activated only after it.
    Zeileneditor* zeigen() {
        auto bauer = articles::bom::positionskalkSeiten().seitenBauer(t("stueckliste2"));
        if (!bauer)
            return nullptr;
        auto* seite = static_cast<Zeileneditor*>(bauer(kontext, this));
        contentLayout()->addWidget(seite);
        // The short circuit skips init() when the article was not found, and offen then stays
        // false.
        offen = offen && init(false);
        seite->aktivieren(true);
        show();
        return seite;
    }
    articles::bom::ZeileneditorKontext kontext{*this};
    bool offen = false;
};

// Each test starts from one article with two lines that differ in unit, dimensions and cost type,
// and opens the editor on it through oeffnen(). Rows a test needs beyond that must be in the
// database before oeffnen(), since the form reads its tables while opening.
class ZeileneditorTest : public BomTenant {
protected:
    // The base class comes first, as the steps after it use its database, folder and context. The
    // extra tables have to exist before the first insert and before a form opens on them.
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"bestell", "adrmatch", "texte", "artzusatz", "uiconfig"});
        context->context().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        app::registerPositionskalkForms();
        // Stands in for the lookup type table: codes 2, 99 and 1 lead to articles, cost types and
        // address matches, and any other code yields nullopt.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            // The commas make the assignments of each branch a single statement; splitting one
            // with semicolons needs braces, or the else chain no longer compiles.
            if (code == 2)
                r.table = t("artikel"), r.idField = t("art_nid"), r.key = t("S1_0"), r.formular = t("artikel");
            else if (code == 99)
                r.table = t("stugrp"), r.idField = t("grp_nid"), r.key = t("KOA");
            else if (code == 1)
                r.table = t("adrmatch"), r.idField = t("adr_nid"), r.key = t("A1");
            else
                return std::nullopt;
            return r;
        });
        stk = unit("Stck", 4);
        qm = unit("m²", 2);
        // The id of "Lack" is kept because the sheet metal line refers to it. "Zukauf" has no line
        // at all, yet it still counts as a tab.
        lack = insert("stugrp", "grp_nid", {{"grp_cbez", "Lack"}});
        insert("stugrp", "grp_nid", {{"grp_cbez", "Zukauf"}});
        kalk = artikel("K-1", {{"art_nfert", 4}});
        blech = artikel("Blech 2mm", {{"art_nek", 30}, {"art_neinid", qm}, {"art_neinid2", qm}});
        schraube = artikel("Schraube", {{"art_nek", 0.2}, {"art_neinid", stk}, {"art_neinid2", stk}});
        // The sheet is the line with everything: 1000 by 500, unit m², cost type "Lack". The screw
        // below has neither dimensions nor a cost type, so its length and width show as 0.00. Both
        // prices equal those of their articles, which lets a price refresh be checked against 30
        // and 0.2.
        zeile(kalk, blech, 2, "001", {{"stu_nsort", 1}, {"stu_nhoch", 1000}, {"stu_nbreit", 500}, {"stu_nek", 30}, {"stu_ngrpid", lack},
                                      {"stu_neinid", qm}, {"stu_neinid2", qm}});
        zeile(kalk, schraube, 8, "002", {{"stu_nsort", 2}, {"stu_nek", 0.2}, {"stu_neinid", stk}, {"stu_neinid2", stk}});
    }
    // The form goes first because it works on the fixture's database, which the base class tears
    // down last. The page registry and the lookup source outlive a single test, so both are
    // emptied here.
    void TearDown() override {
        form.reset();
        articles::bom::positionskalkSeiten().registerSeite(t("stueckliste2"), {});
        ui::setLookupTypeSource({});
        BomTenant::TearDown();
    }
    // The returned editor belongs to the form and dies with it. make_unique builds the new form
    // before the assignment drops an old one, so a test that reopens resets form first. The result
    // can be null, hence the ASSERT_NE in the tests.
    Zeileneditor* oeffnen() {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = t("positionk");
        form = std::make_unique<Gastform>(f, kalk);
        Zeileneditor* e = form->zeigen();
        EXPECT_TRUE(form->offen);
        return e;
    }
    // Reads by row number, so no test has to move the list's current row to look at a column. The
    // cursor is fetched on every call because the list is built anew with each rebuild. Values are
    // trimmed so that padding does not matter in comparisons.
    QStringList spalte(const char* feld) {
        const db::Cursor& c = *form->session().cursor(t("curstueckliste"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, c.fieldIndex(t(feld))).toString().trimmed();
        return out;
    }
    // Does nothing unless MIVO_BOM_SCREENSHOTS names a folder. The tool captures the whole screen,
    // not the window, so the form is moved to the corner and raised first. The result of the call
    // is ignored: a missing tool costs the picture, not the test.
    void bild(const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_BOM_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        form->move(0, 0);
        form->raise();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return;
        QTest::qWait(500);
        QProcess::execute(t("import"), {t("-window"), t("root"), ordner + t("/") + t(name) + t(".png")});
    }
    std::unique_ptr<Gastform> form;
    qint64 stk = 0, qm = 0, lack = 0, kalk = 0, blech = 0, schraube = 0;
};

TEST_P(ZeileneditorTest, TabsGridAndTheOneSortToggle) {
    Zeileneditor* e = oeffnen();
    ASSERT_NE(e, nullptr);
    // Three tabs: "Gesamt", "Lack" and "Zukauf", the last one without any line.
    EXPECT_EQ(e->seiten->count(), 3) << "\"Gesamt\" and every cost type";
    EXPECT_EQ(e->seiten->tabText(0), "Gesamt");
    EXPECT_EQ(e->grid->model()->columnCount(), 11);
    EXPECT_EQ(e->grid->model()->headerData(3, Qt::Horizontal).toString(), "Anzahl");
    EXPECT_EQ(e->grid->model()->headerData(10, Qt::Horizontal).toString(), "KAL-Preis Gesamt");
    EXPECT_EQ(spalte("Artikel"), (QStringList{"Blech 2mm", "Schraube"}));
    EXPECT_EQ(e->mengeLabel->text(), "Menge (m²)");
    EXPECT_TRUE(e->laenge->isEnabled()) << "m²: length and width";
    EXPECT_TRUE(e->breite->isEnabled());
    bild("zeileneditor");

    // The screw has no cost type, so it drops out under "Lack" and returns with "Gesamt".
    e->seiten->setCurrentIndex(1);
    EXPECT_EQ(spalte("Artikel"), (QStringList{"Blech 2mm"})) << "the tab's cost type";
    e->seiten->setCurrentIndex(0);

    e->headerclick(1);  // "Länge" ascending
    EXPECT_EQ(spalte("Länge"), (QStringList{"0.00", "1000.00"}));
    // The lengths came in ascending order, 0.00 then 1000.00. A direction kept per column would
    // start "Breite" ascending as well and give 0.00, 500.00; the shared toggle gives 500.00,
    // 0.00.
    e->headerclick(2);  // "Breite" descending: one toggle for every column
    EXPECT_EQ(spalte("Breite"), (QStringList{"500.00", "0.00"}));

    // The second row: a piece unit leaves no dimension open.
    form->session().cursor(t("curstueckliste"))->locate([](const db::Cursor& c) {
        return c.value(t("Artikel")).toString().trimmed() == t("Schraube");
    });
    // The locate moved the list cursor directly, without a click in the grid, so the editor is
    // told to take over the row.
    e->setDs();
    EXPECT_FALSE(e->laenge->isEnabled());
    EXPECT_EQ(e->mengeLabel->text(), "Menge (Stck)");
}

TEST_P(ZeileneditorTest, AddedLineIsEditedSavedAndReopened) {
    // Saved before the form opens; the added line is expected to carry this 5 in stu_nkalk3.
    ASSERT_TRUE(frame::saveglobsetting(t("defkalk3"), t("5")));
    Zeileneditor* e = oeffnen();
    ASSERT_NE(e, nullptr);
    e->hinzufuegen();
    EXPECT_EQ(spalte("Artikel").size(), 3);
    db::Cursor& l = *form->session().cursor(t("stueckliste"));
    // Kept as a plain number, since the cursor is gone once the form is reset and the last check
    // needs the id.
    const qint64 id = l.id();
    // The two lines from the setup hold 1 and 2, so the new one continues with 3.
    EXPECT_EQ(l.value(t("stu_nsort")).toInt(), 3);
    EXPECT_EQ(l.value(t("stu_neinid")).toInt(), stk);
    EXPECT_EQ(l.value(t("stu_nkalk3")).toDecimal(), dec("5"));
    EXPECT_EQ(e->mengeLabel->text(), "Menge (Stck)");

    // One value is typed into a field, the next is set straight in the line cursor; saveall() has
    // to store both.
    tippen(e->notiz, t("Bitte entgraten"));
    l.setValue(t("stu_cartbez"), db::Value(t("Zuschnitt")));
    ASSERT_TRUE(form->saveall());
    // Without the reset the old form would still exist while the new one loads. This way the text
    // seen afterwards can only come from the database.
    form.reset();

    oeffnen();
    EXPECT_TRUE(spalte("Artikel").contains("Zuschnitt"));
    EXPECT_EQ(scalar("SELECT stu_mbem FROM stueckliste WHERE stu_nid = ?", {id}).toString(), "Bitte entgraten");
}

// The buttons under the grid rebuild it at once and keep the line they made or left current: a
// copy and a new line become the current line; "EK-Preise aktualisieren" after Yes puts the
// component's price back into a line typed otherwise (a line without a supplier's price is not
// counted in what it tells); "Sortieren" numbers them afresh; "-" deletes the lines ticked in the
// list it shows.
TEST_P(ZeileneditorTest, TheButtonsUnderTheGridRebuildItOnTheirLine) {
    Zeileneditor* e = oeffnen();
    ASSERT_NE(e, nullptr);
    db::Cursor& l = *form->session().cursor(t("stueckliste"));
    // The line of the grid's current row (the list is built anew with each rebuild).
    const auto gezeigt = [&] {
        // Fetched inside the lambda, because a reference kept from before a rebuild could be
        // stale. Without a current row the result is 0, which matches no line id and makes the
        // comparison fail.
        const db::Cursor& liste = *form->session().cursor(t("curstueckliste"));
        return liste.eof() || liste.bof() ? 0 : liste.value(t("stu_nid")).toInt();
    };
    e->grid->selectRow(1);
    // Lets pending events run, so that the line cursor has followed the grid's selection before it
    // is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(l.value(t("stu_nuartid")).toInt(), schraube);
    const qint64 original = l.id();

    QTest::mouseClick(e->kopie, Qt::LeftButton);
    EXPECT_EQ(spalte("Artikel"), (QStringList{"Blech 2mm", "Schraube", "Schraube"}));
    const qint64 kopie = l.id();
    EXPECT_NE(kopie, original) << "the copy is the current line";
    EXPECT_EQ(l.value(t("stu_nuartid")).toInt(), schraube);
    EXPECT_EQ(gezeigt(), kopie) << "and the grid's current row";

    // The typed 1 differs from the article's 0.2, so the refresh below has something to put back:
    // the third price goes from 0.2000 to 1.0000 and back to 0.2000.
    tippen(e->preis, t("1"));
    EXPECT_EQ(spalte("Preis"), (QStringList{"30.0000", "0.2000", "1.0000"}));
    messages.answerMessage(frame::ResultYes);
    QTest::mouseClick(e->ekAktualisieren, Qt::LeftButton);
    EXPECT_EQ(messages.shownTexts().back(), t("Es wurde kein Preis angepasst !!")) << "only a supplier's price counts";
    EXPECT_EQ(spalte("Preis"), (QStringList{"30.0000", "0.2000", "0.2000"}));
    EXPECT_EQ(l.id(), kopie);
    EXPECT_EQ(e->preis->text(), t("0,20"));

    // "Sortieren": OK of the dialog numbers the lines afresh in the grid's order, the copy third.
    messages.answerMessage(frame::ResultYes);
    bool sortiert = false;
    // The click further down does not return while the modal dialog is open, so the code that
    // operates the dialog is queued beforehand and runs inside its event loop. Any other modal
    // window is closed, which turns a wrong dialog into a failed assertion instead of a hanging
    // test.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<articles::bom::Sortieren*>(w)) {
            sortiert = true;
            QTest::mouseClick(d->ok, Qt::LeftButton);
        } else if (w) {
            w->close();
        }
    });
    QTest::mouseClick(e->sortierKnopf, Qt::LeftButton);
    ASSERT_TRUE(sortiert) << "the sort dialog opens";
    EXPECT_EQ(scalar("SELECT stu_cpos FROM stueckliste WHERE stu_nid = ?", {kopie}).toString().trimmed(), t("003"));
    EXPECT_EQ(spalte("Artikel"), (QStringList{"Blech 2mm", "Schraube", "Schraube"}));

    QTest::mouseClick(e->neu, Qt::LeftButton);
    ASSERT_EQ(spalte("Artikel").size(), 4);
    const qint64 neu = l.id();
    EXPECT_EQ(l.value(t("stu_nuartid")).toInt(), 0) << "the new line is the current line";
    EXPECT_EQ(gezeigt(), neu);
    EXPECT_TRUE(e->artikel->isEnabled());

    // "-": the list of the lines; the new one (the last) ticked with the space bar, then OK.
    bool gezeigtListe = false;
    // Queued ahead of the click for the same reason as with the sort dialog. The dialog is
    // recognised by its object name, and a different one is rejected so that the test goes on and
    // fails.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != t("loeschen")) {
            if (d)
                d->reject();
            return;
        }
        gezeigtListe = true;
        auto* raster = d->findChild<QTableView*>(t("grid"));
        raster->setFocus();
        // Four lines are listed and the new one is last, hence row 3. Focus and current cell must
        // be set before the space bar, which acts on the current cell.
        raster->setCurrentIndex(raster->model()->index(3, 0));
        QTest::keyClick(raster, Qt::Key_Space);
        QTest::mouseClick(d->findChild<QPushButton*>(t("ok")), Qt::LeftButton);
    });
    QTest::mouseClick(e->weg, Qt::LeftButton);
    ASSERT_TRUE(gezeigtListe);
    EXPECT_EQ(spalte("Artikel"), (QStringList{"Blech 2mm", "Schraube", "Schraube"}));
    // Counting rows not marked deleted holds whether the line was removed or only flagged. The
    // count after it is 3: two lines from the setup and the copy.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nid = ? AND row_deleted = ?", {neu, false}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND row_deleted = ?", {kalk, false}).toInt(), 3);
}

TEST_P(ZeileneditorTest, ADoneOrderShowsWareneingang) {
    // Builds the chain the editor follows: the line points to an order position through
    // stu_nbdtid, and the position to an order that is both placed and done.
    const qint64 bes = insert("bestell", "bes_nid", {{"bes_lbestellt", true}, {"bes_lerledigt", true}});
    const qint64 bdt = insert("bestelldetails", "bdt_nid", {{"bdt_nbesid", bes}});
    // Position 001 is the sheet, the line that is current after opening, so no row has to be
    // selected. The literal for true comes from the database object because the test runs on
    // several engines.
    db->exec(t("UPDATE stueckliste SET stu_nbeskz = 3, stu_lbeskz = %1, stu_nbdtid = %2 WHERE stu_cpos = '001'")
                 .arg(db->trueLiteral())
                 .arg(bdt));
    Zeileneditor* e = oeffnen();
    ASSERT_NE(e, nullptr);
    const auto knoepfe = e->fortschritt->findChildren<QRadioButton*>();
    ASSERT_EQ(knoepfe.size(), 3);
    EXPECT_EQ(knoepfe[2]->text(), "Wareneingang");
    EXPECT_TRUE(knoepfe[2]->isChecked());
    EXPECT_TRUE(e->details->isEnabled());
    EXPECT_TRUE(e->bestellMenge->isEnabled());
    // "Details" opens the purchase position that serves the line, modally.
    std::vector<nav::EntryFormCall> aufrufe;
    // The handler only records the call and opens no form. It writes to a local vector by
    // reference, so it is unregistered right after the click, before an assertion can leave the
    // test.
    nav::registerEntryForm(t("position2"), [&](const nav::EntryFormCall& call) {
        aufrufe.push_back(call);
        return true;
    });
    e->details->click();
    nav::unregisterEntryForm(t("position2"));
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].args.value(0).toLongLong(), bdt);
    EXPECT_TRUE(aufrufe[0].modal);
}

TEST_P(ZeileneditorTest, TheDetailsPrintLaysOutTheLineCursor) {
    ASSERT_NE(oeffnen(), nullptr);
    QString fehler;
    const auto layout = report::readLayout(t(MIVO_SOURCE_DIR "/reports/kalkulation3.report.json"), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    const db::Cursor& liste = *form->session().cursor(t("curstueckliste"));
    // Each name the layout requires must be a column of the list cursor. Checking them one by one
    // names every missing column, where rendering alone would not single them out.
    for (const QString& name : layout->requiredNames)
        EXPECT_GE(liste.fieldIndex(name), 0) << name.toStdString();
    const auto dokument =
        report::render(*layout, sales::print::cursorZeilen(liste, t("curstueckliste")), {}, fehler);
    ASSERT_TRUE(dokument) << fehler.toStdString();
    // The two lines from the setup fit on a single page.
    EXPECT_EQ(dokument->pages.size(), 1u);
}

// Runs every test of the fixture once per engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, ZeileneditorTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
