// The line operations on the grid page of the article form: the buttons, a line added, inserted
// and copied from the page, "Laserteil" by the line's component and the outside-work target box.
#include "tests/articles/bom/BomTenant.h"

#include "app/StuecklistenForms.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/forms/StuecklistenSeite.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/RecordLockService.h"
#include "tests/articles/ArtikelFormSetup.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>

namespace mivo::test {
namespace {

using articles::bom::StuecklistenSeite;
// Turns UTF-8 literals into QString, which the umlauts in names such as "Stückliste" depend on.
QString t(const char* s) { return QString::fromUtf8(s); }

// Initialising a constant through a lambda runs the code during static initialisation, before a
// test body can ask for the variable. A directory already set in the environment is kept.
const bool kGelieferteTabellen = [] {
    if (qEnvironmentVariableIsEmpty("MIVO_SHIPPED_DATA_DIR"))
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
    return true;
}();

// Answers a lock conflict with "give up" at once. A real dialog would wait for a click and hang
// the test run.
class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// Opens the real article form on a small bill: line l1 with a material component and line l2 as
// free text under an outside-work cost type. SetUp replaces several process-wide hooks, and
// TearDown has to put each of them back.
class Zeilenknoepfe : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz", "artpreis", "artlager",
                                 "lagerplatz", "artikel_vpe", "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben",
                                 "sprachen", "uiconfig", "masartikel", "beschichtung", "bestell", "texte", "zeichnungen", "artschneid",
                                 "merkmale", "zwerte", "zpositionen"});
        // The paths point into the test's own folder, and the ini file is created empty there, so
        // settings of the machine running the test have no influence.
        context->context().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(t("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // A calculator that does nothing takes the hook's place, so a save does not recalculate
        // article prices through it.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        // RecordLocks keeps working with the service it is given, so the service is opened first
        // and, in TearDown, released last.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        // Two lookup codes are known: 2 leads to articles, 99 to cost types. For any other code
        // the source answers std::nullopt.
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
        app::registerStuecklistenForms();
        // grp_nart separates the kinds: 3 is outside work, for which the page shows the target
        // box, and 1 is an ordinary cost type.
        fremd = insert("stugrp", "grp_nid", {{"grp_cbez", "Fremdleistungen"}, {"grp_nart", 3}});
        blech = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}, {"grp_nart", 1}});
        owner = artikel("P-100", {{"art_nfert", 1}});
        material = artikel("M-1", {{"art_nek", 12.5}});
        l1 = zeile(owner, material, 1, "001", {{"stu_nsort", 1}, {"stu_ngrpid", blech}, {"stu_nkalk1", 1}});
        l2 = zeile(owner, 0, 1, "002", {{"stu_nsort", 2}, {"stu_ngrpid", fremd}, {"stu_cartbez", "Verzinken"}, {"stu_nkalk1", 1}});
    }
    void TearDown() override {
        // The form goes first, because it was given raw pointers to the locks and the lock dialog.
        // The hooks and the current component line are global and would otherwise reach into the
        // next test; the lambdas and the base class's database follow in that order.
        form.reset();
        articles::bom::setKomponentenzeile(0);
        articles::registerArtikelSeite(t("stueckliste"), {});
        ui::setLookupTypeSource({});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        BomTenant::TearDown();
    }
    // Opens the form on the owner and returns its bill page. The page belongs to the form, so the
    // pointer is valid until the next call or TearDown resets the form. It is null if the page was
    // not built, which is why callers assert on it.
    StuecklistenSeite* oeffnen() {
        form.reset();
        articles::ArtikelAufruf aufruf;
        aufruf.nid = owner;
        // The last argument grants every permission asked for, so no button is disabled for lack
        // of rights.
        form = std::make_unique<articles::ArtikelForm>(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                       [](const QString&, int) { return true; });
        EXPECT_TRUE(form->geoeffnet()) << messages.shownTexts().join(t(" | ")).toStdString();
        // The form has to be shown: isVisible on a child widget is true only if its parents are
        // visible too.
        form->resize(1500, 900);
        form->show();
        EXPECT_TRUE(form->seiten->zeigen(t("Stückliste")));
        return form->seiten->findChild<StuecklistenSeite*>();
    }
    // Processing events lets work queued by the row change finish before the test looks at the
    // buttons.
    void zeileWaehlen(StuecklistenSeite& p, int reihe) {
        p.grid1->selectRow(reihe);
        QCoreApplication::processEvents();
    }
    // Counts the owner's undeleted lines in the database, not in the grid. The literal for false
    // comes from the connection, since the engines write it differently.
    int zeilen() { return scalar(t("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND row_deleted = %1").arg(db->falseLiteral()), {owner}).toInt(); }
    // Takes a picture only if MIVO_BOM_SCREENSHOTS names a folder; otherwise it returns at once.
    // The whole root window is captured, so the form is first moved to the corner and raised, and
    // half a second is left for painting.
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

    // The order of these members matters: C++ destroys them in reverse, so the form goes before
    // the dialog, the locks and the service it uses, even without TearDown.
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
    std::unique_ptr<articles::ArtikelForm> form;
    qint64 fremd = 0, blech = 0, owner = 0, material = 0, l1 = 0, l2 = 0;
};

