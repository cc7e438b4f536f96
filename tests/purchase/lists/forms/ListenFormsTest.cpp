// The three purchasing list dialogs: the period they offer and its switch, the choices they
// hand on (with the main window's folder and plant), the sales-line box of the open orders,
// what OK prints and when the dialog stays open; screenshots on request.
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "purchase/lists/forms/OffeneBeschichtungForm.h"
#include "purchase/lists/forms/OffeneBestellungenForm.h"
#include "purchase/lists/forms/RechnungseingangForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"

namespace mivo::test {
namespace {

using purchase::forms::OffeneBeschichtungForm;
using purchase::forms::OffeneBestellungenForm;
using purchase::forms::RechnungseingangForm;

class ListenForms : public ListenFormTenant {
protected:
    void SetUp() override {
        ListenFormTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails", "auftragbestell", "eingangsrg", "materf", "kostst", "feiertag", "artikel"});
        context->context().nav = {};
        lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahl Nord")}, {s("adr_cdeb"), s("70001")}});
    }
    void TearDown() override {
        context->context().nav = {};
        ListenFormTenant::TearDown();
    }
    qint64 lieferant = 0;
};

TEST_P(ListenForms, EveryDialogOffersTheMonthBeforeTheDateThreeDaysAhead) {
    struct Fall {
        QDate heute, von, bis;
    } faelle[] = {
        {{2026, 12, 20}, {2026, 11, 1}, {2026, 11, 30}},
        {{2026, 12, 29}, {2026, 12, 1}, {2026, 12, 31}},
        {{2027, 1, 28}, {2026, 12, 1}, {2026, 12, 31}},
        {{2027, 1, 29}, {2027, 1, 1}, {2027, 1, 31}},
    };
    for (const Fall& f : faelle) {
        RechnungseingangForm re(setup("rechnungseingang"), std::nullopt, f.heute);
        OffeneBestellungenForm ob(setup("offenebestellungen"), std::nullopt, f.heute);
        OffeneBeschichtungForm bl(setup("offenebliefer"), std::nullopt, f.heute);
        for (sales::forms::Listendialog* d : std::initializer_list<sales::forms::Listendialog*>{&re, &ob, &bl}) {
            SCOPED_TRACE(d->objectName().toStdString() + " " + f.heute.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(d->von->value().toDate(), f.von);
            EXPECT_EQ(d->bis->value().toDate(), f.bis);
            EXPECT_FALSE(d->von->isEnabled());
            d->nachDatum->click();
            EXPECT_TRUE(d->von->isEnabled() && d->bis->isEnabled());
            d->nachDatum->click();
            EXPECT_FALSE(d->bis->isEnabled());
        }
    }
}

TEST_P(ListenForms, TheInvoiceListTakesTheMainWindowsFolderAndPrints) {
    RecordingOutputs outputs;
    frame::NavContext& nav = context->context().nav;
    nav.akt_nkosid = 5;
    nav.akt_nwerid = 0;
    nav.akt_ckategorie = s("Halle");
    RechnungseingangForm f(setup("rechnungseingang"), std::nullopt, QDate(2026, 4, 2));
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Rechnungseingang"));
    EXPECT_EQ(f.zahlung->value(), 1);
    EXPECT_EQ(f.sortierung->value(), 1);
    f.zahlung->setValue(3);
    f.sortierung->setValue(3);
    f.bemerkungen->setChecked(true);
    const purchase::lists::RechnungseingangAuswahl a = f.auswahlWerte();
    EXPECT_FALSE(a.datumFiltern);
    EXPECT_EQ(a.zeitraum.von, QDate(2026, 3, 1));
    EXPECT_EQ(a.zahlung, 3);
    EXPECT_EQ(a.sortierung, 3);
    EXPECT_TRUE(a.bemerkungen);
    EXPECT_EQ(a.kostenstelle, 5);
    EXPECT_EQ(a.ordnertext, s("Halle"));
    insert("eingangsrg", "erg_nid", {{s("erg_crgnr"), s("RE-55")}, {s("erg_nadrid"), lieferant}, {s("erg_ddatum"), QDate(2026, 3, 3)}});
    f.ok->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(s("\"RE-55\""))) << outputs.previews.front().toStdString();
}

TEST_P(ListenForms, OpenOrdersTakeTheTypedSalesLineAndStayOpenWhenNothingIsOpen) {
    RecordingOutputs outputs;
    const qint64 auftrag = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("4711")}});
    const qint64 p = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("2")}});
    OffeneBestellungenForm f(setup("offenebestellungen"), std::nullopt, QDate(2026, 4, 2));
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Offene Bestellungen"));
    EXPECT_EQ(f.sortierung->value(), 2) << "nach Lieferant";
    EXPECT_FALSE(f.oeffnen->isEnabled());
    f.vorgang->setText(s("4711-2"));
    EXPECT_TRUE(f.vorgangPruefen());
    EXPECT_EQ(f.auswahlWerte().vorgang, auftrag);
    EXPECT_EQ(f.auswahlWerte().position, p);
    EXPECT_TRUE(f.oeffnen->isEnabled());
    f.vorgang->setText(s("4711-7"));
    EXPECT_FALSE(f.vorgangPruefen());
    EXPECT_EQ(messages.shown().back().text, s("Position nicht gefunden"));
    EXPECT_EQ(f.auswahlWerte().position, p) << "the previous choice is kept";
    f.vorgang->setText(QString());
    EXPECT_TRUE(f.vorgangPruefen());
    EXPECT_EQ(f.auswahlWerte().vorgang, 0);

    f.ok->click();
    EXPECT_EQ(messages.shown().back().text, s("Keine offenen Bestellungen gefunden"));
    EXPECT_TRUE(f.isVisible()) << "open for other filters";
    const qint64 b = insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}, {s("bes_nextid"), s("B-9")}, {s("bes_nadrid"), lieferant}});
    insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), b}, {s("bdt_npos"), s("001")}, {s("bdt_nmenge"), 3}});
    f.sortierung->setValue(1);
    EXPECT_TRUE(f.auswahlWerte().nachLiefertermin);
    f.ok->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(s("\"B-9\""))) << outputs.previews.front().toStdString();
}

