// The material capture form offscreen: opened by name in the three modes as its callers open
// it, a line added, priced, saved and reopened, bad input, the take-over dialogs.
#include "purchase/materials/Materfzeilen.h"
#include "purchase/materials/forms/MaterfForm.h"
#include "purchase/materials/forms/MaterfOeffnen.h"
#include "purchase/materials/forms/Posueber3Dialog.h"
#include "purchase/materials/forms/UebbestellDialog.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "tests/purchase/materials/MaterialTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Spaltenkoepfe.h"

#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace mivo::test {
namespace {

using namespace purchase::materials;

// Drives the material capture form against a tenant database and checks both the widgets and the
// stored rows. SetUp hands the form what it takes from global state: the database, the "materf"
// entry form handler and the source of lookup types. A test then opens the form by name or builds
// it directly, types into its boxes, confirms, and reads the result from a reopened form or from
// the table. TearDown closes the forms before it withdraws the lookups and the database they work
// with. Tests needing more lookups replace the source themselves before building a form.
class MaterfFormTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        frame::appContext().tenant.database = &db();
        nav::registerEntryForm(QStringLiteral("materf"), materfOeffnen);
        ui::setLookupTypeSource(&artikelUndLieferanten);
    }
    void TearDown() override {
        test::alleSchliessen<MaterfForm>();  // guarded: a deleted form takes its top-level children along
        ui::setLookupTypeSource({});
        nav::unregisterEntryForm(QStringLiteral("materf"));
        frame::appContext().tenant.database = nullptr;
    }
    // Returns the first visible form among the top-level widgets, so it is unambiguous just while
    // one is open. Tests that open the form repeatedly delete the old one first; otherwise a stale
    // form could be returned.
    static MaterfForm* offen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<MaterfForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // The lookups of "Material" and "Lieferant" as an installation has them: a typed entry is
    // looked up when the box is left.
    static std::optional<ui::LookupTypeRow> artikelUndLieferanten(int code) {
        if (code == 2)
            return ui::LookupTypeRow{2, s("S1_0"), s("artikel"), s("art_nid"), {}, s("artikel")};
        if (code == 1)
            return ui::LookupTypeRow{1, s("S2_0"), s("adresse"), s("adr_nid")};
        return std::nullopt;
    }
    // With the lookups of the line's account and cost centre as well.
    static std::optional<ui::LookupTypeRow> mitKontoUndKostenstelle(int code) {
        if (code == 3001)
            return ui::LookupTypeRow{3001, s("R3001"), s("konten"), s("kon_nid")};
        if (code == 25)
            return ui::LookupTypeRow{25, s("R25"), s("kostst"), s("kos_nid")};
        return artikelUndLieferanten(code);
    }
};

// The arguments are positional: document, invoice, position. The expected values in Fall stand in
// another order, document, position, invoice, so {a, 0, pos} has to arrive as naufid = a, nadtid =
// pos, nergid = 0.
TEST_P(MaterfFormTest, TheCallersOpenTheFormInTheirModes) {
    const qint64 a = auftrag(11, {{s("auf_nmatauf"), 10}});
    const qint64 pos = position(a, "001");
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_nrgnetto"), 250}});
    struct Fall {
        const char* name;
        QVariantList args;
        qint64 naufid, nadtid, nergid;
    };
    for (const Fall& f : std::vector<Fall>{{"the sales document", {a}, a, 0, 0},
                                           {"the position editor", {a, 0, pos}, a, pos, 0},
                                           {"the incoming invoice", {0, rg}, 0, 0, rg}}) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), f.args, false}));
        MaterfForm* form = offen();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), s("Materialerfassung"));
        EXPECT_EQ(form->erfassung().modus().naufid, f.naufid);
        EXPECT_EQ(form->erfassung().modus().nadtid, f.nadtid);
        EXPECT_EQ(form->erfassung().modus().nergid, f.nergid);
        // isVisibleTo(form) asks whether the widget would show together with its form, which
        // leaves the form's own visibility out of the check. Labour total and invoice amount
        // follow from the ids given: the first needs a document, the second an invoice.
        EXPECT_EQ(form->summeLohn->isVisibleTo(form), f.naufid != 0);
        EXPECT_EQ(form->rechnungsbetrag->isVisibleTo(form), f.nergid != 0);
        EXPECT_EQ(form->projekt != nullptr, f.nergid != 0);
        EXPECT_EQ(form->projektkopf, nullptr) << "the project header is for a project (status 777) only";
        // Deleted within the loop so that offen() finds the form of the next case and not this
        // one.
        delete form;
    }
    // From here on messages are recorded instead of shown. An unknown document id makes the
    // opening itself fail, with exactly one message.
    frame::ScriptedMessageService m;
    EXPECT_FALSE(nav::openEntryForm({QStringLiteral("materf"), {4711}, false}));
    EXPECT_EQ(m.shownTexts(), QStringList{s("Projekt nicht vorhanden")});
}

