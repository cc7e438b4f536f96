// The goods receipt as the program registers it: the toolbar's "Wareneingang" on the list of
// purchase orders opens the form on the order; a quantity typed and saved is there when the
// receipt of the order is opened again.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "schema/Fields.h"
#include "purchase/receipt/forms/WareneingangForm.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseButton.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/ToolbarModel.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Spaltenkoepfe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
using db::Value;
using purchase::receipt::forms::WareneingangForm;

// openEntryForm only reports success, so the form is searched for among the top-level windows. The
// visibility check skips a form that is closed but not yet destroyed; nullptr therefore serves the
// tests as proof that a form has closed.
WareneingangForm* offenerEingang() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<WareneingangForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Runs every case against a real tenant database, once per engine. The fixture only points at the
// tenant and does not own it, but builds its StockFixture anew for each case on the same database
// the forms read, so rows inserted by a test are visible to the form.
class GoodsReceiptCallers : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    // The forms are opened by name and get no database passed, so tenant and user must stand in
    // the global context before a test opens one.
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SOURCE_DIR "/shipped/tables"));
        tenant_ = &PurchaseTenant::forEngine(GetParam());
        frame::appContext().tenant.database = &tenant_->db();
        frame::appContext().user.nuserlogin = 7;
        f_ = std::make_unique<StockFixture>(tenant_->db());
    }
    // Closes the forms while the context still has its database; a failed ASSERT can leave one
    // open, and it must not live on without a tenant.
    void TearDown() override {
        test::alleSchliessen<WareneingangForm>();  // guarded: a deleted form takes its top-level children along
        frame::appContext().tenant.database = nullptr;
    }
    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
};

