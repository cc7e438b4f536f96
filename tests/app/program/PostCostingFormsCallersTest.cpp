// The forms of the post-costing page as the program registers them, on a new tenant: the manual
// target values store their cost lines and target-time row, the cost-line details open on the
// lines handed over, the overview says what is missing, and the kit position's project hours
// come from the project post-costing.
#include "app/ProgramRegistration.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "output/PrintContext.h"
#include "production/costing/forms/IstvorgabenForm.h"
#include "production/costing/forms/NachkalkdetailsForm.h"
#include "production/costing/forms/NachkalkuebForm.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "sales/projectcalc/ProjektkalkDienste.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace nk = mivo::sales::postcosting;
namespace pf = mivo::production::costing::forms;

// Runs `schritt` on the first visible form of the kind once the modal loop shows it; gives up
// (closing whatever modal dialog stands) after a few tries.
template <class Form>
void sobaldOffen(std::function<void(Form&)> schritt, bool& gesehen, int versuche = 40) {
    // The first attempt must be armed before the call that opens the dialog, since that call
    // blocks and the timer then fires inside its modal loop. The step is copied into the lambda,
    // but `gesehen` is held by reference and has to outlive the pending attempts.
    QTimer::singleShot(50, [schritt, &gesehen, versuche] {
        // Hidden windows are in this list too, hence the visibility test. The search goes by form
        // class, so other open windows, such as the document form behind the dialog, do not match.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
                // Set before the step runs, so the flag reports that the form showed, whatever the
                // step then does. The return arms no further attempt, which keeps the step to one
                // run.
                gesehen = true;
                schritt(*f);
                return;
            }
        // Counting down from 40 gives 41 looks at 50 ms each, about two seconds. Closing the modal
        // dialog after the last one lets the blocked call return, and the test then fails on
        // `gesehen` instead of hanging.
        if (versuche > 0)
            sobaldOffen<Form>(schritt, gesehen, versuche - 1);
        else if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
}

// Works on the services as the program registered them, with no stub of its own. `messages`
// collects the texts shown, so a test can read them without a message box to answer.
class PostCostingForms : public ProgramTenant {
protected:
    // Returns the key of the new row, which the tests hand on as the foreign key of the rows that
    // follow.
    qint64 insert(const char* table, const char* key, QVariantMap v) { return insertKeyedRow(*db, s(table), s(key), std::move(v)); }
    frame::ScriptedMessageService messages;
};

// Hours and rate go in through the form's own fields, and the result is read back by SQL, so the
// whole way from input to stored row is covered.
TEST_P(PostCostingForms, ManualTargetValuesStoreTheirLinesAndTheTargetTime) {
    const qint64 auf = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 11}});
    // The computed wage has to land under this group: the query below looks for the cost line by
    // its id.
    const qint64 lohn = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Lohn")}, {s("grp_nart"), 1}});
    const nk::NachkalkDienste& d = nk::nachkalkDienste();
    // The services are function slots; calling an empty one would throw, so the test ends here if
    // the registration left it unfilled.
    ASSERT_TRUE(d.istvorgaben);
    bool gesehen = false;
    sobaldOffen<pf::IstvorgabenForm>(
        [](pf::IstvorgabenForm& f) {
            // Form fields take the German decimal comma, whereas `Decimal::parse` further down is
            // given a point.
            f.stunden->setText(s("2,5"));
            f.satz->setText(s("40"));
            // Calculates from the two fields just filled, so it stands after them and before the
            // OK that stores the result.
            f.lohnRechnen();
            f.okClick();
        },
        gesehen);
    // Returns once the form has closed; until then neither `gesehen` nor the stored rows can be
    // checked.
    d.istvorgaben(auf, 2, 0);
    EXPECT_TRUE(gesehen);
    // The condition `maf_nergid = -2` picks out the manually entered line, here and in the page
    // test below. No such row gives an empty value, which becomes 0 and stops the test before the
    // id is used again.
    const qint64 maf = db->scalar(s("SELECT maf_nid FROM materf WHERE maf_naufid = ? AND maf_ngrpid = ? AND maf_nergid = -2"), {auf, lohn}).toLongLong();
    ASSERT_NE(maf, 0);
    // Entered in hours, stored in minutes: 2.5 × 60 = 150.
    EXPECT_EQ(db->scalar(s("SELECT sol_nte FROM sollzeit WHERE sol_nmafid = ?"), {maf}).toDouble(), 150.0);
}

