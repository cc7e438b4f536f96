// The person form's machine variant `maschinen2` and the model history `azverlauf`: opened by
// name as the person form calls them, saved, reopened; overlapping periods refused.
#include "tests/time/forms/ZeitFormTenant.h"

#include "frame/nav/EntryForms.h"
#include "time/Modellverlauf.h"
#include "time/forms/AzverlaufForm.h"
#include "time/forms/MaschinenForm.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QTableView>

using namespace mivo;

namespace mivo::test {
namespace {

using namespace time::forms;

// The tests share the tenant's person kUser, whose model history is edited, and machines, which
// are rows of the same person table.
class ZeitMaschineVerlauf : public ZeitFormTenant {
protected:
    void SetUp() override {
        ZeitFormTenant::SetUp();
        // Comes after the tenant's SetUp(), because it needs the open database. The history table
        // is created here for this fixture.
        createSchemaTables(*db, {"azverlauf"});
    }
    // Sets the text and lets the box check it. A failed check ends this helper only and not the
    // test that called it.
    static void tippen(ui::BaseTextBox* b, const char* text) {
        b->setText(t(text));
        ASSERT_TRUE(b->confirm());
    }
    // A column name cannot be bound as a parameter, so it is put into the text in quotes; the id
    // is bound as usual.
    QVariant wert(const char* feld, qint64 id) {
        return scalar(t("SELECT \"%1\" FROM \"person\" WHERE \"per_nid\" = ?").arg(t(feld)), {id});
    }
};

TEST_P(ZeitMaschineVerlauf, AMachineIsCreatedSavedAndReopened) {
    qint64 id = 0;
    {
        MaschinenForm f(setup("maschinen2", MaschinenForm::kTyp), 0, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        id = f.id();
        messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(f.okClick()) << "no name: refused";
        // The form has its id from the start, but the refused save must not leave a row for it.
        EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"person\" WHERE \"per_nid\" = ?"), {id}).toInt(), 0);
        // The form is filled in and saved after the refusal, under the id taken above.
        tippen(f.name, "Kantenbank");
        tippen(f.nummer, "M-07");
        tippen(f.prozent, "80");
        f.planung->click();
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    }
    // The test never sets this mark; the form does it by itself, and it is what sets a machine
    // apart from the persons in the table.
    EXPECT_TRUE(wert("per_lmaschine", id).toBool());
    EXPECT_EQ(wert("per_cname", id).toString().trimmed(), t("Kantenbank"));
    EXPECT_EQ(wert("per_cnummer", id).toString().trimmed(), t("M-07"));
    EXPECT_DOUBLE_EQ(wert("per_nproz", id).toDouble(), 80);
    EXPECT_TRUE(wert("per_lplanung", id).toBool());

    MaschinenForm f(setup("maschinen2", MaschinenForm::kTyp), id, 0, alleRechte());
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.name->text().trimmed(), t("Kantenbank"));
    EXPECT_TRUE(f.planung->isChecked());
}

TEST_P(ZeitMaschineVerlauf, BothFormsOpenByTheNamesThePersonFormCalls) {
    const qint64 maschine = insert("person", "per_nid", {{t("per_cname"), t("Presse")}, {t("per_lmaschine"), true}});
    // The arguments differ by form: the machine takes its id and a second value of 0, the history
    // takes just the person's id.
    for (const auto& [name, args] : std::vector<std::pair<const char*, QVariantList>>{{"maschinen2", {maschine, 0}},
                                                                                       {"azverlauf", {qint64(kUser)}}}) {
        EXPECT_TRUE(nav::entryFormRegistered(t(name))) << name;
        EXPECT_TRUE(nav::openEntryForm({t(name), args, false, false})) << name;
    }
    // The forms opened by name give the test no pointer, so they are looked up among the top-level
    // windows. deleteLater() does not destroy them at once, so the list stays valid during the
    // loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MaschinenForm*>(w) || qobject_cast<AzverlaufForm*>(w))
            w->deleteLater();
    QApplication::processEvents();
}

