/*
 * Drives the folder picker directly, without a user, over a small folder tree and checks what it
 * shows, refuses and hands back. Each test opens a form with call parameters and a preset result,
 * selects a node by key or calls a button handler, then reads ergebnis() and the global navigation
 * context. That context is shared state: a successful OK writes the chosen key and plant into it,
 * so the table tests that depend on it set it again for every row. The suite runs once for each
 * database engine.
 */
#include "FolderFieldsTenant.h"

#include "masters/forms/OrdnerForm.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/KatTreeView.h"

#include <QDir>
#include <QTreeWidgetItem>
#include <functional>

using namespace mivo;
using masters::OrdnerAufruf;
using masters::OrdnerErgebnis;
using masters::OrdnerForm;

namespace {

// Address folders: "Kunden" (K1, numbered) with "Kunden Nord" (K1A, inheriting the range)
// below it, "Lieferanten" (K2, plant 3, no range) with "Lieferanten Süd" (K2N, numbered) below
// it; one folder of custom fields (type 20), none of articles (type 2).
class OrdnerPicker : public test::FolderFieldsTenant {
protected:
    // The base SetUp has to come first, since folder() and numberRange() write to what it
    // prepares. Only K1 and K2N get a range of their own, which gives the tests an inheriting
    // child (K1A) and a numbered child below an unnumbered parent (K2N).
    void SetUp() override {
        FolderFieldsTenant::SetUp();
        k1 = folder(QStringLiteral("K1"), QStringLiteral("ADR"), QStringLiteral("Kunden"), 1);
        k1a = folder(QStringLiteral("K1A"), QStringLiteral("K1"), QStringLiteral("Kunden Nord"), 1);
        k2 = folder(QStringLiteral("K2"), QStringLiteral("ADR"), QStringLiteral("Lieferanten"), 1, 3);
        k2n = folder(QStringLiteral("K2N"), QStringLiteral("K2"), QStringLiteral("Lieferanten Süd"), 1, 3);
        // The name is stored with a trailing blank on purpose: the result table expects
        // "Allgemein" without it, so the form has to trim.
        z = folder(QStringLiteral("ZF"), QStringLiteral("Z1"), QStringLiteral("Allgemein "), 20);
        numberRange(QStringLiteral("K1"));
        numberRange(QStringLiteral("K2N"));
        frame::NavContext& nav = frame::appContext().nav;
        nav.akt_ckey.clear();
        // No folder here belongs to plant 5, so a 5 found after the call means that the form left
        // the plant alone.
        nav.akt_nwerid = 5;
    }
    // The default rights check grants every right on every key. The form is returned without being
    // shown, so a test can look at the tree or ask braucheDialog() first.
    std::unique_ptr<OrdnerForm> open(const OrdnerAufruf& aufruf, const OrdnerErgebnis& vars,
                                     ui::RightsCheck rights = [](const QString&, int) { return true; }) {
        return std::make_unique<OrdnerForm>(aufruf, vars, std::move(rights), setup(QStringLiteral("ordner")));
    }
    // ASSERT_NE may only be used in a function returning void, and on failure it leaves just this
    // helper, not the calling test.
    static void select(OrdnerForm& form, const QString& key) {
        QTreeWidgetItem* item = form.baum->node(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        form.baum->setCurrentItem(item);
    }
    // Sorted, so that comparisons depend on which nodes exist and not on their order in the tree.
    static QStringList keys(const OrdnerForm& form) {
        QStringList out;
        for (const masters::OrdnerKnoten& k : form.knoten())
            out << k.key;
        out.sort();
        return out;
    }
    // Variables a caller has set before the call, so that what a way leaves alone shows.
    static OrdnerErgebnis preset() {
        // The numbers -1 and -7 and the key "VORHER" match no folder or type, so finding them
        // afterwards proves that nothing was assigned.
        OrdnerErgebnis v;
        v.nwohin = -1;
        v.ckey = QStringLiteral("VORHER");
        v.ckategorie = QStringLiteral("alt");
        v.ntyp_ziel = -7;
        // The three box values are the opposite of what untouched boxes deliver (true, true,
        // false), and labort starts as true. A way of leaving that should set them cannot pass by
        // accident.
        v.lkopie = false;
        v.lansprech = false;
        v.lnuransprech = true;
        v.labort = true;
        return v;
    }
    qint64 k1 = 0, k1a = 0, k2 = 0, k2n = 0, z = 0;
};

// Each row pairs one way of leaving with the complete result expected. OK assigns everything,
// while "keine Auswahl" and "Abbrechen" give target 0 and touch neither the navigation key nor the
// plant. Cancelling also clears the key, sets labort and ignores the boxes: the unticked copy box
// leaves lkopie at its preset.
TEST_P(OrdnerPicker, EveryWayOfLeavingAssignsItsRowOfTheResultTable) {
    enum Way { OkOnNode, KeineAuswahl, Abbrechen, NoDialog };
    struct Case {
        const char* name;
        OrdnerAufruf aufruf;
        OrdnerErgebnis vars;
        Way way;
        QString node;                       // chosen node for OK
        std::function<void(OrdnerForm&)> boxes;  // what the user ticks before leaving
        OrdnerErgebnis expected;
        QString aktCkey;
        qint64 aktWerid;
    };
    const OrdnerErgebnis v = preset();
    const OrdnerAufruf adr{1, false, false, 0};  // every plant
    // Takes the result by value, so `v` stays as it is. A row names just the fields that the way
    // of leaving should set, and every field it doesn't name is expected to keep its preset value.
    auto with = [](OrdnerErgebnis e, const std::function<void(OrdnerErgebnis&)>& change) {
        change(e);
        return e;
    };
    const std::vector<Case> cases = {
        {"OK on a folder, the copy box unticked", adr, v, OkOnNode, QStringLiteral("K2"),
         [](OrdnerForm& f) { f.kopie->setChecked(false); f.nuransprech->setChecked(true); },
         with(v, [&](OrdnerErgebnis& e) {
             // The result carries the row id, key, name and type of K2. The navigation context
             // also receives the folder's plant, so akt_nwerid goes from 5 to 3.
             e.nwohin = k2; e.ckey = QStringLiteral("K2"); e.ckategorie = QStringLiteral("Lieferanten"); e.ntyp_ziel = 1;
             e.lkopie = false; e.lansprech = true; e.lnuransprech = true; e.labort = false;
         }),
         QStringLiteral("K2"), 3},
        {"OK on the registry node", adr, v, OkOnNode, QStringLiteral("ADR"), {},
         with(v, [](OrdnerErgebnis& e) {
             // A registry node is no stored folder, so the target id is 0 although the choice is
             // valid, and the plant becomes 0. The key tells this apart from "keine Auswahl",
             // which also gives 0.
             e.nwohin = 0; e.ckey = QStringLiteral("ADR"); e.ckategorie = QStringLiteral("Adressen"); e.ntyp_ziel = 1;
             e.lkopie = true; e.lansprech = true; e.lnuransprech = false; e.labort = false;
         }),
         QStringLiteral("ADR"), 0},
        {"OK with hidden boxes gives their defaults", {20, false, false, std::nullopt, false, true}, v, OkOnNode,
         QStringLiteral("ZF"), [](OrdnerForm& f) { f.kopie->setChecked(false); f.ansprech->setChecked(false); },
         with(v, [&](OrdnerErgebnis& e) {
             // Both boxes are unticked by code while hidden, yet the result has true for each: for
             // hidden boxes the form returns the defaults, not the state of the widgets.
             e.nwohin = z; e.ckey = QStringLiteral("ZF"); e.ckategorie = QStringLiteral("Allgemein"); e.ntyp_ziel = 20;
             e.lkopie = true; e.lansprech = true; e.lnuransprech = false; e.labort = false;
         }),
         QStringLiteral("ZF"), 0},
        {"keine Auswahl", adr, v, KeineAuswahl, {}, [](OrdnerForm& f) { f.ansprech->setChecked(false); },
         with(v, [](OrdnerErgebnis& e) {
             // Target 0 with the boxes taken over, here the unticked contact box. Key, name and
             // type are not listed, so "VORHER", "alt" and -7 have to survive.
             e.nwohin = 0; e.lkopie = true; e.lansprech = false; e.lnuransprech = false; e.labort = false;
         }),
         QString(), 5},
        {"Abbrechen", adr, v, Abbrechen, {}, [](OrdnerForm& f) { f.kopie->setChecked(false); },
         with(v, [](OrdnerErgebnis& e) { e.nwohin = 0; e.ckey.clear(); e.labort = true; }), QString(), 5},
        {"lnocheck and one node", {20, true}, v, NoDialog, {}, {},
         with(v, [&](OrdnerErgebnis& e) { e.nwohin = z; e.ckey = QStringLiteral("ZF"); e.labort = false; }), QString(), 5},
        {"empty tree keeps the caller's key", {2, true}, v, NoDialog, {}, {},
         with(v, [](OrdnerErgebnis& e) { e.nwohin = 0; e.labort = false; }), QString(), 5},
        {"empty tree without a caller's key takes the registry key", {2, true}, with(v, [](OrdnerErgebnis& e) { e.ckey.clear(); }),
         NoDialog, {}, {}, with(v, [](OrdnerErgebnis& e) { e.nwohin = 0; e.ckey = QStringLiteral("ART"); e.labort = false; }),
         QString(), 5},
    };
    // The rows share one navigation context, and an accepted OK changes it. Without the reset the
    // plant 3 from the first row would still be there in later rows that expect 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame::appContext().nav.akt_ckey.clear();
        frame::appContext().nav.akt_nwerid = 5;
        auto form = open(c.aufruf, c.vars);
        // No dialog is needed when lnocheck is set and the tree has one node or none: type 20 has
        // just ZF, type 2 has nothing. In those rows the result is ready straight after
        // construction.
        EXPECT_EQ(form->braucheDialog(), c.way != NoDialog);
        if (c.way != NoDialog)
            form->show();
        // Rows given {} hold an empty std::function, and calling that would throw.
        if (c.boxes)
            c.boxes(*form);
        switch (c.way) {
        case OkOnNode:
            // Selection comes after show() and the box changes, so the node named in the row is
            // the current one when OK reads it.
            select(*form, c.node);
            EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
            break;
        case KeineAuswahl: form->keineAuswahlClick(); break;
        case Abbrechen: form->abbrechenClick(); break;
        case NoDialog: break;
        }
        const OrdnerErgebnis& r = form->ergebnis();
        EXPECT_EQ(r.nwohin, c.expected.nwohin);
        EXPECT_EQ(r.ckey, c.expected.ckey);
        EXPECT_EQ(r.ckategorie, c.expected.ckategorie);
        EXPECT_EQ(r.ntyp_ziel, c.expected.ntyp_ziel);
        EXPECT_EQ(r.lkopie, c.expected.lkopie);
        EXPECT_EQ(r.lansprech, c.expected.lansprech);
        EXPECT_EQ(r.lnuransprech, c.expected.lnuransprech);
        EXPECT_EQ(r.labort, c.expected.labort);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, c.aktCkey);
        EXPECT_EQ(frame::appContext().nav.akt_nwerid, c.aktWerid);
    }
    // Checked once after all rows: no way of leaving in the table may bring up a message,
    // including cancelling.
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
}

