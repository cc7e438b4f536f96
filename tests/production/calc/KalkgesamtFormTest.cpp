// The whole-order calculation form offscreen: the recalculated material with quantity, weight
// and freight, the wages of the time costing, the surcharge chain with its refusal of "im
// Hundert" at 100 %, the factor and rate edits written into exactly the matching rows, the
// take-over of the price, OK's copy of the surcharges and the print.
#include "tests/production/calc/KalkTenant.h"

#include "articles/bom/Registration.h"
#include "articles/costing/Registration.h"
#include "production/calc/KalkGesamt.h"
#include "production/calc/forms/KalkgesamtForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace mivo::test {
namespace {

namespace c = production::calc;
namespace cf = production::calc::forms;

// Shares its name with the form under test, which is why the tests write cf::KalkgesamtForm for
// the form. The ids below are valid only after SetUp.
class KalkgesamtForm : public KalkTenant {
protected:
    void SetUp() override {
        KalkTenant::SetUp();
        createSchemaTables(*db, {"kalkpara", "bestell", "bestelldetails", "fertigungsstufe"});
        // Both registrations come before any test builds a form, because the form's recalculation
        // works with articles and their costs.
        articles::bom::registerBomServices();
        articles::costing::registerCostingServices();
        context->context().paths.cdefpath = t(MIVO_SOURCE_DIR);  // the shipped layouts
        auftrag = dokument(11, "A-7", kunde);
        stahl = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Stahl")}});
    }
    // The form gets a plain pointer to the fixture's database, which keeps ownership and has to
    // outlive the form.
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t("kalkgesamt");
        return s;
    }
    // A top-level line whose price the recalculation makes from its purchase price `stu_nek`
    // (no unit: one price unit per piece); its weight is kept as given.
    qint64 zeile(qint64 art, double nek, QVariantMap mehr = {}) {
        mehr[t("stu_nartid")] = art;
        mehr[t("stu_nek")] = nek;
        mehr[t("stu_npreis")] = 999;  // stale: the recalculation replaces it
        mehr[t("stu_lgew")] = true;
        for (const char* f : {"stu_nmenge", "stu_nkalk1"})
            if (!mehr.contains(t(f)))
                mehr[t(f)] = 1;
        return insert("stueckliste", "stu_nid", std::move(mehr));
    }
    // Stores the given pairs of percentage and kind as steps 1, 2 and so on of one article's
    // surcharge row. Steps not given keep no value, and only the first gets a name.
    qint64 zuschlaege(qint64 art, std::initializer_list<std::pair<double, int>> saetze) {
        QVariantMap w{{t("kal_nartid"), art}, {t("kal_cpara1"), t("Gemeinkosten")}};
        int i = 1;
        for (const auto& [p, art2] : saetze) {
            w[t("kal_npara") + QString::number(i)] = p;
            // The 1 belongs to the column name and the step number follows it: step 2 gives
            // kal_npar12.
            w[t("kal_npar1") + QString::number(i)] = art2;
            ++i;
        }
        return insert("kalkpara", "kal_nid", w);
    }
    // item() returns null for a cell that was never set, so ask only for rows the form has filled.
    // Inside this function t is the table, not the text helper.
    static QString text(QTableWidget* t, int r, int c) { return t->item(r, c)->text(); }
    // The statement must take exactly one parameter, the id. Rounding to two places lets a stored
    // 1.2 compare equal to 1.20.
    db::Decimal gespeichert(const char* sql, qint64 id) { return db::Decimal::fromDouble(scalar(sql, {id}).toDouble())->rescaled(2).value(); }
    qint64 auftrag = 0, stahl = 0;
};

