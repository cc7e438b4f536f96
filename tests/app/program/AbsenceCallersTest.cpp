// The absence booking as the program registers it: the toolbar member "Fehlzeiten" is left
// to the per-type switch, which shows it on a person's days for the personnel department, and
// the range booking opened by name with a person's marked days books those days only.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "tests/support/SchemaTables.h"
#include "time/absences/forms/Fehlzeiten2Form.h"
#include "tests/app/program/ProgramTenant.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/services/ToolButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Adds nothing to its base; it gives the suite a name of its own for the instantiation at the end.
class AbsenceCallers : public ProgramTenant {};

TEST_P(AbsenceCallers, MemberAndFormsAreRegistered) {
    const auto& alle = navigator::memberCommands();
    const auto m = std::find_if(alle.begin(), alle.end(), [](const navigator::MemberCommand& c) { return c.name == QStringLiteral("fehlzeit"); });
    ASSERT_NE(m, alle.end());
    EXPECT_EQ(m->caption, QStringLiteral("Fehlzeiten"));
    // Without a rule of its own the member's visibility comes from `toolbuttons`, which the loop
    // below checks.
    EXPECT_FALSE(m->rule);
    EXPECT_TRUE(m->click);
    for (const bool personal : {true, false}) {
        navigator::ToolButtonsInput in;
        in.typeCode = 26;
        in.personnelDept = personal;
        in.hasEntryForm = true;
        // The two inputs differ in `personnelDept` alone. A state that says nothing about
        // visibility counts as hidden, so the expected value equals the flag itself.
        EXPECT_EQ(navigator::toolbuttons(in).state(QStringLiteral("fehlzeit")).visible.value_or(false), personal);
    }
    for (const char* form : {"fehlzeiten", "fehlzeiten2", "zeitkorrektur"})
        EXPECT_TRUE(nav::entryFormRegistered(QString::fromUtf8(form))) << form;
}

TEST_P(AbsenceCallers, MarkedDaysOfAPersonAreBookedByName) {
    // Returns the key of the new row, which later rows refer to. The working time model must
    // therefore be stored before its details and the person.
    const auto zeile = [this](const char* table, const char* key, const QVariantMap& v) {
        return insertKeyedRow(*db, QString::fromUtf8(table), QString::fromUtf8(key), v);
    };
    const qint64 modell = zeile("arbeitszeit", "aze_nid", {{QStringLiteral("aze_cbez"), QStringLiteral("Tag")}});
    zeile("arbeitszeitdetails", "azd_nid",
          {{QStringLiteral("azd_nazeid"), modell}, {QStringLiteral("azd_nwotag"), 8}, {QStringLiteral("azd_cvon"), QStringLiteral("07:00")},
           {QStringLiteral("azd_cbis"), QStringLiteral("16:00")}, {QStringLiteral("azd_nstunden"), 8}});
    const qint64 person = zeile("person", "per_nid", {{QStringLiteral("per_cname"), QStringLiteral("Huber")}, {QStringLiteral("per_nazeid"), modell}});
    const qint64 urlaub = zeile("kostst", "kos_nid", {{QStringLiteral("kos_cbez"), QStringLiteral("Urlaub")}, {QStringLiteral("kos_ntyp"), 2}});
    // A Monday. The marked days are this one and Thursday, 5 March, with two unmarked days between
    // them, so booking the whole range would give more than the two rows expected below.
    const QDate mo(2026, 3, 2);
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("fehlzeiten2"), {person, QStringLiteral("curdata"), QVariantList{mo, mo.addDays(3)}}}));
    // The call above returns while the form is still open, so it is looked up among the visible
    // windows. The QPointer turns null if the form deletes itself.
    QPointer<time::absences::forms::Fehlzeiten2Form> form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<time::absences::forms::Fehlzeiten2Form*>(w); f && f->isVisible())
            form = f;
    ASSERT_TRUE(form);
    // The start of a range is hidden because the marked days are fixed by the call.
    EXPECT_TRUE(form->vonDatum->isHidden());
    // The cost type is chosen by its key, not by its position or caption.
    form->fehlzeit->setCurrentIndex(form->fehlzeit->findData(urlaub));
    EXPECT_TRUE(form->okClick());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nkosid2 = ?"), {person, urlaub}).toInt(), 2);
    // Deleting is harmless if the form is already gone, as the pointer is then null.
    delete form.data();
    // The marked persons of a main list that is not there: nothing opens.
    frame::ScriptedMessageService m;
    EXPECT_FALSE(nav::openEntryForm({QStringLiteral("fehlzeiten2"), {qint64(-1)}}));
    // Comparing the whole list also rules out a second message.
    EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Keine Auswahl")});
}

// Runs each test above once for every entry of `engines()`.
INSTANTIATE_TEST_SUITE_P(Engines, AbsenceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
