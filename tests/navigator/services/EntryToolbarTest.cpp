/*
 * Compares two toolbar lookups with tables of expected results, without a database or window.
 * fibuTransfer maps an interface number and a list type to a form name, its arguments and a notYet
 * flag. completeEntryMember takes a member that has just its name and attaches the rule deciding
 * whether it is shown, which the test then calls with a context holding a type and a check for
 * rights. The rows are independent of each other, so a new case needs no change to the loops.
 */
#include "navigator/services/EntryToolbar.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// The accounting transfer's form by "fibu" and list type; "gdi" gets its kind and whether the
// list holds cancellations.
TEST(EntryToolbar, TheAccountingTransferOpensTheFormOfTheInterface) {
    // An empty form alone does not tell the two refusals apart: {2, -1065} expects notYet to be
    // set, while {3, -1065} expects it clear. Both fields therefore have to be compared.
    struct Case {
        int fibu;
        int list;
        const char* form;  // "" opens nothing
        QVariantList args;
        bool notYet;
    } cases[] = {
        {1, -68, "datev", {}, false},
        {1, -72, "datev3", {}, false},
        {1, -1165, "datev4", {}, false},
        {1, -65, "datev2", {}, false},
        {2, -69, "reg_buchen_khk", {}, false},
        {2, -71, "erg_buchen_khk", {}, false},
        {2, -1065, "", {}, true},
        {5, -65, "reg_buchen_simba", {}, false},
        {5, -72, "erg_buchen_simba", {}, false},
        {3, -68, "gdi", {t("ausgangsrechnungen"), false}, false},
        {3, -72, "gdi", {t("eingangsrechnungen"), true}, false},
        {3, -165, "gdi", {t("zahlungen"), true}, false},
        {3, -1065, "", {}, false},  // gdi has nothing for these lists
        {3, -30, "", {}, false},
        {0, -68, "", {}, false},
        {6, -68, "", {}, false},
    };
    // The checks are EXPECT, so one run reports all wrong rows, each labelled with its fibu and
    // list.
    for (const Case& c : cases) {
        const navigator::FibuTransfer f = navigator::fibuTransfer(c.fibu, c.list);
        EXPECT_EQ(f.form, t(c.form)) << c.fibu << " " << c.list;
        EXPECT_EQ(f.args, c.args) << c.fibu << " " << c.list;
        EXPECT_EQ(f.notYet, c.notYet) << c.fibu << " " << c.list;
    }
}

// The members' own rules: type codes and the right each needs.
TEST(EntryToolbar, OwnRulesShowTheMembersByTypeAndRight) {
    struct Case {
        const char* member;
        int type;
        int missingRight;  // 0: every right
        bool shown;
    } cases[] = {
        {"revision", 11, 0, true},    {"revision", 1235, 0, true}, {"revision", 11, 46, false}, {"revision", 1, 0, false},
        {"Basebutton8", 11, 0, true}, {"Basebutton8", 11, 58, false}, {"Basebutton8", 10, 0, false},
        {"Basebutton70", 119, 0, true}, {"Basebutton70", 11, 0, false},
        {"nachkalk", 1111, 0, true},  {"nachkalk", 11, 51, false}, {"nachkalk", 10, 0, false},
        {"papierkorb", 1, 0, true},   {"papierkorb", 1, 47, false}, {"papierkorb", -3001, 0, false},
        {"kalender", 21, 0, true},    {"kalender", 2027, 0, true}, {"kalender", 1, 0, false},
        {"planung", -43, 0, true},    {"planung", 43, 0, false},
    };
    for (const Case& c : cases) {
        navigator::ToolbarMember m;
        m.name = t(c.member);
        navigator::completeEntryMember(m);
        // The rule is called below, so a member left without one has to end the test here.
        ASSERT_TRUE(m.rule) << c.member;
        navigator::ToolbarContext ctx;
        ctx.akt_typ = c.type;
        const int missing = c.missingRight;
        // Grants every right but one. For {"revision", 11, 46} the rule gets false for right 46
        // and must hide the member; with 0 no right of a real number is withheld.
        ctx.right = [missing](int n) { return n != missing; };
        EXPECT_EQ(m.rule(ctx), c.shown) << c.member << " " << c.type << " without " << c.missingRight;
    }
    // Here the missing rule is the expected result: completing "neu" must leave it unset.
    navigator::ToolbarMember neu;
    neu.name = t("neu");
    navigator::completeEntryMember(neu);
    EXPECT_FALSE(neu.rule) << "the per-type switch decides Neu";
}

}  // namespace
