// The retention form and the guarantee form as the user fills them: boxes bound to their rows,
// OK storing through the headless rules, refusals keeping what was typed.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/panels/forms/BuergschaftForm.h"
#include "sales/panels/forms/EinbehaltForm.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QRadioButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;
namespace panels = sales::panels;

class AbschlagFormsTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
    }

public:
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    static bool eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        return box->confirm();
    }
};

// In the document's buffer: a rate that is no number or above 100 is refused, OK stores the row
// and the document's positions buffer holds it; an existing retention shows its values.
TEST_P(AbschlagFormsTest, RetentionForm) {
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung);
    auto doc = geoeffnet(auf);
    forms::EinbehaltForm f(setup("einbehalt"), std::make_unique<panels::Einbehalt>(*db, doc->session()), 0, auf);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(eingeben(f.satz, s("fünf")));
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte geben Sie eine gültige Zahl ein."));
    ASSERT_TRUE(eingeben(f.satz, s("120")));
    ASSERT_TRUE(eingeben(f.zweck, s("Gewährleistung 5 Jahre")));
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte geben Sie einen Satz zwischen 0 und 100 % ein."));
    EXPECT_EQ(f.satz->text().trimmed(), s("120,000")) << "the entry stays";
    ASSERT_TRUE(eingeben(f.satz, s("5")));
    ASSERT_TRUE(f.okClick());
    const qint64 id = f.einbehalt().gespeichert();
    EXPECT_EQ(amount("auftragdetail", "adt_nparam1", "adt_nid", id), s("5.00"));
    EXPECT_TRUE(doc->cursor(sales::SalesDocument::kPositionen).locateById(id));

    forms::EinbehaltForm e(setup("einbehalt"), std::make_unique<panels::Einbehalt>(*db), id, auf);
    ASSERT_TRUE(e.geoeffnet());
    EXPECT_EQ(e.zweck->text().trimmed(), s("Gewährleistung 5 Jahre"));
    forms::EinbehaltForm ohne(setup("einbehalt"), std::make_unique<panels::Einbehalt>(*db), 0, 0);
    EXPECT_FALSE(ohne.geoeffnet());
}

// A new guarantee of a final invoice: its kind option, boxes and done mark go into the row;
// the period is checked; OK stores it with the document and its order.
TEST_P(AbschlagFormsTest, GuaranteeForm) {
    const qint64 auftrag = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_cfaufnr"), s("AU-12")}});
    const qint64 rechnung = belegMitZusatz(sales::belegart::kRechnung, {{s("auf_ndach"), auftrag}, {s("auf_nrgtyp"), 2}});
    forms::BuergschaftForm f(setup("bürgschaft"), *db, panels::BuergschaftAufruf{0, rechnung, 0});
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.art->value(), 1) << "a new one is a warranty";
    EXPECT_EQ(f.feld(s("brg_caufnr"))->text().trimmed(), s("AU-12"));
    f.art->findChildren<QRadioButton*>().at(1)->click();
    ASSERT_TRUE(eingeben(f.feld(s("brg_cbelegnr")), s("BG-77")));
    ASSERT_TRUE(eingeben(f.feld(s("brg_ngprozent")), s("5")));
    ASSERT_TRUE(eingeben(f.feld(s("brg_dbeginn")), s("01.03.2030")));
    ASSERT_TRUE(eingeben(f.feld(s("brg_dende")), s("01.02.2030")));
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(messages.shownTexts().back(), s("Das Ende der Bürgschaft liegt vor ihrem Beginn."));
    ASSERT_TRUE(eingeben(f.feld(s("brg_dende")), s("01.03.2035")));
    f.erledigt->click();
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bürgschaft\" WHERE \"brg_naufid\" = ? AND \"brg_naufid2\" = ? AND \"brg_nstatus\" = 2"
                      " AND \"brg_cbelegnr\" = 'BG-77' AND \"brg_lerledigt\" = ? AND \"brg_dende\" = ?"),
                    {rechnung, auftrag, true, QDate(2035, 3, 1)}),
              1);
    EXPECT_EQ(amount("bürgschaft", "brg_ngprozent", "brg_naufid", rechnung), s("5.00"));

    forms::BuergschaftForm weg(setup("bürgschaft"), *db, panels::BuergschaftAufruf{424242, 0, 0});
    EXPECT_FALSE(weg.geoeffnet());
    EXPECT_EQ(messages.shownTexts().back(), s("Die Bürgschaft wurde nicht gefunden."));
}

INSTANTIATE_TEST_SUITE_P(Engines, AbschlagFormsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