// Follows one line through its whole life. 12500 pieces at 0,12 give a total of 1500; the document
// carries 10 in auf_nmatauf, and the material cost sum comes to 1500 + 10 % = 1650.
TEST_P(MaterfFormTest, ALineIsAddedPricedSavedAndReopened) {
    const qint64 a = auftrag(11, {{s("auf_nmatauf"), 10}});
    const qint64 material = kostenart("Material", 2);
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), {a}, false}));
    MaterfForm* form = offen();
    ASSERT_NE(form, nullptr);
    form->hinzufuegen();
    ASSERT_EQ(form->grid->rowCount(), 1);
    tippen(form->material->textBox(), s("Flachstahl 40x10"));
    tippen(form->boxen.value(s("maf_nmenge")), s("12500"));
    tippen(form->boxen.value(s("maf_nek")), s("0,12"));
    // setCurrentIndex() alone does not emit activated(), which Qt reserves for a choice made by
    // the user. The signal is therefore emitted by hand, so that the form reacts as it does to a
    // real selection.
    form->kostenart->setCurrentIndex(form->kostenart->findData(qlonglong(material)));
    emit form->kostenart->activated(form->kostenart->currentIndex());
    EXPECT_EQ(form->gesamt->text(), zahlText(d("1500"), 2));
    EXPECT_EQ(form->summeMaterialkosten->text(), zahlText(d("1650"), 2));
    EXPECT_EQ(form->grid->item(0, 0)->foreground().color(), QColor(255, 128, 0)) << "a free-text line in orange";
    {
        // The block keeps the recording service to this one entry. "zehn" is no number: one
        // message appears, and the line's discount is still 0 afterwards.
        frame::ScriptedMessageService m;
        tippen(form->boxen.value(s("maf_nrab")), s("zehn"));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie eine Zahl ein.")});
    }
    EXPECT_EQ(form->erfassung().zeile().value(s("maf_nrab")).toDecimal(), d("0"));
    ASSERT_TRUE(form->okKlick());
    // The form is destroyed before the second opening, so what the new one shows can come just
    // from the database.
    delete form;

    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), {a}, false}));
    form = offen();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->grid->rowCount(), 1);
    EXPECT_EQ(form->grid->item(0, 0)->text(), s("Flachstahl 40x10"));
    EXPECT_EQ(form->erfassung().liste()[0].menge, d("12500"));
    EXPECT_EQ(form->summeMaterial->text(), zahlText(d("1500"), 2));
    // Runs only when MIVO_MATERF_FOTO names a file. It adds a second line for external work so
    // that the picture shows more than one kind of cost, and then writes the screenshot there.
    if (const QString datei = qEnvironmentVariable("MIVO_MATERF_FOTO"); !datei.isEmpty()) {
        form->erfassung().hinzufuegen();
        // Article id 0 with a text makes a free-text line. The following values go straight into
        // the line and not through the boxes, so the calculation, the saving and the refresh of
        // the widgets have to be called explicitly, in that order.
        form->erfassung().artikelGewaehlt(0, s("Lackieren außer Haus"));
        form->erfassung().zeile().setValue(s("maf_nek"), db::Value(d("50")));
        form->erfassung().zeile().setValue(s("maf_ngrpid"), db::Value(kostenart("Fremdleistung", 3)));
        form->erfassung().kalkulieren();
        form->erfassung().allesSpeichern();
        form->auffrischen();
        form->show();
        bildschirmfoto(datei);
    }
}

// Closing the window while a detail box holds the focus leaves that box without acting on the
// form being taken down.
TEST_P(MaterfFormTest, ClosingWithTheFocusInABoxLeavesTheLineAlone) {
    const qint64 a = auftrag();
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Blech")}});
    // Created on the heap so that the test can destroy it at a chosen moment, while the box still
    // has the focus.
    auto* form = new MaterfForm(db(), a, 0, 0);
    ASSERT_TRUE(fokussieren(form->material->textBox()));
    // Selects the present text first, so the typed text replaces "Blech" and is not added to it.
    QTest::keyClick(form->material->textBox(), Qt::Key_A, Qt::ControlModifier);
    tasten(form->material->textBox(), s("Blech neu"));
    // Makes sure the typing reached the box. Without this the final check would also pass if no
    // key had arrived.
    ASSERT_EQ(form->material->textBox()->text(), s("Blech neu"));
    delete form;
    // The half-finished entry must not reach the table. trimmed() keeps blanks that pad the stored
    // text out of the comparison.
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_cbez").toString().trimmed(), s("Blech"));
}

