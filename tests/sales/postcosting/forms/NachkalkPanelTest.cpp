// The post-costing page on the sales document form and the sales position form: what each host
// shows, the family figures, choosing a position, the commands offered, and pictures of both.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/postcosting/NachkalkTenant.h"

#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace nk = sales::postcosting;
using nk::forms::NachkalkPanel;

// Prepares a done order with two positions, an invoice and a credit note, and routine answers that
// differ between the whole document and the first position, so that a figure shows which of the
// two was asked for.
class NachkalkPanelTest : public NachkalkTenantAuf<FormTenant> {
protected:
    void SetUp() override {
        NachkalkTenantAuf<FormTenant>::SetUp();
        // The document form finds the page under this key, so it is registered before a test opens
        // a form; TearDown replaces it with an empty factory.
        sales::forms::registerBelegPanel(s("nachkalk2"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new nk::forms::NachkalkBelegSeite(k, parent);
        });
        // The value of 1000 differs from the 800 billed on purpose: a test can tell which of the
        // two the page took as revenue.
        auf = belegMitZusatz(11, {{s("auf_nwert"), s("1000")}, {s("auf_lber"), true}, {s("auf_nvkz"), s("10")},
                                  {s("auf_nnkstatus"), 1}});
        // Line totals are 150 × 2 = 300 here and 70 × 5 = 350 for the second position.
        p1 = position(auf, "150", "2", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Gehäuse geschweißt")}});
        p2 = position(auf, "70", "5", {{s("adt_npos"), s("2")}, {s("adt_cprodukt"), s("Deckel")}});
        const qint64 rechnung = dokument(13, {{s("auf_ndach"), auf}, {s("auf_nwertv"), s("900")}});
        // The credit note hangs on the invoice, not on the order, so the family has to be followed
        // over two levels to find it.
        dokument(51, {{s("auf_ndach"), rechnung}, {s("auf_nwertv"), s("100")}});
        // This reference stays valid when another key is added below, because inserting into a
        // std::map does not move its elements.
        nk::NachkalkErgebnis& ganz = antworten[0];
        ganz.summen.nsollzeit = d("6.5");
        ganz.summen.nsolllohn = d("325");
        ganz.summen.nsollmat = d("180");
        ganz.summen.nistzeit = d("7.255");
        // Wages of 362.75 and material of 137.25 make actual costs of 500. The delivered 110 below
        // must not enter that sum.
        ganz.summen.nistlohn = d("362.75");
        ganz.summen.nistmat = d("137.25");
        ganz.summen.nistmat_netto = d("125");
        ganz.summen.nistmat_lief = d("110");
        // The booked hours add up to the total above: 4.5 + 2.755 = 7.255.
        for (const auto& [werker, schritt, stunden] : {std::tuple{"Huber, Max", "Schweißen", "4.5"}, std::tuple{"Maier, Eva", "Sägen", "2.755"}}) {
            nk::Zeitzeile z;
            z.pos = s("1");
            z.werker = s(werker);
            z.kostenstelle = s("Fertigung");
            z.arbeitsschritt = s(schritt);
            z.datum = QDate(2026, 3, 2);
            z.istzeit = d(stunden);
            z.sollzeit = d("3");
            z.stundensatz = d("50");
            z.faktor = d("100");
            ganz.curplanung.push_back(z);
        }
        antworten[p1] = ganz;
        // Only the material differs from the whole document, which gives the position costs of
        // 362.75 + 37.25 = 400 instead of 500.
        antworten[p1].summen.nistmat = d("37.25");
    }
    void TearDown() override {
        sales::forms::registerBelegPanel(s("nachkalk2"), {});
        NachkalkTenantAuf<FormTenant>::TearDown();
    }

public:
    // Brings the page to the front and returns its panel, or null if the form cannot show the page
    // or it holds no panel; callers assert on that before using it.
    NachkalkPanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Nachkalkulation")))
            return nullptr;
        QApplication::processEvents();
        auto* page = f.seitenrahmen()->inhalt(s("Nachkalkulation"));
        return page ? page->findChild<NachkalkPanel*>() : nullptr;
    }
    // Nothing on the page is cut.
    static void nichtsAbgeschnitten(QWidget& w) {
        // Pending layout events have to run first, otherwise the widths compared below may be
        // stale.
        QApplication::processEvents();
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) {
                // Compares the width of the text alone, without margins, and skips hidden or empty
                // labels.
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            }
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
            }
    }
    static db::Decimal zahl(NachkalkPanel& p, const char* box) { return p.box(s(box))->value().toDecimal(); }

    qint64 auf = 0, p1 = 0, p2 = 0;
};

