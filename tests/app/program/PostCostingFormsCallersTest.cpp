// The forms of the post-costing page as the program registers them, on a new tenant: the manual
// target values store their cost lines and target-time row, the cost-line details open on the
// lines handed over, the overview says what is missing, and the kit position's project hours
// come from the project post-costing.
#include "app/ProgramRegistration.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "output/PrintContext.h"
#include "production/costing/forms/IstvorgabenForm.h"
#include "production/costing/forms/NachkalkdetailsForm.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/projectcalc/ProjektkalkDienste.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace nk = mivo::sales::postcosting;
namespace pf = mivo::production::costing::forms;

QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `schritt` on the first visible form of the kind once the modal loop is running.
template <class Form>
void sobaldOffen(std::function<void(Form&)> schritt, bool& gesehen) {
    QTimer::singleShot(0, [schritt, &gesehen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
                gesehen = true;
                schritt(*f);
                return;
            }
    });
}

class PostCostingForms : public ProgramTenant {
protected:
    qint64 insert(const char* table, const char* key, QVariantMap v) { return insertKeyedRow(*db, s(table), s(key), std::move(v)); }
    frame::ScriptedMessageService messages;
};

TEST_P(PostCostingForms, ManualTargetValuesStoreTheirLinesAndTheTargetTime) {
    const qint64 auf = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 11}});
    const qint64 lohn = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Lohn")}, {s("grp_nart"), 1}});
    const nk::NachkalkDienste& d = nk::nachkalkDienste();
    ASSERT_TRUE(d.istvorgaben);
    bool gesehen = false;
    sobaldOffen<pf::IstvorgabenForm>(
        [](pf::IstvorgabenForm& f) {
            f.stunden->setText(s("2,5"));
            f.satz->setText(s("40"));
            f.lohnRechnen();
            f.okClick();
        },
        gesehen);
    d.istvorgaben(auf, 2, 0);
    EXPECT_TRUE(gesehen);
    const qint64 maf = db->scalar(s("SELECT maf_nid FROM materf WHERE maf_naufid = ? AND maf_ngrpid = ? AND maf_nergid = -2"), {auf, lohn}).toLongLong();
    ASSERT_NE(maf, 0);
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
            gruppen = f.baum->topLevelItemCount();
            f.schliessenClick();
        },
        gesehen);
    d.nachkalkdetails({z, z}, false);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(gruppen, 1);

    ASSERT_TRUE(d.nachkalkueb);
    if (!d.nachkalk) {
        output::PrintContext druck;
        d.nachkalkueb(nk::Uebersichtaufruf{}, druck);
        EXPECT_EQ(messages.shownTexts(), QStringList{s("Die Nachkalkulation ist nicht verfügbar.")});
    }
}

TEST_P(PostCostingForms, TheKitPositionTakesTheProjectsHoursPerCostType) {
    const qint64 montage = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Montage")}, {s("grp_nart"), 1}});
    const qint64 projekt = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 777}});
    const qint64 unter = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 777}, {s("auf_nprojekt"), projekt}});
    const qint64 per = insert("person", "per_nid", {{s("per_cname"), s("Huber")}, {s("per_nkalk"), 40}, {s("per_ngrpid"), montage}});
    for (const qint64 auf : {projekt, unter})
        insert("istzeit", "ist_nid",
               {{s("ist_nperid"), per}, {s("ist_naufid"), auf}, {s("ist_nart"), 2}, {s("ist_nte"), 1.5},
                {s("ist_tbeginn"), zeit::stempel(QDateTime(QDate(2024, 3, 1), QTime(8, 0)))},
                {s("ist_ddatum"), zeit::stempel(QDateTime(QDate(2024, 3, 1), QTime(9, 30)))}});
    const auto& stunden = sales::projectcalc::projektkalkDienste().projektStunden;
    ASSERT_TRUE(stunden);
    const auto r = stunden(*db, projekt);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kostenart, montage);
    EXPECT_EQ(r[0].stunden, *db::Decimal::parse(s("3")));
    EXPECT_EQ(r[0].lohn, *db::Decimal::parse(s("120")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PostCostingForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
