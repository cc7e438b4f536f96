// The page "Stückliste" at the article form's first size on a screen of 1366×768: the line's
// controls beside the grids stand whole within the window.
#include "tests/articles/bom/BomTenant.h"

#include "app/StuecklistenForms.h"
#include "articles/bom/forms/StuecklistenSeite.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/RecordLockService.h"
#include "tests/articles/ArtikelFormSetup.h"
#include "ui/base/Rollbereich.h"

#include <QApplication>
#include <QFile>
#include <QScrollArea>

namespace mivo::test {
namespace {

using articles::bom::StuecklistenSeite;

QString t(const char* s) { return QString::fromUtf8(s); }

// Takes the place of the lock dialog and answers with giving up, so a locked record cannot leave
// the test waiting for a user.
class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// Builds what the complete article form needs to open: further tables, paths into the test's
// folder, a lock service and the registered page. The test then works on the real form and its
// geometry.
class StuecklistenSeiteLayoutTest : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz", "artpreis", "artlager",
                                 "lagerplatz", "artikel_vpe", "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben",
                                 "sprachen", "uiconfig", "masartikel", "beschichtung", "bestell", "texte", "zeichnungen"});
        // Settings and definition files are looked for in the test's own folder, so the
        // workstation's files have no influence. The ini file is created empty below.
        context->context().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(t("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // Price calculation is replaced by a function that does nothing, as the layout does not
        // depend on it. The registration is global and is taken back in TearDown.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        lockService = db::RecordLockService::open(scratch->info());
        // Holds on to the database and the lock service, so both must exist before it and outlast
        // it.
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        app::registerStuecklistenForms();
    }
    // Undoes the global registrations and then releases in reverse order: the locks before their
    // service, and the base with its database last.
    void TearDown() override {
        articles::registerArtikelSeite(t("stueckliste"), {});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        BomTenant::TearDown();
    }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
};

// Fitted to a screen of 1366×768 as the program fits it on opening, the page stands in the
// window: the line's controls beside the grids are whole in width, and the panel with its own
// scrolling ends within the window instead of below it (the taller description page does not
// hold it that high). At the form's narrowest the grids give way, not the controls.
TEST_P(StuecklistenSeiteLayoutTest, TheLineControlsStandWholeInTheWindow) {
    const qint64 stk = unit(t("Stk"), 4);
    const qint64 teil = artikel(t("T-1"), {{"art_nek", 4}, {"art_neinid", stk}, {"art_neinid2", stk}});
    const qint64 owner = artikel(t("P-100"), {{"art_nfert", 1}});
    zeile(owner, teil, 2, t("001"), {{"stu_cartbez", "Schraube"}, {"stu_neinid", stk}, {"stu_neinid2", stk}});
    articles::ArtikelAufruf aufruf;
    aufruf.nid = owner;
    // The form lives on the stack, so it is gone before TearDown frees the locks it was given.
    articles::ArtikelForm form(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false, [](const QString&, int) { return true; });
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    auto* holder = form.findChild<ui::Rollbereich*>(t("formInhalt"));
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(form.seiten->zeigen(t("Stückliste")));
    auto* p = form.seiten->findChild<StuecklistenSeite*>();
    ASSERT_NE(p, nullptr);
    auto* panel = p->findChild<QScrollArea*>(t("zeilenfelder"));
    ASSERT_NE(panel, nullptr);
    // Gives a widget's rectangle in the coordinates of the visible area, so it can be compared
    // with the viewport's own rectangle however deeply the widget is nested.
    const auto imFenster = [&](QWidget* w) {
        return QRect(w->mapTo(holder->viewport(), QPoint(0, 0)), w->size());
    };
    // The screen is passed as a fixed rectangle, so the result does not depend on the monitor the
    // test runs on.
    holder->fensterEinpassen(form, QRect(0, 0, 1366, 768));
    // Lets pending layout work finish; geometry read earlier could still be that of the old size.
    QApplication::processEvents();
    EXPECT_LE(form.width(), 1366);
    EXPECT_TRUE(holder->viewport()->rect().contains(imFenster(panel)))
        << "the panel ends at " << imFenster(panel).bottom() << ", the window's view at " << holder->viewport()->rect().bottom();
    EXPECT_TRUE(holder->viewport()->rect().contains(imFenster(p->knoepfe))) << "the line buttons below the grids are in view";
    // The invalid QSize() marks the second pass, which shrinks the form to its minimum. The first
    // pass keeps the size from the fitting and does not resize, so the order matters.
    for (const QSize groesse : {QSize(1366, 768), QSize()}) {
        SCOPED_TRACE(groesse.isValid() ? "1366x768" : "narrowest");
        if (!groesse.isValid()) {
            form.resize(form.minimumSizeHint());
            QApplication::processEvents();
        }
        // Checks the need for space before the single widgets: a content wider than the viewport
        // would be cut or need scrolling sideways.
        EXPECT_LE(panel->widget()->minimumSizeHint().width(), panel->viewport()->width()) << "nothing cut at the right";
        const QRect sicht = panel->viewport()->rect();
        for (QWidget* w : panel->widget()->findChildren<QWidget*>()) {
            // Skips controls hidden within the panel, whose positions mean nothing, and separate
            // windows such as popups, which are not laid out in it.
            if (!w->isVisibleTo(panel) || w->isWindow())
                continue;
            const QRect lage(w->mapTo(panel->viewport(), QPoint(0, 0)), w->size());
            // QRect::right() is left + width - 1 on both sides, so a control filling a viewport
            // 300 wide has 299 against 299 and passes.
            EXPECT_LE(lage.right(), sicht.right()) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    // The answer is laid ready before closing, because cancelClick() runs straight through and a
    // question would find no user.
    messages.answerMessage(frame::ResultYes);
    form.cancelClick();
}

// Runs the layout test once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, StuecklistenSeiteLayoutTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
