// The page "GAEB": the tender header of a document made by hand starts empty; typed values are
// saved with the document into a new `aufgaeb` row, and Cancel leaves no row behind.
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/forms/GaebinfoPanel.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

namespace mivo::test {
namespace {

using sales::panels::forms::GaebinfoPanel;

// Checks how the tender header page stores its data, from showing the page to the row in the
// table. The panel edits a row buffered in the document's session, and saving the form writes it
// to the database. The test therefore looks at two places: the session's cursor for typed values,
// and the database itself for what was really stored.
class GaebinfoPanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"aufgaeb"});
        sales::forms::registerBelegPanel(s("gaebinfo"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new GaebinfoPanel(k, parent);
        });
    }
    void TearDown() override {
        sales::forms::registerBelegPanel(s("gaebinfo"), {});
        FormTenant::TearDown();
    }
    // findChild searches below the page and not the page itself, so the panel has to be a
    // descendant of what inhalt() returns.
    GaebinfoPanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("GAEB")))
            return nullptr;
        auto* page = f.seitenrahmen()->inhalt(s("GAEB"));
        return page ? page->findChild<GaebinfoPanel*>() : nullptr;
    }
    // Asks the database directly, past the session of the form, so a row that is only buffered
    // isn't counted.
    int zeilen(qint64 auf) {
        return db->scalar(s("SELECT COUNT(*) FROM \"aufgaeb\" WHERE \"agb_naufid\" = ?"), {auf}).toInt();
    }
};

TEST_P(GaebinfoPanelTest, TheTenderHeaderIsMadeOnShowingAndSavedWithTheDocument) {
    const qint64 abgebrochen = belegMitZusatz(10);
    {
        auto doc = geoeffnet(abgebrochen);
        auto f = form(*doc);
        f->show();
        GaebinfoPanel* p = panel(*f);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->feld(s("agb_cnameprj"))->text().isEmpty());
        EXPECT_EQ(p->feld(s("agb_cnameprj"))->maxLength(), 50) << "60 in the table, 50 in the box";
        EXPECT_EQ(p->feld(s("agb_cpcode"))->maxLength(), 20);
        EXPECT_TRUE(f->abbrechenClick());
    }
    // The page was shown for this document, yet no row may exist once the form was cancelled and
    // destroyed.
    EXPECT_EQ(zeilen(abgebrochen), 0);

    const qint64 auf = belegMitZusatz(10);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    GaebinfoPanel* p = panel(*f);
    ASSERT_TRUE(p);
    ui::BaseTextBox* name = p->feld(s("agb_cnameprj"));
    tippen(name, s("Neubau Halle 3"));
    EXPECT_FALSE(name->hasFocus()) << "a refused entry keeps the focus";
    // Read before saveall(), so the value can only come from the session.
    EXPECT_EQ(doc->session().cursor(s("aufgaeb"))->value(s("agb_cnameprj")).toString(), s("Neubau Halle 3")) << "in the buffer";
    // Leaving and returning shows the page again; a second row made by that would turn the count
    // after saving into 2.
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("GAEB"))) << "a second showing makes no second row";
    // Not tied to one engine: with several engines, each run overwrites the picture of the one
    // before.
    if (const QString shot = qEnvironmentVariable("MIVO_PANEL_SHOT_GAEB"); !shot.isEmpty()) {
        QApplication::processEvents();
        f->grab().save(shot);
    }
    ASSERT_TRUE(f->saveall());
    EXPECT_EQ(zeilen(auf), 1);
    // Trimmed so that trailing blanks from the column don't fail the comparison.
    EXPECT_EQ(db->scalar(s("SELECT \"agb_cnameprj\" FROM \"aufgaeb\" WHERE \"agb_naufid\" = ?"), {auf}).toString().trimmed(),
              s("Neubau Halle 3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GaebinfoPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