// Tabbing through the boxes of a line without typing leaves it as it is: no message for the
// free text of the line, a line keeps its article when its text is no longer the article's
// short text, and a quantity shown as "1.000" stays one.
TEST_P(MaterfFormTest, PassingThroughTheBoxesChangesNothing) {
    // The article's short text is "Stahlblech 2 mm" while the line says "Blech", so a lookup by
    // the line's text on leaving the box could not find the article again.
    const qint64 umbenannt = insert("artikel", "art_nid", {{s("art_nnr"), s("B-2")}, {s("art_ckbez"), s("Stahlblech 2 mm")}});
    for (const auto& [name, artikel] : std::vector<std::pair<const char*, qint64>>{{"a free-text line", 0},
                                                                                   {"an article renamed since", umbenannt}}) {
        SCOPED_TRACE(name);
        // Each case gets its own document, so the form has just this one line and it is the
        // current one.
        const qint64 a = auftrag();
        zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Blech")}, {s("maf_nartid"), artikel}, {s("maf_nmenge"), 1}});
        MaterfForm f(db(), a, 0, 0);
        ASSERT_TRUE(f.geoeffnet());
        frame::ScriptedMessageService m;
        for (QLineEdit* box : {f.material->textBox(), f.boxen.value(s("maf_nmenge")), f.boxen.value(s("maf_nek"))}) {
            ASSERT_TRUE(fokussieren(box)) << box->objectName().toStdString();
            QTest::keyClick(box, Qt::Key_Tab);
            // Lets pending events run, so that work queued by the change of focus is done before
            // the checks and a late message would still be recorded.
            QApplication::processEvents();
            EXPECT_FALSE(box->hasFocus()) << box->objectName().toStdString();
        }
        EXPECT_EQ(m.shownTexts(), QStringList{});
        EXPECT_EQ(f.erfassung().zeile().value(s("maf_cbez")).toString().trimmed(), s("Blech"));
        EXPECT_EQ(f.erfassung().zeile().value(s("maf_nartid")).toInt(), artikel);
        EXPECT_EQ(f.erfassung().zeile().value(s("maf_nmenge")).toDecimal(), d("1"));
    }
}

// Both passes work on the same document, and the invoice refers to it through erg_naufid. The
// second pass still finds a single row on reopening, so the position's line from the first pass
// does not show up in the invoice's list.
TEST_P(MaterfFormTest, PositionAndInvoiceModeKeepTheirAddedLines) {
    const qint64 a = auftrag();
    const qint64 pos = position(a, "001");
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-9", {{s("erg_naufid"), a}});
    for (const QVariantList& args : {QVariantList{a, 0, pos}, QVariantList{0, rg}}) {
        // The number of arguments tells the cases apart in a failure: 3 for the position, 2 for
        // the invoice.
        SCOPED_TRACE(args.size());
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), args, false}));
        MaterfForm* form = offen();
        ASSERT_NE(form, nullptr);
        form->hinzufuegen();
        tippen(form->material->textBox(), s("Schweißdraht"));
        tippen(form->boxen.value(s("maf_nmenge")), s("4"));
        tippen(form->boxen.value(s("maf_nek")), s("2,5"));
        // 4 pieces at 2,5 make 10. After reopening the same amount is expected in grid column 6,
        // the total price.
        EXPECT_EQ(form->gesamt->text(), zahlText(d("10"), 2));
        ASSERT_TRUE(form->okKlick());
        delete form;
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), args, false}));
        form = offen();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->grid->rowCount(), 1);
        EXPECT_EQ(form->grid->item(0, 0)->text(), s("Schweißdraht"));
        EXPECT_EQ(form->grid->item(0, 6)->text(), zahlText(d("10"), 2));
        delete form;
    }
    // The first count also requires the invoice number in maf_cregnr, which the test never typed:
    // the form has to take it from the invoice, just as it takes the document.
    EXPECT_EQ(anzahl("materf", s("\"maf_nergid\" = ? AND \"maf_naufid\" = ? AND \"maf_cregnr\" = 'R-9'"), {rg, a}), 1)
        << "an invoice's line is charged to the invoice's document";
    EXPECT_EQ(anzahl("materf", s("\"maf_nadtid\" = ? AND \"maf_naufid\" = ?"), {pos, a}), 1);
}

// Takes a whole order over without showing a dialog. Its positions are worth 10 x 3 + 5 x 8 = 70,
// and with the line already there the list grows to 3 rows. That first line has no price and adds
// nothing to the sum.
TEST_P(MaterfFormTest, TakingOverAnOrderListsItsPositionsAsLines) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag();
    const qint64 bes = bestellung(stahl, {{s("bes_naufid"), a}});
    const qint64 p1 = bestellposition(bes, "001", "10", {{s("bdt_mpos"), s("Rohr 30x2")}, {s("bdt_npreis"), 3}});
    bestellposition(bes, "002", "5", {{s("bdt_mpos"), s("Flansch")}, {s("bdt_npreis"), 8}});
    zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("schon da")}});
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), {a}, false}));
    MaterfForm* form = offen();
    ASSERT_NE(form, nullptr);
    // -1 is no document id, so the later comparison fails if the form never asks for an order.
    qint64 gefragt = -1;
    // Stands in for the dialog that picks the order. The returned id decides which positions are
    // taken over.
    form->bestellungWaehlen = [&](qint64 naufid, qint64 lieferant) {
        gefragt = naufid;
        EXPECT_EQ(lieferant, 0) << "no supplier outside invoice mode";
        return bes;
    };
    // Stands in for the quantity dialog and returns its rows unchanged, so each position goes over
    // with the quantity proposed for it. The true beside them marks the order as taken over, which
    // bes_lueber confirms at the end.
    form->mengenWaehlen = [&](qint64 besid) {
        auto z = *posueber3Zeilen(db(), besid);
        return std::optional(std::pair{z, true});
    };
    frame::ScriptedMessageService m;
    // The answer has to be laid in before ausBestellung(), because the question comes up while
    // that call is running. Yes sets bdt_lgeprueft on the position.
    m.answerMessage(frame::ResultYes);  // checked
    form->ausBestellung();
    EXPECT_EQ(gefragt, a);
    EXPECT_EQ(m.shownTexts(), QStringList{s("Möchten Sie die Bestellposition(en) auf geprüft setzen?")});
    ASSERT_EQ(form->grid->rowCount(), 3);
    EXPECT_EQ(form->grid->item(0, 0)->text(), s("schon da")) << "the document's first line is current";
    EXPECT_EQ(form->erfassung().liste()[0].maf_nid, form->erfassung().aktuelleZeile());
    EXPECT_EQ(form->grid->item(1, 0)->text(), s("Rohr 30x2"));
    EXPECT_EQ(form->summeMaterial->text(), zahlText(d("70"), 2));
    EXPECT_TRUE(wert("bestelldetails", "bdt_nid", p1, "bdt_lgeprueft").toBool());
    EXPECT_TRUE(wert("bestell", "bes_nid", bes, "bes_lueber").toBool());
}

