/*
 * Checks how registry rows, folders and planning data become the navigator tree. buildTree()
 * combines them with a TreeContext (date, group, settings, rights, favourites) into a flat node
 * vector in which a parent is an index and -1 means top level. Each node's tag string says what
 * its list shows, so the tests compare tags and keys. Fixture keeps the inputs in memory, and a
 * test changes them and calls build() again; the last test reads them from a database through
 * loadTreeData() first, once per engine.
 */
#include "TreeTenant.h"

#include "navigator/services/NodeTag.h"
#include "navigator/services/TreeBuild.h"

#include <QSet>

using namespace mivo;
using mivo::nav::MenuBaumRow;
using mivo::navigator::TreeBuild;
using mivo::navigator::TreeContext;
using mivo::navigator::TreeData;
using mivo::navigator::TreeFolder;
using mivo::test::TreeTenant;

namespace {

// Where a row has a structkey, its folders name that as their parent ("WP" for WOPLAN); without
// one they name the row's key ("ADR1").
MenuBaumRow row(const char* key, const char* parent, const char* text, int type, const char* table = "", const char* katfield = "",
                const char* structkey = "") {
    return mivo::test::registryRow(QString::fromUtf8(key), QString::fromUtf8(parent), QString::fromUtf8(text), type, QString::fromUtf8(table),
                           QString::fromUtf8(katfield), QString::fromUtf8(structkey));
}

// Fills only the five basic fields. Sub-kind, group, mirror id and filter keep their defaults
// until a test sets them.
navigator::TreeFolder folder(qint64 id, const char* key, const char* parent, const char* text, int type) {
    TreeFolder f;
    f.id = id;
    f.key = QString::fromUtf8(key);
    f.parent = QString::fromUtf8(parent);
    f.text = QString::fromUtf8(text);
    f.type = type;
    return f;
}

// Returns the first node whose key matches exactly, or null. The pointer leads into b.nodes, so
// the build has to be a named variable that outlives it and is not reassigned in between.
const navigator::TreeNode* node(const TreeBuild& b, const QString& key) {
    for (const navigator::TreeNode& n : b.nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

// Keeps the order of the nodes, so comparing with a list checks the sequence as well. It also
// supplies the text for failure messages.
QStringList keys(const navigator::TreeBuild& b) {
    QStringList out;
    for (const navigator::TreeNode& n : b.nodes)
        out << n.key;
    return out;
}

// A small installation: a planning group with week plans (40, folders of sub-kind 2, one with
// a production group), machines (-2043), capacity weeks (-9777), working days (26), and an
// address group with folders.
struct Fixture {
    std::vector<MenuBaumRow> registry{
        row("PROD", "", "Produktion", 0),
        row("WOPLAN", "PROD", "Wochenplanung", 40, "planung", "pla_nid", "WP"),
        row("MASCH", "PROD", "Maschinen", -2043, "tagplan", "tag_nid", "MS"),
        row("KAPA", "PROD", "Kapazität", -9777, "kapares", "krs_nid", "KP"),
        row("TAGE", "PROD", "Arbeitstage", 26, "arbeitszeitist", "azi_nid"),
        row("ADR", "", "Adressen", 0),
        row("ADR1", "ADR", "Adressen", 1, "adresse", "adr_nid"),
    };
    navigator::TreeData data;
    navigator::TreeContext ctx;
    Fixture() {
        // The group number 3 ends up as "pla_nfgrid=3" in the condition of the weeks below this
        // folder. The folder "ALL" has none, so its weeks are restricted by week and year only.
        navigator::TreeFolder grouped = folder(11, "G3", "WP", "Gruppe 3", 40);
        grouped.nart = 2;
        grouped.fgrid = 3;
        TreeFolder plain = folder(12, "ALL", "WP", "Alle", 40);
        plain.nart = 2;
        // id2 wins over the folder's own id: the tag carries 7, not 21.
        TreeFolder mirror = folder(21, "K7", "ADR1", "Spiegel", 1);
        mirror.id2 = 7;
        TreeFolder semicolon = folder(22, "SEMI", "ADR1", "Mit Strichpunkt", 1);
        // Contains the character that also separates the fields of a tag, to prove that a filter
        // survives being written and parsed.
        semicolon.filter = QStringLiteral("adr_cort='A;B' and adr_nprio=2");
        data.folders = {grouped, plain, mirror, semicolon};
        // The second machine has no name and must not turn into a node.
        data.machines = {{5, QStringLiteral("Presse")}, {6, QString()}};
        data.capacityGroups = {{2, QStringLiteral("Montage")}};
        ctx.today = QDate(2025, 3, 12);  // Wednesday of week 11
        ctx.groupKey = QStringLiteral("PROD");
        // These two settings decide where a month is cut. With month 2 and day 25 the current
        // period runs from 26 February to 25 March 2025, and the previous one from 26 January to
        // 25 February. Other keys return the caller's fallback.
        ctx.global = [](const QString& key, const QString& fallback) {
            if (key == QLatin1String("letztmonat"))
                return QStringLiteral("2");
            if (key == QLatin1String("letzttag"))
                return QStringLiteral("25");
            return fallback;
        };
    }
    // Builds anew from the current members on each call, so earlier results are unaffected by
    // later changes to the fixture.
    navigator::TreeBuild build() const { return navigator::buildTree(registry, data, ctx); }
};

TEST(TreeBuildTest, TagsOfFolderAndComputedNodes) {
    Fixture f;
    const navigator::TreeBuild prod = f.build();
    // The group key selects which part of the registry is built. The first result stays valid
    // beside the second, and the cases point into both.
    f.ctx.groupKey = QStringLiteral("ADR");
    const navigator::TreeBuild adr = f.build();
    struct Case { const navigator::TreeBuild* tree; QString key; QString tag; };
    // Week keys are joined without a separator: WOPLAN + G3 + 13 gives WOPLANG313. The blanks in
    // "KAPA_W9      2025" belong to the key and have to match exactly. In the tags, folder nodes
    // carry an id in the second field, while computed nodes such as machines and months leave it
    // blank and are defined by the condition at the end.
    const Case cases[] = {
        {&adr, QStringLiteral("K7"), QStringLiteral("adresse ;7;1;adr_nid")},
        {&adr, QStringLiteral("SEMI"), QStringLiteral("adresse ;22;1;adr_nid; ;adr_cort='A;B' and adr_nprio=2")},
        {&prod, QStringLiteral("WOPLANG313"), QStringLiteral("planung ;11;40;pla_nid; ;pla_nfgrid=3 and pla_nkw=13 and pla_njahr=2025")},
        {&prod, QStringLiteral("WOPLANALL13"), QStringLiteral("planung ;12;40;pla_nid; ;pla_nkw=13 and pla_njahr=2025")},
        {&prod, QStringLiteral("WOPLANALLokw"),
         QStringLiteral("planung ;12;40;pla_nid; ;(pla_nkw=0 or ISNULL(pla_nkw)) and (ISNULL(pla_lerledigt) or pla_lerledigt=.F.)")},
        {&prod, QStringLiteral("MASCH_M5"), QStringLiteral("tagplan; ;-2043;tag_nid; ;tag_nmasid=5")},
        {&prod, QStringLiteral("KAPA_W9      2025"), QStringLiteral("kapares; ;-9777;krs_nid; ;krs_nkw=9 and krs_njahr=2025")},
        {&prod, QStringLiteral("KAPA_W11      2025_G2"),
         QStringLiteral("kapares; ;-9777;krs_nid; ;krs_nkw=11 and krs_njahr=2025 and krs_nkgrid=2")},
        {&prod, QStringLiteral("_AKTMONAT"),
         QStringLiteral("arbeitszeitist; ;26;azi_nid; ;azi_ddatum>={^2025-02-26} and azi_ddatum<={^2025-03-25}")},
        {&prod, QStringLiteral("_VORMONAT"),
         QStringLiteral("arbeitszeitist; ;26;azi_nid; ;azi_ddatum>={^2025-01-26} and azi_ddatum<={^2025-02-25}")},
    };
    for (const Case& c : cases) {
        const navigator::TreeNode* n = node(*c.tree, c.key);
        // Fatal, since the node is dereferenced next. The message lists the keys that were built,
        // which usually shows a misspelt key at once.
        ASSERT_NE(n, nullptr) << c.key.toStdString() << " in " << keys(*c.tree).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(n->tag, c.tag) << c.key.toStdString();
    }
    // Field 2 of the mirror folder is the folder it lists; a ";" inside a filter stays in field 6.
    EXPECT_EQ(navigator::NodeTag::parse(node(adr, QStringLiteral("K7"))->tag).folderId, 7);
    EXPECT_EQ(*navigator::NodeTag::parse(node(adr, QStringLiteral("SEMI"))->tag).filter, QStringLiteral("adr_cort='A;B' and adr_nprio=2"));
    // A machine without a name makes no node; -9777 has six weeks from two weeks back (9 to 14).
    EXPECT_EQ(node(prod, QStringLiteral("MASCH_M6")), nullptr);
    // The week number is padded to two places in the text, hence two blanks before the 9.
    EXPECT_EQ(node(prod, QStringLiteral("KAPA_W9      2025"))->text, QStringLiteral("KW  9/2025"));
    EXPECT_NE(node(prod, QStringLiteral("KAPA_W14      2025")), nullptr);
    EXPECT_EQ(node(prod, QStringLiteral("KAPA_W15      2025")), nullptr);
    // 13 week nodes below a folder (12 + 1), from the start Sunday (16 February, week 7).
    EXPECT_NE(node(prod, QStringLiteral("WOPLANALL7")), nullptr);
    // Counting week 7 as the first, the thirteenth is 7 + 12 = 19, so 20 is the first one that
    // must be missing.
    EXPECT_NE(node(prod, QStringLiteral("WOPLANALL19")), nullptr);
    EXPECT_EQ(node(prod, QStringLiteral("WOPLANALL20")), nullptr);
    EXPECT_EQ(node(prod, QStringLiteral("WOPLANG3"))->icon, QStringLiteral("helm"));
    // The period is named after the month in which it ends: 26 February to 25 March is "März
    // 2025".
    EXPECT_EQ(node(prod, QStringLiteral("_AKTMONAT"))->text, QStringLiteral("März 2025"));
}

TEST(TreeBuildTest, WeekYearAtTheTurnOfTheYear) {
    // Monday 28 December 2020: week 53 ends on Sunday 3 January 2021 and keeps the year 2020.
    Fixture f;
    f.ctx.today = QDate(2020, 12, 28);
    // Cut down to the planning branch, so that the node count at the end of the test can be worked
    // out by hand.
    f.registry = {row("PROD", "", "Produktion", 0), row("WOPLAN", "PROD", "Wochenplanung", 40, "planung", "pla_nid", "WP")};
    const navigator::TreeBuild b = f.build();
    ASSERT_NE(node(b, QStringLiteral("WOPLANALL53")), nullptr) << keys(b).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(node(b, QStringLiteral("WOPLANALL53"))->text, QStringLiteral("KW 53 2020"));
    EXPECT_TRUE(node(b, QStringLiteral("WOPLANALL53"))->tag.endsWith(QLatin1String("pla_nkw=53 and pla_njahr=2020")));
    // The week after 53 starts on 4 January 2021, so number and year change together.
    EXPECT_TRUE(node(b, QStringLiteral("WOPLANALL1"))->tag.endsWith(QLatin1String("pla_nkw=1 and pla_njahr=2021")));
    // The expected year depends on the week's Sunday, on today and on whether the node hangs below
    // a folder.
    struct Case { QDate sunday; QDate today; bool belowFolder; int year; };
    // The Sunday alone does not settle the year: 3 January 2021 counts as 2020 while today is 28
    // December 2020, but as 2021 once today is that Sunday itself. The last row goes the other
    // way: seen from 30 December 2025, the week ending on 4 January 2026 already belongs to 2026.
    for (const Case& c : {Case{QDate(2021, 1, 3), QDate(2020, 12, 28), true, 2020}, Case{QDate(2021, 1, 3), QDate(2021, 1, 3), true, 2021},
                          Case{QDate(2021, 1, 3), QDate(2021, 1, 4), false, 2021}, Case{QDate(2020, 12, 27), QDate(2020, 12, 28), true, 2020},
                          Case{QDate(2026, 1, 4), QDate(2025, 12, 30), false, 2026}})
        EXPECT_EQ(navigator::planningWeekYear(c.sunday, c.today, c.belowFolder), c.year) << c.sunday.toString().toStdString();
    // Directly below the registry node (no folder of the structure): "okw" and 13 weeks.
    f.data.folders.clear();
    const navigator::TreeBuild bare = f.build();
    EXPECT_EQ(node(bare, QStringLiteral("WOPLANokw"))->text, QStringLiteral("nicht eingeplant"));
    // Two registry nodes, one node for unplanned entries and 13 weeks make 16 nodes.
    EXPECT_EQ(bare.nodes.size(), 2u + 1u + 13u);
}

TEST(TreeBuildTest, RegistryTextsFromTheGlobalSettings) {
    Fixture f;
    f.registry = {row("ADR", "", "Adressen", 0), row("T1", "ADR", "Zusatzfeld Größe", 410), row("T2", "ADR", "Leerfeld", 411),
                  row("T3", "ADR", "Ohne Eintrag", 412)};
    f.ctx.groupKey = QStringLiteral("ADR");
    // Covers the three possible answers for a registry text: a replacement, an empty string and no
    // entry. The text of the row serves as the key of the setting.
    f.ctx.global = [](const QString& key, const QString& fallback) {
        // Needs QStringLiteral because of the umlaut and the ß: the UTF-8 bytes of the source
        // would not match if read as Latin-1.
        if (key == QStringLiteral("Zusatzfeld Größe"))
            return QStringLiteral("Maße");
        // An empty answer differs from a missing entry: it removes the node T2, whereas T3 keeps
        // its own text through the fallback.
        if (key == QLatin1String("Leerfeld"))
            return QString();
        return fallback;
    };
    const navigator::TreeBuild b = f.build();
    EXPECT_EQ(keys(b), (QStringList{QStringLiteral("ADR"), QStringLiteral("T1"), QStringLiteral("T3")}));
    EXPECT_EQ(node(b, QStringLiteral("T1"))->text, QStringLiteral("Maße"));
    EXPECT_EQ(node(b, QStringLiteral("T3"))->text, QStringLiteral("Ohne Eintrag"));
}

TEST(TreeBuildTest, DayPlansWithGroupsMachinesAndWorkers) {
    Fixture f;
    f.registry = {row("PROD", "", "Produktion", 0), row("TAG", "PROD", "Tagesplanung", 41, "tagplan", "tag_nid", "TP")};
    navigator::TreeFolder filed = folder(50, "F", "TP", "Kunde A", 41);
    f.data.folders = {filed};
    const QDate d1(2025, 3, 11), d2(2025, 3, 12);
    // The values are date, order, production group, machine and workers; this plan fills each
    // level of the tree.
    navigator::TreeDayPlan a{d1, 900, {3, QStringLiteral("Schweißen")}, {5, QStringLiteral("Laser")}, {{7, QStringLiteral("Huber")}}};
    // Same day and order, but group and machine are 0. Those levels are skipped, so the worker
    // hangs directly below the day as TAGF20250311_P8.
    navigator::TreeDayPlan b{d1, 900, {0, QString()}, {0, QString()}, {{8, QStringLiteral("Kaya")}}};
    // Belongs to order 901, which is not filed in the folder, so its day must not appear there.
    navigator::TreeDayPlan c{d2, 901, {3, QStringLiteral("Schweißen")}, {0, QString()}, {}};
    f.data.dayPlans41 = {a, b, c};
    f.data.orderFolders[900] = {50};  // only order 900 is filed in the folder
    const navigator::TreeBuild t = f.build();
    struct Case { QString key; QString text; QString condition; };
    // Each level appends its part to the key of the level above: TAG + F + date, then _F3 for the
    // group, _M5 for the machine and _P7 for the worker.
    const Case cases[] = {
        {QStringLiteral("TAGF20250311"), QStringLiteral("11.03.2025"), QStringLiteral("tag_dfert={^2025-03-11}")},
        {QStringLiteral("TAGF20250311_F3"), QStringLiteral("Schweißen"), QStringLiteral("tag_dfert={^2025-03-11} and tag_nfgrid=3")},
        {QStringLiteral("TAGF20250311_F3_M5"), QStringLiteral("Laser"), QStringLiteral("tag_nfgrid=3 and tag_nmasid=5")},
        {QStringLiteral("TAGF20250311_F3_M5_P7"), QStringLiteral("Huber"),
         QStringLiteral("tag_nmasid=5 and INLIST(7,tag_nperid1,tag_nperid2,tag_nperid3,tag_nperid4)")},
        {QStringLiteral("TAGF20250311_P8"), QStringLiteral("Kaya"), QStringLiteral("tag_dfert={^2025-03-11} and INLIST(8,")},
    };
    for (const Case& c : cases) {
        const navigator::TreeNode* n = node(t, c.key);
        ASSERT_NE(n, nullptr) << c.key.toStdString() << " in " << keys(t).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(n->text, c.text);
        // Only a part of the tag is compared. The last case stops after the worker's number,
        // leaving the column list to the case before it.
        EXPECT_TRUE(n->tag.contains(c.condition)) << n->tag.toStdString();
    }
    // The day of order 901 is not below the folder that holds only order 900.
    EXPECT_EQ(node(t, QStringLiteral("TAGF20250312")), nullptr);
}

TEST(TreeBuildTest, PostPassFavouritesSubKindsRightsAndSelection) {
    Fixture f;
    // A second row of type 1 that is no favourite. It also serves at the end as the node whose
    // expand state differs from that of ADR1.
    f.registry.push_back(row("ADR2", "ADR", "Lieferanten", 1, "adresse", "adr_nid"));
    navigator::TreeFolder parent = folder(30, "P", "ADR1", "Kunden", 1);
    TreeFolder fav = folder(31, "C", "P", "Stammkunden", 1);
    f.data.folders.push_back(parent);
    f.data.folders.push_back(fav);
    // Favourites: a favourite folder under a non-favourite folder goes to the top; a registry
    // row that is no favourite shows neither itself nor its folders.
    f.ctx.favouritesGroup = true;
    // "P" is left out on purpose: its child "C" is a favourite and loses its parent node.
    f.ctx.isFavourite = [](const QString& k) { return k == QLatin1String("ADR1") || k == QLatin1String("C") || k == QLatin1String("SEMI"); };
    navigator::TreeBuild b = f.build();
    // The fixture's group key is still PROD, yet nodes of the address group appear: in the
    // favourites group the favourites decide, not the group key.
    EXPECT_EQ(keys(b), (QStringList{QStringLiteral("ADR1"), QStringLiteral("C"), QStringLiteral("SEMI")}));
    EXPECT_EQ(node(b, QStringLiteral("C"))->parent, -1);
    // Parent indexes have to fit the reduced list. SEMI points to ADR1 among the three nodes that
    // remain, not to its place in the full tree.
    EXPECT_EQ(b.nodes[std::size_t(node(b, QStringLiteral("SEMI"))->parent)].key, QStringLiteral("ADR1"));

    // Address picker of sub-kind 1: sub-kinds 1, 5, 6 and "immer sichtbar" folders.
    Fixture p;
    p.registry = {row("ADR1", "ADR", "Adressen", 1, "adresse", "adr_nid")};
    p.data.folders.clear();
    int id = 40;
    // One folder per sub-kind, with the number in its key, so the resulting keys tell directly
    // which sub-kinds got through.
    for (int nart : {0, 1, 2, 3, 5, 6}) {
        TreeFolder k = folder(++id, "", "ADR1", "", 1);
        k.key = QStringLiteral("N%1").arg(nart);
        k.text = k.key;
        k.nart = nart;
        p.data.folders.push_back(k);
    }
    // Sub-kind 3 is normally dropped here, as the absence of N3 shows. This folder stays only
    // because of alwaysVisible.
    TreeFolder visible = folder(++id, "V3", "ADR1", "immer", 1);
    visible.nart = 3;
    visible.alwaysVisible = true;
    p.data.folders.push_back(visible);
    p.ctx.nstatus = 1;
    p.ctx.status2 = 1;
    p.ctx.subtype = 1;
    b = p.build();
    // Kept in a variable because both iterators of the set below must come from the same list; two
    // calls of keys() would give two different ones.
    const QStringList pickerKeys = keys(b);
    // Compared as a set, so the order of the folders is not part of this check.
    EXPECT_EQ(QSet<QString>(pickerKeys.begin(), pickerKeys.end()),
              (QSet<QString>{QStringLiteral("ADR1"), QStringLiteral("N1"), QStringLiteral("N5"), QStringLiteral("N6"), QStringLiteral("V3")}));
    // The type node lists nothing itself when folders of this and of another sub-kind exist.
    EXPECT_EQ(navigator::NodeTag::parse(b.nodes[0].tag).table, QString());

    // Right 8 removes a folder with its subtree; the saved selection is matched ignoring case,
    // an unknown key leaves the first node selected.
    f.ctx.favouritesGroup = false;
    f.ctx.isFavourite = {};
    // Needed again now that the favourites group is switched off; PROD would build the other
    // branch.
    f.ctx.groupKey = QStringLiteral("ADR");
    // Refuses only "P". Its child "C" would be permitted by itself but has to vanish along with
    // the parent.
    f.ctx.maySee = [](const QString& k) { return k != QLatin1String("P"); };
    // The blanks and the lower case are deliberate: the saved key still has to find SEMI.
    f.ctx.restoreKey = QStringLiteral(" semi ");
    b = f.build();
    EXPECT_EQ(node(b, QStringLiteral("P")), nullptr);
    EXPECT_EQ(node(b, QStringLiteral("C")), nullptr);
    // selected is an index into nodes, like parent.
    EXPECT_EQ(b.nodes[std::size_t(b.selected)].key, QStringLiteral("SEMI"));
    EXPECT_EQ(b.nodes[0].key, QStringLiteral("ADR"));
    f.ctx.restoreKey = QStringLiteral("gibtsnicht");
    EXPECT_EQ(f.build().selected, 0);
    // The expand state comes from the settings.
    f.ctx.expanded = [](const QString& k) { return k != QLatin1String("ADR1"); };
    b = f.build();
    EXPECT_FALSE(node(b, QStringLiteral("ADR1"))->expanded);
    EXPECT_TRUE(node(b, QStringLiteral("ADR2"))->expanded);
}

TEST_P(TreeTenant, LoadsTheRowsOfTheTreeInOneReadPerTable) {
    // Inside this test the name means the member function of TreeTenant, which hides the free
    // helper above. It writes a row to the database and returns its id.
    folder(QStringLiteral("A"), QStringLiteral("ADR1"), QStringLiteral("Kunden"), 1);
    folder(QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Inland"), 1, {{QStringLiteral("kat_npos"), 1}});
    const qint64 gone = folder(QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("weg"), 1);
    // The row is only marked as deleted and stays in the table, so the loader has to filter it
    // out. The literal for true comes from the connection because engines write it differently;
    // the id is bound as a parameter.
    db->exec(QStringLiteral("UPDATE kategorien SET row_deleted = %1 WHERE kat_nid = ?").arg(db->trueLiteral()), {gone});
    insert(QStringLiteral("maschinen"), QStringLiteral("mas_nid"), {{QStringLiteral("mas_cbez"), QStringLiteral("Laser")}});
    insert(QStringLiteral("kapagrp"), QStringLiteral("kgr_nid"), {{QStringLiteral("kgr_cbez"), QStringLiteral("Schweißen")}});
    insert(QStringLiteral("planung"), QStringLiteral("pla_nid"), {{QStringLiteral("pla_nkw"), 11}, {QStringLiteral("pla_njahr"), 2025}});
    const std::vector<MenuBaumRow> registry{row("ADR", "", "Adressen", 0), row("ADR1", "ADR", "Adressen", 1, "adresse", "adr_nid"),
                                            row("MASCH", "ADR", "Maschinen", -2043, "tagplan", "tag_nid", "MS"),
                                            row("KAPA", "ADR", "Kapazität", -9777, "kapares", "krs_nid", "KP"),
                                            row("WOPLAN", "ADR", "Woche", 40, "planung", "pla_nid", "WP")};
    const navigator::TreeData data = navigator::loadTreeData(*db, registry, QDate(2025, 3, 12));
    // Three folders were written, and the one marked as deleted must not be counted.
    EXPECT_EQ(data.folders.size(), 2u);
    EXPECT_EQ(data.machines.size(), 1u);
    EXPECT_EQ(data.capacityGroups.size(), 1u);
    // A planned week is stored as one number, year * 100 + week: 2025 * 100 + 11 = 202511.
    EXPECT_TRUE(data.plannedWeeks.contains(202511));
    // Only the date and group are set. The callbacks for settings, rights and favourites stay
    // empty, and the tree has to be built without them.
    navigator::TreeContext ctx;
    ctx.today = QDate(2025, 3, 12);
    ctx.groupKey = QStringLiteral("ADR");
    const navigator::TreeBuild b = navigator::buildTree(registry, data, ctx);
    // Children follow directly after their parent: B comes after A because it lies below it. Only
    // the first four keys are compared, as the computed nodes come later.
    EXPECT_EQ(keys(b).mid(0, 4), (QStringList{QStringLiteral("ADR"), QStringLiteral("ADR1"), QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_NE(node(b, QStringLiteral("WOPLANokw")), nullptr);
    // No folder of the structure: the weeks hang below the registry node, without the picture.
    EXPECT_EQ(node(b, QStringLiteral("WOPLAN11"))->icon, QStringLiteral("folder"));
}

// Runs the database test once for each engine that engines() returns, with the engine in the test
// name. The tests based on Fixture need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, TreeTenant, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
