// The open-orders and the unbilled delivery-notes dialogs: their controls and remembered
// switches, the price right, the choices they hand on, what OK prints, bad input, the empty
// result that keeps the dialog open, and screenshots.
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "frame/core/LocalSettings.h"
#include "sales/followup/PosPruefenStichtag.h"
#include "sales/receivables/Positionspruefung.h"
#include "sales/receivables/forms/OffeneAuftraegeForm.h"
#include "sales/receivables/forms/OffeneLieferscheineForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"

using namespace mivo;

namespace mivo::test {
namespace {

using sales::forms::OffeneAuftraegeForm;
using sales::forms::OffeneLieferscheineForm;

class OffeneListenFormTest : public ListenFormTenant {
protected:
    void SetUp() override {
        ListenFormTenant::SetUp();
        createSchemaTables(*db, {"artikel"});
        sales::offene::setPositionspruefung(sales::followup::positionspruefungFuerListen());
        context->context().nav.akt_nwerid = 0;
        adler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}, {s("adr_cdeb"), s("10010")}});
    }
    void TearDown() override {
        sales::offene::setPositionspruefung({});
        context->context().user.ldarfnichtpreis = false;
        ListenFormTenant::TearDown();
    }
    qint64 beleg(int art, const char* nummer, const char* menge, const char* erledigt) {
        const qint64 a = insert("auftrag", "auf_nid",
                                {{s("auf_nstatus"), art}, {s("auf_cfaufnr"), s(nummer)}, {s("auf_nadrid"), adler},
                                 {s("auf_deing"), QDate(2026, 3, 5)}, {s("auf_dbudat"), QDate(2026, 3, 5)}});
        const qint64 p = insert("auftragdetail", "adt_nid",
                                {{s("adt_naufid"), a}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), s(menge)}, {s("adt_nvk"), s("5.00")},
                                 {s("adt_nvko"), s("5.00")}, {s("adt_ngeliefert"), s(erledigt)}, {s("adt_nberechnet"), s(erledigt)}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p}});
        return a;
    }
    QString gemerkt(const char* schluessel) { return frame::getsetting(s(schluessel), s("-")).toString(); }
    qint64 adler = 0;
    const QDate heute{2026, 4, 10};
};

TEST_P(OffeneListenFormTest, OpenOrdersReadAndRememberTheirSwitches) {
    frame::savesetting(s("oa_datumfiltern"), s("1"));
    frame::savesetting(s("oa_welchesDatum"), s("2"));
    frame::savesetting(s("rgpruefen"), s("1"));
    OffeneAuftraegeForm f(setup("offeneauftraege"), 0, {}, std::nullopt, heute);
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Offene Aufträge"));
    EXPECT_TRUE(f.nachDatum->isChecked());
    EXPECT_TRUE(f.von->isEnabled());
    EXPECT_TRUE(f.datumsart->isEnabled());
    EXPECT_EQ(f.datumsart->value(), 2);
    EXPECT_TRUE(f.rechnungsstatus->isChecked());
    EXPECT_FALSE(f.nullpreise->isChecked());
    EXPECT_TRUE(f.werte->isChecked() && f.werte->isEnabled());
    EXPECT_TRUE(f.erledigte->isChecked());
    EXPECT_TRUE(f.produktion->isChecked());
    EXPECT_FALSE(f.nachLiefertermin->isChecked());
    EXPECT_TRUE(f.stichtag->isEnabled());
    EXPECT_EQ(f.stichtag->text().trimmed(), s("10.04.2026"));

    f.nachDatum->click();
    EXPECT_FALSE(f.von->isEnabled());
    EXPECT_FALSE(f.datumsart->isEnabled());
    f.rechnungsstatus->click();
    f.nullpreise->click();
    EXPECT_EQ(gemerkt("oa_datumfiltern"), s("0"));
    EXPECT_EQ(gemerkt("rgpruefen"), s("0"));
    EXPECT_EQ(gemerkt("nullpreise"), s("1"));
    const sales::offene::AuftragsAuswahl a = f.auswahlWerte();
    EXPECT_FALSE(a.datumFiltern);
    EXPECT_FALSE(a.rechnungsstatusNichtPruefen);
    EXPECT_TRUE(a.nurNullpreise);
    EXPECT_EQ(a.stichtag, heute);
    EXPECT_EQ(a.nstatus, 0);
}