// The document form's page: the family's invoices less credit notes as revenue of the done
// order, the margin stored in the buffered document; a chosen position hides the invoices and
// unbilled delivery notes but not the credit notes; the price transfer is offered for orders.
TEST_P(NachkalkPanelTest, DocumentPageShowsTheFamilyAndAChosenPosition) {
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    NachkalkPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    // One row for the whole document and one for each of the two positions.
    EXPECT_EQ(p->positionen->rowCount(), 3);
    EXPECT_EQ(p->positionen->item(0, 0)->text(), s("*Alle*"));
    EXPECT_EQ(zahl(*p, "rechnungen"), d("900"));
    EXPECT_EQ(zahl(*p, "gutschriften"), d("100"));
    // 900 - 100 = 800 billed. Against costs of 500 that leaves 300, which is 60 % of the costs;
    // the surcharge of 10 % lifts the costs to 550.
    EXPECT_EQ(zahl(*p, "erlös2"), d("800"));
    EXPECT_EQ(zahl(*p, "sumist"), d("500"));
    EXPECT_EQ(zahl(*p, "restproz"), d("60"));
    EXPECT_EQ(zahl(*p, "gesamt2"), d("550"));
    // The margin of 800 - 500 reaches the buffered row just by showing the page, with no save.
    EXPECT_EQ(doc->auftrag().value(s("auf_nkalk2")).toDecimal(), d("300"));
    EXPECT_EQ(p->grid->model()->rowCount(), 2);
    EXPECT_EQ(p->grid->model()->columnCount(), 18);
    EXPECT_TRUE(p->preis->isVisible());
    EXPECT_TRUE(p->manuellIst->isVisible());

    // Minutes: the caption and the time box follow.
    p->einheit->findChildren<QRadioButton*>().at(1)->click();
    // 7.255 h is rounded to 7.26 h before the change to minutes: 7.26 × 60 = 435.6.
    EXPECT_EQ(zahl(*p, "istzeit"), d("435.6"));
    EXPECT_EQ(p->caption(s("istzeit"))->text(), s("Gesamtzeit (Min)"));
    // The choice is kept as a setting, so it outlasts this page; "1" is merely the fallback if
    // none is stored.
    EXPECT_EQ(frame::getsetting(s("NachkalkTE"), s("1"), s("nachkalk")).toString(), s("2"));

    // Row 0 is "*Alle*", so row 1 is the first position. Selecting it is enough to recompute: the
    // revenue below becomes its line total of 300 with no click on the update button.
    p->positionen->selectRow(1);
    EXPECT_FALSE(p->box(s("rechnungen"))->isVisible());
    EXPECT_FALSE(p->box(s("offlief"))->isVisible());
    EXPECT_TRUE(p->box(s("gutschriften"))->isVisible());
    EXPECT_EQ(zahl(*p, "erlös2"), d("300"));
    messages.answerMessage(frame::ResultYes);  // the computed figures are dropped with the form
    f->abbrechenClick();
}

// On a read-only document the page still computes and prints, but writes no prices and no
// manual values.
TEST_P(NachkalkPanelTest, ReadOnlyDocumentOffersNoWritingCommand) {
    auto doc = geoeffnet(auf);
    // Set before the form is built, so that the form and its page open in this state.
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    NachkalkPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    // These buttons are checked for being disabled, not hidden.
    for (ui::BaseButton* b : {p->preis, p->manuellIst, p->manuellSoll})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (ui::BaseButton* b : {p->aktualisieren, p->drucken, p->excel, p->uebersicht})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(zahl(*p, "erlös2"), d("800"));
    // The answer has to be in place before the cancel that follows.
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The position form's page shows its one position for good: no list, no manual values, no
// price transfer, no invoices.
TEST_P(NachkalkPanelTest, PositionPageShowsItsPositionForGood) {
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    // The position page reads from the editor's own session, so the order and the position are
    // opened there under the editor's aliases, each with its cursor on the row, before the page is
    // created.
    sales::PositionEdit edit(*db);
    edit.session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
    edit.session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), p1)).first();
    // Declared before the page and therefore destroyed after it.
    sales::forms::PositionSeitenKontext kontext{*f, edit};
    nk::forms::NachkalkPositionSeite seite(kontext);
    seite.show();
    seite.aktivieren(true);
    NachkalkPanel* p = seite.panel();
    EXPECT_FALSE(p->positionen->isVisible());
    EXPECT_FALSE(p->manuellIst->isVisible());
    EXPECT_FALSE(p->preis->isVisible());
    EXPECT_FALSE(p->box(s("rechnungen"))->isVisible());
    // Revenue is 150 × 2 = 300, and the costs of 400 come from the position's own answer; the
    // whole document's would be 500.
    EXPECT_EQ(zahl(*p, "erlös"), d("300"));
    EXPECT_EQ(zahl(*p, "sumist"), d("400"));
    EXPECT_EQ(aufrufe.back().nadtid, p1);
    f->abbrechenClick();
}

// Pictures of both pages (MIVO_PANEL_SHOT_NACHKALK names the file prefix; under Xvfb).
TEST_P(NachkalkPanelTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_NACHKALK");
    // Runs for one engine only, since the file names carry no engine and a second run would
    // overwrite the pictures.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    // A fixed size and place keep the pictures comparable between runs.
    f->resize(1500, 900);
    f->move(0, 0);
    f->show();
    NachkalkPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    nichtsAbgeschnitten(*p);
    bildschirmfoto(datei + s("-beleg.png"));
    // The picture call is given no widget, only a file name, so the document form is hidden before
    // the second picture.
    f->hide();
    sales::PositionEdit edit(*db);
    edit.session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
    edit.session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), p1)).first();
    sales::forms::PositionSeitenKontext kontext{*f, edit};
    nk::forms::NachkalkPositionSeite seite(kontext);
    seite.resize(1400, 800);
    seite.move(0, 0);
    seite.show();
    seite.aktivieren(true);
    nichtsAbgeschnitten(*seite.panel());
    bildschirmfoto(datei + s("-position.png"));
    f->abbrechenClick();
}

// Every test above runs once for each engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, NachkalkPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
