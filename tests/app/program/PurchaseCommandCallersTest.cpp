// The purchase document commands as the program registers them: the form opened by name shows
// its command column, whose "Wareneingang" opens the goods receipt of the order; a confirmed
// print of a supplied-material note issues its stock through the registered after-print hook.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/commands/forms/BestellBefehle.h"
#include "purchase/forms/BestellForm.h"
#include "schema/Fields.h"
#include "purchase/receipt/forms/WareneingangForm.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QPointer>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
using db::Value;

template <typename T>
T* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class PurchaseCommandCallers : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SOURCE_DIR "/shipped/tables"));
        tenant_ = &PurchaseTenant::forEngine(GetParam());
        for (const char* t : {"notizen", "felder", "uiconfig", "columnsort", "berechtigungen", "versandart", "lieferbedingungen"})
            if (!tenant_->db().tableExists(QString::fromLatin1(t)))
                createSchemaTables(tenant_->db(), {t});
        frame::appContext().tenant.database = &tenant_->db();
        frame::appContext().user.nuserlogin = 1;
        f_ = std::make_unique<StockFixture>(tenant_->db());
    }
    void TearDown() override {
        // Closing one form may take windows of its own with it: only those still there go.
        QList<QPointer<QWidget>> weg;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<purchase::receipt::forms::WareneingangForm*>(w) || qobject_cast<purchase::forms::BestellForm*>(w))
                weg << w;
        for (const QPointer<QWidget>& w : weg)
            delete w.data();
        frame::appContext().tenant.database = nullptr;
        frame::appContext().nav.akt_ntyp = 0;
    }
    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
};

TEST_P(PurchaseCommandCallers, TheOrderFormsGoodsReceiptButtonOpensTheReceipt) {
    const qint64 order = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-77")}});
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(order)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("3"), 3)}});
    frame::ScriptedMessageService messages;
    frame::appContext().nav.akt_ntyp = 12;
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("bestell"), {order}, false}));
    auto* form = offen<purchase::forms::BestellForm>();
    ASSERT_TRUE(form);
    auto* spalte = form->findChild<purchase::commands::forms::BestellBefehle*>();
    ASSERT_TRUE(spalte);
    ui::BaseButton* eingang = spalte->knopf(purchase::commands::Befehl::Wareneingang);
    ASSERT_TRUE(eingang && eingang->isVisible() && eingang->isEnabled());
    eingang->click();
    EXPECT_TRUE(offen<purchase::receipt::forms::WareneingangForm>());
}

TEST_P(PurchaseCommandCallers, AConfirmedSuppliedMaterialNoteIssuesItsStock) {
    namespace M = F::lagerbewegungen;
    const qint64 place = f_->place(QStringLiteral("Hauptlager"), true);
    const qint64 blech = f_->article(QStringLiteral("Blech"));
    const qint64 lot = f_->parcel(blech, place, "10");
    const qint64 note = f_->insert(S::kTable, {{S::bes_nstatus, Value(6)}, {S::bes_nextid, Value("BL-1")}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(note)}, {B::bdt_nartid, Value(blech)}, {B::bdt_nlplid, Value(place)},
                                              {B::bdt_nmenge, Value::numeric(dec("4"), 3)}});
    ASSERT_TRUE(sales::print::nachdruckdienste().buchbeistell);
    db::DataSession session(tenant_->db());
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(sales::print::nachdruckdienste().buchbeistell(session, note));
    EXPECT_EQ(f_->stock(lot), dec("6"));
    EXPECT_EQ(f_->count(M::kTable, db::sqlText(u"{} = ?", M::lag_nbtdid), {pos}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseCommandCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