// OK refuses a folder for two reasons: it has no number range although the starting folder has
// one, or right 1 is missing on it. From K1 to K2 is refused, from K1 to K1A passes because K1A
// inherits K1's range, and from K2 to K2 passes because the start is unnumbered too. Moving skips
// the range check, choosing a folder skips both.
TEST_P(OrdnerPicker, OkChecksNumberRangeAndRightOneUnlessMovingOrChoosingAFolder) {
    const QString noRange = QStringLiteral("Dieser Eintrag darf nicht gewählt werden\nKein Nummernkreis vorhanden!");
    const QString noRight = QStringLiteral("Sie dürfen in diesem Ordner keine neuen Einträge anlegen");
    struct Case {
        const char* name;
        QString start;  // akt_ckey at opening
        QString node;
        bool lverschieben;
        bool lordnerwahl;
        bool rightOne;
        QString message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"new entry from a numbered folder into an unnumbered one", QStringLiteral("K1"), QStringLiteral("K2"), false, false, true, noRange},
        {"moving into the unnumbered folder", QStringLiteral("K1"), QStringLiteral("K2"), true, false, true, {}},
        {"a folder inheriting the range of its parent", QStringLiteral("K1"), QStringLiteral("K1A"), false, false, true, {}},
        {"from an unnumbered folder anywhere", QStringLiteral("K2"), QStringLiteral("K2"), false, false, true, {}},
        {"folder choice ignores the range", QStringLiteral("K1"), QStringLiteral("K2"), false, true, true, {}},
        {"without right 1", QString(), QStringLiteral("K2"), false, false, false, noRight},
        {"folder choice without right 1", QString(), QStringLiteral("K2"), false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the rows, so each row compares with the count from before it.
        const std::size_t before = messages.shown().size();
        frame::appContext().nav.akt_ckey = c.start;
        OrdnerAufruf a{1, false, false, 0};
        a.lordnerwahl = c.lordnerwahl;
        OrdnerErgebnis vars = preset();
        // The moving flag travels in the result variables the caller passes in, while the
        // folder-choice flag is part of the call parameters.
        vars.lverschieben = c.lverschieben;
        const bool rightOne = c.rightOne;
        // Denies at most right 1 on K2. All other rights stay granted, so the tree still shows K2
        // and it can be selected.
        auto form = open(a, vars, [rightOne](const QString& key, int right) { return right != 1 || key != QLatin1String("K2") || rightOne; });
        form->show();
        select(*form, c.node);
        EXPECT_EQ(form->okClick(), c.message.isEmpty());
        // An accepted choice must add no message and must reach both outputs, the form's result
        // and the navigation key.
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.shown().size(), before) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(form->ergebnis().ckey, c.node);
            EXPECT_EQ(frame::appContext().nav.akt_ckey, c.node);
            continue;
        }
        // ASSERT rather than EXPECT, because back() on an empty list would be undefined.
        ASSERT_EQ(messages.shown().size(), before + 1);
        const frame::ShownDialog& shown = messages.shown().back();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_TRUE(form->isVisible()) << "the dialog stays open";
        EXPECT_EQ(form->ergebnis().ckey, QStringLiteral("VORHER")) << "a refused choice assigns nothing";
        EXPECT_EQ(form->ergebnis().nwohin, -1);
        // The navigation key still has the value from before opening, so a refusal leaves the
        // global state alone as well.
        EXPECT_EQ(frame::appContext().nav.akt_ckey, c.start);
        if (c.message == noRight) {
            EXPECT_EQ(shown.title, QStringLiteral("Keine Berechtigung"));
            // The mask picks the icon out of the combined type value, so the buttons used do not
            // affect the check.
            EXPECT_EQ(shown.type & 0xF0, frame::IconStop);
        }
    }
}

