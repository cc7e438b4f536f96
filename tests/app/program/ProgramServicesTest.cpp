// Services the program wires between subsystems that do not know each other: the take-over's
// stock check and the payment recheck from the sales routines, and the fax outbox of the
// global settings once they can be read.
#include "app/PrintForms.h"
#include "app/ProgramRegistration.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "sales/receivables/Mahnlauf.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/Services.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "sales/followup/TakeOver.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "navigator/entries/EntryDeleteHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

class ProgramServices : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"artikel", "auftrag", "auftragdetail"});
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
    }
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    QTemporaryDir folder;
    frame::ScopedAppContext context;
};

// The available stock of the take-over is the stock on hand less what is reserved.
TEST_P(ProgramServices, TheTakeOverChecksTheStockLessTheReserved) {
    const qint64 art = test::insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nbestand"), 12}, {s("art_nreserviert"), 5}});
    const auto& pruefung = sales::followup::takeOverDienste().bestandspruefung;
    ASSERT_TRUE(pruefung);
    EXPECT_EQ(pruefung(*db, art), std::optional<db::Decimal>(db::Decimal(7)));
}

// Restoring a payment rechecks its invoice: the delivery note it came from counts as invoiced again.
TEST_P(ProgramServices, ThePaymentsDocumentIsRecheckedBySalesPositionCheck) {
    const qint64 lieferschein = test::insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 14}});
    const qint64 quelle = test::insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), lieferschein}, {s("adt_nmenge"), 4}});
    const qint64 rechnung = test::insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 13}});
    test::insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                         {{s("adt_naufid"), rechnung}, {s("adt_nmenge"), 3}, {s("adt_nadtid3"), quelle}});
    const auto& recheck = navigator::documentRecheck();
    ASSERT_TRUE(recheck);
    db::DataSession session(*db);
    EXPECT_EQ(recheck(session, rechnung), QString());
    EXPECT_EQ(db->scalar(s("SELECT \"adt_nberechnet\" FROM \"auftragdetail\" WHERE \"adt_nid\" = ?"), {quelle}).toDouble(), 3.0);
}

// The outbox named by "faxserver" becomes the fax transport after the login; a tenant without
// the setting offers no fax.
TEST_P(ProgramServices, TheFaxOutboxFollowsTheGlobalSetting) {
    QTemporaryDir outbox;
    ASSERT_TRUE(frame::saveglobsetting(s("faxserver"), outbox.path()));
    app::registerFaxOutbox();
    EXPECT_TRUE(output::hasFaxTransport());
    ASSERT_TRUE(frame::saveglobsetting(s("faxserver"), QString()));
    app::registerFaxOutbox();
    EXPECT_FALSE(output::hasFaxTransport());
}

// The dunning run asks its period through the period dialog: one date, "Direkt zum Drucker", the
// printer list and the several prints; Cancel is no answer.
TEST_P(ProgramServices, TheDunningAsksItsPeriodThroughThePeriodDialog) {
    namespace mc = masters::catalogues;
    mc::ZeitraumForm::setDruckerquellen([] { return QStringList{s("Büro"), s("Lager")}; }, [] { return s("Büro"); });
    const auto& zeitraum = sales::mahnung::mahndienste().zeitraum;
    ASSERT_TRUE(zeitraum);
    sales::mahnung::Zeitraumfrage frage;
    frage.caption = s("Zahlungen berücksichtigt bis");
    frage.check1 = s("Direkt zum Drucker");
    frage.datumLabel = s("Datum");
    frage.dvon = QDate(2026, 4, 30);
    QString titel;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<mc::ZeitraumForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        titel = form->windowTitle();
        form->check[0]->setChecked(true);
        form->drucker->setCurrentIndex(1);
        form->ok->click();
    });
    const auto antwort = zeitraum(frage);
    ASSERT_TRUE(antwort.has_value());
    EXPECT_EQ(titel, s("Zahlungen berücksichtigt bis"));
    EXPECT_EQ(antwort->dvon, QDate(2026, 4, 30));
    EXPECT_TRUE(antwort->l1);
    EXPECT_EQ(antwort->cdrucker, s("Lager"));
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<mc::ZeitraumForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->abbrechen->click();
    });
    EXPECT_FALSE(zeitraum(frage).has_value());
    mc::ZeitraumForm::setDruckerquellen([] { return QStringList(); }, [] { return QString(); });
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramServices, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