// Follows one order from stored lines to the sales price: material, freight and wages form the
// production cost, and the surcharges are put on top of that sum.
TEST_P(KalkgesamtForm, MaterialWagesFreightAndTheSurchargeChain) {
    const qint64 p = position(auftrag, "1", 3);
    const qint64 art = kalkulation(p);
    const qint64 bes = insert("bestell", "bes_nid", {{t("bes_nfracht"), 25}});
    const qint64 bdt = insert("bestelldetails", "bdt_nid", {{t("bdt_nbesid"), bes}});
    // 10 x 2 x 3 = 60 purchase, weight 2 x 2.5 = 5 whatever the quantity; the same purchase
    // document supplies both lines, its freight counts once.
    zeile(art, 10, {{t("stu_nmenge"), 2}, {t("stu_ngew"), 2.5}, {t("stu_nbdtid"), bdt}, {t("stu_cartbez"), t("Rohr")}});
    zeile(art, 5, {{t("stu_nbdtid"), bdt}, {t("stu_cartbez"), t("Platte")}});
    sollzeit(art, arb, 30, 0, 60);  // 30 min at 60.00: 30.00 per piece
    zuschlaege(art, {{10, 1}, {10, 2}});

    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    // Neither line has a cost type and both have factor 1, so grouped they would share a row.
    // After the click each stands under its own text.
    f.details->click();
    ASSERT_EQ(f.material->rowCount(), 2);
    EXPECT_EQ(text(f.material, 0, 0), t("Rohr"));
    // The price comes from stu_nek, not from the stale 999: 10 x 2 x 3. Cells use the decimal
    // comma.
    EXPECT_EQ(text(f.material, 0, 1), t("60,00"));
    EXPECT_EQ(text(f.material, 0, 4), t("5,00"));
    EXPECT_EQ(text(f.summen, 0, 1), t("75,00"));  // 60 + 5 x 3
    EXPECT_EQ(f.fracht->text(), t("25,00"));
    // The order quantity of 3 enters the material but not the wages: 30 min are 0.50 hours, at
    // 60.00 that makes 30,00.
    EXPECT_EQ(f.summeLohn->text(), t("30,00"));
    EXPECT_EQ(f.summeStunden->text(), t("0,50"));
    ASSERT_EQ(f.lohn->rowCount(), 1);
    EXPECT_EQ(text(f.lohn, 0, 0), t("Schweißen"));
    EXPECT_EQ(f.lohn->horizontalHeaderItem(1)->text(), t("TE (min)"));
    // 75 + 25 + 30 = 130 -> + 13.00 = 143 -> 143 / 0.9 = 158.89 (+ 15.89).
    EXPECT_EQ(f.herstellkosten->text(), t("130,00"));
    EXPECT_EQ(f.zuschlagBetrag[0]->text(), t("13,00"));
    EXPECT_EQ(f.zuschlagBetrag[1]->text(), t("15,89"));
    EXPECT_EQ(f.verkaufspreis->text(), t("158,89"));
    // The stored lines were not changed by showing them.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_npreis = 999"), 2);
}