TEST_P(GoodsReceiptCallers, TheToolbarShowsTheReceiptOnPurchaseOrdersWithRight32) {
    navigator::ToolbarMember m;
    m.name = QStringLiteral("wareneingang");
    // Only the name is given; the rule and lAlwaysEnabled checked below are filled in by this
    // call. The ASSERT after it stops the test before the loop would call a missing rule.
    navigator::completeEntryMember(m);
    ASSERT_TRUE(m.rule);
    const struct {
        int typ;
        // Only type 12 together with the right shows the button: 12 without it stays hidden, and
        // so do 11 and 112 with it.
        bool recht, sichtbar;
    } faelle[] = {{12, true, true}, {12, false, false}, {11, true, false}, {112, true, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        navigator::ToolbarContext c;
        c.akt_typ = f.typ;
        // Grants every right except 32, which follows the case. A rule asking for another number
        // would show the button in the case {12, false} and fail there.
        c.right = [&f](int r) { return r == 32 ? f.recht : true; };
        EXPECT_EQ(m.rule(c), f.sichtbar);
    }
    EXPECT_TRUE(m.lAlwaysEnabled);
}

// Follows one position of 10 through two receipts: 4 are delivered and saved, which leaves 6 open,
// then a second receipt is edited and cancelled, which must leave the stored 4 untouched.
TEST_P(GoodsReceiptCallers, OpenedOnAnOrderEditedSavedAndReopened) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    // Takes the messages in place of dialog boxes and keeps their texts, which the refused entries
    // further down are checked against.
    frame::ScriptedMessageService messages;
    const qint64 place = f_->place(QStringLiteral("Hauptlager"), true);
    const qint64 article = f_->article(QStringLiteral("Blech 2mm"));
    const qint64 besid = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value(qint64(4711))}});
    // The id is kept so that the stored result can be read back from the position's row,
    // independently of what the form shows.
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value("001")}, {B::bdt_nartid, Value(article)},
                                              {B::bdt_nlplid, Value(place)}, {B::bdt_nmenge, Value::numeric(dec("10"), 3)}});
    EXPECT_FALSE(nav::openEntryForm({QStringLiteral("wareneingang"), {qint64(999999)}, false, false})) << "no such document";
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {besid}, false, false}));
    WareneingangForm* form = offenerEingang();
    ASSERT_NE(form, nullptr) << "modeless beside the list";
    EXPECT_EQ(form->ueberschrift->text(), QStringLiteral("Wareneingang 4711"));
    ASSERT_EQ(form->grid->rowCount(), 1);
    // Columns count from 0, so index 27 below is the last of the 28.
    EXPECT_EQ(form->grid->columnCount(), 28);
    EXPECT_EQ(form->grid->horizontalHeaderItem(27)->text(), QStringLiteral("Untermengen akz."));
    // Entered once in the form's head, yet expected on the position's row after saving.
    form->lsnr->setText(QStringLiteral("LS-5"));
    // Setting the item's text raises the table's change signal at once, as an edit by the user
    // would, so the open quantity can be checked on the next line: 10 - 4 = 6.
    form->grid->item(0, WareneingangForm::kLiefermenge)->setText(QStringLiteral("4"));
    EXPECT_EQ(form->grid->item(0, WareneingangForm::kOffen)->text(), QStringLiteral("6"));
    form->okButton()->click();
    EXPECT_EQ(offenerEingang(), nullptr) << "OK closes the form";
    QApplication::processEvents();
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("4"));
    // Trimmed so that blanks padding the stored text do not matter in the comparison.
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed(), QStringLiteral("LS-5"));

    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {besid}, false, false}));
    // The old pointer belongs to the closed form, so the new one has to be looked up again.
    form = offenerEingang();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->grid->rowCount(), 2) << "the earlier delivery and a new row for the rest";
    EXPECT_EQ(form->grid->item(0, WareneingangForm::kKomplett)->text(), QStringLiteral("Teil."));
    EXPECT_EQ(form->grid->item(0, WareneingangForm::kLiefermenge)->text(), QStringLiteral("4"));
    EXPECT_EQ(form->grid->item(1, WareneingangForm::kOffen)->text(), QStringLiteral("6"));
    // A refused entry has two effects to check: the message, and the cell going back to the row's
    // unchanged value, here 0.
    form->grid->item(1, WareneingangForm::kLiefermenge)->setText(QStringLiteral("-1"));
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("Negative Mengen sind im Wareneingang nicht zulässig")));
    EXPECT_EQ(form->grid->item(1, WareneingangForm::kLiefermenge)->text(), QStringLiteral("0")) << "the cell shows the row as before";
    // The row's place button picks through the navigator as picker of stock places.
    const qint64 halle = f_->place(QStringLiteral("Halle 2"));
    // "Halle 2" was inserted while the form was already open, so its name in the cell below cannot
    // stem from anything read on opening.
    int gefragt = 0;
    // Stands in for the navigator: notes which type was asked for and answers with the new place.
    // It captures local variables by reference and is set globally, so it is removed right after
    // the click, which runs the picker before it returns.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        gefragt = r.ntype;
        return ui::LookupPick{halle, 0};
    });
    qobject_cast<QPushButton*>(form->grid->cellWidget(1, WareneingangForm::kLager))->click();
    ui::setLookupPicker({});
    EXPECT_EQ(gefragt, 7);
    EXPECT_EQ(form->grid->item(1, WareneingangForm::kLagerort)->text(), QStringLiteral("Halle 2"));
    // Text that is no number is refused the same way as the negative quantity, with the cell back
    // at 0.
    form->grid->item(1, WareneingangForm::kLiefermenge)->setText(QStringLiteral("zehn"));
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("„zehn“ ist keine Zahl.")));
    EXPECT_EQ(form->grid->item(1, WareneingangForm::kLiefermenge)->text(), QStringLiteral("0"));
    // At this point the form holds a changed place but no accepted quantity.
    form->cancelButton()->click();
    EXPECT_EQ(offenerEingang(), nullptr) << "Abbrechen closes without a question";
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("4")) << "nothing of the cancelled receipt is stored";
}

