// The stock places, stocktaking, levels grid and stock check as the program registers them, on
// a new tenant: the navigator rows 7 and 7001 and the menu rows open their forms, the toolbar's
// "Bestände erfassen" on the stock list opens the levels grid over the list's parcels, and the
// position editor's "Details zur Bestandsermittlung" the stock check of the position.
#include "app/MainWindow.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "sales/positions/forms/PositionForm.h"
#include "stock/inventory/forms/BestaendeForm.h"
#include "stock/inventory/forms/BestandsdetailsForm.h"
#include "stock/inventory/forms/InventurForm.h"
#include "stock/inventory/forms/LagerplForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/OffeneFenster.h"
#include "navigator/Hauptfrm.h"
#include "frame/nav/MenuBaum.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace I = stock::inventory::forms;

// Opens the stock forms the way their callers do and reads the results off the widgets. The
// fixture sets up one article with a stock of 3, held in one parcel at one stock place, and the
// tests reach it by the keys stored there. Forms that let the call return are fetched with offen
// and closed in TearDown; forms that block their caller go through modalGesehen, which inspects
// and closes them from a timer. The stock check is reached twice, directly and from the position
// editor, and must show the same shortage.
QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `ausloesen`, which opens a modal form of type Form; `pruefen` sees it before it closes.
template <class Form>
bool modalGesehen(const std::function<void()>& ausloesen, const std::function<void(Form&)>& pruefen) {
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    // The ticks are delivered by the event loop of the modal form while ausloesen is still
    // waiting. A repeating timer is used because the form may not be up at the first tick. The
    // lambda refers to locals of this function, which is sound since the timer is itself a local
    // and takes the connection with it.
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (Form* f = offen<Form>(); f && !gesehen) {
            // Set before pruefen runs, so a tick arriving while the check or the closing is in
            // progress does not start it again.
            gesehen = true;
            pruefen(*f);
            // A failed ASSERT inside pruefen returns from that lambda only, so the form is still
            // closed here and the blocked caller can go on.
            f->reject();
        }
    });
    uhr.start();
    ausloesen();
    uhr.stop();
    return gesehen;
}

class StockInventoryCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
        // The article's own stock and the parcel below both say 3, so the two records agree.
        artikel = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                 {{s("art_nnr"), s("BL-2")}, {s("art_ckbez"), s("Blech 2 mm")}, {s("art_llager"), true},
                                  {s("art_nbestand"), 3}});
        platz = insertKeyedRow(*db, s("lagerplatz"), s("lpl_nid"), {{s("lpl_cbez"), s("Halle 1")}});
        parcel = insertKeyedRow(*db, s("artlager"), s("ala_nid"),
                                {{s("ala_nartid"), artikel}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), 3}});
    }
    void TearDown() override {
        // The two forms opened through modalGesehen are absent here because that helper has
        // already rejected them.
        alleSchliessen<I::LagerplForm, I::InventurForm, sales::forms::PositionForm>();
        ProgramTenant::TearDown();
    }
    frame::ScriptedMessageService messages;
    qint64 artikel = 0, platz = 0, parcel = 0;
};

