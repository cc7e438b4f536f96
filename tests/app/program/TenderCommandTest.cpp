// "GAEB-Datei" of the sales document form as the program registers it: the customer's notes
// window closes before the take-over asks anything, so it cannot stand over the selection list.
#include "tests/sales/documents/forms/FormTenant.h"

#include "app/ProgramRegistration.h"
#include "exchange/forms/GaebViewer.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/KundenKopfteil.h"

#include <QPointer>

namespace mivo::test {
namespace {

class TenderCommandTest : public FormTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"aufgaeb"});
        // The viewer's file dialog is left without a choice: the take-over then reads nothing.
        vorher = exchange::forms::gaebDialoge().datei;
        exchange::forms::gaebDialoge().datei = [] { return QString(); };
    }
    void TearDown() override {
        exchange::forms::gaebDialoge().datei = vorher;
        FormTenant::TearDown();
    }
    std::function<QString()> vorher;
};

TEST_P(TenderCommandTest, TheNotesWindowClosesBeforeTheTenderIsRead) {
    insert("notizen", "not_nid", {{s("not_nadrid"), kunde}, {s("not_text"), s("Nur gegen Vorkasse")}, {s("not_wichtig"), true}, {s("not_lauf"), true}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    auto f = form(*doc);
    f->show();
    sales::forms::hinweiseZeigen(*doc);
    QPointer<QWidget> fenster = f->subform();
    ASSERT_TRUE(fenster && fenster->isVisible());
    sales::forms::BelegSeitenKontext k{*f, *doc};
    sales::forms::belegBefehl(s("GAEB-Datei"), k);
    EXPECT_EQ(f->subform(), nullptr);
    EXPECT_TRUE(!fenster || !fenster->isVisible());
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, TenderCommandTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