TEST_P(ListenForms, CoatingNotesPrintAlsoEmptyAndHandOnTheValuesSwitch) {
    RecordingOutputs outputs;
    OffeneBeschichtungForm f(setup("offenebliefer"), std::nullopt, QDate(2026, 4, 2));
    f.show();
    EXPECT_EQ(f.windowTitle(), s("Druck Offene Beschichtungslieferscheine"));
    EXPECT_TRUE(f.werte->isChecked());
    f.werte->setChecked(false);
    EXPECT_FALSE(f.auswahlWerte().werte);
    f.ok->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.shown().empty());
}

// Pictures of the dialogs when MIVO_OFFENEBESTELLUNGEN_SHOT / MIVO_RECHNUNGSEINGANG_SHOT name files (under Xvfb).
TEST_P(ListenForms, Screenshots) {
    const QString bestellungen = qEnvironmentVariable("MIVO_OFFENEBESTELLUNGEN_SHOT");
    const QString eingang = qEnvironmentVariable("MIVO_RECHNUNGSEINGANG_SHOT");
    if ((bestellungen.isEmpty() && eingang.isEmpty()) || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    if (!bestellungen.isEmpty()) {
        OffeneBestellungenForm f(setup("offenebestellungen"), std::nullopt, QDate(2026, 12, 29));
        f.move(0, 0);
        f.show();
        f.nachDatum->click();
        bildschirmfoto(bestellungen);
    }
    if (!eingang.isEmpty()) {
        RechnungseingangForm f(setup("rechnungseingang"), std::nullopt, QDate(2026, 12, 29));
        f.move(0, 0);
        f.show();
        bildschirmfoto(eingang);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListenForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
