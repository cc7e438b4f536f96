/*
 * Checks how a list's type code and the user's rights become the state of a toolbar. toolbuttons()
 * turns a ToolButtonsInput into a result holding member states, captions, pages and window flags,
 * and applyToolButtons() then carries that result onto a ToolbarModel. The table tests look at the
 * result alone: shown() reduces it to a set of visible names and words() builds the expected set,
 * so order plays no part. The bar tests apply several results to one bar in sequence, because
 * state left over from the previous list is what they are after. The last test covers which
 * registry row, and from it which rights key, belongs to a node.
 */
#include "navigator/services/FreifelderButton.h"
#include "navigator/services/ToolButtons.h"
#include "navigator/services/ToolbarModel.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

using namespace mivo;

namespace {

// Every member the switch decides on; a member it leaves alone counts as not shown.
const QStringList kMembers{QStringLiteral("neu"),        QStringLiteral("bearbeiten"), QStringLiteral("drucken"),
                           QStringLiteral("löschen"),    QStringLiteral("kopieren"),   QStringLiteral("verschieben"),
                           QStringLiteral("suchen"),     QStringLiteral("export"),     QStringLiteral("xml"),
                           QStringLiteral("serienbrief"), QStringLiteral("serienmail"), QStringLiteral("tobit"),
                           QStringLiteral("outlook"),    QStringLiteral("notiz"),      QStringLiteral("preis"),
                           QStringLiteral("plan"),       QStringLiteral("bestellen"),  QStringLiteral("quotierung"),
                           QStringLiteral("kalkulation"), QStringLiteral("werker"),    QStringLiteral("raffen"),
                           QStringLiteral("raffen2"),    QStringLiteral("fehlzeit"),   QStringLiteral("uebertrag"),
                           QStringLiteral("Basebutton66"), QStringLiteral("papierkorb"), QStringLiteral("datev"),
                           QStringLiteral("nachkalk"),   QStringLiteral("wscad"),      QStringLiteral("planung"),
                           QStringLiteral("kalender")};

// The visible flag is optional, and value_or(false) folds "decided hidden" and "not decided" into
// one, so a comparison through this helper cannot tell them apart. It asks only for the names in
// kMembers: a newly shown member that is missing from that list would go unnoticed.
std::set<QString> shown(const navigator::ToolButtons& b) {
    std::set<QString> out;
    for (const QString& m : kMembers)
        if (b.state(m).visible.value_or(false))
            out.insert(m);
    return out;
}

// Decodes as UTF-8 because "löschen" has to equal the QString in kMembers. An empty list gives an
// empty set, which the rights table uses for "nothing disappears".
std::set<QString> words(const char* list) {
    std::set<QString> out;
    for (const QString& w : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts))
        out.insert(w);
    return out;
}

// Grants every right except the listed ones. The callback keeps its own copy of the set, since it
// is called after this function has returned and its parameter is gone.
navigator::ToolButtonsInput lacking(int type, std::set<int> missing) {
    navigator::ToolButtonsInput in;
    in.typeCode = type;
    in.right = [missing](int r) { return !missing.count(r); };
    return in;
}

