// The take-over and the purchase choice as the program registers them: "Einkauf" of the
// supplier prices page opens `einkauf_auswahl` with the row's supplier and article, and a
// choice makes the document with the article's position (which then opens in `bestell`); a follow-up command's `posueber2`
// makes the call-off and hands its id back.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "purchase/Uebernahmeergebnis.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/takeover/forms/EinkaufAuswahlForm.h"
#include "purchase/takeover/forms/PositionsuebernahmeForm.h"
#include "schema/Fields.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>


namespace mivo::test {
namespace {

namespace F = mivo::fields;
using db::Value;

// Runs `tun` on the first visible window of the kind once the modal loop shows it.
template <class W>
void sobaldOffen(std::function<void(W&)> tun) {
    auto* uhr = new QTimer(qApp);
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, tun] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<W*>(w); f && f->isVisible()) {
                uhr->stop();
                uhr->deleteLater();
                tun(*f);
                return;
            }
    });
    uhr->start(20);
}

class PurchaseTakeoverCallers : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SOURCE_DIR "/shipped/tables"));
        tenant_ = &PurchaseTenant::forEngine(GetParam());
        // The rights check reads the denials of the tenant (shared with other suites of this
        // binary, which may have made the table already).
        if (!tenant_->db().tableExists(QStringLiteral("berechtigungen")))
            createSchemaTables(tenant_->db(), {"berechtigungen"});
        frame::appContext().tenant.database = &tenant_->db();
        frame::appContext().user.nuserlogin = 7;
        frame::appContext().nav.akt_ckey = QStringLiteral("BES");
        f_ = std::make_unique<StockFixture>(tenant_->db());
        f_->insert(F::nummern::kTable, {{F::nummern::num_ckey, Value("BES")}, {F::nummern::num_cmaske, Value("E-#####")},
                                        {F::nummern::num_nvon, Value(1)}, {F::nummern::num_nbis, Value(99999)}, {F::nummern::num_ntyp, Value(1)}});
    }
    void TearDown() override {
        // Guarded: a deleted form takes its own top-level children with it.
        alleSchliessen<purchase::forms::BestellForm>();
        frame::appContext().tenant.database = nullptr;
        frame::appContext().nav.akt_ckey.clear();
    }
    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
};

TEST_P(PurchaseTakeoverCallers, EinkaufOfTheSupplierPricesPageMakesTheDocument) {
    frame::ScriptedMessageService messages;
    const qint64 lieferant = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value("Stahl AG")}});
    const qint64 blech = f_->article(QStringLiteral("Blech 2mm"));
    f_->insert(F::artlief::kTable, {{F::artlief::arl_nartid, Value(blech)}, {F::artlief::arl_nadrid, Value(lieferant)},
                                    {F::artlief::arl_cartnr, Value("ST-2")}, {F::artlief::arl_npreis, Value::numeric(dec("7.5"), 2)}});
    sobaldOffen<purchase::takeover::forms::EinkaufAuswahlForm>([](purchase::takeover::forms::EinkaufAuswahlForm& f) {
        f.findChild<QPushButton*>(QStringLiteral("Bestellung"))->click();
        if (f.isVisible())
            f.reject();  // the choice was refused: the test fails below instead of waiting
    });
    // As the page calls it: (supplier of the row, article), modal.
    EXPECT_TRUE(nav::openEntryForm({QStringLiteral("einkauf_auswahl"), {lieferant, blech}, true}));
    EXPECT_EQ(f_->count(F::bestell::kTable, QStringLiteral("bes_nstatus = 0 AND bes_nadrid = ?"), {lieferant}), 1);
    EXPECT_EQ(f_->count(F::bestelldetails::kTable, QStringLiteral("bdt_nartid = ? AND bdt_cartnr = 'ST-2' AND bdt_npreis2 = 7.5"), {blech}), 1);
}

TEST_P(PurchaseTakeoverCallers, PosueberByNameHandsTheNewDocumentBack) {
    frame::ScriptedMessageService messages;
    const qint64 quelle = f_->insert(F::bestell::kTable, {{F::bestell::bes_nstatus, Value(0)}, {F::bestell::bes_nextid, Value("B-1")}});
    f_->insert(F::bestelldetails::kTable, {{F::bestelldetails::bdt_nbesid, Value(quelle)}, {F::bestelldetails::bdt_npos, Value("001")},
                                           {F::bestelldetails::bdt_nmenge, Value::numeric(dec("4"), 3)}});
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        sobaldOffen<purchase::takeover::forms::PositionsuebernahmeForm>([ok](purchase::takeover::forms::PositionsuebernahmeForm& f) {
            (ok ? f.okButton() : f.cancelButton())->click();
            if (f.isVisible())
                static_cast<QDialog&>(f).reject();
        });
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("posueber2"), {quelle, 5012, 12}, true}));
        const purchase::Uebernahmeergebnis& r = purchase::uebernahmeergebnis();
        EXPECT_EQ(r.labort, !ok);
        EXPECT_EQ(f_->count(F::bestell::kTable, QStringLiteral("bes_nstatus = 5")), ok ? 1 : 0);
        if (ok) {
            EXPECT_EQ(f_->value(F::bestell::kTable, r.nbestell, F::bestell::bes_ndach).toInt(), quelle);
            EXPECT_EQ(r.ckey, QStringLiteral("BES"));
        }
    }
    EXPECT_FALSE(nav::openEntryForm({QStringLiteral("posueber2"), {qint64(999999), 12, 0}, true}));
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("interner Fehler")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseTakeoverCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