TEST_P(OffeneListenFormTest, KindOneAndATitleAndAUserWithoutPriceRights) {
    context->context().user.ldarfnichtpreis = true;
    OffeneAuftraegeForm f(setup("offeneauftraege"), 1, s("Restbestand Werk 2"), std::nullopt, heute);
    EXPECT_EQ(f.windowTitle(), s("Restbestand Werk 2"));
    EXPECT_FALSE(f.erledigte->isChecked()) << "the remaining-stock list starts with done orders";
    EXPECT_FALSE(f.werte->isChecked());
    EXPECT_FALSE(f.werte->isEnabled());
    EXPECT_FALSE(f.auswahlWerte().werte);
    EXPECT_EQ(f.auswahlWerte().nstatus, 1);
}

TEST_P(OffeneListenFormTest, OpenOrdersOkPrintsTheListOfTheKeyDateAndCloses) {
    RecordingOutputs outputs;
    beleg(11, "A-100", "10", "0");
    OffeneAuftraegeForm f(setup("offeneauftraege"), 0, {}, std::nullopt, heute);
    f.show();
    eingeben(f.stichtag, s("31.03.2026"));  // before today: no recompute question
    f.ok->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(outputs.previews.size(), 1u);
    for (const char* teil : {"\"Offene Aufträge\"", "\"A-100\"", "\"Stichtag 31.03.2026\""})
        EXPECT_TRUE(outputs.previews.front().contains(s(teil))) << teil << "\n" << outputs.previews.front().toStdString();

    // Today: the recompute question first.
    messages.answerMessage(frame::ResultNo);
    OffeneAuftraegeForm g(setup("offeneauftraege"), 1, {}, std::nullopt, heute);
    g.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().title, s("Neuberechnung"));
    ASSERT_EQ(outputs.previews.size(), 2u);
    EXPECT_TRUE(outputs.previews.back().contains(s("\"Restbestandsliste\"")));
}

TEST_P(OffeneListenFormTest, BadChoicesKeepTheDialogOpenAndPrintNothing) {
    RecordingOutputs outputs;
    OffeneAuftraegeForm f(setup("offeneauftraege"), 0, {}, std::nullopt, heute);
    f.show();
    f.nachDatum->click();
    eingeben(f.von, s("10.03.2026"));
    eingeben(f.bis, s("01.03.2026"));
    f.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().back().text.contains(s("„bis“ liegt vor")));
    EXPECT_TRUE(f.isVisible());

    const qint64 weg = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Weg")}});
    OffeneLieferscheineForm l(setup("offenelieferscheine"), std::nullopt, heute);
    l.show();
    l.kunde->setValue(weg);
    db->exec(s("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(db->trueLiteral()), {weg});
    l.ok->click();
    EXPECT_TRUE(messages.shown().back().text.contains(s("nicht mehr vorhanden"))) << messages.shown().back().text.toStdString();
    EXPECT_TRUE(l.isVisible());
    EXPECT_TRUE(outputs.previews.empty());
}

TEST_P(OffeneListenFormTest, DeliveryNotesStayOpenOnAnEmptyResultAndCloseAfterPrinting) {
    RecordingOutputs outputs;
    OffeneLieferscheineForm f(setup("offenelieferscheine"), std::nullopt, heute);
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Offene Lieferscheine"));
    EXPECT_TRUE(f.werte->isChecked());
    EXPECT_FALSE(f.nullwerte->isChecked());
    f.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Die Abfrage ergibt kein Ergebnis!"));
    EXPECT_TRUE(f.isVisible()) << "open for another choice";
    EXPECT_TRUE(outputs.previews.empty());

    beleg(14, "LS-100", "10", "4");
    f.ok->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(outputs.previews.size(), 1u);
    for (const char* teil : {"\"Offene Lieferscheine\"", "\"LS-100\"", "\"6,00\""})
        EXPECT_TRUE(outputs.previews.front().contains(s(teil))) << teil << "\n" << outputs.previews.front().toStdString();
}

// Pictures of the dialogs when MIVO_OFFENEAUFTRAEGE_SHOT / MIVO_OFFENELIEFERSCHEINE_SHOT name
// files (under Xvfb).
TEST_P(OffeneListenFormTest, Screenshots) {
    const QString auftraege = qEnvironmentVariable("MIVO_OFFENEAUFTRAEGE_SHOT");
    const QString lieferscheine = qEnvironmentVariable("MIVO_OFFENELIEFERSCHEINE_SHOT");
    if ((auftraege.isEmpty() && lieferscheine.isEmpty()) || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    if (!auftraege.isEmpty()) {
        OffeneAuftraegeForm f(setup("offeneauftraege"), 0, {}, std::nullopt, heute);
        f.move(0, 0);
        f.show();
        f.nachDatum->click();
        bildschirmfoto(auftraege);
    }
    if (!lieferscheine.isEmpty()) {
        OffeneLieferscheineForm f(setup("offenelieferscheine"), std::nullopt, heute);
        f.move(0, 0);
        f.show();
        bildschirmfoto(lieferscheine);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneListenFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