// Addresses show every common member, so each right's withdrawal is visible there.
TEST(ToolButtons, EachMissingRightTakesItsMember) {
    const std::set<QString> all = shown(navigator::toolbuttons(lacking(1, {})));
    // Fatal on mismatch, because each case below derives its expectation from this baseline by
    // removing words.
    ASSERT_EQ(all, words("neu bearbeiten drucken löschen kopieren verschieben suchen export xml serienbrief serienmail tobit "
                         "outlook notiz papierkorb"));
    // Pairs one withdrawn right with the members that go with it. An empty string means the
    // visible set stays the same, as for 8 and 9; right 2 also keeps the set but changes a
    // caption, checked at the end of the loop.
    struct Case {
        int right;
        const char* gone;
    } cases[] = {{1, "neu"},         {3, "löschen"}, {4, "drucken"},  {5, "serienbrief"}, {6, "serienmail"}, {7, "export"},
                 {8, ""},            {9, ""},        {10, "kopieren"}, {11, "verschieben"}, {13, "tobit"},    {14, "outlook"},
                 {24, "bearbeiten"}, {2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        const navigator::ToolButtons b = navigator::toolbuttons(lacking(1, {c.right}));
        std::set<QString> expected = all;
        for (const QString& w : words(c.gone))
            expected.erase(w);
        EXPECT_EQ(shown(b), expected);
        // Right 12 is not in the table because it withdraws the whole result; the next test covers
        // it.
        EXPECT_FALSE(b.withdrawn);
        // The window's own flags follow the same rights as the members: without right 1 "neu"
        // disappears and windowNewEnabled is false, without right 24 the same happens to
        // "bearbeiten" and windowEditEnabled.
        EXPECT_EQ(b.windowNewEnabled, c.right != 1);
        EXPECT_EQ(b.windowEditEnabled, c.right != 24);
        // Without right 2 the edit button stays visible and enabled for the window but is
        // captioned "Anzeigen". The caption is held twice, in editCaption and in the member's
        // state, and both have to agree.
        const QString edit = c.right == 2 ? QStringLiteral("Anzeigen") : QStringLiteral("Bearbeiten");
        EXPECT_EQ(b.editCaption, edit);
        EXPECT_EQ(b.state(QStringLiteral("bearbeiten")).caption, edit);
    }
}

TEST(ToolButtons, WithoutRightTwelveTheListIsWithdrawnAndNothingElseDecided) {
    // The extra rights 1, 13, 2 and 24 would each change something on their own. Combined with 12
    // they must leave no trace, so members and pages are empty in all three rounds.
    for (const std::set<int>& missing : {std::set<int>{12}, std::set<int>{1, 12, 13}, std::set<int>{2, 12, 24}}) {
        const navigator::ToolButtons b = navigator::toolbuttons(lacking(11, missing));
        EXPECT_TRUE(b.withdrawn);
        EXPECT_TRUE(b.members.empty());
        EXPECT_TRUE(b.pages.isEmpty());
    }
    // The bar keeps what it showed.
    navigator::ToolbarModel bar;
    navigator::ToolbarMember neu;
    neu.name = QStringLiteral("neu");
    neu.visible = true;
    bar.add(neu);
    // Missing right 1 alone would hide "neu", as the first test shows. With 12 missing as well,
    // the button that was set visible by hand has to stay.
    navigator::applyToolButtons(bar, navigator::toolbuttons(lacking(1, {1, 12})));
    EXPECT_TRUE(bar.member(QStringLiteral("neu"))->visible);
    // A withdrawn result must not start a layout pass either, so the counter is still at zero.
    EXPECT_EQ(bar.layoutRuns, 0);
}

TEST(ToolButtons, MembersShownPerTypeCode) {
    struct Case {
        const char* name;
        navigator::ToolButtonsInput in;
        const char* shown;
    };
    // Builds on a default input, whose right callback is left as it is. The table relies on this
    // default granting rights: type 8 with "none" shows "fehlzeit" and "uebertrag", and loses both
    // once right 2 is refused.
    auto with = [](int type, auto set) {
        navigator::ToolButtonsInput in;
        in.typeCode = type;
        set(in);
        return in;
    };
    auto none = [](navigator::ToolButtonsInput&) {};
    // Rows with the same type code differ in one input, so the difference between their word lists
    // is the effect of that input: for -3001 the switch adds "löschen", for 26 the personnel
    // department adds "fehlzeit". The row without an entry form still lists "neu" and
    // "bearbeiten", because a missing form affects whether they are enabled, not whether they are
    // visible.
    const Case cases[] = {
        {"orders", with(11, none), "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb xml quotierung nachkalk"},
        {"planning list: Suchen too", with(40, none), "neu bearbeiten drucken löschen suchen export papierkorb plan werker bestellen"},
        {"week planning", with(42, none), "neu bearbeiten drucken suchen export papierkorb"},
        {"payments", with(-71, none), "bearbeiten drucken löschen suchen export datev"},
        {"statistics", with(-65, none), "bearbeiten drucken suchen export datev"},
        {"production changes, switch off", with(-3001, none), "bearbeiten drucken suchen export bestellen"},
        {"production changes, switch on", with(-3001, [](auto& i) { i.aenderungenProduktion = true; }),
         "bearbeiten drucken suchen export bestellen löschen"},
        {"database views", with(-99999, none), "drucken löschen suchen export"},
        {"time plan", with(-43, none), "bearbeiten drucken suchen export planung"},
        {"tasks", with(27, none), "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb kalender"},
        {"day records outside personnel", with(26, none), "neu bearbeiten drucken löschen suchen papierkorb"},
        {"day records for personnel", with(26, [](auto& i) { i.personnelDept = true; }),
         "neu bearbeiten drucken löschen suchen papierkorb fehlzeit"},
        {"persons with right 2, outside personnel", with(8, none), "neu bearbeiten drucken löschen kopieren verschieben suchen export "
                                                                   "papierkorb fehlzeit uebertrag"},
        {"persons without right 2", with(8, [](auto& i) { i.right = [](int r) { return r != 2; }; }),
         "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb"},
        {"working day with right 2", with(-508, none), "bearbeiten drucken suchen export fehlzeit Basebutton66"},
        {"working day without right 2", with(-508, [](auto& i) { i.right = [](int r) { return r != 2; }; }),
         "bearbeiten drucken suchen export"},
        {"assignments of one person", with(41, [](auto& i) { i.onePerson = true; }),
         "bearbeiten drucken löschen kopieren verschieben suchen export papierkorb werker raffen raffen2"},
        {"cases", with(1414, none), "bearbeiten drucken löschen kopieren verschieben suchen export papierkorb"},
        {"partner mail", with(501, none), "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb serienbrief"},
        {"no entry form", with(2, [](auto& i) { i.hasEntryForm = false; }),
         "neu bearbeiten drucken löschen kopieren verschieben suchen export xml preis"},
        {"articles with right 45", with(7001, none), "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb preis"},
        {"articles without right 45", with(62, [](auto& i) { i.right = [](int r) { return r != 45; }; }),
         "neu bearbeiten drucken löschen kopieren verschieben suchen export papierkorb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(navigator::toolbuttons(c.in)), words(c.shown));
    }
}

// One bar serves every node: a member shown for the person lists is gone again on the next
// unrelated list, and back on a person list.
TEST(ToolButtons, PersonListMembersLeaveWithTheList) {
    // Shared by all rounds on purpose: a fresh bar would have nothing left over from the previous
    // list.
    navigator::ToolbarModel bar;
    for (const char* name : {"fehlzeit", "uebertrag", "Basebutton66"}) {
        navigator::ToolbarMember m;
        m.name = QString::fromUtf8(name);
        bar.add(m);
    }
    auto liste = [](int type, bool personal) {
        navigator::ToolButtonsInput in;
        in.typeCode = type;
        in.personnelDept = personal;
        return in;
    };
    // Reads the bar by reference, so it reports the state after the latest apply. member() returns
    // null for a name the bar does not carry, so this may be used only with the three names added
    // above.
    auto sichtbar = [&bar](const char* name) { return bar.member(QString::fromUtf8(name))->visible; };
    const struct {
        const char* name;
        navigator::ToolButtonsInput person;
    } personen[] = {{"persons", liste(8, false)}, {"persons of the personnel department", liste(508, true)}};
    // Type -508 is the odd one out: it shows "fehlzeit" in its own right, but not "uebertrag".
    const struct {
        const char* name;
        int type;
    } andere[] = {{"hand-over to accounting", -68}, {"purchase orders", 12}, {"stock", -2002}, {"tasks", 21}, {"working days", -508}};
    for (const auto& p : personen)
        for (const auto& a : andere) {
            SCOPED_TRACE(std::string(p.name) + " -> " + a.name);
            navigator::applyToolButtons(bar, navigator::toolbuttons(p.person));
            // Guards the checks that follow. If the person list had not switched the members on,
            // finding them hidden afterwards would prove nothing.
            ASSERT_TRUE(sichtbar("uebertrag"));
            ASSERT_TRUE(sichtbar("fehlzeit"));
            navigator::applyToolButtons(bar, navigator::toolbuttons(liste(a.type, false)));
            // The flag was true a moment ago, so it must really have been switched off. This is
            // the difference that shown() cannot see.
            EXPECT_FALSE(sichtbar("uebertrag"));
            EXPECT_EQ(sichtbar("fehlzeit"), a.type == -508);
        }
}

TEST(ToolButtons, EnablingCaptionsAndPages) {
    navigator::ToolButtonsInput in;
    in.typeCode = 17;
    EXPECT_EQ(navigator::toolbuttons(in).state(QStringLiteral("bestellen")).caption, QStringLiteral("Anfragen"));
    in.typeCode = -3001;
    EXPECT_EQ(navigator::toolbuttons(in).state(QStringLiteral("bestellen")).caption, QStringLiteral("Bestellen"));

    // Positive codes enable "Neu" and "Suchen"; without an entry form "Neu" and "Bearbeiten"
    // stay disabled whatever the rights.
    in.typeCode = 9;
    navigator::ToolButtons b = navigator::toolbuttons(in);
    // The fallback is the opposite of the expected value, so an undecided state fails too: false
    // where true is expected here, true where false is expected further down.
    EXPECT_EQ(b.state(QStringLiteral("neu")).enabled.value_or(false), true);
    EXPECT_EQ(b.state(QStringLiteral("suchen")).enabled.value_or(false), true);
    EXPECT_EQ(b.state(QStringLiteral("bearbeiten")).enabled.value_or(false), true);
    in.hasEntryForm = false;
    b = navigator::toolbuttons(in);
    EXPECT_EQ(b.state(QStringLiteral("neu")).enabled.value_or(true), false);
    EXPECT_EQ(b.state(QStringLiteral("bearbeiten")).enabled.value_or(true), false);
    // The time plan and the planning board show charts, no entries: nothing to edit, though
    // their registry rows name a form.
    in = {};
    // The input is reset first. Otherwise hasEntryForm would still be false from the step above
    // and would disable "bearbeiten" for a different reason.
    in.typeCode = -43;
    EXPECT_EQ(navigator::toolbuttons(in).state(QStringLiteral("bearbeiten")).enabled.value_or(true), false);
    in = {};
    in.typeCode = -71;
    // For this type the member's enabled flag has no value at all, which is not the same as false.
    // The window flag is a plain bool and reads false.
    EXPECT_FALSE(navigator::toolbuttons(in).state(QStringLiteral("neu")).enabled.has_value());
    EXPECT_FALSE(navigator::toolbuttons(in).windowNewEnabled);

    // The picker's own "Neu" is shown only in a picker.
    in = {};
    in.typeCode = 1;
    EXPECT_FALSE(navigator::toolbuttons(in).windowNewShown);
    in.picker = true;
    EXPECT_TRUE(navigator::toolbuttons(in).windowNewShown);

    // "second" is the text expected at the index enabledPage, and "count" the number of pages.
    // Type 11 stands for lists without pages.
    struct Page {
        int type;
        int count;
        const char* second;
    } pages[] = {{1, 7, "Anfragen"}, {2062, 4, "Lieferscheine"}, {778, 5, "Angebote"}, {-777, 5, "Angebote"}, {11, 0, ""}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.type);
        for (bool rows : {false, true}) {
            in = {};
            in.typeCode = p.type;
            in.listHasRows = rows;
            b = navigator::toolbuttons(in);
            // Fatal, because the page list is indexed below.
            ASSERT_EQ(b.pages.size(), p.count);
            // Both conditions are needed: type 1 has 7 pages but shows them only when the list has
            // rows, and type 11 shows none even with rows.
            EXPECT_EQ(b.pagesShown, rows && p.count > 0);
            // With an empty page list there is no element that enabledPage could point to.
            if (p.count > 0) {
                EXPECT_EQ(b.pages.at(b.enabledPage), QString::fromUtf8(p.second));
            }
        }
    }
}

// The bar takes what it carries, leaves the rest, then runs its members' own rules.
TEST(ToolButtons, AppliedToTheBarThenTheMemberRulesRun) {
    navigator::ToolbarModel bar;
    int tab = 1;
    for (const char* name : {"neu", "bearbeiten", "löschen"}) {
        navigator::ToolbarMember m;
        m.name = QString::fromUtf8(name);
        // Starting with the bare name as caption makes the later change to "Anzeigen" or
        // "Bearbeiten" provable.
        m.caption = m.name;
        m.tabIndex = tab++;
        bar.add(m);
    }
    bar.add(navigator::freifelderMember(tab++));
    // From here on, a visible member owes its visibility to the apply call and not to its initial
    // state.
    bar.hideAllForStart();
    navigator::ToolButtonsInput in = lacking(1, {2, 3});
    // The type is held twice, in the input and in the bar's context, and both must be set before
    // applying. The "freifelder" member follows its own rule during the apply: visible for 1,
    // hidden for 11.
    bar.context.akt_typ = 1;
    navigator::applyToolButtons(bar, navigator::toolbuttons(in));
    EXPECT_TRUE(bar.member(QStringLiteral("neu"))->visible);
    EXPECT_TRUE(bar.member(QStringLiteral("bearbeiten"))->visible);
    EXPECT_EQ(bar.member(QStringLiteral("bearbeiten"))->caption, QStringLiteral("Anzeigen"));
    EXPECT_FALSE(bar.member(QStringLiteral("löschen"))->visible);
    EXPECT_TRUE(bar.member(QStringLiteral("freifelder"))->visible);
    // "löschen" is hidden for lack of right 3 and takes up no space, so the free field starts at 2
    // * 48 = 96. The layout therefore has to run after visibility has been settled.
    EXPECT_EQ(bar.member(QStringLiteral("freifelder"))->pos.x(), 2 * 48) << "laid out after the two shown buttons";
    // The result shows "xml" for addresses, but this bar has no such member, and applying must not
    // create one.
    EXPECT_EQ(bar.member(QStringLiteral("xml")), nullptr);

    bar.context.akt_typ = 11;
    // Second pass on the same bar with full rights: what the first pass hid or renamed has to come
    // back, including the caption "Bearbeiten".
    navigator::applyToolButtons(bar, navigator::toolbuttons(lacking(11, {})));
    EXPECT_TRUE(bar.member(QStringLiteral("löschen"))->visible);
    EXPECT_FALSE(bar.member(QStringLiteral("freifelder"))->visible);
    EXPECT_EQ(bar.member(QStringLiteral("bearbeiten"))->caption, QStringLiteral("Bearbeiten"));
}

TEST(ToolButtons, RightsKeyFromTheNodesRegistryRow) {
    std::vector<nav::MenuBaumRow> registry(3);
    for (nav::MenuBaumRow& r : registry)
        r.parent = QStringLiteral("VERTRIEB");
    registry[0].key = QStringLiteral("AUF");
    registry[0].nstatus = 11;
    // Shares type 11 with the row before it, so the type alone cannot pick the row and the node's
    // key has to decide.
    registry[1].key = QStringLiteral("AUF2");
    registry[1].nstatus = 11;
    // The blanks around the key are deliberate: the resulting rights key is "AUF", trimmed.
    registry[1].key2 = QStringLiteral(" AUF ");
    registry[2].key = QStringLiteral("ADR");
    registry[2].nstatus = 1;
    EXPECT_EQ(navigator::rightsKeyOf(navigator::registryRowOf(registry, 11, QStringLiteral("AUF2")), QStringLiteral("AUF2")), QStringLiteral("AUF"));
    // This row sets no key2, so its own key is the rights key.
    EXPECT_EQ(navigator::rightsKeyOf(navigator::registryRowOf(registry, 11, QStringLiteral("AUF")), QStringLiteral("AUF")), QStringLiteral("AUF"));
    // A folder node has no row of its own: the type's first row, the node's own key.
    EXPECT_EQ(navigator::registryRowOf(registry, 1, QStringLiteral("ADR_17")), &registry[2]);
    EXPECT_EQ(navigator::rightsKeyOf(navigator::registryRowOf(registry, 1, QStringLiteral("ADR_17")), QStringLiteral("ADR_17")), QStringLiteral("ADR_17"));
    // A type that no row carries gives null instead of some other row.
    EXPECT_EQ(navigator::registryRowOf(registry, 99, QStringLiteral("X")), nullptr);
}

}  // namespace
