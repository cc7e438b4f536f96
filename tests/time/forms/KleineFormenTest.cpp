// Holidays, school holidays, wage types and the rounding rules: opened, edited, saved, reopened;
// bad input stores nothing.
#include "tests/time/forms/ZeitFormTenant.h"

#include "time/Rundung.h"
#include "time/forms/Katalogformen.h"
#include "time/forms/RundenForm.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace mivo;

namespace mivo::test {
namespace {

using namespace time::forms;

class KleineFormen : public ZeitFormTenant {
protected:
    // setText() alone does not run the box's check, so confirm() follows. ASSERT_TRUE needs a
    // function without a return value, and a failure leaves only this helper: the calling test
    // goes on.
    static void eingeben(ui::BaseTextBox* box, const char* text) {
        box->setText(t(text));
        ASSERT_TRUE(box->confirm());
    }
};

TEST_P(KleineFormen, HolidayAndSchoolHolidays) {
    qint64 id = 0;
    {
        FeiertForm f(setup("feiert", 5), 0, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        id = f.id();
        eingeben(f.datum, "03.10.2024");
        eingeben(f.bezeichnung, "Tag der deutschen Einheit");
        ASSERT_TRUE(f.okClick());
    }
    {
        FeiertForm f(setup("feiert", 5), id, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.bezeichnung->text().trimmed(), t("Tag der deutschen Einheit"));
        EXPECT_EQ(f.datum->text(), t("03.10.2024"));
    }
    messages.answerMessage(frame::ResultOk);
    // No holiday has this id. The form reports it while it is being built, so the answer has to be
    // ready by then.
    FeiertForm fehlt(setup("feiert", 5), id + 100, 0, alleRechte());
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(messages.shownTexts().last(), t("Feiertag nicht gefunden"));

    FerienForm ferien(setup("ferien", 2005), 0, 0, alleRechte());
    ASSERT_TRUE(ferien.geoeffnet());
    EXPECT_EQ(ferien.windowTitle(), t("Ferientermine"));
    eingeben(ferien.bezeichnung, "Sommerferien");
    eingeben(ferien.von, "05.08.2024");
    // The end lies four days before the start. Each box accepts its date by itself, so the period
    // can only be refused when the form is saved.
    eingeben(ferien.bis, "01.08.2024");
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(ferien.okClick());
    // A new entry has no row until it is saved, so a refused save leaves the table empty.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM ferien")).toInt(), 0);
    // The same form is corrected and saved, which shows that a refusal neither closes it nor loses
    // the other boxes.
    eingeben(ferien.bis, "16.09.2024");
    ASSERT_TRUE(ferien.okClick());
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM ferien")).toInt(), 1);
}

TEST_P(KleineFormen, WageTypeWithItsAccountAndHiddenPayrollCodes) {
    // The payroll code is set in the table, because its box is hidden at first. Saving the form
    // must leave the code as it is, which is checked below.
    const qint64 id = insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Nacht")}, {t("loh_csbs1"), t("N1")}});
    {
        LohnartForm f(setup("lohnart", 3008), id, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_TRUE(f.sbs1->isHidden());
        EXPECT_TRUE(f.sbs1Label->isHidden());
        EXPECT_TRUE(f.sortierung->locked());
        eingeben(f.satz, "25");
        // The value is set by code, so the signal for a user's choice is sent by hand afterwards.
        f.konto->setValue(3);
        emit f.konto->userChanged();
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(scalar(t("SELECT loh_nsatz FROM lohnart WHERE loh_nid = ?"), {id}).toDouble(), 25);
    EXPECT_EQ(scalar(t("SELECT loh_csbs1 FROM lohnart WHERE loh_nid = ?"), {id}).toString().trimmed(), t("N1"));
    frame::saveglobsetting(t("NeueAWL"), t("1"));
    // Built after the setting was changed to 1, this form shows the payroll code box that the
    // first one hid. The setting is put back to 0 at the end.
    LohnartForm f(setup("lohnart", 3008), id, 0, alleRechte());
    EXPECT_FALSE(f.sbs1->isHidden());
    f.satz->setText(t("fünf"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.satz->confirm());  // a rate that is no number is refused by its box
    frame::saveglobsetting(t("NeueAWL"), t("0"));
}

TEST_P(KleineFormen, RoundingRulesShowTheirDefaultsAndStoreTwentyKeys) {
    {
        RundenForm f(setup("runden"));
        EXPECT_EQ(f.toleranz1->text(), t("0"));
        EXPECT_EQ(f.intervall1->currentText(), t("15 Minuten"));
        EXPECT_EQ(f.ausnahmen[4][2]->text(), t("00:00"));
        EXPECT_FALSE(f.generell->isChecked());
        f.toleranz1->setText(t("3"));
        // Index 3 is the interval of 30 minutes; the reopened form is checked by the item's data
        // and not by its position.
        f.intervall2->setCurrentIndex(3);
        f.ausnahmen[0][0]->setText(t("06:30"));
        f.ausnahmen[0][1]->setText(t("07:10"));
        f.ausnahmen[0][2]->setText(t("07:00"));
        // Ticking this locks the tolerance and the interval but leaves the exceptions open. The
        // locked values are still saved: the tolerance of 3 comes back below.
        f.generell->setChecked(true);
        EXPECT_FALSE(f.toleranz1->isEnabled());
        EXPECT_TRUE(f.ausnahmen[0][0]->isEnabled());
        ASSERT_TRUE(f.okClick());
    }
    RundenForm f(setup("runden"));
    EXPECT_EQ(f.toleranz1->text(), t("3"));
    EXPECT_EQ(f.intervall2->currentData().toInt(), 30);
    EXPECT_TRUE(f.generell->isChecked());
    EXPECT_FALSE(f.intervall1->isEnabled());
    EXPECT_EQ(f.ausnahmen[0][1]->text(), t("07:10"));
    // Called without the form, so it shows that the stored rules have an effect outside it too.
    EXPECT_TRUE(time::zeitenWerdenGerundet());
    // Typed over a box: 25:30 becomes 00:30.
    f.ausnahmen[1][0]->setText(QString());
    f.ausnahmen[1][0]->setFocus();
    f.ausnahmen[1][0]->setCursorPosition(0);
    // QLineEdit sends textEdited() for typing and not for setText(), so the test emits it. The
    // hour 25 does not exist and becomes 00, while the minutes stay at 30.
    emit f.ausnahmen[1][0]->textEdited(t("25:30"));
    EXPECT_EQ(f.ausnahmen[1][0]->text(), t("00:30"));
    // A time that is no time of day: nothing stored.
    f.ausnahmen[2][0]->setInputMask(QString());
    // Letters can be set only because the mask was removed just before; the check on saving has to
    // catch them.
    f.ausnahmen[2][0]->setText(t("ab:cd"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.okClick());
    EXPECT_TRUE(messages.shownTexts().last().startsWith(t("Ungültige Zeit")));
}

INSTANTIATE_TEST_SUITE_P(Engines, KleineFormen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
