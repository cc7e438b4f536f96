// The mapping form of one outside view: its rows only, the target fields, the constant, and an OK
// that saves the mappings alone.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "frame/data/RecordAccess.h"
#include "masters/catalogues/forms/FeldzuordnungForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QListWidget>

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class FeldzuordnungForm : public test::CatalogueTenant {
protected:
    void SetUp() override {
        CatalogueTenant::SetUp();
        db->exec(s("CREATE VIEW \"ANSICHT_X\" AS SELECT \"adr_cname\" AS \"name\", \"adr_cort\" AS \"ort\" FROM \"adresse\""));
        nav::MenuBaumRow adressen;
        adressen.key = s("ADR");
        adressen.parent = s("VERTRIEB");
        adressen.nstatus = 1;
        adressen.table = s("adresse");
        adressen.katfield = s("adr_nid");
        registry.push_back(adressen);
    }
    void TearDown() override {
        db->exec(s("DROP VIEW \"ANSICHT_X\""));
        CatalogueTenant::TearDown();
    }

public:
    void zuordnen(const char* view, const char* quelle, const char* ziel) {
        insert("feldzuordnung", "fzu_nid", {{s("fzu_cview"), s(view)}, {s("fzu_cfeld1"), s(quelle)}, {s("fzu_cfeld2"), s(ziel)}});
    }
    ui::FormSetup setup(db::DataSession& aufrufer) {
        ui::FormSetup f;
        f.database = db.get();
        f.sharedSession = &aufrufer;
        f.formName = s("feldzuordnung");
        return f;
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(FeldzuordnungForm, EditsTheMappingsOfOneViewAndSavesThemAlone) {
    zuordnen("ANSICHT_X", "name", "adr_cname");
    zuordnen("ANSICHT_XY", "ort", "adr_cort");
    auto aufrufer = session();
    // Something else the caller has pending stays the caller's to save.
    aufrufer->openTable(s("waehrung"), s("waehrung"), db::OpenSpec::none());
    frame::neuer_datensatz(*aufrufer, s("waehrung"), s("wae_nid"));
    {
        mc::FeldzuordnungForm form(setup(*aufrufer), s("  ANSICHT_X "), 1, registry);
        ASSERT_TRUE(form.geoeffnet());
        EXPECT_EQ(form.spalten->count(), 2);
        EXPECT_EQ(form.spalten->itemText(0), s("name"));
        ASSERT_EQ(form.zuordnungen->count(), 1) << "not the rows of ANSICHT_XY";
        EXPECT_EQ(form.zuordnungen->item(0)->text(), s("adr_cname"));
        EXPECT_EQ(form.quellen->item(0)->text(), s("name"));
        EXPECT_NE(form.ziele->itemData(0).toString(), s("adr_nid")) << "the id field is never offered";
        EXPECT_EQ(form.ziele->findData(s("adr_nid")), -1);

        form.ziele->setCurrentIndex(form.ziele->findData(s("adr_nvaluta")));
        form.konstante->setText(s("5"));
        form.hinzufuegen();
        ASSERT_EQ(form.zuordnungen->count(), 2);
        EXPECT_EQ(form.quellen->item(1)->text(), s("5"));

        form.zuordnungen->setCurrentRow(0);
        messages.answerMessage(frame::ResultYes);
        form.loeschen();
        EXPECT_EQ(messages.shown().back().text, s("Wirklich löschen?"));
        ASSERT_EQ(form.zuordnungen->count(), 1);
        ASSERT_TRUE(form.okClick());
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"feldzuordnung\" WHERE \"fzu_cview\" = 'ANSICHT_X' AND \"row_deleted\" = ?"), {false}), 1);
    EXPECT_EQ(scalar(s("SELECT \"fzu_cfeld1\" FROM \"feldzuordnung\" WHERE \"fzu_cfeld2\" = 'adr_nvaluta'")).toString(), s("5"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"waehrung\"")), 0) << "the caller's other rows are not saved";
    EXPECT_TRUE(aufrufer->cursor(s("waehrung"))->hasPendingChanges());
}

TEST_P(FeldzuordnungForm, AViewOrTypeThatCannotBeOpenedOpensNothing) {
    auto aufrufer = session();
    mc::FeldzuordnungForm ohneView(setup(*aufrufer), s("ANSICHT_FEHLT"), 1, registry);
    EXPECT_FALSE(ohneView.geoeffnet());
    EXPECT_TRUE(messages.shown().back().text.startsWith(s("Die Ansicht „ANSICHT_FEHLT“ kann nicht geöffnet werden.")));
    mc::FeldzuordnungForm ohneTyp(setup(*aufrufer), s("ANSICHT_X"), 4711, registry);
    EXPECT_FALSE(ohneTyp.geoeffnet());
    EXPECT_EQ(messages.shown().back().text, s("Für den Typ 4711 ist keine Tabelle eingetragen."));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"feldzuordnung\"")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FeldzuordnungForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