// Both documents have status 777, which is what gives the form its project header. The switch has
// to replace the mode, the current line and the header texts together; a line of the old project
// left current would be edited under the new one.
TEST_P(MaterfFormTest, TheProjectHeaderSwitchesToAnotherProject) {
    const qint64 kunde = lieferant("Maschinenbau Adler");
    const qint64 p1 = auftrag(777, {{s("auf_cfaufnr"), s("P-1")}});
    const qint64 p2 = auftrag(777, {{s("auf_cfaufnr"), s("P-2")}, {s("auf_cbetreff"), s("Förderband")}, {s("auf_nadrid"), kunde}});
    zeile({{s("maf_naufid"), p1}, {s("maf_cbez"), s("eins")}});
    const qint64 zwei = zeile({{s("maf_naufid"), p2}, {s("maf_cbez"), s("zwei")}});
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), {p1}, false}));
    MaterfForm* form = offen();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->projektkopf->isVisibleTo(form)) << "shown for a project";
    form->projektGewaehlt(p2);
    EXPECT_EQ(form->erfassung().modus().naufid, p2);
    EXPECT_EQ(form->erfassung().aktuelleZeile(), zwei);
    EXPECT_EQ(form->kunde->text(), s("Maschinenbau Adler"));
    EXPECT_EQ(form->projektbezeichnung->text(), s("Förderband"));
    frame::ScriptedMessageService m;
    // A project that does not exist is refused with a message, and the form stays on the project
    // it had.
    form->projektGewaehlt(9999);
    EXPECT_EQ(m.shownTexts(), QStringList{s("Projekt nicht vorhanden")});
    EXPECT_EQ(form->erfassung().modus().naufid, p2);
}

// Neither the invoice nor its line names a document, so the line cannot be charged anywhere. OK
// returns false and the window stays open for the missing entry.
TEST_P(MaterfFormTest, OkInInvoiceModeWithALineWithoutDocumentStaysOpen) {
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1");
    zeile({{s("maf_nergid"), rg}, {s("maf_cbez"), s("Blech")}});
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("materf"), {0, rg}, false}));
    MaterfForm* form = offen();
    ASSERT_NE(form, nullptr);
    frame::ScriptedMessageService m;
    EXPECT_FALSE(form->okKlick());
    EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie ein Projekt ein")});
    EXPECT_TRUE(form->isVisible());
}

// The first order has a position of 10 with 4 already taken over, which leaves 6 to offer. The
// second order belongs to the same document but to another supplier, so the search has something
// to filter out.
TEST_P(MaterfFormTest, TheTakeOverDialogsOfferTheOpenQuantitiesAndTheOrdersOfTheDocument) {
    const qint64 stahl = lieferant("Stahl AG"), blech = lieferant("Blech GmbH");
    const qint64 a = auftrag();
    const qint64 bes = bestellung(stahl, {{s("bes_naufid"), a}, {s("bes_nextid"), s("B-7")}});
    bestellposition(bes, "001", "10", {{s("bdt_nueber"), 4}, {s("bdt_mpos"), s("Rohr 30x2")}});
    bestellung(blech, {{s("bes_naufid"), a}});
    UebbestellDialog wahl(db(), a, true, 0);
    EXPECT_EQ(wahl.bestellungen->rowCount(), 2);
    // The search goes by the supplier's name and ignores case: "stahl" finds "Stahl AG" and drops
    // "Blech GmbH".
    tippen(wahl.suchen, s("stahl"));
    ASSERT_EQ(wahl.bestellungen->rowCount(), 1);
    EXPECT_EQ(wahl.bestellungen->item(0, 0)->text(), s("B-7"));
    EXPECT_EQ(wahl.positionen->rowCount(), 1);
    EXPECT_EQ(wahl.positionen->item(0, 4)->text(), s("Rohr 30x2"));

    UebbestellDialog leer(db(), auftrag(), true, 0);
    EXPECT_EQ(leer.bestellungen->rowCount(), 0);
    // The button is fetched by its object name and clicked, so the connection from the button to
    // the dialog is tested as well.
    leer.findChild<QPushButton*>(s("cmdOk"))->click();
    EXPECT_EQ(leer.nbesid(), 0) << "OK on an empty list chooses nothing";

    Posueber3Dialog mengen(db(), bes);
    ASSERT_TRUE(mengen.geoeffnet());
    EXPECT_EQ(mengen.windowTitle(), s("Positionen übernehmen"));
    EXPECT_EQ(spaltenkoepfe(*mengen.grid), (QStringList{s("Position"), s("Text"), s("Menge"), s("zu übern. Menge")}));
    EXPECT_EQ(roheKoepfe(*mengen.grid), QStringList{});
    EXPECT_EQ(abgeschnitteneKoepfe(*mengen.grid), QStringList{}) << "the quantity column is as wide as its caption";
    // 10 ordered minus 4 taken over. This proposal can be edited, and the next step lowers it to
    // 5.
    EXPECT_EQ(mengen.grid->item(0, 3)->text(), s("6"));
    EXPECT_EQ(mengen.grid->item(0, 0)->background().color(), QColor(255, 128, 128));
    mengen.grid->item(0, 3)->setText(s("5"));
    {
        frame::ScriptedMessageService m;
        // Confirming 5 of the 6 open pieces raises no message. The entered figure comes back as
        // menge2, and lueber() is false.
        mengen.bestaetigen();
        EXPECT_TRUE(m.shown().empty());
    }
    EXPECT_FALSE(mengen.lueber());
    EXPECT_EQ(mengen.zeilen()[0].menge2, d("5"));
    frame::ScriptedMessageService m;
    // For an unknown order the dialog reports an error while it is being built. geoeffnet() tells
    // the caller not to show it, and the recording service has to exist before the constructor
    // runs.
    Posueber3Dialog fehlt(db(), 9999);
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(m.shownTexts(), QStringList{s("interner Fehler")});
}