TEST_P(Zeilenknoepfe, ButtonsAddInsertCopyAndTheLaserAndTargetControls) {
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->knoepfe, nullptr);
    auto& k = *p->knoepfe;
    // The ampersand is part of the text: Qt underlines the letter after it and makes it the
    // shortcut key.
    EXPECT_EQ(k.neu->text(), "&Hinzufügen");
    EXPECT_EQ(k.einfuegen->text(), "&Zeile einfügen");
    EXPECT_EQ(k.teil->toolTip(), "Neues Teil");
    EXPECT_FALSE(k.baugruppe->isVisible()) << "only a configuration script shows it";
    EXPECT_TRUE(k.neu->isEnabled());

    zeileWaehlen(*p, 0);
    EXPECT_FALSE(k.laser->isEnabled()) << "a material component";
    EXPECT_FALSE(k.ziel->isVisible());
    zeileWaehlen(*p, 1);
    EXPECT_TRUE(k.laser->isEnabled()) << "a free text";
    ASSERT_TRUE(k.ziel->isVisible()) << "an outside-work line shows its target";
    EXPECT_EQ(k.zielLabel->text(), "Stücklistenteil");
    // The choices are the named component line M-1, the owner itself and one more entry. The owner
    // is stored as its negated article id, which keeps it apart from the line ids.
    ASSERT_EQ(k.ziel->count(), 3);
    EXPECT_EQ(k.ziel->itemText(0), "M-1");
    EXPECT_EQ(k.ziel->itemData(1).toLongLong(), -owner);
    k.ziel->setCurrentIndex(0);
    // Qt sends activated when a user picks an entry, not on setCurrentIndex, so the signal is sent
    // by hand to reach the page's handler.
    emit k.ziel->activated(0);
    bild("stueckliste_zeilenknoepfe");
    ASSERT_TRUE(form->saveall());
    EXPECT_EQ(scalar("SELECT stu_nstuid FROM stueckliste WHERE stu_nid = ?", {l2}).toLongLong(), l1);

    // On the tab "Blech" a new line takes that cost type; then one is inserted in front of the first.
    p->seiten->setCurrentIndex(p->seiten->count() - 1);
    const qint64 tab = p->getgrpid();
    // false appends at the end, true inserts in front of the selected line. The row count is
    // already 3 before any saveall, so the new line is written straight away.
    k.hinzufuegen(false);
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(scalar("SELECT stu_ngrpid FROM stueckliste WHERE stu_nsort = 3 AND stu_nartid = ?", {owner}).toLongLong(), tab);
    p->seiten->setCurrentIndex(0);
    zeileWaehlen(*p, 0);
    k.hinzufuegen(true);
    // The raised sort numbers of the lines behind the inserted one have to be saved before the
    // database can be asked for them: l1 goes from 1 to 2.
    ASSERT_TRUE(form->saveall());
    EXPECT_EQ(zeilen(), 4);
    EXPECT_EQ(scalar("SELECT stu_nsort FROM stueckliste WHERE stu_nid = ?", {l1}).toInt(), 2) << "raised";
    EXPECT_EQ(p->grid1->model()->rowCount(), 4);

    zeileWaehlen(*p, 1);
    // Copying adds the fifth line to the table without a separate save.
    k.kopieren();
    EXPECT_EQ(zeilen(), 5);
}

// The component lookup reads the article table under the form's own alias; the owner's row is
// put back, so that the form's OK saves the owner without asking about the component's uses.
TEST_P(Zeilenknoepfe, AComponentChosenOnTheGridLeavesTheOwnerForTheSave) {
    const qint64 blech2 = artikel("M-2", {{"art_nek", 3}});
    // This second use gives the form a reason to ask about the component's uses, should the
    // article cursor be left standing on M-2.
    zeile(artikel("P-200"), blech2, 1, "001");  // M-2 stands in another bill as well
    StuecklistenSeite* p = oeffnen();
    ASSERT_NE(p, nullptr);
    zeileWaehlen(*p, 1);
    // The pick is played through by hand: the box gets the id, the handler takes the component
    // over into the selected free-text line, and the page is refreshed. After that the form's
    // article cursor must stand on the owner again.
    p->artikel->setValue(blech2);
    p->komponenteGewaehlt();
    p->seiteAuffrischen();
    EXPECT_EQ(form->session().cursor("artikel")->id(), owner);
    // Messages shown up to this point do not count; the loop below looks at those the OK itself
    // brings up.
    const int vorher = int(messages.shown().size());
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    for (std::size_t i = std::size_t(vorher); i < messages.shown().size(); ++i)
        EXPECT_FALSE(messages.shown()[i].text.contains(t("wird in Stücklisten verwendet"))) << messages.shown()[i].text.toStdString();
    // The choice must also have reached the table: l2 was a free text and now holds M-2 as its
    // component.
    EXPECT_EQ(scalar("SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?", {l2}).toLongLong(), blech2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeilenknoepfe, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