TEST_P(ZeitMaschineVerlauf, ModelPeriodsAreKeptAndOverlapsRefused) {
    const qint64 frueh = modell("Früh", {{8, "06:00", "14:00", 8}});
    const qint64 spaet = modell("Spät", {{8, "14:00", "22:00", 8}});
    // This becomes the person's current model, which the form proposes for each new period below.
    db->exec(t("UPDATE \"person\" SET \"per_nazeid\" = ? WHERE \"per_nid\" = ?"), {spaet, kUser});
    {
        AzverlaufForm f(setup("azverlauf"), kUser);
        ASSERT_TRUE(f.geoeffnet());
        f.neu();
        f.neu();
        ASSERT_EQ(f.modell->rowCount(), 2);
        EXPECT_EQ(f.modell->data(f.modell->index(0, 2), Qt::DisplayRole).toLongLong(), spaet) << "the current model";
        // Both from today, open-ended: they overlap.
        messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(f.okClick());
        EXPECT_EQ(messages.shownTexts().last(), t("Zeiträume überschneiden sich"));
        EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"azverlauf\"")).toInt(), 0);
        // An earlier closed period with the other model: stored.
        EXPECT_TRUE(f.modell->setData(f.modell->index(0, 0), t("01.01.2023"), Qt::EditRole));
        EXPECT_TRUE(f.modell->setData(f.modell->index(0, 1), t("31.12.2023"), Qt::EditRole));
        EXPECT_TRUE(f.modell->setData(f.modell->index(0, 2), frueh, Qt::EditRole));
        ASSERT_TRUE(f.okClick());
    }
    // Of the two periods only the earlier one has an end, so this date finds exactly that row.
    EXPECT_EQ(scalar(t("SELECT \"azv_nazeid\" FROM \"azverlauf\" WHERE \"azv_dbis\" = ?"), {QDate(2023, 12, 31)}).toLongLong(), frueh);
    AzverlaufForm f(setup("azverlauf"), kUser);
    ASSERT_EQ(f.modell->rowCount(), 2);
    EXPECT_EQ(f.modell->data(f.modell->index(0, 0), Qt::DisplayRole).toString(), t("01.01.2023")) << "oldest first";
    EXPECT_EQ(f.modell->data(f.modell->index(0, 2), Qt::DisplayRole).toLongLong(), frueh);
    EXPECT_EQ(f.modell->data(f.modell->index(1, 2), Qt::DisplayRole).toLongLong(), spaet);
}

// A plain TEST, since the rules work on a list in memory: it needs no database and runs once and
// not per engine.
TEST(ZeitModellverlauf, PeriodRules) {
    using time::Modellzeitraum;
    // The second and third dates are neighbours, 30 June and 1 July. A period ending on one and
    // another beginning on the other touch without sharing a day.
    const QDate a(2024, 1, 1), b(2024, 6, 30), c(2024, 7, 1);
    struct Fall {
        std::vector<Modellzeitraum> z;
        const char* fehler;
    };
    // A missing date is an open end or an open beginning. In the first two cases the periods meet
    // at the turn from June to July without overlapping; two that are open on the same side always
    // overlap. Model 0 means that none was chosen.
    for (const Fall& f : {Fall{{{a, b, 1}, {c, {}, 2}}, ""},
                          Fall{{{{}, b, 1}, {c, {}, 2}}, ""},
                          Fall{{{a, b, 1}, {b, {}, 2}}, "Zeiträume überschneiden sich"},  // a shared last day
                          Fall{{{a, {}, 1}, {c, {}, 2}}, "Zeiträume überschneiden sich"},  // two open ends
                          Fall{{{{}, b, 1}, {{}, a, 2}}, "Zeiträume überschneiden sich"},
                          Fall{{{c, b, 1}}, "Ein Zeitraum endet vor seinem Beginn („Bis“ liegt vor „Von“)."},
                          Fall{{{a, b, 0}}, "Bitte wählen Sie für jeden Zeitraum ein Arbeitszeitmodell."}})
        EXPECT_EQ(time::modellverlaufPruefen(f.z), t(f.fehler));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitMaschineVerlauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