// The line's account and cost centre are lookups that store the shown number; the account keeps
// its tax-kind check and lends its cost type to a line without one.
TEST_P(MaterfFormTest, AccountAndCostCentreAreLookupsThatStoreTheirNumber) {
    // Has to come before the form is built: with these lookups present the form creates konto and
    // kostenstelle, and maf_ckto is no longer among the plain boxes.
    ui::setLookupTypeSource(&mitKontoUndKostenstelle);
    const qint64 ust = insert("umsatzsteuer", "ums_nid", {{s("ums_cbez"), s("19 %")}, {s("ums_nart"), 1}});
    // Account 4000 carries tax kind 2 while the line's tax rate is of kind 1, so it is refused.
    // Account 5000 states no kind and passes; it also brings the cost type "Fremd".
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("4000")}, {s("kon_nust"), 2}});
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("5000")}, {s("kon_ngrpid"), kostenart("Fremd", 3)}});
    insert("kostst", "kos_nid", {{s("kos_nr"), 210}, {s("kos_cbez"), s("Schweißerei")}});
    const qint64 a = auftrag();
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_nust"), ust}, {s("maf_cbez"), s("Blech")}});
    {
        MaterfForm f(db(), a, 0, 0);
        ASSERT_TRUE(f.geoeffnet());
        ASSERT_NE(f.konto, nullptr);
        ASSERT_NE(f.kostenstelle, nullptr);
        EXPECT_FALSE(f.boxen.contains(s("maf_ckto")));
        // Types the number into the lookup's text box, the way a user enters it without opening
        // the list.
        const auto waehlen = [](ui::BaseComboText* box, const char* text) { tippen(box->textBox(), s(text)); };
        {
            frame::ScriptedMessageService m;
            waehlen(f.konto, "4000");
            EXPECT_EQ(m.shownTexts(), QStringList{s("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer")});
        }
        // The refused account must vanish from the line and from the box alike, or the box would
        // show a number that is not stored.
        EXPECT_TRUE(f.erfassung().zeile().value(s("maf_ckto")).toString().trimmed().isEmpty()) << "the account just entered cleared";
        EXPECT_TRUE(f.konto->displayValue().isEmpty());
        waehlen(f.konto, "5000");
        EXPECT_EQ(f.erfassung().zeile().value(s("maf_ckto")).toString().trimmed(), s("5000"));
        EXPECT_EQ(f.kostenart->currentText(), s("Fremd")) << "the account's cost type for a line without one";
        waehlen(f.kostenstelle, "210");
        EXPECT_EQ(f.erfassung().zeile().value(s("maf_ckostst")).toString().trimmed(), s("210"));
        {
            // Catches whatever the form may say about the unknown number. The text is not checked,
            // just the outcome: the earlier 210 is gone from the line.
            frame::ScriptedMessageService m;
            waehlen(f.kostenstelle, "999");
        }
        EXPECT_TRUE(f.erfassung().zeile().value(s("maf_ckostst")).toString().trimmed().isEmpty()) << "no such cost centre";
        // Entered again because 999 emptied the field; this is the value that OK has to store.
        waehlen(f.kostenstelle, "210");
        ASSERT_TRUE(f.okKlick());
    }
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_ckto").toString().trimmed(), s("5000"));
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_ckostst").toString().trimmed(), s("210"));
    // A fresh form has to find its way back from the stored number to the entry, so both boxes are
    // checked for what they display.
    MaterfForm wieder(db(), a, 0, 0);
    EXPECT_EQ(wieder.konto->displayValue(), s("5000"));
    EXPECT_EQ(wieder.kostenstelle->displayValue(), s("210"));
}