TEST_P(PostCostingForms, TheDetailsShowTheLinesAndTheOverviewNeedsTheRoutine) {
    const nk::NachkalkDienste& d = nk::nachkalkDienste();
    ASSERT_TRUE(d.nachkalkdetails);
    nk::Kostenzeile z;
    z.lieferant = s("Stahl AG");
    z.vorgang = s("Bestellung");
    z.wert = *db::Decimal::parse(s("12.5"));
    bool gesehen = false;
    int gruppen = 0;
    sobaldOffen<pf::NachkalkdetailsForm>(
        [&gruppen](pf::NachkalkdetailsForm& f) {
            // Read while the form is open, because the count is needed after the call has returned
            // and the form is closed.
            gruppen = f.baum->topLevelItemCount();
            f.schliessenClick();
        },
        gesehen);
    // The same line is handed over twice. Two lines with equal supplier and operation share one
    // top-level node, so the expected group count is 1, not 2.
    d.nachkalkdetails({z, z}, false);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(gruppen, 1);

    ASSERT_TRUE(d.nachkalkueb);
    // Applies while no calculation routine is registered; with the slot filled this part is
    // skipped. No step is armed for a form, as the call is expected to answer with a message and
    // return.
    if (!d.nachkalk) {
        output::PrintContext druck;
        d.nachkalkueb(nk::Uebersichtaufruf{}, druck);
        // Compares the whole list, so an additional message from the details dialog above would
        // fail the test as well.
        EXPECT_EQ(messages.shownTexts(), QStringList{s("Die Nachkalkulation ist nicht verfügbar.")});
    }
}

// Two bookings of 1.5 hours, one on the project and one on its sub-order, have to come back as a
// single entry of the person's cost type.
TEST_P(PostCostingForms, TheKitPositionTakesTheProjectsHoursPerCostType) {
    const qint64 montage = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Montage")}, {s("grp_nart"), 1}});
    const qint64 projekt = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 777}});
    // Linked to the project through `auf_nprojekt`. Without its booking the sum would be 1.5 hours
    // instead of 3.
    const qint64 unter = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 777}, {s("auf_nprojekt"), projekt}});
    const qint64 per = insert("person", "per_nid", {{s("per_cname"), s("Huber")}, {s("per_nkalk"), 40}, {s("per_ngrpid"), montage}});
    // Start 8:00 and end 9:30 agree with the 1.5 in `ist_nte`, which is in hours here, unlike the
    // minutes of `sol_nte` above.
    for (const qint64 auf : {projekt, unter})
        insert("istzeit", "ist_nid",
               {{s("ist_nperid"), per}, {s("ist_naufid"), auf}, {s("ist_nart"), 2}, {s("ist_nte"), 1.5},
                {s("ist_tbeginn"), time::stempel(QDateTime(QDate(2024, 3, 1), QTime(8, 0)))},
                {s("ist_ddatum"), time::stempel(QDateTime(QDate(2024, 3, 1), QTime(9, 30)))}});
    const auto& stunden = sales::projectcalc::projektkalkDienste().projektStunden;
    ASSERT_TRUE(stunden);
    const auto r = stunden(*db, projekt);
    // Both bookings belong to the same person and group, so they are added up, not listed per
    // order.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kostenart, montage);
    EXPECT_EQ(r[0].stunden, *db::Decimal::parse(s("3")));
    // 3 hours at the person's rate of 40 from `per_nkalk` make 120.
    EXPECT_EQ(r[0].lohn, *db::Decimal::parse(s("120")));
}