TEST_P(StockInventoryCallers, TheNavigatorRowsAndMenuRowsOpenTheirForms) {
    const nav::MenuBaumLoad geladen = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv"));
    EXPECT_TRUE(geladen.messages.isEmpty()) << geladen.messages.join(u'|').toStdString();
    for (const auto& [typ, form] : {std::pair{7, "lagerpl"}, std::pair{7001, "inventur"}}) {
        SCOPED_TRACE(form);
        const nav::MenuBaumRow* zeile = nav::findType(geladen.rows, typ);
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(zeile->formular, s(form));
        EXPECT_TRUE(nav::entryFormRegistered(s(form)));
    }
    QFile menu(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(menu.readAll());
    EXPECT_TRUE(text.contains(s(";DO FORM lagerpl;")));
    EXPECT_TRUE(text.contains(s(";DO FORM inventur;")));
    // With both flags false the call returns while the form is still open, so offen can find it on
    // the next line.
    EXPECT_TRUE(nav::openEntryForm({s("lagerpl"), {platz, 0}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    I::LagerplForm* p = offen<I::LagerplForm>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bezeichnung->text().trimmed(), s("Halle 1"));
    EXPECT_TRUE(nav::openEntryForm({s("inventur"), {0, 0}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_NE(offen<I::InventurForm>(), nullptr);
}

TEST_P(StockInventoryCallers, TheToolbarsBestaendeErfassenOpensTheLevelsGridOnTheStockList) {
    auto window = app::createMainWindow();
    // The cast is unchecked and relies on createMainWindow building a Hauptfrm.
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    // Qt reports a child as visible only when its ancestors are shown too. Without this the button
    // would count as hidden whatever the list type.
    window->show();
    navigator::StdToolbar2& bar = haupt->toolbar();
    QPushButton* b = bar.button(s("Basebutton3"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), s("Bestände erfassen"));
    // Changing the context does not touch the buttons by itself; Refresh applies it. Type 12 must
    // hide the button and -2002 must bring it back.
    bar.model().context.akt_typ = 12;
    bar.Refresh();
    EXPECT_FALSE(b->isVisible()) << "hidden on other lists";
    bar.model().context.akt_typ = -2002;
    bar.Refresh();
    EXPECT_TRUE(b->isVisible());
    // QPushButton::click does nothing on a disabled button, so the member is enabled before the
    // click below.
    bar.model().setEnabled(s("Basebutton3"), true);
    bar.Refresh();
    // Cleared first, so that finding it set afterwards shows that the click and the closing of the
    // grid asked for a refresh.
    frame::appContext().refresh.laktualisieren = false;
    EXPECT_TRUE(modalGesehen<I::BestaendeForm>([&] { b->click(); }, [](I::BestaendeForm& f) {
        EXPECT_EQ(f.windowTitle(), s("Bestände erfassen"));
    }));
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
}

TEST_P(StockInventoryCallers, TheStockCheckOpensForTheArticleAndQuantity) {
    EXPECT_TRUE(modalGesehen<I::BestandsdetailsForm>(
        [&] { nav::openEntryForm({s("bestandsdetails"), {artikel, s("5")}, true, false}); },
        [](I::BestandsdetailsForm& f) {
            ASSERT_EQ(f.hierarchie->topLevelItemCount(), 1);
            // Stock 3 less the requested 5 leaves -2. The quantity is handed over as text.
            EXPECT_EQ(f.hierarchie->topLevelItem(0)->text(4), s("-2"));
        }));
    // No row has this key, so the call must come back false. No timer stands ready here to close a
    // form.
    EXPECT_FALSE(nav::openEntryForm({s("bestandsdetails"), {artikel + 100, s("1")}, true, false})) << "an unknown article";
}

// "..." beside the position's stock: the stock check of the position's article and quantity.
TEST_P(StockInventoryCallers, ThePositionEditorsDetailsOpenTheStockCheck) {
    const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("AU-9")}});
    // The quantity of 5 is stored with the position, so the stock check must take it from there:
    // column 2 shows 5 and column 4 again 3 - 5 = -2.
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                                      {{s("adt_naufid"), auf}, {s("adt_npos"), s("1")}, {s("adt_nartid"), artikel}, {s("adt_nmenge"), 5}});
    // The editor stays open underneath while the stock check is shown over it, and is closed in
    // TearDown.
    ASSERT_TRUE(nav::openEntryForm({s("position"), {pos, auf}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    auto* form = offen<sales::forms::PositionForm>();
    ASSERT_NE(form, nullptr);
    auto* knopf = form->findChild<QPushButton*>(s("details_bestand"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->toolTip(), s("Details zur Bestandsermittlung"));
    EXPECT_TRUE(modalGesehen<I::BestandsdetailsForm>([&] { knopf->click(); }, [](I::BestandsdetailsForm& f) {
        ASSERT_EQ(f.hierarchie->topLevelItemCount(), 1);
        EXPECT_EQ(f.hierarchie->topLevelItem(0)->text(2), s("5"));
        EXPECT_EQ(f.hierarchie->topLevelItem(0)->text(4), s("-2"));
    })) << messages.shownTexts().join(u'|').toStdString();
}

// Runs each test above once for each engine that engines() returns, with a fresh fixture object
// every time.
INSTANTIATE_TEST_SUITE_P(Engines, StockInventoryCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