// Each lookup of a new line picked as a user picks it: its number typed key by key, the list's
// entry taken with Down and Return, the box left with Tab. The box keeps the entry, and OK
// stores it with the line. A cost centre whose number is another one's internal id is still
// found by its number.
TEST_P(MaterfFormTest, EntriesPickedFromTheListsAreKeptAndStored) {
    ui::setLookupTypeSource(&mitKontoUndKostenstelle);
    // Puts the global timer interval back when the test ends, also when an ASSERT leaves it early.
    // vorher is read before the interval is changed, since both members are set in the same
    // initialisation.
    struct Pause {
        int& wert;
        int vorher;
        ~Pause() { wert = vorher; }
    } pause{frame::appContext().options.pnbasecombotimerintervall, frame::appContext().options.pnbasecombotimerintervall};
    pause.wert = 20;  // the list follows the typing at once
    const qint64 artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("A-0001")}, {s("art_ckbez"), s("Flachstahl 40x5")},
                                                         {s("art_neinid"), stueck}, {s("art_neinid2"), stueck}});
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Lieferanten")}, {s("kat_nart"), 2}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), stahl}, {s("akt_nkatid"), ordner}, {s("akt_nstatus"), 1}});
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("3001")}});
    const qint64 schweisserei = insert("kostst", "kos_nid", {{s("kos_nr"), s("210")}, {s("kos_cbez"), s("Schweißerei")}});
    // The second cost centre gets the first one's internal id as its number. If "Schweißerei" has
    // id 7, "Lackiererei" has number 7, and a search that mixed up id and number would end at 210.
    const QString lackiererei = QString::number(schweisserei);
    insert("kostst", "kos_nid", {{s("kos_nr"), lackiererei}, {s("kos_cbez"), s("Lackiererei")}});
    const qint64 a = auftrag();
    MaterfForm f(db(), a, 0, 0);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_NE(f.konto, nullptr);
    ASSERT_NE(f.kostenstelle, nullptr);
    frame::ScriptedMessageService m;
    f.findChild<QPushButton*>(s("cmdNeu"))->click();
    // Returns the widget that would receive a key at this moment. While the list is open it is a
    // popup and takes the keyboard; QTest sends keys straight to the widget it is given and would
    // bypass it.
    const auto tastatur = [](QLineEdit* box) -> QWidget* {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : box;
    };
    struct Fall {
        const char* name;
        ui::BaseComboText* box;
        QString eingabe, gezeigt;
    };
    for (const Fall& fall : std::vector<Fall>{{"Material", f.material, s("A-0001"), s("Flachstahl 40x5")},
                                              {"Lieferant", f.lieferant, s("Stahl AG"), s("Stahl AG")},
                                              {"abw. Aufwandskonto", f.konto, s("3001"), s("3001")},
                                              {"abw. Kostenstelle", f.kostenstelle, lackiererei, lackiererei}}) {
        SCOPED_TRACE(fall.name);
        QLineEdit* text = fall.box->textBox();
        ASSERT_TRUE(fokussieren(text));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // The target is determined anew for each character, because the list may open in the
        // middle of the typing.
        for (const QChar c : fall.eingabe)
            tasten(tastatur(text), QString(c));
        // The list opens by a timer, so the loop waits for it, about a second at most (100 x 10
        // ms), and goes on as soon as it is there.
        for (int i = 0; i < 100 && !fall.box->showlist(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(fall.box->showlist());
        QTest::keyClick(tastatur(text), Qt::Key_Down);
        QTest::keyClick(tastatur(text), Qt::Key_Return);
        // Checked twice: once after Return and again after Tab. Leaving the box looks the entry up
        // again, and that must not lose or change what was chosen.
        EXPECT_EQ(fall.box->displayValue(), fall.gezeigt) << "chosen";
        QTest::keyClick(tastatur(text), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(text->hasFocus());
        EXPECT_EQ(fall.box->displayValue(), fall.gezeigt) << "left";
    }
    // The box displays a text but its value is the record's id, which is what the line stores in
    // maf_nartid and maf_nadrid. For account and cost centre the number itself is stored.
    EXPECT_EQ(f.material->value(), artikel);
    EXPECT_EQ(f.lieferant->value(), stahl);
    EXPECT_EQ(m.shownTexts(), QStringList{});
    f.findChild<QPushButton*>(s("cmdOk"))->click();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(anzahl("materf", s("\"maf_naufid\" = ?"), {a}), 1);
    const qint64 id = db().scalar(s("SELECT \"maf_nid\" FROM \"materf\" WHERE \"maf_naufid\" = ?"), {a}).toLongLong();
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_nartid").toLongLong(), artikel);
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_cbez").toString().trimmed(), s("Flachstahl 40x5"));
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_nadrid").toLongLong(), stahl);
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_clief").toString().trimmed(), s("Stahl AG"));
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_ckto").toString().trimmed(), s("3001"));
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_ckostst").toString().trimmed(), lackiererei);
}

// "Notiz" completes from the notes of earlier lines, each once; the tab key passes over the
// price and booking boxes, the filter, the search and the grid.
TEST_P(MaterfFormTest, NotesCompleteFromEarlierLinesAndTabSkipsTheBookingBoxes) {
    // The notes are spread over two documents, so the suggestions have to come from outside the
    // open one too. Two of them differ only in case and count as one, shown in the spelling
    // "Zuschnitt Halle 2".
    const qint64 a = auftrag();
    const qint64 anderer = auftrag();
    zeile({{s("maf_naufid"), anderer}, {s("maf_cnotiz"), s("Zuschnitt Halle 2")}});
    zeile({{s("maf_naufid"), anderer}, {s("maf_cnotiz"), s("zuschnitt halle 2")}});
    zeile({{s("maf_naufid"), a}, {s("maf_cnotiz"), s("Lager")}});
    MaterfForm f(db(), a, 0, 0);
    ASSERT_TRUE(f.geoeffnet());
    QLineEdit* notiz = f.boxen.value(s("maf_cnotiz"));
    ASSERT_NE(notiz->completer(), nullptr);
    // Fetches the completer's model at each call, so the list is read correctly even if the form
    // replaces the model after an entry.
    const auto vorschlaege = [&] {
        QStringList l;
        for (int r = 0; r < notiz->completer()->model()->rowCount(); ++r)
            l << notiz->completer()->model()->index(r, 0).data().toString();
        return l;
    };
    EXPECT_EQ(vorschlaege(), (QStringList{s("Lager"), s("Zuschnitt Halle 2")}));
    notiz->completer()->setCompletionPrefix(s("zus"));
    EXPECT_EQ(notiz->completer()->currentCompletion(), s("Zuschnitt Halle 2"));
    tippen(notiz, s("Abholung"));
    // A note just typed is offered at once, without the line being saved by the test, and it is
    // sorted in ahead of the others. "Lager" remains although this line no longer has it.
    EXPECT_EQ(vorschlaege(), (QStringList{s("Abholung"), s("Lager"), s("Zuschnitt Halle 2")}));
    EXPECT_EQ(f.erfassung().zeile().value(s("maf_cnotiz")).toString().trimmed(), s("Abholung"));

    // Looks at the TabFocus bit alone. A box without it can still be reached with the mouse if its
    // policy allows clicks.
    const auto perTab = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    for (const char* feld : {"maf_nvpe", "maf_dpreis", "maf_ckto", "maf_ckostst", "maf_cbukreis", "maf_cbu", "maf_ckauszug"}) {
        // value() yields a null pointer for an unknown name, so the name is checked before the box
        // is used.
        ASSERT_TRUE(f.boxen.contains(s(feld))) << feld;
        EXPECT_FALSE(perTab(f.boxen.value(s(feld)))) << feld;
    }
    for (QWidget* w : {static_cast<QWidget*>(f.preiseinheit), static_cast<QWidget*>(f.ust), static_cast<QWidget*>(f.filter),
                       static_cast<QWidget*>(f.suchen), static_cast<QWidget*>(f.grid)})
        EXPECT_FALSE(perTab(w)) << w->objectName().toStdString();
    for (const char* feld : {"maf_nmenge", "maf_nek", "maf_nrab", "maf_cnotiz"})
        EXPECT_TRUE(perTab(f.boxen.value(s(feld)))) << feld;
    EXPECT_TRUE(perTab(f.mengeneinheit));
    EXPECT_TRUE(perTab(f.kostenart));
}

// The list's column chooser keeps each user's order and shown columns; moving a column by its
// header is kept as well, and "Standardwerte" returns to the list's own order.
TEST_P(MaterfFormTest, EachUserKeepsTheListsColumnOrder) {
    const qint64 a = auftrag();
    zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Blech")}, {s("maf_cnotiz"), s("Halle 2")}});
    // A reference to the login of the running program: assigning to it changes the user for forms
    // built or used afterwards. The previous login is put back at the end.
    int& benutzer = frame::appContext().user.nuserlogin;
    const int vorher = benutzer;
    benutzer = 7;
    // Lists the captions as the user sees them, from left to right. Moving a section changes its
    // visual position while its logical index stays, so each visual position is translated first;
    // hidden columns are left out.
    const auto reihenfolge = [](MaterfForm& f) {
        QStringList l;
        QHeaderView* h = f.grid->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                l << f.grid->horizontalHeaderItem(h->logicalIndex(v))->text();
        return l;
    };
    const QStringList eigene{s("Artikel"), s("Länge"), s("Breite"), s("Gewicht"), s("Anzahl"), s("Lieferant"), s("Gesamtpreis"),
                             s("Gesamtgewicht"), s("Notiz"), s("Preis/Stck."), s("Preis/Einheit")};
    {
        MaterfForm f(db(), a, 0, 0);
        EXPECT_EQ(reihenfolge(f), eigene);
        frame::ScriptedMessageService m;
        frame::ColumnChoice wahl;
        // These are the column keys, not the captions: "Menge" is shown as "Anzahl" and "Gesamt"
        // as "Gesamtpreis".
        const char* const neu[] = {"Notiz", "Artikel", "Menge", "Gesamt"};
        for (const char* k : neu)
            wahl.columns.push_back({true, {}, false, 0, s(k)});
        // The leading false hides the column. Of the 11 columns 10 remain, the four named ones in
        // front.
        wahl.columns.push_back({false, {}, false, 0, s("Gewicht")});
        m.answerSpalten(wahl);
        f.spaltenWaehlen();
        EXPECT_EQ(reihenfolge(f).mid(0, 4), (QStringList{s("Notiz"), s("Artikel"), s("Anzahl"), s("Gesamtpreis")}));
        EXPECT_FALSE(reihenfolge(f).contains(s("Gewicht")));
        EXPECT_EQ(reihenfolge(f).size(), 10) << "columns the choice does not name stay shown";
    }
    {
        MaterfForm f(db(), a, 0, 0);
        EXPECT_EQ(reihenfolge(f).mid(0, 4), (QStringList{s("Notiz"), s("Artikel"), s("Anzahl"), s("Gesamtpreis")}));
        EXPECT_FALSE(reihenfolge(f).contains(s("Gewicht")));
        // Grid items are addressed by logical index, so the note is in column 8 even though it is
        // now displayed first.
        EXPECT_EQ(f.grid->item(0, 8)->text(), s("Halle 2")) << "the data stays in its column";
        QHeaderView* h = f.grid->horizontalHeader();
        // moveSection() expects visual positions. "Lieferant" is logical column 5, but the saved
        // order has moved it, hence the translation.
        h->moveSection(h->visualIndex(5), 0);  // "Lieferant" to the front
    }
    {
        MaterfForm f(db(), a, 0, 0);
        EXPECT_EQ(reihenfolge(f).first(), s("Lieferant"));
        // Switched before the second form is built, which then starts with the default order. The
        // login goes back to 7 before the chooser runs, so that the reset is made as the user
        // whose order was changed.
        benutzer = 8;
        MaterfForm anderer(db(), a, 0, 0);
        EXPECT_EQ(reihenfolge(anderer), eigene) << "another user's list";
        benutzer = 7;
        frame::ScriptedMessageService m;
        frame::ColumnChoice standard;
        standard.defaults = true;
        m.answerSpalten(standard);
        f.spaltenWaehlen();
        EXPECT_EQ(reihenfolge(f), eigene);
    }
    // Built after the reset, this form shows that the return to the defaults was stored and not
    // just applied to the open list.
    MaterfForm f(db(), a, 0, 0);
    EXPECT_EQ(reihenfolge(f), eigene);
    benutzer = vorher;
}

#ifdef Q_OS_UNIX
// "Anzeigen" is there only beside the archive bridge, and hands it the statement reference as
// one argument of data.
TEST_P(MaterfFormTest, ShowStatementStartsTheArchiveBridgeWithTheReference) {
    QTemporaryDir archiv;
    const QString aus = archiv.filePath(s("argument.txt"));
    const qint64 a = auftrag();
    // The reference has blanks at both ends and characters that mean something to a shell. They
    // show whether it reaches the bridge as plain data.
    zeile({{s("maf_naufid"), a}, {s("maf_ckauszug"), s(" A-7 $HOME; x ")}});
    {
        MaterfForm ohne(db(), a, 0, 0);
        EXPECT_FALSE(ohne.btnAnzeigen->isVisibleTo(&ohne)) << "no elopath";
    }
    // The folder alone is not enough: the button stays hidden until the bridge file is in it.
    frame::saveglobsetting(s("elopath"), archiv.path());
    {
        MaterfForm ohne(db(), a, 0, 0);
        EXPECT_FALSE(ohne.btnAnzeigen->isVisibleTo(&ohne)) << "no bridge in the folder";
    }
    QFile bruecke(archiv.filePath(s("trovik2.exe")));
    ASSERT_TRUE(bruecke.open(QIODevice::WriteOnly));
    bruecke.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n").arg(aus).toUtf8());
    bruecke.close();
    // Without the execute right the script could not be started.
    bruecke.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MaterfForm f(db(), a, 0, 0);
    ASSERT_TRUE(f.btnAnzeigen->isVisibleTo(&f));
    f.btnAnzeigen->click();
    QElapsedTimer warten;
    warten.start();
    // The bridge runs as a separate process, so the test polls for its output for up to 10
    // seconds.
    while (!QFile::exists(aus) && warten.elapsed() < 10000)
        QThread::msleep(10);
    QFile gelesen(aus);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QString pilcrow(QChar(0xB6));
    // Expected is one argument, hence "|1". The outer blanks are trimmed, while $HOME and the
    // semicolon arrive unchanged, so no shell has interpreted them.
    EXPECT_EQ(QString::fromUtf8(gelesen.readAll()), s("Gotoeloid") + pilcrow.repeated(4) + s("A-7 $HOME; x") + pilcrow + s("|1"));
    // The setting is global; emptied here so that forms in later tests do not look for the bridge
    // in the temporary folder.
    frame::saveglobsetting(s("elopath"), QString());
}
#endif

// Runs each test of the fixture once per database engine returned by engines(), so the
// expectations have to hold on each of them.
INSTANTIATE_TEST_SUITE_P(Engines, MaterfFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
