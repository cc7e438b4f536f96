// The turnover forms offscreen: the computation dialog's defaults, refusal and cancel, the display
// form's groups and corrections, the turnover list's defaults.
#include "exchange/forms/UmsatzMonateForms.h"
#include "exchange/forms/UmsatzlisteForm.h"
#include "ui/base/BaseTextBox.h"
#include "tests/exchange/statistics/UmsatzTenant.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace X = exchange::forms;

class UmsatzForms : public UmsatzTenant {
public:
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        return s;
    }
    // Invoices and turnover get the same amount, so a recomputation leaves the row unchanged as
    // long as no credit note or quota is added. The last check of the display form's test relies
    // on this.
    qint64 zeile(qint64 werk, int monat, bool inn, const char* reg) {
        return insert("umsaetze", "ums_nid",
                      {{s("ums_nwerid"), werk}, {s("ums_nmonat"), monat}, {s("ums_njahr"), 2024}, {s("ums_lintern"), inn},
                       {s("ums_nreg"), s(reg)}, {s("ums_numsatz"), s(reg)}, {s("ums_cwerk"), s("Montage")}});
    }
};

TEST_P(UmsatzForms, TheComputationDialogRefusesABadPeriodAndReportsACancel) {
    X::UmsatzBerechnungForm form(setup(), QDate(2024, 6, 15));
    EXPECT_EQ(form.von->text(), s("01.01.2023"));
    EXPECT_EQ(form.bis->text(), s("31.05.2024"));
    // One day after the end of 31 May is enough for the refusal. No row may be written in that
    // case.
    form.von->setText(s("01.06.2024"));
    form.von->confirm();
    EXPECT_FALSE(form.okClick());
    EXPECT_EQ(messages.shown().back().text, s("Datumsangaben nicht zulässig"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"umsaetze\"")), 0);
    form.cancelClick();
    EXPECT_TRUE(form.labort);
}

TEST_P(UmsatzForms, TheDisplayFormListsAGroupAndItsOkRecomputesTheTurnover) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_cbez"), s("Werk Nord")}});
    const qint64 ext = zeile(nord, 3, false, "100");
    zeile(nord, 3, true, "40");
    zeile(0, 3, false, "999");  // an area without plant: stored, not listed
    X::UmsatzAnzeigeForm form(setup());
    ASSERT_EQ(form.liste->rowCount(), 1);
    EXPECT_EQ(form.liste->item(0, 2)->text(), s("Werk Nord"));
    EXPECT_EQ(form.liste->item(0, 3)->text(), s("100,00"));
    // Switching the group refills the list at once, without a further call: 40,00 replaces 100,00.
    // The test then goes back to the external group, so that the OK below changes the row ext.
    form.intern_->setChecked(true);
    ASSERT_EQ(form.liste->rowCount(), 1);
    EXPECT_EQ(form.liste->item(0, 3)->text(), s("40,00"));
    form.extern_->setChecked(true);

    form.rechnungen->setText(s("abc"));
    EXPECT_FALSE(form.okClick());
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie einen gültigen Betrag ein."));
    // Amounts are typed in German notation, with a point for thousands and a comma for decimals:
    // 1.250,50 is stored as 1250.50. Less the credit notes of 50 the turnover becomes 1200.50.
    form.rechnungen->setText(s("1.250,50"));
    form.gutschriften->setText(s("50"));
    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(amount("umsaetze", "ums_nreg", "ums_nid", ext), s("1250.50"));
    EXPECT_EQ(amount("umsaetze", "ums_numsatz", "ums_nid", ext), s("1200.50"));
    // The internal row and the one without plant still have equal amounts. The corrected row no
    // longer does, which leaves two of three.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"umsaetze\" WHERE \"ums_numsatz\" = \"ums_nreg\"")), 2) << "every other row recomputed";
}

TEST_P(UmsatzForms, TheTurnoverListStartsWithThisWeekAndEveryoneTicked) {
    // The list offers employees found on documents, so without this offer it would have no row for
    // Meyer.
    const qint64 angebot = dokument(10, "A-1", QDate(2024, 3, 1), "0", {{s("auf_nsuser"), kUser}});
    (void)angebot;
    X::UmsatzlisteForm form(setup(), QDate(2024, 3, 7));
    // 7 March 2024 is a Thursday, and its week runs from Monday the 4th to Sunday the 10th.
    EXPECT_EQ(form.von->text(), s("04.03.2024"));
    EXPECT_EQ(form.bis->text(), s("10.03.2024"));
    ASSERT_EQ(form.mitarbeiter->rowCount(), 1);
    EXPECT_EQ(form.mitarbeiter->item(0, 1)->text(), s("Meyer"));
    EXPECT_EQ(form.auswahl().personen, QSet<qint64>{kUser});
    form.mitarbeiter->item(0, 0)->setCheckState(Qt::Unchecked);
    // An empty set means that nobody is selected, not that the restriction is lifted.
    EXPECT_TRUE(form.auswahl().personen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsatzForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
