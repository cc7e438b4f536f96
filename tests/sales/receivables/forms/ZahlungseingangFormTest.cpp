// The payments received dialog: its controls, the choices it hands on, the output it prints
// to, bad input and a screenshot.
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "sales/receivables/forms/ZahlungseingangForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"

using namespace mivo;

namespace mivo::test {
namespace {

using sales::forms::ZahlungseingangForm;

class ZahlungseingangFormTest : public ListenFormTenant {
protected:
    void SetUp() override {
        ListenFormTenant::SetUp();
        const qint64 ust = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), s("19")}});
        adler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}, {s("adr_cdeb"), s("10010")}});
        const qint64 z = insert("zahlungen", "zah_nid",
                                {{s("zah_nbetrag"), s("119")}, {s("zah_ddatum"), QDate(2026, 3, 5)}, {s("zah_ctext"), s("Überweisung")}});
        insert("auftrag", "auf_nid",
               {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s("R-77")}, {s("auf_nadrid"), adler}, {s("auf_nzahid"), z},
                {s("auf_nust"), ust}, {s("auf_nwertv"), s("100")}});
    }
    qint64 adler = 0;
};

TEST_P(ZahlungseingangFormTest, PrintsTheChosenPaymentsToThePreviewOrTheOpenersOutputAndCloses) {
    RecordingOutputs outputs;
    context->context().nav.akt_nwerid = 0;
    ZahlungseingangForm f(setup("zahlungseingang"), std::nullopt, QDate(2026, 4, 10));
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Zahlungseingang"));
    EXPECT_FALSE(f.von->isEnabled());
    f.nachDatum->click();
    f.nurUnberechtigt->click();
    f.kunde->setValue(adler);
    const sales::zahlungseingang::Auswahl a = f.auswahlWerte();
    ASSERT_TRUE(a.zeitraum.has_value());
    EXPECT_EQ(a.zeitraum->von, QDate(2026, 3, 1));
    EXPECT_EQ(a.zeitraum->bis, QDate(2026, 3, 31));
    EXPECT_EQ(a.kunde, adler);
    EXPECT_TRUE(a.nurUnberechtigt);
    f.nurUnberechtigt->click();
    f.ok->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << "OK closes the dialog";
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(s("\"R-77\"")));
    EXPECT_TRUE(outputs.previews.front().contains(s("\"Zahlungsseingang\"")));

    // The opener's output values: here the printer.
    output::ReportArgs drucker;
    drucker.nformat = 6;
    ZahlungseingangForm gedruckt(setup("zahlungseingang"), drucker, QDate(2026, 4, 10));
    gedruckt.ok->click();
    EXPECT_EQ(outputs.previews.size(), 1u);
    ASSERT_EQ(outputs.printed.size(), 1u);
    EXPECT_TRUE(outputs.printed.front().contains(s("\"R-77\""))) << "without the date filter every payment";
}

TEST_P(ZahlungseingangFormTest, AnEndBeforeTheStartIsRefusedAndNothingPrinted) {
    RecordingOutputs outputs;
    ZahlungseingangForm f(setup("zahlungseingang"), std::nullopt, QDate(2026, 4, 10));
    f.show();
    f.nachDatum->click();
    eingeben(f.von, s("10.03.2026"));
    EXPECT_EQ(f.bis->text().trimmed(), s("31.03.2026"));
    eingeben(f.bis, s("01.03.2026"));
    f.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().back().text.contains(s("„bis“ liegt vor")));
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_TRUE(f.isVisible());
}

// A picture of the dialog when MIVO_ZAHLUNGSEINGANG_SHOT names a file (under Xvfb).
// A failing database read during OK becomes a message; the dialog stays open, nothing printed.
TEST_P(ZahlungseingangFormTest, AFailedRunIsToldAndTheDialogStaysOpen) {
    RecordingOutputs outputs;
    ZahlungseingangForm f(setup("zahlungseingang"), std::nullopt, QDate(2026, 4, 10));
    f.show();
    db->exec(s("DROP TABLE buchungen"));
    f.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().title, s("Druck Zahlungseingang"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(outputs.previews.empty());
}

TEST_P(ZahlungseingangFormTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_ZAHLUNGSEINGANG_SHOT");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    ZahlungseingangForm f(setup("zahlungseingang"), std::nullopt, QDate(2026, 4, 10));
    f.move(0, 0);
    f.show();
    f.nachDatum->click();
    bildschirmfoto(datei);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZahlungseingangFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
