/*
 * Runs the tree's folder commands against a tenant database and checks the rows they leave in
 * kategorien (folders) and katzuordnung (filings), together with the messages shown. Folders hang
 * together by text keys: kat_cparent holds the kat_ckey of the parent, and a folder made by the
 * service gets its id followed by an underscore as its key. Deleting sets row_deleted, so the
 * helpers count and look up live rows. Questions are answered in advance through messages, which
 * must happen before the command that asks. The last test reads the result back through a second
 * connection and the tree builder.
 */
#include "TreeTenant.h"

#include "navigator/services/FolderService.h"
#include "navigator/services/TreeBuild.h"

using namespace mivo;
using mivo::navigator::FolderService;
using mivo::navigator::MarkedFolder;
using mivo::test::TreeTenant;

namespace {

class FolderMenu : public TreeTenant {
protected:
    // Looks up by id and ignores row_deleted, unlike parentOf, which goes by key among the live
    // rows.
    QString textOf(qint64 id) {
        return db->scalar(QStringLiteral("SELECT kat_ctext FROM kategorien WHERE kat_nid = ?"), {id}).toString();
    }
    // Empty when no live folder has the key, so a comparison with an expected parent also proves
    // that the folder still exists.
    QString parentOf(const QString& key) {
        return db->scalar(QStringLiteral("SELECT kat_cparent FROM kategorien WHERE kat_ckey = ? AND row_deleted = %1").arg(db->falseLiteral()),
                          {key})
            .toString();
    }
    qint64 liveFolders() { return count(QStringLiteral("SELECT count(*) FROM kategorien WHERE row_deleted = %1").arg(db->falseLiteral())); }
    qint64 liveLinks() { return count(QStringLiteral("SELECT count(*) FROM katzuordnung WHERE row_deleted = %1").arg(db->falseLiteral())); }
    // The service works on the fixture's own connection, so the helpers see its changes at once.
    navigator::FolderService service() { return FolderService(*db, kUser); }
};

TEST_P(FolderMenu, RegistryNodesRefuseFolderOperations) {
    navigator::FolderService s = service();
    // Brings the four commands to one bool: copy and cut return an optional, rename and remove a
    // bool.
    struct Case { std::function<bool()> run; const char* text; };
    const std::vector<navigator::MarkedFolder> none;
    // Id 0 stands for a node that has no row in kategorien, as the nodes from the registry do.
    const Case cases[] = {
        {[&] { return s.rename(0, QStringLiteral("x")); }, "Dieser Eintrag darf nicht umbenannt werden"},
        {[&] { return s.remove(0, none); }, "Eintrag darf nicht gelöscht werden"},
        {[&] { return s.copy(0, none).has_value(); }, "Eintrag kann nicht kopiert werden"},
        {[&] { return s.cut(0, none).has_value(); }, "Eintrag kann nicht ausgeschnitten werden"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run());
        EXPECT_EQ(messages.shownTexts().last(), QString::fromUtf8(c.text));
    }
    // These types take no new folder, although the parent key is the same one that works with type
    // 1 below.
    for (int type : {-1, 0, 26, 40, 41}) {
        EXPECT_FALSE(s.newFolder(QStringLiteral("ADR1"), type).has_value());
        EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Hier können Sie keinen neuen Eintrag anlegen"));
    }
    EXPECT_EQ(liveFolders(), 0);
    // Under a registry node of a type that takes folders, the first folder is made.
    const auto id = s.newFolder(QStringLiteral("ADR1"), 1);
    // The id is dereferenced from here on, so a refusal has to end the test.
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(textOf(*id), QStringLiteral("*Neuer Eintrag*"));
    // The key is derived from the id: folder 57 would have the key "57_".
    EXPECT_EQ(parentOf(QStringLiteral("%1_").arg(*id)), QStringLiteral("ADR1"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kat_nuser FROM kategorien WHERE kat_nid = ?"), {*id}).toInt(), kUser);
}

TEST_P(FolderMenu, RenameKeepsTheOldTextOnBadInput) {
    const qint64 id = folder(QStringLiteral("A"), QStringLiteral("ADR1"), QStringLiteral("Kunden"), 1);
    navigator::FolderService s = service();
    // Blank text and text of 101 characters are both refused, and the stored name must survive
    // each attempt.
    for (const QString& bad : {QStringLiteral("   "), QString(101, QLatin1Char('x'))}) {
        EXPECT_FALSE(s.rename(id, bad));
        EXPECT_EQ(textOf(id), QStringLiteral("Kunden"));
    }
    // Surrounding blanks are cut off before the text is stored.
    EXPECT_TRUE(s.rename(id, QStringLiteral(" Stammkunden ")));
    EXPECT_EQ(textOf(id), QStringLiteral("Stammkunden"));
}

TEST_P(FolderMenu, DeleteNamesEveryFolderAndTakesTheFilingsAlong) {
    const qint64 top = folder(QStringLiteral("T"), QStringLiteral("ADR1"), QStringLiteral("Oben"), 1);
    const qint64 a = folder(QStringLiteral("T1"), QStringLiteral("T"), QStringLiteral("Eins"), 1);
    const qint64 b = folder(QStringLiteral("T2"), QStringLiteral("T"), QStringLiteral("Zwei"), 1);
    // Hidden from the tree (another business unit), still below the deleted folder.
    const qint64 c = folder(QStringLiteral("T3"), QStringLiteral("T"), QStringLiteral("Drei"), 1, {{QStringLiteral("kat_nwerid"), 2}});
    // Marked earlier somewhere else in the tree.
    const qint64 elsewhere = folder(QStringLiteral("E"), QStringLiteral("ADR1"), QStringLiteral("Anderswo"), 1);
    const qint64 keep = folder(QStringLiteral("K"), QStringLiteral("ADR1"), QStringLiteral("Bleibt"), 1);
    file(100, a, 1);
    file(101, a, 1);
    file(102, elsewhere, 1);
    file(103, keep, 1);
    // T1 and T2 are marked and also lie below T, yet must count once. The total is the four marked
    // folders plus T3, found through its parent: 5 of the 6 folders.
    const std::vector<navigator::MarkedFolder> marked{{QStringLiteral("E"), QStringLiteral("ADR1"), elsewhere},
                                           {QStringLiteral("T"), QStringLiteral("ADR1"), top},
                                           {QStringLiteral("T1"), QStringLiteral("T"), a},
                                           {QStringLiteral("T2"), QStringLiteral("T"), b}};
    navigator::FolderService s = service();
    // The first run declines, so the question can be examined and the counts must stay at 6
    // folders and 4 filings.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(s.remove(top, marked));
    EXPECT_EQ(liveFolders(), 6);
    EXPECT_EQ(liveLinks(), 4);
    ASSERT_FALSE(messages.shown().empty());
    const frame::ShownDialog& asked = messages.shown().back();
    EXPECT_EQ(asked.text, QStringLiteral("Möchten Sie 5 Einträge wirklich löschen ?"));
    // Each line counts the folder's own filings: "Oben" has none although "Eins" below it holds
    // two. The three wordings for none, one and several are all covered.
    for (const char* line : {"Anderswo (1 abgelegter Eintrag)", "Oben (keine abgelegten Einträge)", "Eins (2 abgelegte Einträge)",
                             "Zwei (keine abgelegten Einträge)", "Drei (keine abgelegten Einträge)"})
        EXPECT_TRUE(asked.detail.contains(QString::fromUtf8(line))) << line << "\n" << asked.detail.toStdString();

    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(s.remove(top, marked));
    // Just "Bleibt" and its filing 103 remain; 100 and 101 went with "Eins", 102 with "Anderswo".
    EXPECT_EQ(liveFolders(), 1);
    EXPECT_EQ(liveLinks(), 1);
    EXPECT_EQ(filings(103), QList<qint64>{keep});
    // Restorable: folders and filings are marked deleted, not removed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM katzuordnung WHERE akt_nzuord IN (100, 101, 102) AND row_deleted = %1").arg(db->trueLiteral())), 3);
    (void)c;
}

TEST_P(FolderMenu, CopyCutAndPaste) {
    const qint64 a = folder(QStringLiteral("A"), QStringLiteral("ADR1"), QStringLiteral("Kunden"), 1);
    const qint64 a1 = folder(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("Inland"), 1);
    folder(QStringLiteral("Z"), QStringLiteral("ADR1"), QStringLiteral("Ziel"), 1);
    file(100, a1, 1);
    navigator::FolderService s = service();
    // The sub-folder is marked along with its parent, as copy and cut treat that case differently.
    const std::vector<navigator::MarkedFolder> marked{{QStringLiteral("A"), QStringLiteral("ADR1"), a}, {QStringLiteral("A1"), QStringLiteral("A"), a1}};

    // Copy: two new folders, the second below the copy of the first, positions 1 and 2; no filings.
    const auto copied = s.copy(a, marked);
    ASSERT_TRUE(copied.has_value());
    ASSERT_TRUE(s.paste(*copied, QStringLiteral("Z"), 1));
    // The target Z was inserted after A and A1, and the extra 1 passes over its id. If the three
    // have ids 1, 2 and 3, the query starts at 4 and yields just the copies, in the order they
    // were made.
    QSqlQuery q = db->exec(QStringLiteral("SELECT kat_ckey, kat_cparent, kat_ctext, kat_npos, kat_nid FROM kategorien WHERE kat_nid > ? ORDER BY kat_nid"),
                           {qMax(a, a1) + 1});
    std::vector<std::tuple<QString, QString, QString, int>> copies;
    qint64 firstId = 0;
    while (q.next()) {
        copies.emplace_back(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt());
        // The id of the first copy is kept because its key, and so the parent of the second copy,
        // is built from it.
        if (!firstId)
            firstId = q.value(4).toLongLong();
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], std::make_tuple(QStringLiteral("%1_").arg(firstId), QStringLiteral("Z"), QStringLiteral("Kunden"), 1));
    EXPECT_EQ(std::get<1>(copies[1]), QStringLiteral("%1_").arg(firstId));
    EXPECT_EQ(std::get<2>(copies[1]), QStringLiteral("Inland"));
    EXPECT_EQ(std::get<3>(copies[1]), 2);
    // The one live filing is still the original in A1.
    EXPECT_EQ(liveLinks(), 1);

    // Cut moves only the top folder; its marked sub-folder follows as its child.
    const auto cut = s.cut(a, marked);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->keys, QStringList{QStringLiteral("A")});
    // Onto itself or one of its sub-folders: refused, nothing moves.
    for (const char* target : {"A", "A1"}) {
        // Placing A below itself or A1 would close a circle of parents that no longer hangs on the
        // registry node.
        EXPECT_FALSE(s.paste(*cut, QString::fromUtf8(target), 1));
        EXPECT_EQ(parentOf(QStringLiteral("A")), QStringLiteral("ADR1"));
    }
    // The same cut is used again: a refused paste must leave it usable.
    ASSERT_TRUE(s.paste(*cut, QStringLiteral("Z"), 1));
    EXPECT_EQ(parentOf(QStringLiteral("A")), QStringLiteral("Z"));
    // A1's row is not touched; it moves along because its parent key "A" stays valid.
    EXPECT_EQ(parentOf(QStringLiteral("A1")), QStringLiteral("A"));
}

TEST_P(FolderMenu, BusinessUnitFoldersTwiceRenameInsteadOfAdding) {
    for (const char* name : {"Nord", "Süd"})
        insert(QStringLiteral("werk"), QStringLiteral("wer_nid"), {{QStringLiteral("wer_ckbez"), QString::fromUtf8(name)}});
    navigator::FolderService s = service();
    ASSERT_TRUE(s.businessUnitFolders(QStringLiteral("ADR1"), 1));
    EXPECT_EQ(liveFolders(), 2);
    // The unit's id is part of the folder key: unit 4 under ADR1 has the folder ADR1_W4.
    const qint64 nord = db->scalar(QStringLiteral("SELECT wer_nid FROM werk WHERE wer_ckbez = 'Nord'")).toLongLong();
    EXPECT_EQ(parentOf(QStringLiteral("ADR1_W%1").arg(nord)), QStringLiteral("ADR1"));
    // Moved under another node and renamed units: a second run renames them where they are.
    db->exec(QStringLiteral("UPDATE kategorien SET kat_cparent = 'ANDERS' WHERE kat_ckey = ?"), {QStringLiteral("ADR1_W%1").arg(nord)});
    db->exec(QStringLiteral("UPDATE werk SET wer_ckbez = 'Nordost' WHERE wer_nid = ?"), {nord});
    ASSERT_TRUE(s.businessUnitFolders(QStringLiteral("ADR1"), 1));
    // Still two folders: the second run must find the existing ones by something other than their
    // parent, which has changed for one of them.
    EXPECT_EQ(liveFolders(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kat_ctext FROM kategorien WHERE kat_nwerid = ?"), {nord}).toString(), QStringLiteral("Nordost"));
    EXPECT_EQ(parentOf(QStringLiteral("ADR1_W%1").arg(nord)), QStringLiteral("ANDERS"));
}

TEST_P(FolderMenu, FolderMadeRenamedDeletedAndTheTreeAfterARestart) {
    const std::vector<nav::MenuBaumRow> registry{mivo::test::registryRow(QStringLiteral("ADR"), {}, QStringLiteral("Adressen"), 0),
                                                 mivo::test::registryRow(QStringLiteral("ADR1"), QStringLiteral("ADR"), QStringLiteral("Adressen"), 1,
                                                                         QStringLiteral("adresse"), QStringLiteral("adr_nid"))};
    navigator::FolderService s = service();
    const qint64 first = *s.newFolder(QStringLiteral("ADR1"), 1);
    const qint64 second = *s.newFolder(QStringLiteral("%1_").arg(first), 1);
    ASSERT_TRUE(s.rename(first, QStringLiteral("Kunden")));
    ASSERT_TRUE(s.rename(second, QStringLiteral("weg")));
    messages.answerMessage(frame::ResultYes);
    // Answering Yes beforehand lets the deletion through. The folder is addressed by id, while the
    // marked entry also carries its key and its parent's key.
    ASSERT_TRUE(s.remove(second, {{QStringLiteral("%1_").arg(second), QStringLiteral("%1_").arg(first), second}}));
    // Another connection (the program started again) sees the tree as it was left.
    auto restarted = connect();
    navigator::TreeContext ctx;
    ctx.today = QDate::currentDate();
    ctx.groupKey = QStringLiteral("ADR");
    const navigator::TreeBuild tree = navigator::buildTree(registry, navigator::loadTreeData(*restarted, registry, ctx.today), ctx);
    // The two registry nodes and "Kunden" make three; the deleted "weg" must not come back.
    ASSERT_EQ(tree.nodes.size(), 3u);
    EXPECT_EQ(tree.nodes[2].key, QStringLiteral("%1_").arg(first));
    EXPECT_EQ(tree.nodes[2].text, QStringLiteral("Kunden"));
    // The tag carries the table and id field of the registry node above, with the folder's id
    // between: for id 5, "adresse ;5;1;adr_nid".
    EXPECT_EQ(tree.nodes[2].tag, QStringLiteral("adresse ;%1;1;adr_nid").arg(first));
}

// Each test of the fixture runs once per database engine that engines() supplies.
INSTANTIATE_TEST_SUITE_P(Engines, FolderMenu, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
