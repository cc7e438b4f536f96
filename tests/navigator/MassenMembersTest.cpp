// The members of the bulk changes and the invoice XML on the main window's toolbar: shown on
// their lists, and "Crossinx" clicked on the invoice list writes the marked invoice's file
// and hands it to the print dialog's mail action.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/nav/Subsystems.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/ToolbarWidgets.h"

#include <QFile>
#include <QPushButton>

using namespace mivo;

namespace {

// Reads the literal as UTF-8, which the umlauts in names and texts need.
QString t(const char* s) { return QString::fromUtf8(s); }

// Prepares two invoices, RE/1 and RE/2, for the same customer and with the same status, so only
// the mark decides which one is sent.
class MassenMembersTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "person", "umsatzsteuer", "mengeneinheit", "auftragzusatz", "kdzusatz",
                                       "zahlungen", "werk", "auftragsarten", "kundenstati", "prioritäten", "columnsort"});
        frame::AppContext& ctx = frame::appContext();
        ctx.user.nuserlogin = 1;
        ctx.paths.cdefpath = folder.path();
        ctx.paths.ctempdir = folder.filePath(t("tmp"));
        navigator::registerToolbarMembers();
        // The builder is what fills the list area when a node is clicked; it has to be set before
        // the test clicks one.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        db->exec(t("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cvname, adr_ckdnr) VALUES (1, 'KUNDE', 'Kunde & Co', 'K1')"));
        for (int i = 1; i <= 2; ++i)
            db->exec(t("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nadrid, auf_cfaufnr, auf_nwert, auf_deing) VALUES (?, 13, 1, ?, 100, ?)"),
                     {i, QStringLiteral("RE/%1").arg(i), QDate(2026, 3, 2)});
    }
    // The builder and the subsystem handler are registered outside the window and outlive it. The
    // handler also holds references to local variables of the test, so it must be gone before
    // anything else could call it.
    void TearDown() override {
        navigator::setListBuilder({});
        nav::registerSubsystem(t("ausdruck"), {});
        NavTenant::TearDown();
    }
};

TEST_P(MassenMembersTest, CrossinxOnTheInvoiceListSendsTheMarkedInvoice) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    // Selecting the node brings up the invoice list and with it the toolbar members of that list.
    test::clickNode(window.haupt(), t("Vertrieb"), t("RE"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    ASSERT_EQ(test::listedIds(area).size(), 2u);
    QPushButton* crossinx = window.toolbar().button(t("Basebutton41"));
    ASSERT_TRUE(crossinx && crossinx->isVisible());
    EXPECT_EQ(crossinx->text(), t("Crossinx"));
    // Members of other lists may exist or not; if they do, they must not be visible here.
    for (const char* fremd : {"Basebutton21", "Basebutton7", "Basebutton55", "Basebutton73"})
        if (QPushButton* b = window.toolbar().button(t(fremd))) {
            EXPECT_FALSE(b->isVisible()) << fremd;
        }

    // The schema goes into the folder that cdefpath points to, before the click that needs it.
    QFile::copy(t(MIVO_EINVOICE_XSD), folder.filePath(t("Crossinx_Standard_XML.xsd")));
    // The path comes first, because the mailbox setting is saved to the global settings right
    // after.
    frame::appContext().paths.cmivoglobini = folder.filePath(t("mivoglob.ini"));
    ASSERT_TRUE(frame::saveglobsetting(t("crossinx_postfach"), t("rechnung@dienst.example")));
    std::vector<qint64> gesendet;
    // Stands in for the print dialog: it notes the id it is asked to send and reports success.
    nav::registerSubsystem(t("ausdruck"), [&](const QVariantMap& a, QVariantMap&) {
        gesendet.push_back(a.value(t("nid")).toLongLong());
        return true;
    });
    // Marks by record id, not by row position.
    area.model()->setTicked({2});
    for (int i = 0; i < 8; ++i)
        messages.answerMessage(frame::ResultOk);  // the empty fields of the bare invoice
    crossinx->click();
    // One call with id 2. The slash in RE/2 cannot stand in a file name, so the file is RE_2.xml;
    // the unmarked invoice leaves no file.
    EXPECT_EQ(gesendet, (std::vector<qint64>{2}));
    EXPECT_TRUE(QFile::exists(folder.filePath(t("tmp/RE_2.xml"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(t("tmp/RE_1.xml"))));
}

// Runs the test once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, MassenMembersTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
