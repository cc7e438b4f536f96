/*
 * Checks how a tier price and its percentage are derived from a base price, how a net price is
 * rounded, and how the editor applies both. The first two tests call plain functions and need no
 * database. The fixture tests open an editor on a stored position, change tier 3 and read the
 * result back from the position's buffer, or ask which tier page layout applies.
 */
#include "tests/sales/positions/editor/MengenTenant.h"

#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Staffelpreise.h"

namespace mivo::test {
namespace {

using sales::StaffelFeld;

// The older panel's rules between base price, tier price and tier percentage.
TEST(Staffelpreise, OlderPanelDerivesTheOtherField) {
    // `feld` says which of the two values was typed as `wert`; `preis` and `prozent` are the pair
    // expected back. A typed price of 1 on base 3 gives (3 - 1) / 3 = 66.67 %, and a price above
    // the base gives a negative percentage: (80 - 100) / 80 = -25 %.
    struct Fall {
        const char* grund;
        StaffelFeld feld;
        const char* wert;
        const char *preis, *prozent;
    } faelle[] = {
        {"80", StaffelFeld::Prozent, "12.5", "70.00", "12.5"},
        {"80", StaffelFeld::Preis, "72", "72", "10.00"},
        {"3", StaffelFeld::Preis, "1", "1", "66.67"},
        {"80", StaffelFeld::Preis, "100", "100", "-25.00"},
        {"100", StaffelFeld::Prozent, "0", "100.00", "0"},
        {"100", StaffelFeld::Preis, "0", "100.00", "0"},  // the base price itself: 0 %
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.grund) + " / " + f.wert);
        const auto w = sales::staffelAbleiten(dez(f.grund), f.feld, dez(f.wert));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->preis, dez(f.preis));
        EXPECT_EQ(w->prozent, dez(f.prozent));
    }
    // Without a base price there is nothing to derive from, so the result is empty and callers
    // have to test it before reading it.
    EXPECT_FALSE(sales::staffelAbleiten(db::Decimal(), StaffelFeld::Prozent, dez("15")));
}

// The percentage is taken off and the result rounded to two places: 3.33 less 33.3 % is 2.22111,
// hence 2.22.
TEST(Staffelpreise, GridNetTotal) {
    EXPECT_EQ(sales::staffelNetto(dez("9.00"), dez("5")), dez("8.55"));
    EXPECT_EQ(sales::staffelNetto(dez("9.00"), dez("0")), dez("9.00"));
    EXPECT_EQ(sales::staffelNetto(dez("3.33"), dez("33.3")), dez("2.22"));
}

using StaffelpreiseEditor = MengenTenant;

// The tier's fields in the position's buffer; nothing else of the position changes.
TEST_P(StaffelpreiseEditor, TierFieldsInTheBuffer) {
    struct Fall {
        const char* name;
        const char* grund;
        StaffelFeld feld;
        const char* wert;
        const char *preis, *prozent;
    } faelle[] = {
        {"price 0 on base 100 takes the base price at 0 %", "100", StaffelFeld::Preis, "0", "100", "0"},
        {"percentage on base 0 stays as typed", "0", StaffelFeld::Prozent, "15", "33", "15"},
        {"price on base 80", "80", StaffelFeld::Preis, "72", "72", "10"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Tier 3 starts with 33 and 7 so that an untouched field can be told from a written one:
        // on base 0 the price must still be 33 while the percentage becomes 15.
        const qint64 p = pos(dokument(10, {{s("auf_lstaffel"), true}}), "1", "1",
                             {{s("adt_nvko"), s(f.grund)}, {s("adt_nvk3"), 33}, {s("adt_nproz3"), 7}});
        auto edit = editor(p);
        sales::staffelpreis(*edit, 3, f.feld, dez(f.wert));
        db::Cursor& c = edit->position();
        EXPECT_EQ(c.value(s("adt_nvk3")).toDecimal(), dez(f.preis));
        EXPECT_EQ(c.value(s("adt_nproz3")).toDecimal(), dez(f.prozent));
        EXPECT_EQ(c.value(s("adt_nvko")).toDecimal(), dez(f.grund));
        // The neighbouring tier must stay empty, as only the fields of the tier passed in may
        // change.
        EXPECT_EQ(c.value(s("adt_nvk2")).toDecimal(), db::Decimal());
        EXPECT_EQ(menge(p), s("1"));
    }
}

// The switch chooses the layout; the grid comes from the article detail pages once registered.
TEST_P(StaffelpreiseEditor, PageLayoutAndTheGridService) {
    const qint64 p = pos(dokument(10, {{s("auf_lstaffel"), true}}), "1", "1");
    auto edit = editor(p);
    EXPECT_EQ(sales::staffelseiteAktivieren(*edit, true), sales::StaffelLayout::AeltereTafel);
    EXPECT_TRUE(messages.shown().empty());

    EXPECT_EQ(sales::staffelseiteAktivieren(*edit, false), std::nullopt);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Die Staffelpreise sind noch nicht verfügbar."));

    sales::PositionDienste dienste;
    sales::PositionEdit* gebunden = nullptr;
    // The callback refers to the local `gebunden`, so the service has to be cleared again before
    // this test ends.
    dienste.staffelpreise = [&](sales::PositionEdit& e) { gebunden = &e; };
    sales::setPositionDienste(dienste);
    EXPECT_EQ(sales::staffelseiteAktivieren(*edit, false), sales::StaffelLayout::Raster);
    EXPECT_EQ(gebunden, edit.get());
    sales::setPositionDienste({});
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffelpreiseEditor, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