// Every column reads as German words and fits its caption; an order not yet numbered heads the
// form without a "0".
TEST_P(GoodsReceiptCallers, HeadersAreCaptionsAndAnUnnumberedOrderShowsNoZero) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    frame::ScriptedMessageService messages;
    const qint64 place = f_->place(QStringLiteral("Hauptlager"), true);
    // A stored number of 0 means not yet numbered: 4712 gives "Wareneingang 4712", 0 gives the
    // bare word.
    const struct {
        qint64 nummer;
        const char* kopf;
    } faelle[] = {{4712, "Wareneingang 4712"}, {0, "Wareneingang"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        const qint64 besid = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value(fall.nummer)}});
        f_->insert(B::kTable, {{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value("001")}, {B::bdt_nlplid, Value(place)},
                               {B::bdt_nmenge, Value::numeric(dec("10"), 3)}});
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {besid}, false, false}));
        WareneingangForm* form = offenerEingang();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ueberschrift->text(), QString::fromUtf8(fall.kopf));
        // The window title stays without the number in both cases; only the heading carries it.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Wareneingang"));
        EXPECT_EQ(roheKoepfe(*form->grid), QStringList{});
        EXPECT_EQ(abgeschnitteneKoepfe(*form->grid), QStringList{});
        // Checks that these captions are present, not their order, nor that they are the only
        // ones.
        const QStringList koepfe = spaltenkoepfe(*form->grid);
        for (const char* k : {"Pos.", "Lagerort", "Zeichnungs-Nr.", "Angenommen von", "Bestellmenge", "Offen", "VPE-Menge", "VPE-Einheit",
                              "Liefermenge", "Lieferdatum", "Untermengen akz."})
            EXPECT_TRUE(koepfe.contains(QString::fromUtf8(k))) << k;
        // Closed before the next round, because offenerEingang returns the first visible form and
        // could otherwise find this one again.
        form->cancelButton()->click();
    }
}

// A picture of the form with a partly delivered, a new and an undelivered row (MIVO_SHOT_WARENEINGANG
// names the file; under Xvfb).
TEST_P(GoodsReceiptCallers, Screenshot) {
    // Limited to one engine, as each engine's run would write to the same file.
    const QString datei = qEnvironmentVariable("MIVO_SHOT_WARENEINGANG");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    namespace T = F::teillieferungen;
    frame::ScriptedMessageService messages;
    const qint64 place = f_->place(QStringLiteral("Hauptlager"), true);
    f_->place(QStringLiteral("Halle 2"));
    const qint64 article = f_->article(QStringLiteral("Blech 2mm"));
    const qint64 besid = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value(qint64(4711))},
                                                {S::bes_mans, Value("Stahlhandel Muster GmbH\rIndustriestr. 4\r12345 Musterstadt")}});
    // The delivered quantity of 4 is written by hand here and must agree with the delivery row
    // inserted next; together they make the position partly delivered, with 6 of 10 open.
    const qint64 teilweise = f_->insert(B::kTable, {{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value("001")}, {B::bdt_nartid, Value(article)},
                                                    {B::bdt_cartnr, Value("BL-2")}, {B::bdt_mpos, Value("Blech 2 mm verzinkt")},
                                                    {B::bdt_cabmess, Value("2000 x 1000 x 2")}, {B::bdt_nmenge2, Value::numeric(dec("4"), 3)},
                                                    {B::bdt_nlplid, Value(place)}, {B::bdt_nmenge, Value::numeric(dec("10"), 3)}});
    f_->insert(T::kTable, {{T::tei_nbdtid, Value(teilweise)}, {T::tei_nmenge, Value::numeric(dec("4"), 3)}, {T::tei_nlplid, Value(place)},
                           {T::tei_clsnr, Value("LS-1")}, {T::tei_ddatum, Value(QDate(2026, 12, 1))}});
    // Has neither a delivered quantity nor a place, which gives the undelivered row.
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value("002")}, {B::bdt_nartid, Value(article)},
                           {B::bdt_cartnr, Value("RO-30")}, {B::bdt_mpos, Value("Rohr 30 x 2")}, {B::bdt_nmenge, Value::numeric(dec("25"), 3)}});
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {besid}, false, false}));
    WareneingangForm* form = offenerEingang();
    ASSERT_NE(form, nullptr);
    // The capture below gets only a file name, not the form, so the form is placed at the screen's
    // corner first.
    form->move(0, 0);
    form->resize(1590, 700);
    form->lsnr->setText(QStringLiteral("LS-77"));
    bildschirmfoto(datei);
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsReceiptCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
