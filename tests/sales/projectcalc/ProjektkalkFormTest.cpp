// The form `positionk` offscreen, opened by name as its callers open it: edited, taken over,
// saved and opened again; the tabs, the line editor on "Details", OK's refusal and the print rule.
#include "tests/sales/projectcalc/ProjektTenant.h"

#include "app/PositionskalkForms.h"
#include "app/ProjectCalcForms.h"
#include "articles/bom/forms/Zeileneditor.h"
#include "frame/nav/EntryForms.h"
#include "sales/projectcalc/forms/KalkulationsSeite.h"
#include "sales/projectcalc/forms/ProjektkalkForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

namespace mivo::test {
namespace {

using sales::projectcalc::forms::ProjektkalkForm;

// Starts each test from a tenant that already holds one calculation, P-7/001, with a single line
// of 3 x 30 and a first surcharge of 10 percent. The tests' numbers follow from that: 90.00 is the
// line sum, and 90 / (1 - 0.10) = 100.00 is the value after the surcharge.
class ProjektkalkFormTest : public ProjektTenant {
protected:
    // The base SetUp has to run first, because the records below go through the tenant's database.
    void SetUp() override {
        ProjektTenant::SetUp();
        app::registerProjectCalcForms();
        app::registerPositionskalkForms();
        // The lookup types are answered from this fixed table instead of stored records. A code
        // other than 1, 2 or 99 yields nullopt, so a test that needs a further type has to add it
        // here.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            if (code == 2)
                r.table = s("artikel"), r.idField = s("art_nid"), r.key = s("S1_0"), r.formular = s("artikel");
            else if (code == 99)
                r.table = s("stugrp"), r.idField = s("grp_nid"), r.key = s("KOA");
            else if (code == 1)
                r.table = s("adrmatch"), r.idField = s("adr_nid"), r.key = s("A1");
            else
                return std::nullopt;
            return r;
        });
        // The text has two lines on purpose: a designation can be taken from a first line, and the
        // rest must survive beside it.
        adt = kalkulation("P-7/001", 0, {{s("adt_mpos"), s("Tor\nzweiflüglig")}});
        kalk = kalkArtikel(adt, {{s("art_nparam1"), 10}, {s("art_cparam1"), s("Gemeinkosten")}});
        zeile(kalk, artikel("Blech"), "3", "30");
    }
    // Undoes SetUp in reverse. Open forms go first, while what they use is still registered; then
    // the process-wide registrations are reset so that the next test does not inherit them; the
    // base comes last.
    void TearDown() override {
        test::alleSchliessen<ProjektkalkForm>();  // guarded: a deleted form takes its top-level children along
        nav::unregisterEntryForm(s("positionk"));
        articles::bom::positionskalkSeiten().registerSeite(s("stueckliste2"), {});
        ui::setLookupTypeSource({});
        ProjektTenant::TearDown();
    }
    // The form the last call opened.
    ProjektkalkForm* offen() {
        // Pending events run before the search. The visibility check then skips a form that is
        // closed but not yet deleted, so after OK and a second opening the new form is found and
        // not the old one. Returns null when none is visible, which the callers assert on.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ProjektkalkForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // Writes a picture only when the environment variable names a directory; an ordinary run
    // returns at once. The external tool captures the whole root window, which is why the form is
    // first moved to the corner, raised and waited for. The tool's exit code is ignored, so a
    // missing tool does not fail a test.
    void bild(ProjektkalkForm* f, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_PROJECTCALC_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        f->move(0, 0);
        f->raise();
        f->activateWindow();
        if (!QTest::qWaitForWindowExposed(f))
            return;
        QTest::qWait(500);
        QProcess::execute(s("import"), {s("-window"), s("root"), ordner + s("/") + s(name) + s(".png")});
    }
    // Ids of the position and of its calculation article, set in SetUp and passed to the form or
    // to database checks by the tests.
    qint64 adt = 0, kalk = 0;
};

TEST_P(ProjektkalkFormTest, OpenedByItsCallerEditedTakenOverSavedAndReopened) {
    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {adt}}));
    ProjektkalkForm* f = offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "P-7 MEYER");
    ASSERT_EQ(f->seiten->count(), 4);
    EXPECT_EQ(f->seiten->tabText(0), "Langbezeichnung");
    EXPECT_EQ(f->seiten->tabText(1), "Kalkulation");
    EXPECT_EQ(f->seiten->tabText(2), "Details");
    EXPECT_EQ(f->seiten->tabText(3), "Bemerkungen");
    EXPECT_EQ(f->seiten->currentIndex(), 0);
    EXPECT_EQ(f->nummer->text().trimmed(), "P-7/001");
    // The number can be read but is skipped when moving through the form with Tab.
    EXPECT_FALSE(f->nummer->focusPolicy() & Qt::TabFocus);
    f->kurz->setText(s("Tor Nord"));
    ASSERT_TRUE(f->kurz->confirm());

    // The sums are read after the page has been chosen: one line of 3 x 30 gives 90,00, and the 10
    // percent are taken from the resulting price, so 90 / 0.90 = 100,00.
    f->seiteWaehlen(1);
    auto* k = f->kalkSeite;
    EXPECT_EQ(k->grid->model()->rowCount(), 1);
    EXPECT_EQ(k->summen[1]->text(), "90,00");
    EXPECT_EQ(k->werte[0]->text(), "100,00");
    EXPECT_EQ(k->kalkulationswert->text(), "100,00");
    // A surcharge of 100 percent would make the divisor 1 - 100/100 zero. The entry must therefore
    // leave no trace: the buffer and the field stay at zero and the value stays at 100,00.
    tippen(k->prozente[2], s("100"));
    EXPECT_TRUE(messages.shownTexts().contains(sales::projectcalc::kAufschlagZuHoch));
    EXPECT_TRUE(f->kalkulation().artikel().value(s("art_nparam3")).toDecimal().isZero()) << "refused entry, nothing buffered";
    EXPECT_TRUE(k->prozente[2]->value().toDecimal().isZero());
    EXPECT_EQ(k->kalkulationswert->text(), "100,00");
    // Messages accumulate over the test, and the refusal above has already shown this text.
    // Comparing with the count taken here proves exactly one more message for the next refusal.
    const qsizetype gezeigt = messages.shownTexts().count(sales::projectcalc::kAufschlagZuHoch);
    // This time the field held a value before, so the refusal has to restore 10 in the buffer and
    // on screen, not clear it to zero.
    tippen(k->prozente[0], s("120"));
    EXPECT_EQ(messages.shownTexts().count(sales::projectcalc::kAufschlagZuHoch), gezeigt + 1) << "refused once, with its message";
    EXPECT_DOUBLE_EQ(f->kalkulation().artikel().value(s("art_nparam1")).toDouble(), 10) << "the percentage before the entry comes back";
    EXPECT_DOUBLE_EQ(QLocale(QLocale::German).toDouble(k->prozente[0]->text().trimmed()), 10) << "and is shown";
    EXPECT_EQ(k->werte[0]->text(), "100,00");
    EXPECT_EQ(k->kalkulationswert->text(), "100,00");
    // The second surcharge works on the result of the first: 90 / 0.90 = 100, then 100 / 0.80 =
    // 125.
    tippen(k->prozente[1], s("20"));
    EXPECT_DOUBLE_EQ(f->kalkulation().artikel().value(s("art_nparam2")).toDouble(), 20) << "below 100 the typed percentage stays";
    EXPECT_EQ(k->werte[1]->text(), "125,00") << "leaving a percentage shows the chain again";
    EXPECT_EQ(k->kalkulationswert->text(), "125,00");
    // The take-over writes the price to the database directly; the column is read here before OK
    // has been pressed.
    k->uebernehmen->click();
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", adt), "125.00");
    bild(f, "positionk_kalkulation");

    f->seiteWaehlen(2);
    ASSERT_NE(f->details, nullptr) << "the line editor on Details";
    auto* editor = qobject_cast<articles::bom::Zeileneditor*>(f->details);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->grid->model()->rowCount(), 1);
    bild(f, "positionk_details");

    // OK stores the rest: the edited short text, the second percentage on the calculation article
    // and the project's value, which equals the one calculation's price of 125.00.
    ASSERT_TRUE(f->okClick());
    QApplication::processEvents();
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", "adt_nid", adt), "Tor Nord");
    EXPECT_DOUBLE_EQ(field("artikel", "art_nparam2", "art_nid", kalk).toDouble(), 20);
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", projekt), "125.00") << "the project's value on OK";

    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {adt}}));
    // The pointer is fetched again because the form closed by OK must not be used further. What
    // the new form shows comes from the stored records, so 125,00 here is the chain calculated
    // anew from 90, 10 and 20 percent.
    f = offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kurz->text().trimmed(), "Tor Nord");
    f->seiteWaehlen(1);
    EXPECT_DOUBLE_EQ(f->kalkSeite->prozente[1]->value().toDecimal().toDouble(), 20);
    EXPECT_EQ(f->kalkSeite->kalkulationswert->text(), "125,00");
    EXPECT_EQ(f->kalkSeite->vkPreis->value().toDecimal().toString(2), "125.00");
}