TEST_P(OrdnerPicker, OkWithoutSelectionKeepsTheDialogOpen) {
    auto form = open({1}, preset());
    form->show();
    // Clears whatever node the form may have made current on opening, so that OK really meets an
    // empty selection.
    form->baum->setCurrentItem(nullptr);
    EXPECT_FALSE(form->okClick());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Sie haben keine Auswahl getroffen"));
    EXPECT_TRUE(form->isVisible());
    // The preset -1 is still there, which separates a refused OK from "keine Auswahl", where the
    // target becomes 0.
    EXPECT_EQ(form->ergebnis().nwohin, -1);
}

// The node set is read from the form without showing it, so the filter already applies when the
// tree is built. The parameters act together: lnocheck drops the registry node, while plant,
// numbering and rights remove folders along with everything below them.
TEST_P(OrdnerPicker, TheTreeFollowsNumberingPlantAndRights) {
    auto all = [](const QString&, int) { return true; };
    struct Case {
        const char* name;
        OrdnerAufruf aufruf;
        ui::RightsCheck rights;
        QStringList keys;
        bool enabled;
    };
    // Denies right 8 on K2 alone. K2N is itself permitted, but it disappears because its parent
    // does.
    const ui::RightsCheck noSeeK2 = [](const QString& key, int right) { return !(right == 8 && key == QLatin1String("K2")); };
    // Denies right 11 for every key. This removes no node and merely disables the whole tree.
    const ui::RightsCheck noFiling = [](const QString&, int right) { return right != 11; };
    // Keeps folders with a range of their own: K1 stays, and K1A goes because it just inherits
    // one. K2N has its own range but hangs below the unnumbered K2, so it is not reached.
    OrdnerAufruf numbered{1, false, true};
    // No folder of type 20 has a range, so the filter is dropped and ZF appears instead of an
    // empty tree.
    OrdnerAufruf numberedFields{20, true, true};
    OrdnerAufruf plant3{1, true, false, 3};
    // No folder belongs to plant 4. K1 and K1A are still listed because they carry no plant,
    // whereas K2 and K2N belong to plant 3 and go.
    OrdnerAufruf plant4{1, true, false, 4};
    OrdnerAufruf unchecked{1, true, false, std::nullopt, true};
    const std::vector<Case> cases = {
        {"every folder with its registry node", {1}, all, {"ADR", "K1", "K1A", "K2", "K2N"}, true},
        {"numbered folders only, a numbered one below an unnumbered one left out", numbered, all, {"ADR", "K1"}, true},
        {"numbered folders asked for but the type has none", numberedFields, all, {"ZF"}, true},
        {"plant 3 keeps its folders", plant3, all, {"K1", "K1A", "K2", "K2N"}, true},
        {"plant 4 drops plant 3", plant4, all, {"K1", "K1A"}, true},
        {"without right 8 a folder goes with its subtree", {1, true}, noSeeK2, {"K1", "K1A"}, true},
        {"lNichtPrüfen shows it", unchecked, noSeeK2, {"K1", "K1A", "K2", "K2N"}, true},
        {"without right 11 the tree is disabled", {1, true}, noFiling, {"K1", "K1A", "K2", "K2N"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame::appContext().nav.akt_nwerid = 0;
        auto form = open(c.aufruf, preset(), c.rights);
        EXPECT_EQ(keys(*form), c.keys);
        EXPECT_EQ(form->baum->isEnabled(), c.enabled);
        for (const masters::OrdnerKnoten& k : form->knoten())
            EXPECT_FALSE(form->baum->node(k.key)->flags().testFlag(Qt::ItemIsUserCheckable)) << "a choice, not a filing";
    }
}

// The copy box needs a dialog without lnocheck that is not a folder choice. The two contact boxes
// appear together, for addresses (type 1) unless a folder is being chosen, so type 20 keeps just
// the copy box.
TEST_P(OrdnerPicker, TheBoxesShowByTypeAndMode) {
    struct Case {
        OrdnerAufruf aufruf;
        bool kopie, ansprech;
    };
    for (const Case& c : std::vector<Case>{{{1}, true, true},
                                           {{1, true}, false, true},
                                           {{1, false, false, std::nullopt, false, true}, false, false},
                                           {{20}, true, false}}) {
        auto form = open(c.aufruf, preset());
        // isVisible() is false for every child of a window that is not shown, so without this call
        // the rows expecting true would fail.
        form->show();
        EXPECT_EQ(form->kopie->isVisible(), c.kopie);
        EXPECT_EQ(form->ansprech->isVisible(), c.ansprech);
        EXPECT_EQ(form->nuransprech->isVisible(), c.ansprech);
    }
}

TEST_P(OrdnerPicker, TheCurrentFolderOfTheListIsSelectedAndAScreenshotIsTaken) {
    // The list's current folder is given by row id, while the tree is addressed by key. The form
    // has to turn the id of K1A into the node "K1A".
    frame::appContext().nav.akt_nkategorie = k1a;
    auto form = open({1, false, false, 0}, preset());
    form->show();
    ASSERT_NE(form->baum->currentItem(), nullptr);
    EXPECT_EQ(form->baum->keyOf(form->baum->currentItem()), QStringLiteral("K1A"));
    // One engine is enough for the pictures, as the others would write the same file names again.
    if (GetParam() == db::Engine::SQLite) {
        QDir().mkpath(QStringLiteral("/tmp/shots/addr-b"));
        form->grab().save(QStringLiteral("/tmp/shots/addr-b/ordner-adressen.png"));
        auto fields = open({20, false, false, std::nullopt, false, true}, preset());
        fields->show();
        fields->grab().save(QStringLiteral("/tmp/shots/addr-b/ordner-ordnerwahl.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrdnerPicker, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
