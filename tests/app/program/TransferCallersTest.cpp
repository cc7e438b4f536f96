// The toolbar's "DTAUS" opens the registered transfer run: without ticked incoming invoices in
// the main list it refuses with its own message, never "nicht verfügbar".
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "tests/app/program/ProgramTenant.h"

namespace mivo::test {
namespace {

class TransferCallers : public ProgramTenant {};

TEST_P(TransferCallers, DtausOpensTheRunWhichNeedsTickedInvoices) {
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(nav::entryFormRegistered(QStringLiteral("dtaus")));
    EXPECT_FALSE(nav::openEntryForm({QStringLiteral("dtaus"), {}, false, false}));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Sie haben nichts ausgewählt")});
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
