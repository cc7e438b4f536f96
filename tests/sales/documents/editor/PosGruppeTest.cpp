/*
 * Exercises the editing object behind a position group: opening by ids, the list of possible
 * parents, and the OK that stores or refuses. Most tests seed groups straight into the tables,
 * open the object with a call of four ids, change its one-row buffer through gruppe(), call ok()
 * with the ticked folder keys and then read the stored row back. Messages collect over a whole
 * test, so the checks on their number depend on the order of the steps. Each test runs once per
 * database engine.
 */
#include "tests/sales/documents/editor/GruppenTenant.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/PosGruppe.h"

namespace mivo::test {
namespace {

using sales::PosGruppe;
using sales::PosgrpAufruf;

// Adds the steps the tests share: opening, storing a new group, and printing the parent list as
// text. The order `auftrag`, the seeding helper gruppe() and the row count gruppen() come from the
// base fixture.
class PosGruppeTest : public GruppenTenant {
public:
    // Returns null when opening is refused, so callers check the pointer first. Tests of the
    // refusal itself build the object directly.
    std::unique_ptr<PosGruppe> oeffnen(const PosgrpAufruf& aufruf) {
        auto g = std::make_unique<PosGruppe>(*db);
        if (!g->oeffnen(aufruf))
            return nullptr;
        return g;
    }
    // A new group of the order under `eltern`, stored by OK.
    qint64 neueGruppe(qint64 eltern = 0, const char* name = "Neu") {
        // The four ids are the group, the sales document, the purchase document and the parent
        // group. A group id of 0 asks for a new one.
        auto g = oeffnen({0, auftrag, 0, eltern});
        EXPECT_TRUE(g);
        // EXPECT_TRUE does not end the function, and ASSERT_TRUE cannot be used where a value is
        // returned, so a failed opening must leave here before the pointer is used.
        if (!g)
            return 0;
        g->gruppe().setValue(s("pog_cgrp"), db::Value(s(name)));
        EXPECT_TRUE(g->ok({})) << messages.shownTexts().join(s(" | ")).toStdString();
        return g->id();
    }
    // Gives each row as name=id in cursor order, for example "A=5", so one comparison covers
    // names, ids and sequence. Names are trimmed, which removes the padding of fixed-width
    // character columns.
    static QStringList liste(PosGruppe& g) {
        QStringList out;
        db::Cursor& c = *g.session().cursor(s(PosGruppe::kEltern));
        for (int r = 0; r < c.rowCount(); ++r)
            out << QStringLiteral("%1=%2").arg(c.value(r, c.fieldIndex(s("pog_cgrp"))).toString().trimmed())
                       .arg(c.value(r, c.fieldIndex(s("pog_nid"))).toInt());
        return out;
    }
};

TEST_P(PosGruppeTest, NewGroupsOfADocumentAreNumberedOneAfterTheOther) {
    // The first group must be stored before the second is opened, because the next number comes
    // from the saved groups.
    const qint64 erste = neueGruppe();
    const qint64 zweite = neueGruppe();
    EXPECT_EQ(gruppenFeld("pog_nsort", erste).toInt(), 1);
    EXPECT_EQ(gruppenFeld("pog_nsort", zweite).toInt(), 2);
    EXPECT_EQ(gruppenFeld("pog_naufid", zweite).toLongLong(), auftrag);
    EXPECT_EQ(gruppenFeld("pog_nbesid", zweite).toInt(), 0);
    EXPECT_EQ(gruppenFeld("pog_cgrp", zweite).toString(), s("Neu"));
}

// The next sort number: 1 + the highest among the owner's groups, only of the parent's kind
// when the parent is found.
TEST_P(PosGruppeTest, TheSortNumberFollowsTheOwnersGroupsOfTheParentsKind) {
    const qint64 anderer = beleg(11);
    const qint64 einkauf = 900;
    // After owner and name, the seeding arguments are sort number, kind, parent, level and a flag
    // for a purchase document as owner.
    const qint64 technisch = gruppe(auftrag, "Technik", 3, 2);
    gruppe(auftrag, "Technik 2", 5, 2, technisch, 1);
    const qint64 kaufmaennisch = gruppe(auftrag, "Kaufmann", 40, 1);
    gruppe(auftrag, "Kein", 10, 0);
    gruppe(anderer, "Fremd", 70, 2);
    gruppe(einkauf, "Einkauf", 8, 2, 0, 0, true);
    gruppe(anderer, "Fremd", 90, 0, 0, 0, true);  // a sales document's id as a purchase document's
    // The order owns the numbers 3, 5, 40 and 10, so without a parent the result is 40 + 1 = 41.
    // Under the technical parent only 3 and 5 count, giving 6. The purchase document owns only 8,
    // giving 9; the 70 and 90 belong to another owner and must not show up in any result.
    struct Fall {
        const char* was;
        PosgrpAufruf aufruf;
        int sort;
    } faelle[] = {
        {"no parent: every group of the order", {0, auftrag, 0, 0}, 41},
        {"technical parent: the technical groups only", {0, auftrag, 0, technisch}, 6},
        {"commercial parent", {0, auftrag, 0, kaufmaennisch}, 41},
        {"missing parent: no kind to restrict to", {0, auftrag, 0, 4711}, 41},
        {"another document without groups", {0, beleg(10), 0, 0}, 1},
        {"purchase document", {0, 0, einkauf, 0}, 9},
        {"purchase document, given with a sales document", {0, auftrag, einkauf, 0}, 9},
    };
    for (const Fall& f : faelle) {
        auto g = oeffnen(f.aufruf);
        ASSERT_TRUE(g) << f.was;
        db::Cursor& c = g->gruppe();
        EXPECT_EQ(c.value(s("pog_nsort")).toInt(), f.sort) << f.was;
        EXPECT_EQ(c.value(s("pog_npogid")).toInt(), f.aufruf.nParentGrp) << f.was;
        // When both document ids are given the purchase document wins, and the sales id is stored
        // as 0 so that a group has one owner.
        EXPECT_EQ(c.value(s("pog_naufid")).toInt(), f.aufruf.nBesid ? 0 : f.aufruf.naufid) << f.was;
        EXPECT_EQ(c.value(s("pog_nbesid")).toInt(), f.aufruf.nBesid) << f.was;
        // The id is already assigned in the buffer, before anything is stored.
        EXPECT_GT(g->id(), 0) << f.was;
    }
    EXPECT_EQ(gruppen(), 7) << "opening writes nothing";
}

TEST_P(PosGruppeTest, TheParentListShowsTheOwnersSavedGroupsWithoutTheEditedOnesSubtree) {
    const qint64 einkauf = 900;
    const qint64 a = gruppe(auftrag, "A", 1);
    const qint64 b = gruppe(auftrag, "B", 2);
    const qint64 b1 = gruppe(auftrag, "B1", 3, 0, b, 1);
    const qint64 b11 = gruppe(auftrag, "B11", 4, 0, b1, 2);
    // Each beleg() call creates a separate document, so this group does not belong to the
    // beleg(11) in the table below, which is expected to have none.
    gruppe(beleg(11), "Fremd", 1);
    const qint64 e = gruppe(einkauf, "E", 1, 0, 0, 0, true);
    const qint64 leererEinkauf = 901;
    struct Fall {
        const char* was;
        PosgrpAufruf aufruf;
        bool sichtbar;
        QStringList liste;
    } faelle[] = {
        {"new group of an order with groups", {0, auftrag, 0, 0}, true,
         {s("*ohne*=0"), QStringLiteral("A=%1").arg(a), QStringLiteral("B=%1").arg(b), QStringLiteral("B1=%1").arg(b1),
          QStringLiteral("B11=%1").arg(b11)}},
        {"order without groups", {0, beleg(11), 0, 0}, false, {s("*ohne*=0")}},
        {"purchase document without groups", {0, 0, leererEinkauf, 0}, false, {s("*ohne*=0")}},
        {"purchase document with a group", {0, 0, einkauf, 0}, true, {s("*ohne*=0"), QStringLiteral("E=%1").arg(e)}},
        {"editing B leaves out B and its descendants", {b, 0, 0, 0}, true, {s("*ohne*=0"), QStringLiteral("A=%1").arg(a)}},
        {"editing B1 leaves out B1 and B11", {b1, auftrag, 0, 0}, true,
         {s("*ohne*=0"), QStringLiteral("A=%1").arg(a), QStringLiteral("B=%1").arg(b)}},
        {"editing the purchase group, called without its document", {e, 0, 0, 0}, true, {s("*ohne*=0")}},
    };
    // The entry *ohne* with id 0 comes first in every list. Visibility cannot be derived from the
    // length of the list: editing E leaves only *ohne*, yet the choice stays visible because the
    // owner does have a stored group, the edited one.
    for (const Fall& f : faelle) {
        auto g = oeffnen(f.aufruf);
        ASSERT_TRUE(g) << f.was;
        EXPECT_EQ(g->elternSichtbar, f.sichtbar) << f.was;
        EXPECT_EQ(liste(*g), f.liste) << f.was;
    }
}

TEST_P(PosGruppeTest, OkStoresLevelKindAndFolder) {
    // The last argument is the stored level, and a child gets its parent's level plus one: 0 + 1 =
    // 1 under Oben, 1 + 1 = 2 under Mitte.
    const qint64 oben = gruppe(auftrag, "Oben", 1, 0, 0, 0);
    const qint64 mitte = gruppe(auftrag, "Mitte", 2, 0, oben, 1);
    struct Fall {
        const char* was;
        qint64 eltern;
        int option;
        QStringList ordner;
        int ebene, art, kat;
    } faelle[] = {
        {"*ohne*: top level", 0, 1, {}, 0, 0, 0},
        {"under a top group", oben, 2, {s("12_")}, 1, 1, 12},
        {"under a second-level group", mitte, 3, {s("3_"), s("12_")}, 2, 2, 12},
        {"the last ticked in tree order wins", mitte, 3, {s("12_"), s("3_")}, 2, 2, 3},
        {"a parent that is gone gives level 0", 4711, 1, {}, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        // Every case opens under Oben and then changes the parent in the buffer, so the level must
        // come from the parent at OK and not from the one in the call.
        auto g = oeffnen({0, auftrag, 0, oben});
        ASSERT_TRUE(g) << f.was;
        g->gruppe().setValue(s("pog_npogid"), db::Value(f.eltern));
        // The option counts from 1 and the stored kind from 0, so option 3 is stored as kind 2.
        g->option = f.option;
        // A folder key is the number followed by an underscore: "12_" is stored as 12. With
        // several keys the last in the list counts, and an empty list stores 0.
        ASSERT_TRUE(g->ok(f.ordner)) << f.was << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_FALSE(g->session().hasPendingChanges()) << f.was;
        // The id of a missing parent, 4711, is stored as chosen; only the level falls back to 0.
        EXPECT_EQ(gruppenFeld("pog_npogid", g->id()).toLongLong(), f.eltern) << f.was;
        EXPECT_EQ(gruppenFeld("pog_nlevel", g->id()).toInt(), f.ebene) << f.was;
        EXPECT_EQ(gruppenFeld("pog_nstatus", g->id()).toInt(), f.art) << f.was;
        EXPECT_EQ(gruppenFeld("pog_nkat", g->id()).toInt(), f.kat) << f.was;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(PosGruppeTest, AnExistingGroupOpensWithItsKindAndFolderAndKeepsItsOwner) {
    const qint64 id = gruppe(auftrag, "Technik", 4, 2);
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_nkat\" = 12 WHERE \"pog_nid\" = ?"), {id});
    // Only the group id is passed, so the owner checked below has to come from the stored row.
    auto g = oeffnen({id, 0, 0, 0});
    ASSERT_TRUE(g);
    // The way back from storage: kind 2 becomes option 3, and folder 12 becomes the key "12_".
    EXPECT_EQ(g->option, 3);
    EXPECT_EQ(g->ordnerSchluessel, s("12_"));
    EXPECT_EQ(g->besitzerId, auftrag);
    EXPECT_FALSE(g->einkauf);
    EXPECT_EQ(g->gruppe().value(s("pog_nsort")).toInt(), 4) << "an existing group keeps its sort number";
    g->gruppe().setValue(s("pog_cgrp"), db::Value(s("Umbenannt")));
    // The folder is taken from this argument alone. An empty list therefore clears the stored 12,
    // even though the key was read when the group was opened.
    ASSERT_TRUE(g->ok({}));
    EXPECT_EQ(gruppenFeld("pog_cgrp", id).toString(), s("Umbenannt"));
    EXPECT_EQ(gruppenFeld("pog_nkat", id).toInt(), 0) << "no folder ticked";
    EXPECT_EQ(gruppenFeld("pog_nstatus", id).toInt(), 2);
    EXPECT_EQ(gruppen(), 1);

    auto ohne = oeffnen({gruppe(auftrag, "Ohne", 5), 0, 0, 0});
    ASSERT_TRUE(ohne);
    EXPECT_TRUE(ohne->ordnerSchluessel.isEmpty());
    EXPECT_EQ(ohne->option, 1);
}

// A group may not become its own ancestor: the OK is refused, nothing is written and the
// buffer keeps the choice for the user to change.
TEST_P(PosGruppeTest, AParentThatWouldMakeTheGroupItsOwnAncestorIsRefused) {
    const qint64 g0 = gruppe(auftrag, "G", 1);
    const qint64 kind = gruppe(auftrag, "Kind", 2, 0, g0, 1);
    const qint64 enkel = gruppe(auftrag, "Enkel", 3, 0, kind, 2);
    const qint64 daneben = gruppe(auftrag, "Daneben", 4);
    struct Fall {
        const char* was;
        qint64 eltern;
    } faelle[] = {{"itself", g0}, {"its child", kind}, {"its grandchild", enkel}};
    for (const Fall& f : faelle) {
        // Messages of earlier cases remain in the list, so each case compares against its own
        // starting count.
        const std::size_t vorher = messages.shown().size();
        auto g = oeffnen({g0, auftrag, 0, 0});
        ASSERT_TRUE(g) << f.was;
        g->gruppe().setValue(s("pog_npogid"), db::Value(f.eltern));
        // A valid change beside the invalid parent shows that the refusal holds back the whole
        // row, not just the parent field.
        g->gruppe().setValue(s("pog_cgrp"), db::Value(s("Geändert")));
        EXPECT_FALSE(g->ok({})) << f.was;
        ASSERT_EQ(messages.shown().size(), vorher + 1) << f.was;
        EXPECT_TRUE(messages.shown().back().text.contains(s("nicht sich selbst oder einer ihrer Untergruppen"))) << f.was;
        EXPECT_EQ(gruppenFeld("pog_npogid", g0).toInt(), 0) << f.was;
        EXPECT_EQ(gruppenFeld("pog_cgrp", g0).toString(), s("G")) << f.was;
        EXPECT_TRUE(g->session().hasPendingChanges()) << f.was << ": the edits stay";
        EXPECT_EQ(g->gruppe().value(s("pog_npogid")).toInt(), f.eltern) << f.was;
    }
    // A sibling is a proper parent; the grandchild moved meanwhile under the sibling is
    // checked as stored now.
    auto g = oeffnen({g0, auftrag, 0, 0});
    ASSERT_TRUE(g);
    g->gruppe().setValue(s("pog_npogid"), db::Value(daneben));
    // Puts Daneben under Enkel after it was chosen as parent. The chain would then run G, Daneben,
    // Enkel, Kind and back to G, which only a look at the stored parents during ok() can find.
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_npogid\" = ? WHERE \"pog_nid\" = ?"), {enkel, daneben});
    EXPECT_FALSE(g->ok({})) << "the sibling hangs below the grandchild now";
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_npogid\" = 0 WHERE \"pog_nid\" = ?"), {daneben});
    // The same object succeeds once the loop is gone, so a refused OK can be repeated without
    // reopening.
    ASSERT_TRUE(g->ok({}));
    EXPECT_EQ(gruppenFeld("pog_npogid", g0).toLongLong(), daneben);
    EXPECT_EQ(gruppenFeld("pog_nlevel", g0).toInt(), 1);
}