TEST_P(ProjektkalkFormTest, OkWithoutDesignationKeepsTheNewCalculationOpenAndUnsaved) {
    // A zero position id with a project id asks for a new calculation. SetUp has used 001, so the
    // form offers 002.
    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {0, projekt}}));
    ProjektkalkForm* f = offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nummer->text().trimmed(), "P-7/002");
    EXPECT_FALSE(f->okClick());
    EXPECT_TRUE(messages.shownTexts().contains(s("Bitte geben Sie eine Bezeichnung ein")));
    EXPECT_TRUE(f->isVisible());
    // The one row is SetUp's. The refused calculation still lives in the form alone.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\"")), 1);
    // The short text is left empty, so the stored designation has to come from this long text. The
    // same form can be confirmed after the refusal.
    f->lang->setPlainText(s("Zaun 40 m"));
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_cprodukt\" = 'Zaun 40 m'")), 1);
}

TEST_P(ProjektkalkFormTest, PrintsOnlyFromTheCalculationTabs) {
    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {adt}}));
    ProjektkalkForm* f = offen();
    ASSERT_NE(f, nullptr);
    // Index 3 is "Bemerkungen". The button stays clickable there and answers with a message
    // instead of printing.
    f->seiteWaehlen(3);
    f->druckKnopf->click();
    EXPECT_TRUE(messages.shownTexts().contains(s("Kalkulation kann hier nicht gedruckt werden")));
}

