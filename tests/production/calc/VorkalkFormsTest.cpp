// The pre-calculation dialogs offscreen: the workstation's per-position switch, the choices the
// dialog hands on, OK and "Excel Export", the period dialog's refusal and the document's rows
// in `kalkvorgang` with their print.
#include "tests/production/calc/KalkTenant.h"

#include "production/calc/forms/KalkvorgangForm.h"
#include "production/calc/forms/VorkalkForm.h"
#include "production/calc/forms/Zeitraumdialog.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace cf = production::calc::forms;

// Gives the dialogs one offer with two positions, of which only the second has booked hours, so a
// figure in the wrong row is noticed. The dialogs are driven through their widgets and their
// results read from the recorded previews, the written file or the table.
class VorkalkForms : public KalkTenant {
protected:
    void SetUp() override {
        KalkTenant::SetUp();
        context->context().paths.cdefpath = t(MIVO_SOURCE_DIR);  // the shipped layouts
        // The source is set globally, not per form, which is why `TearDown` has to take it back.
        // It knows type 1, the addresses, and answers any other code with no row.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code == 1)
                return ui::LookupTypeRow{1, t("ADR"), t("adresse"), t("adr_nid"), {}, t("adresse")};
            return std::nullopt;
        });
        beleg = dokument(10, "AG-5", kunde);
        p1 = position(beleg, "1", 1, {{t("adt_mpos"), t("Tor")}});
        p2 = position(beleg, "2", 1, {{t("adt_mpos"), t("Zaun")}});
        buchung(per, arb, beleg, p2, tag, 2);
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        KalkTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        // The form gets a plain pointer; the fixture keeps the database, so a form must be gone
        // before the fixture is.
        s.database = db.get();
        s.formName = t("vorkalk");
        return s;
    }
    qint64 beleg = 0, p1 = 0, p2 = 0;
};

TEST_P(VorkalkForms, ThePerPositionSwitchIsTheWorkstationsAndOkPrints) {
    RecordingOutputs outputs;
    {
        // This dialog is destroyed at the end of the block. The second one can therefore know
        // about the cleared box only from what was stored.
        cf::VorkalkForm f(setup(), std::nullopt, QDate(2026, 4, 2));
        EXPECT_EQ(f.windowTitle(), t("Druck Vorkalkulation"));
        EXPECT_TRUE(f.proPosition->isChecked());  // `nkpos` "1" by default
        EXPECT_TRUE(f.auswahlWerte().nurAusgewaehlte);
        // Changing the scope to 2 turns off the restriction to the selected documents that the
        // dialog starts with.
        f.umfang->setValue(2);
        EXPECT_FALSE(f.auswahlWerte().nurAusgewaehlte);
        // `click()` also emits `clicked`, as a user's click does; `setChecked()` would not.
        f.proPosition->click();
    }
    cf::VorkalkForm f(setup(), std::nullopt, QDate(2026, 4, 2));
    EXPECT_FALSE(f.proPosition->isChecked());
    EXPECT_FALSE(f.auswahlWerte().proPosition);
    f.show();
    // The document goes into the dialog's own session, unticked, and is printed all the same.
    liste(f.session(), {{beleg, false}});
    f.ok->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(outputs.previews.size(), 1u);
    // The quotes belong to the search text, so a longer number such as AG-50 would not match.
    EXPECT_TRUE(outputs.previews.front().contains(t("\"AG-5\""))) << outputs.previews.front().toStdString();
}

TEST_P(VorkalkForms, ExcelExportWritesTheChosenFileOrNothing) {
    cf::VorkalkForm f(setup(), std::nullopt, QDate(2026, 4, 2));
    f.show();
    liste(f.session(), {{beleg, true}});
    // Replaces the file question, which would otherwise wait for a user. An empty name stands for
    // a cancelled choice: the dialog stays open.
    f.dateiFragen = [] { return QString(); };
    f.excel->click();
    EXPECT_TRUE(f.isVisible());
    const QString datei = folder.filePath(t("nachkalk.xlsx"));
    f.dateiFragen = [&] { return datei; };
    f.excel->click();
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

TEST_P(VorkalkForms, ThePeriodDialogRefusesAnEndBeforeTheStart) {
    cf::Zeitraumdialog d({{2026, 3, 1}, {2026, 3, 31}});
    d.bis->setDate({2026, 2, 1});
    d.okClick();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(messages.shownTexts(), QStringList{t("Bitte geben Sie einen gültigen Zeitraum ein!")});
    // Start and end on the same day is the shortest period the dialog accepts.
    d.bis->setDate({2026, 3, 1});
    d.okClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.zeitraum().bis, QDate(2026, 3, 1));
}

TEST_P(VorkalkForms, KalkvorgangShowsTheDocumentsRowsAndPrints) {
    RecordingOutputs outputs;
    // The position passed in is the one whose row is selected on opening, here the second, index
    // 1.
    cf::KalkvorgangForm f(*db, beleg, p2);
    ASSERT_EQ(f.zeilen->rowCount(), 2);
    EXPECT_EQ(f.zeilen->item(0, 1)->text(), t("1"));
    EXPECT_EQ(f.zeilen->item(1, 2)->text(), t("Zaun"));
    EXPECT_EQ(f.zeilen->item(1, 4)->text(), t("80,00"));  // 2 hours at 40.00
    ASSERT_EQ(f.zeilen->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(f.zeilen->selectionModel()->selectedRows().front().row(), 1);
    f.druckenKnopf->click();
    // Checked with ASSERT because `front()` on an empty list is undefined.
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(t("\"AG-5\"")));
}

INSTANTIATE_TEST_SUITE_P(Engines, VorkalkForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