// The post-costing page of the sales document form reaches the three forms by its buttons.
class NachkalkSeite : public FormTenant {
protected:
    // Runs once before the first SetUp, so the services copied there are already filled by the
    // program.
    static void SetUpTestSuite() { app::registerProgram(); }
    // Replaces the calculation by a fixed result and leaves the other registered services as they
    // are, so the page's buttons still open the real forms.
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"stugrp", "arbeitsschritte", "arblohn"});
        vorher = nk::nachkalkDienste();
        nk::NachkalkDienste d = vorher;
        // Ignores its arguments. The material total and the single cost line carry the same 40,
        // which the overview later shows as "40,00" and the details as one group.
        d.nachkalk = [](db::DataSession&, const nk::NachkalkAufruf&) -> std::optional<nk::NachkalkErgebnis> {
            nk::NachkalkErgebnis e;
            e.summen.nistmat = *db::Decimal::parse(s("40"));
            nk::Kostenzeile z;
            z.lieferant = s("Stahl AG");
            z.vorgang = s("Bestellung");
            z.wert = e.summen.nistmat;
            e.kalkdetails = {z};
            return e;
        };
        nk::setNachkalkDienste(d);
    }
    // The services are shared by the whole process; without putting the old set back, later tests
    // would calculate with the stub.
    void TearDown() override {
        nk::setNachkalkDienste(vorher);
        FormTenant::TearDown();
    }
    // Null means that the page could not be shown or holds no panel; the caller asserts on it
    // before clicking.
    nk::forms::NachkalkPanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Nachkalkulation")))
            return nullptr;
        // Lets events queued by showing the page run before its content is searched for the panel.
        QApplication::processEvents();
        auto* page = f.seitenrahmen()->inhalt(s("Nachkalkulation"));
        return page ? page->findChild<nk::forms::NachkalkPanel*>() : nullptr;
    }
    nk::NachkalkDienste vorher;
};

TEST_P(NachkalkSeite, ItsButtonsOpenManualValuesDetailsAndOverview) {
    // The group of kind 2 goes with entry 2 of `betraege`: the 99 typed there is later found under
    // this group's id.
    const qint64 material = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Material")}, {s("grp_nart"), 2}});
    const qint64 auf = belegMitZusatz(11, {{s("auf_nwert"), s("100")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    nk::forms::NachkalkPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);

    bool gesehen = false;
    sobaldOffen<pf::IstvorgabenForm>(
        [](pf::IstvorgabenForm& i) {
            i.betraege.at(2)->setText(s("99"));
            i.okClick();
        },
        gesehen);
    // The click blocks until the form opened by it is closed, just like the direct service call,
    // so the step is armed first here too.
    p->manuellSoll->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(db->scalar(s("SELECT maf_npreis FROM materf WHERE maf_naufid = ? AND maf_ngrpid = ? AND maf_nergid = -2"), {auf, material}).toDouble(),
              99.0);

    // Reset before each dialog; the true left by the previous one would hide a form that did not
    // open.
    gesehen = false;
    int gruppen = 0;
    sobaldOffen<pf::NachkalkdetailsForm>(
        [&gruppen](pf::NachkalkdetailsForm& d) {
            gruppen = d.baum->topLevelItemCount();
            d.schliessenClick();
        },
        gesehen);
    p->detailsIst->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(gruppen, 1);

    gesehen = false;
    QString istMaterial;
    sobaldOffen<pf::NachkalkuebForm>(
        [&istMaterial](pf::NachkalkuebForm& u) {
            // Indices count from zero, so this is the third row and third column. The text is
            // copied out while the window still stands.
            istMaterial = u.tabelle->item(2, 2)->text();
            u.close();
        },
        gesehen);
    p->uebersicht->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(istMaterial, s("40,00"));
    f->abbrechenClick();
}

// "Übersicht drucken" of the lists of a period: the overview prints unseen as the first report
// of the set the lists continue.
TEST_P(NachkalkSeite, WithThePrintFlagTheOverviewStartsTheSetUnseen) {
    const qint64 auf = belegMitZusatz(11, {{s("auf_nwert"), s("100")}});
    nk::Uebersichtaufruf a;
    a.naufid = auf;
    a.erloes = *db::Decimal::parse(s("100"));
    a.drucken = true;
    a.dvon = QDate(2024, 1, 1);
    a.dbis = QDate(2024, 1, 31);
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_DIR);
    // No step is armed to close a form: with the print flag the call has to return by itself, and
    // a modal window would hold the test here.
    nk::nachkalkDienste().nachkalkueb(a, druck);
    // The set is still open after the call, ready for further reports; the check also guards the
    // access on the next line.
    ASSERT_TRUE(druck.pendingSet.has_value());
    EXPECT_TRUE(druck.pendingSet->dump().contains(s("Nachkalkulation - Übersicht")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<pf::NachkalkuebForm*>(w) && w->isVisible());
}

// Repeats the tests of the fixture for each database engine that `engines()` returns.
INSTANTIATE_TEST_SUITE_P(Engines, NachkalkSeite, ::testing::ValuesIn(engines()), EngineParamName());

INSTANTIATE_TEST_SUITE_P(Engines, PostCostingForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
