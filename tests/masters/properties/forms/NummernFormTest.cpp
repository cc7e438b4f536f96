/*
 * Runs the number-range form on each database engine and checks what reaches the nummern table.
 * The test puts values into the form's boxes, confirms each one, presses OK and then counts rows
 * with SQL. Answers to message boxes are queued before the call that raises them.
 */
#include "tests/masters/properties/PropertiesTenant.h"

#include "masters/properties/forms/NummernForm.h"
#include "ui/base/BaseTextBox.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class NummernFormTest : public test::PropertiesTenant {
protected:
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("nummern");
        return f;
    }
    static void eingeben(ui::BaseTextBox* b, const QString& t) {
        b->setText(t);
        // A failed ASSERT leaves only this helper, so the calling test carries on.
        ASSERT_TRUE(b->confirm());
    }
};

TEST_P(NummernFormTest, ANewRangeIsCheckedBeforeItIsSaved) {
    forms::NummernForm form(setup(), 0);
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    eingeben(form.schluessel, s("LIEF"));
    eingeben(form.von, s("500"));
    eingeben(form.bis, s("400"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(form.okClick());
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("\"bis\" (400) liegt unter \"von\" (500)")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM nummern")), 0);
    eingeben(form.bis, s("900"));
    ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    // Only key and bounds were typed; the form itself supplies mask, type and the -1.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM nummern WHERE num_ckey = 'LIEF' AND num_nnr = -1 AND num_cmaske = '######' AND num_ntyp = 1")), 1);

    // No row has this id, so the constructor already reports the failure.
    forms::NummernForm fehlt(setup(), 4711);
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_TRUE(messages.shownTexts().contains(s("nicht gefunden")));
}

INSTANTIATE_TEST_SUITE_P(Engines, NummernFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