// Edits stay in the form until OK, which then writes price and surcharges together. The second
// article starts without a surcharge row, so OK has to create one for it.
TEST_P(KalkgesamtForm, SurchargesRefuseImHundertAt100AndOkCopiesThemToEveryArticle) {
    const qint64 erster = kalkulation(position(auftrag, "1", 1));
    const qint64 zweiter = kalkulation(position(auftrag, "2", 1));
    zeile(erster, 100);
    zuschlaege(erster, {{10, 1}, {10, 2}});

    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.herstellkosten->text(), t("100,00"));
    EXPECT_EQ(f.zuschlagBetrag[0]->text(), t("10,00"));
    EXPECT_EQ(f.zuschlagBetrag[1]->text(), t("12,22"));
    EXPECT_EQ(f.verkaufspreis->text(), t("122,22"));
    EXPECT_TRUE(f.zuschlagName[0]->isReadOnly());  // names and kinds: user 1 only
    EXPECT_FALSE(f.alsDefault->isVisibleTo(&f));

    f.zuschlagProzent[1]->setText(t("100"));
    // setText does not emit editingFinished, so the test sends the signal that leaving the field
    // would send.
    emit f.zuschlagProzent[1]->editingFinished();
    EXPECT_EQ(messages.shownTexts(), QStringList{t("Zuschlag muss unter 100 % liegen")});
    // A refused entry is put back to its last valid value, and the price stays as it was.
    EXPECT_EQ(f.zuschlagProzent[1]->text(), t("10,00"));
    EXPECT_EQ(f.verkaufspreis->text(), t("122,22"));
    f.zuschlagProzent[2]->setText(t("5"));
    emit f.zuschlagProzent[2]->editingFinished();
    // The third step builds on the price reached so far: 5 % of 122.22 is 6.11, which gives
    // 128.33. No kind was stored for it, so it counts as a plain percentage.
    EXPECT_EQ(f.zuschlagBetrag[2]->text(), t("6,11"));
    EXPECT_EQ(f.verkaufspreis->text(), t("128,33"));

    // The calculated price is copied into the order's price field only by this click; OK then
    // stores that field in auf_nwert and marks the price as fixed.
    f.uebernehmen->click();
    EXPECT_EQ(f.vkPreis->text(), t("128,33"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ?", {zweiter}), 0);  // buffered until OK
    f.okButton()->click();
    EXPECT_EQ(gespeichert("SELECT auf_nwert FROM auftrag WHERE auf_nid = ?", auftrag), dz("128.33"));
    EXPECT_TRUE(db::storedBool(scalar("SELECT auf_lfestpreis FROM auftrag WHERE auf_nid = ?", {auftrag})));
    for (qint64 art : {erster, zweiter}) {
        SCOPED_TRACE(art);
        // For the first article, a count of 1 also proves that its row was updated and not
        // doubled.
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ?", {art}), 1);
        EXPECT_EQ(gespeichert("SELECT kal_npara3 FROM kalkpara WHERE kal_nartid = ?", art), dz("5.00"));
        EXPECT_EQ(scalar("SELECT kal_npar12 FROM kalkpara WHERE kal_nartid = ?", {art}).toInt(), 2);
        EXPECT_EQ(scalar("SELECT kal_cpara1 FROM kalkpara WHERE kal_nartid = ?", {art}).toString().trimmed(), t("Gemeinkosten"));
    }
}

// The user with id 1 names the surcharges, sets their kinds and stores them as defaults.
TEST_P(KalkgesamtForm, TheAdministratorEditsNamesAndKindsAndStoresTheDefaults) {
    // Set before the form is built, which then opens with names and kinds editable.
    context->context().user.nuserlogin = 1;
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    zeile(art, 100);
    // Both steps start as kind 1, so the price is 121,00 until the second one is switched.
    zuschlaege(art, {{10, 1}, {10, 1}});
    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(f.zuschlagName[1]->isReadOnly());
    EXPECT_TRUE(f.alsDefault->isVisibleTo(&f));
    f.zuschlagName[1]->setText(t("Gewinn"));
    emit f.zuschlagName[1]->editingFinished();
    f.zuschlagArt[1]->setCurrentIndex(1);
    // Changing the index in code does not emit activated, so it is sent by hand. Index 0 stands
    // for kind 1 and index 1 for kind 2: 110 / 0.9 = 122.22.
    emit f.zuschlagArt[1]->activated(1);
    EXPECT_EQ(f.verkaufspreis->text(), t("122,22"));
    // A kind that would make 100 % "im Hundert" is refused as well.
    f.zuschlagProzent[0]->setText(t("100"));
    // 100 % is accepted here, because kind 1 merely doubles the sum. The same value becomes
    // impossible once the kind changes, so the check has to run on both edits.
    emit f.zuschlagProzent[0]->editingFinished();
    f.zuschlagArt[0]->setCurrentIndex(1);
    emit f.zuschlagArt[0]->activated(1);
    EXPECT_EQ(messages.shownTexts(), QStringList{t("Zuschlag muss unter 100 % liegen")});
    // The refusal resets the kind and leaves the percentage, which is why the default saved below
    // is 100.00.
    EXPECT_EQ(f.zuschlagArt[0]->currentIndex(), 0);
    f.alsDefault->click();
    EXPECT_EQ(frame::getglobsetting(t("Aufschlag2")), t("Gewinn"));
    EXPECT_EQ(frame::getglobsetting(t("TAufschlag2")), t("2"));
    EXPECT_EQ(frame::getglobsetting(t("NAufschlag1")), t("100.00"));
}

// Each edit writes to the database at once, while the recalculation of the display waits for the
// timer nachrechnen.
TEST_P(KalkgesamtForm, FactorAndRateEditsReachOnlyTheMatchingRows) {
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    const qint64 treffer = zeile(art, 10, {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.15}});
    const qint64 andererFaktor = zeile(art, 10, {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.3}});
    const qint64 fremd = zeile(kalkulation(position(dokument(11, "A-8", kunde), "1", 1)), 10, {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.15}});
    const qint64 lackieren = schritt("Lackieren", 40);
    const qint64 z1 = sollzeit(art, arb, 6, 0, 45), z2 = sollzeit(art, lackieren, 6, 0, 45), z3 = sollzeit(art, arb, 6, 0, 50);

    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.material->rowCount(), 2);  // Stahl at 15 % and at 30 %
    EXPECT_EQ(text(f.material, 0, 2), t("15,00"));
    // Setting the text of a table item makes the table report a change by itself, so no signal has
    // to be emitted here.
    f.material->item(0, 2)->setText(t("20"));
    EXPECT_TRUE(f.nachrechnen->isActive());
    EXPECT_EQ(gespeichert("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", treffer), dz("1.20"));
    EXPECT_EQ(gespeichert("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", andererFaktor), dz("1.30"));
    EXPECT_EQ(gespeichert("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", fremd), dz("1.15"));
    // The change commits the recalculated lines with it.
    EXPECT_EQ(gespeichert("SELECT stu_npreis FROM stueckliste WHERE stu_nid = ?", treffer), dz("10.00"));
    // Stopping the timer and recalculating directly keeps the test independent of the event loop.
    f.nachrechnen->stop();
    f.neuRechnen();
    EXPECT_EQ(text(f.material, 0, 2), t("20,00"));
    // 10.00 purchase x 1.20.
    EXPECT_EQ(text(f.material, 0, 3), t("12,00"));

    // Rates: the rows at 45 of every step; 50 stays.
    int zeile45 = -1;
    // Looks for the first row at 45 instead of relying on the order of the steps.
    for (int r = 0; r < f.lohn->rowCount(); ++r)
        if (text(f.lohn, r, 3) == t("45,00") && zeile45 < 0)
            zeile45 = r;
    // Without a match the index stays -1 and the item access below would hit a null pointer.
    ASSERT_GE(zeile45, 0);
    f.lohn->item(zeile45, 3)->setText(t("48,50"));
    EXPECT_TRUE(f.nachrechnen->isActive());
    EXPECT_EQ(gespeichert("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nid = ?", z1), dz("48.50"));
    // The edited row belongs to one step, yet the other step at 45 follows.
    EXPECT_EQ(gespeichert("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nid = ?", z2), dz("48.50"));
    EXPECT_EQ(gespeichert("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nid = ?", z3), dz("50.00"));
}

