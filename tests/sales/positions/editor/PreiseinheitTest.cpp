#include "tests/sales/positions/editor/MengenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/Preiseinheit.h"

namespace mivo::test {
namespace {

using Preiseinheit = MengenTenant;

// "Preis per": a bad price unit is refused with a stop message and leaves the buffer as it was;
// a whole number above 0 is taken into the buffer and written only with OK.
TEST_P(Preiseinheit, BadUnitsAreRefusedAndNothingChanges) {
    struct Fall {
        const char* eingabe;
        const char* meldung;  // nullptr: taken
    } faelle[] = {
        {"0", "VPE 0 ist nicht möglich"},
        {"-2", "Die VPE darf nicht negativ sein."},
        {"abc", "„abc“ ist keine gültige VPE. Die VPE bleibt unverändert."},
        {"1,5", "„1,5“ ist keine gültige VPE. Die VPE bleibt unverändert."},
        {"99999999999", "„99999999999“ ist keine gültige VPE. Die VPE bleibt unverändert."},
        {" 100 ", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const qint64 p = pos(dokument(11), "1", "1", {{s("adt_nvpe"), 10}});
        auto edit = editor(p);
        const std::size_t vorher = messages.shown().size();
        const bool genommen = sales::preiseinheitAendern(*edit, s(f.eingabe));
        EXPECT_EQ(genommen, f.meldung == nullptr);
        if (f.meldung) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
            EXPECT_TRUE(messages.shown().back().type & frame::IconStop);
            EXPECT_FALSE(edit->session().hasPendingChanges());
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
            EXPECT_EQ(zahl("auftragdetail", "adt_nvpe", "adt_nid", p), s("10"));  // nothing before OK
            ASSERT_TRUE(edit->session().commitAll().ok);
        }
        EXPECT_EQ(zahl("auftragdetail", "adt_nvpe", "adt_nid", p), s(f.meldung ? "10" : "100"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Preiseinheit, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
