// The absence booking as the program registers it: the toolbar member "Fehlzeiten" is left
// to the per-type switch, which shows it on a person's days for the personnel department, and
// both absence forms are registered under the names the member and the menu open.
#include "frame/nav/EntryForms.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/main/ToolbarMembers.h"
#include "ui/main/services/ToolButtons.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

class AbsenceCallers : public ProgramTenant {};

TEST_P(AbsenceCallers, MemberAndFormsAreRegistered) {
    const auto& alle = nav::memberCommands();
    const auto m = std::find_if(alle.begin(), alle.end(), [](const nav::MemberCommand& c) { return c.name == QStringLiteral("fehlzeit"); });
    ASSERT_NE(m, alle.end());
    EXPECT_EQ(m->caption, QStringLiteral("Fehlzeiten"));
    EXPECT_FALSE(m->rule);
    EXPECT_TRUE(m->click);
    for (const bool personal : {true, false}) {
        nav::ToolButtonsInput in;
        in.typeCode = 26;
        in.personnelDept = personal;
        in.hasEntryForm = true;
        EXPECT_EQ(nav::toolbuttons(in).state(QStringLiteral("fehlzeit")).visible.value_or(false), personal);
    }
    for (const char* form : {"fehlzeiten2", "zeitkorrektur"})
        EXPECT_TRUE(nav::entryFormRegistered(QString::fromUtf8(form))) << form;
}

INSTANTIATE_TEST_SUITE_P(Engines, AbsenceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