TEST_P(KalkgesamtForm, PrintSavesAndListsMaterialAndWages) {
    // Collects the previews in memory, so the test can search the printed text. It has to exist
    // before the print button is clicked.
    RecordingOutputs outputs;
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    zeile(art, 40, {{t("stu_cartbez"), t("Winkelprofil")}});
    sollzeit(art, arb, 30, 0, 60);
    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    f.zuschlagProzent[0]->setText(t("10"));
    emit f.zuschlagProzent[0]->editingFinished();
    f.druckKnopf->click();
    ASSERT_EQ(outputs.previews.size(), 1u);
    const QString& s = outputs.previews.front();
    for (const char* erwartet : {"Winkelprofil", "Schweißen", "A-7", "Schmidt GmbH", "77,00"})  // (40 + 30) + 10 %
        EXPECT_TRUE(s.contains(t(erwartet))) << erwartet << "\n" << s.toStdString();
    // Printing stores the edited surcharge without OK having been clicked; no surcharge row
    // existed for this article before.
    EXPECT_EQ(gespeichert("SELECT kal_npara1 FROM kalkpara WHERE kal_nartid = ?", art), dz("10.00"));
}

// The block closes the first form before the second opens. An unknown id yields a message and a
// form that reports itself as not opened.
TEST_P(KalkgesamtForm, AnUnknownDocumentDoesNotOpenAndNoArticleLeavesEverythingZero) {
    {
        cf::KalkgesamtForm f(setup(), 4711);
        EXPECT_FALSE(f.geoeffnet());
        EXPECT_EQ(messages.shownTexts(), QStringList{t("Auftrag nicht gefunden")});
    }
    // A position without a calculation article: the form opens with empty tables, and the
    // surcharges are locked because there is no article to store them under.
    position(auftrag, "1", 1);
    cf::KalkgesamtForm f(setup(), auftrag);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.material->rowCount(), 0);
    EXPECT_EQ(f.lohn->rowCount(), 0);
    EXPECT_EQ(f.verkaufspreis->text(), t("0,00"));
    EXPECT_FALSE(f.zuschlagProzent[0]->isEnabled());
}

// Runs each form test once per database engine.
INSTANTIATE_TEST_SUITE_P(Engines, KalkgesamtForm, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