TEST_P(PosGruppeTest, WhatCannotOpenOrBeStoredIsToldAndWritesNothing) {
    {
        // The oeffnen() of the fixture would discard the object on refusal, hence the direct call
        // here.
        auto g = std::make_unique<PosGruppe>(*db);
        EXPECT_FALSE(g->oeffnen({4711, auftrag, 0, 0}));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown().front().text.contains(s("nicht gefunden")));
    }
    {
        auto g = std::make_unique<PosGruppe>(*db);
        EXPECT_FALSE(g->oeffnen({0, 0, 0, 0})) << "a new group without a document";
        EXPECT_EQ(messages.shown().size(), 2u);
    }
    {
        auto g = oeffnen({0, auftrag, 0, 0});
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->ok({s("Kunden")})) << "a folder key that is no number";
        EXPECT_EQ(messages.shown().size(), 3u);
        // The refused OK leaves the new row pending; cancelling discards it.
        g->abbrechen();
        EXPECT_FALSE(g->session().hasPendingChanges());
    }
    EXPECT_EQ(gruppen(), 0);
}

TEST_P(PosGruppeTest, TheRegistrysArgumentsAreReadAsIds) {
    // Arguments are read by position, and those left out count as 0, as do false and an empty
    // variant. Text is accepted if it is a whole number: "12" gives 12, while "x" or "1,5" rejects
    // the entire call instead of becoming 0.
    struct Fall {
        QVariantList args;
        std::optional<PosgrpAufruf> erwartet;
    } faelle[] = {
        {{}, PosgrpAufruf{}},
        {{0, 12}, PosgrpAufruf{0, 12, 0, 0}},
        {{5, s("12"), false, QVariant()}, PosgrpAufruf{5, 12, 0, 0}},
        {{0, 0, 30, 7}, PosgrpAufruf{0, 0, 30, 7}},
        {{s("x")}, std::nullopt},
        {{0, 12, 0, s("1,5")}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const std::optional<PosgrpAufruf> a = sales::posgrpAufruf(f.args);
        // Both sides agree on having a value from here on, so after the `continue` the expected
        // one can be dereferenced too.
        ASSERT_EQ(a.has_value(), f.erwartet.has_value());
        if (!a)
            continue;
        EXPECT_EQ(a->nid, f.erwartet->nid);
        EXPECT_EQ(a->naufid, f.erwartet->naufid);
        EXPECT_EQ(a->nBesid, f.erwartet->nBesid);
        EXPECT_EQ(a->nParentGrp, f.erwartet->nParentGrp);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PosGruppeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