TEST_P(ProjektkalkFormTest, ALockedProjectOpensReadOnlyButPrints) {
    // The lock is set before the form is opened, since the form is to come up read-only. The
    // boolean is written through trueLiteral() because the engines spell it differently.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre\" = ") + db->trueLiteral() + s(" WHERE \"auf_nid\" = ?"), {projekt});
    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {adt}}));
    ProjektkalkForm* f = offen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->lreadonly());
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_FALSE(f->materialKnopf->isEnabled());
    EXPECT_FALSE(f->rechnungKnopf->isEnabled());
    EXPECT_TRUE(f->druckKnopf->isEnabled());
    // Locking stops the writing, not the calculating: the chain still shows 90 / 0.90 = 100,00,
    // while the take-over is disabled.
    f->seiteWaehlen(1);
    EXPECT_FALSE(f->kalkSeite->uebernehmen->isEnabled());
    EXPECT_EQ(f->kalkSeite->kalkulationswert->text(), "100,00");
}

// The two imports reach the navigator as picker: projects (777) of the customer, and the cost
// line chosen in an incoming invoice's detail list (32).
TEST_P(ProjektkalkFormTest, TheImportsPickThroughTheNavigator) {
    // The other project belongs to the same customer, as the import is restricted to that
    // customer's projects.
    const qint64 anderes = beleg(777, {{s("auf_cfaufnr"), s("P-9")}, {s("auf_nadrid"), kunde}});
    insert("materf", "maf_nid", {{s("maf_naufid"), anderes}, {s("maf_cbez"), s("Rohr 40x40")}, {s("maf_nmenge"), 6}, {s("maf_npreis"), 8}, {s("maf_nek"), 8}});
    // This cost line has no project, so the project import cannot reach it; it comes in through
    // the invoice import.
    const qint64 linie = insert("materf", "maf_nid", {{s("maf_cbez"), s("Beschlag")}, {s("maf_nmenge"), 2}, {s("maf_npreis"), 11}, {s("maf_nek"), 11}});
    std::vector<ui::LookupPickRequest> gefragt;
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        gefragt.push_back(r);
        // For a project the picked id is in the first value. For an invoice the chosen detail line
        // is in the second, and the first, 4711, matches no record made here, so using the wrong
        // one would be noticed.
        return r.ntype == 777 ? ui::LookupPick{anderes, 0} : ui::LookupPick{4711, linie};
    });
    ASSERT_TRUE(nav::openEntryForm({s("positionk"), {adt}}));
    ProjektkalkForm* f = offen();
    ASSERT_NE(f, nullptr);
    // The answers are queued before the clicks and used up in the order of the questions: only
    // this customer's projects, material yes, hours no. The invoice import asks nothing and needs
    // no answer.
    for (int a : {frame::ResultYes, frame::ResultYes, frame::ResultNo})
        messages.answerMessage(a);
    f->materialKnopf->click();
    f->rechnungKnopf->click();
    // The picker refers to locals of this test, so it is removed once both imports have run.
    ui::setLookupPicker({});
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt[0].ntype, 777);
    EXPECT_EQ(gefragt[0].subtype, -int(kunde)) << "only the customer's projects";
    EXPECT_EQ(gefragt[1].ntype, 32);
    // SetUp's line plus one from each import. Neither cost line carries freight, so no freight
    // line is added.
    EXPECT_EQ(zeilen(kalk), 3);
    f->seiteWaehlen(1);
    EXPECT_EQ(f->kalkSeite->summen[1]->text(), "160,00") << "90 + 6 x 8 + 2 x 11; the lines priced from their purchase prices";
}

// Runs each test above once per engine. The suite name must match the fixture's, or GoogleTest
// finds no parameters for it.
INSTANTIATE_TEST_SUITE_P(Engines, ProjektkalkFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
