/*
 * Tests the filing of entries into folders without any widget: which folders are listed, which
 * ticks are accepted, and what is buffered and then committed. FolderFiling takes its type, entry
 * id and registry as plain members, and start() reads them to build the list, so they are set
 * beforehand. Ticks become katzuordnung rows in the session and reach the table only with its
 * commit. Kategorie is tested beside it: it finds folders by text and creates missing ones
 * directly in the database.
 */
#include "PanelFixture.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/entryparts/FolderFiling.h"

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"

#include <algorithm>
#include <functional>

namespace mivo::test {
namespace {

using ui::FolderFiling;

// Folders of type 13 (invoices):
//   Inland (numbered) > Nord ; Ausland ; Archiv (takes no filings) ; Werk 5 (plant 5) ;
//   Chef (hidden by right 8) > Chef intern
class FolderFilingTest : public PanelTenant {
protected:
    // Builds the folder tree described above. The keys also serve as parent keys, so Nord hangs
    // below Inland through "10_", while top folders name the registry key "R13".
    void SetUp() override {
        PanelTenant::SetUp();
        inland = folder(QStringLiteral("10_"), QStringLiteral("R13"), QStringLiteral("Inland"), 13);
        nord = folder(QStringLiteral("11_"), QStringLiteral("10_"), QStringLiteral("Nord"), 13);
        ausland = folder(QStringLiteral("12_"), QStringLiteral("R13"), QStringLiteral("Ausland"), 13);
        // The 0 means no plant, and the final true marks the folder as taking no filings. The next
        // line uses the same place for the plant and gives Werk 5 the number 5.
        archiv = folder(QStringLiteral("13_"), QStringLiteral("R13"), QStringLiteral("Archiv"), 13, 0, true);
        werk5 = folder(QStringLiteral("14_"), QStringLiteral("R13"), QStringLiteral("Werk 5"), 13, 5);
        chef = folder(QStringLiteral("15_"), QStringLiteral("R13"), QStringLiteral("Chef"), 13);
        folder(QStringLiteral("16_"), QStringLiteral("15_"), QStringLiteral("Chef intern"), 13);
        // Of another type on purpose: it must not show among the invoices and is what the article
        // kinds find.
        folder(QStringLiteral("20_"), QStringLiteral("R2"), QStringLiteral("Artikel"), 2);
        // Only Inland gets a number range. Nord below it has none, which the numbered-only list
        // and the key test both depend on.
        numberRange(QStringLiteral("10_"));
        hidden << QStringLiteral("15_");
        session = std::make_unique<db::DataSession>(*ws1->db);
    }
    QStringList texts(const FolderFiling& f) {
        QStringList out;
        for (const ui::FolderNode& n : f.folders())
            out << n.text;
        return out;
    }
    // Counts the buffered rows that are not deleted. An unticked row may remain in the buffer with
    // its deleted mark, and before the first filing there may be no cursor at all; both count as
    // 0.
    int pendingFilings() {
        db::Cursor* c = session->cursor(QStringLiteral("katzuordnung"));
        int n = 0;
        for (int r = 0; c && r < c->rowCount(); ++r)
            n += c->rowAt(r).deleted ? 0 : 1;
        return n;
    }
    qint64 inland = 0, nord = 0, ausland = 0, archiv = 0, werk5 = 0, chef = 0;
    // Buffers the filings of a test. The table-driven tests replace it between cases so that ticks
    // from one case do not reach the next.
    std::unique_ptr<db::DataSession> session;
};

// Runs start() with different options and types over the same folders and compares the texts
// listed.
TEST_P(FolderFilingTest, ListsTheFoldersTheUserMaySeeByTheRulesOfTheStart) {
    struct Case {
        const char* name;
        ui::FolderTreeOptions options;
        int type;
        QStringList expected;
    };
    ui::FolderTreeOptions plant5;
    plant5.plantId = 5;
    ui::FolderTreeOptions plant6;
    plant6.plantId = 6;
    ui::FolderTreeOptions numbered;
    numbered.numberedOnly = true;
    ui::FolderTreeOptions unchecked;
    unchecked.noRightsCheck = true;
    // Archiv is missing because it takes no filings, Chef and Chef intern because right 8 is
    // denied on "15_". Werk 5 is included, since without a plant option no folder is left out for
    // its plant.
    const QStringList all{QStringLiteral("Inland"), QStringLiteral("Nord"), QStringLiteral("Ausland"),
                          QStringLiteral("Werk 5")};
    const Case cases[] = {
        {"right 8 hides a folder with its subtree; no filings folder left out", {}, 13, all},
        {"a plant shows its folders and those of none", plant5, 13, all},
        {"another plant's folder is left out", plant6, 13,
         {QStringLiteral("Inland"), QStringLiteral("Nord"), QStringLiteral("Ausland")}},
        {"only folders with a number range", numbered, 13, {QStringLiteral("Inland")}},
        {"without the rights check every folder shows", unchecked, 13,
         all + QStringList{QStringLiteral("Chef"), QStringLiteral("Chef intern")}},
        {"997 stands for every article kind", {}, 997, {QStringLiteral("Artikel")}},
        {"a type without folders", {}, 51, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderFiling f(*session, rights());
        f.ntype = c.type;
        f.start(0, c.options);
        QStringList got = texts(f);
        QStringList want = c.expected;
        // Both sides are sorted, so the test checks which folders are listed and not in what
        // order.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_EQ(f.nodeCount(), want.size());
    }
}

// Each case makes its ticks on a fresh session and compares two results: the folders the filing
// reports and the live rows in the buffer. The two differ when there is no entry id.
TEST_P(FolderFilingTest, TicksFollowTheFilingRules) {
    struct Case {
        const char* name;
        bool multi;
        qint64 entry;
        QStringList noFilingRight;
        std::function<void(FolderFiling&)> act;
        std::function<QVector<qint64>()> expected;
        int pending;  // live rows in the buffer afterwards
    };
    // In single select a tick drops the filings outside its own branch. Nord, then Ausland, then
    // Inland leaves Inland alone, because Ausland had already pushed out Nord. Nord followed
    // directly by Inland keeps both, as Nord lies below Inland. With entry id 0 the tick is
    // reported but no row is buffered, as there is no entry to file.
    const Case cases[] = {
        {"ticks add and untick removes", true, headId, {},
         [&](FolderFiling& f) { f.setFiled(inland, true); f.setFiled(ausland, true); f.setFiled(inland, false); },
         [&] { return QVector<qint64>{ausland}; }, 1},
        {"single select keeps ancestors and descendants", false, headId, {},
         [&](FolderFiling& f) { f.setFiled(nord, true); f.setFiled(ausland, true); f.setFiled(inland, true); },
         [&] { return QVector<qint64>{inland}; }, 1},
        {"single select keeps the ticked folder's subtree", false, headId, {},
         [&](FolderFiling& f) { f.setFiled(nord, true); f.setFiled(inland, true); },
         [&] { return QVector<qint64>{inland, nord}; }, 2},
        {"multi select keeps every filing", true, headId, {},
         [&](FolderFiling& f) { f.setFiled(nord, true); f.setFiled(ausland, true); f.setFiled(werk5, true); },
         [&] { return QVector<qint64>{nord, ausland, werk5}; }, 3},
        {"without right 11 nothing changes", true, headId, {QString()},
         [&](FolderFiling& f) { EXPECT_FALSE(f.setFiled(inland, true)); },
         [&] { return QVector<qint64>{}; }, 0},
        {"a hidden or filing-free folder cannot be ticked", true, headId, {},
         [&](FolderFiling& f) { EXPECT_FALSE(f.setFiled(chef, true)); EXPECT_FALSE(f.setFiled(archiv, true)); },
         [&] { return QVector<qint64>{}; }, 0},
        {"without an entry id ticks stay in the tree", true, 0, {},
         [&](FolderFiling& f) { f.setFiled(ausland, true); },
         [&] { return QVector<qint64>{ausland}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session = std::make_unique<db::DataSession>(*ws1->db);
        // A list holding one empty string denies right 11 on the empty key; an empty list denies
        // nothing. It is set before rights() is handed to the filing.
        noFiling = c.noFilingRight;
        FolderFiling f(*session, rights());
        f.ntype = 13;
        f.nzuord = c.entry;
        f.lMultiSelect = c.multi;
        f.start(0);
        c.act(f);
        QVector<qint64> got = f.filedFolders(), want = c.expected();
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(pendingFilings(), c.pending);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")), 0) << "nothing written on its own";
    }
}

// Files the same entry into the same folder twice, each time with a new session. The second round
// must recognise the saved filing.
TEST_P(FolderFilingTest, StartFilesIntoTheGivenFolderOnceAndTheCommitWritesIt) {
    for (int round = 0; round < 2; ++round) {
        db::DataSession s(*ws1->db);
        // The hooks are attached before anything is filed, so the commit runs with them.
        frame::attachStandardHooks(s, kUser);
        FolderFiling f(s, rights());
        f.ntype = 13;
        f.nzuord = headId;
        // A folder id given to start() is ticked at once, without a call to setFiled(). The plant
        // 5 checked below comes from that folder.
        f.start(werk5);
        EXPECT_EQ(f.filedFolders(), QVector<qint64>{werk5});
        EXPECT_EQ(f.filedPlant(), 5);
        ASSERT_TRUE(s.commitAll());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND "
                                   "akt_nstatus = 13"), {headId, werk5}), 1);
    // Still one row after two commits: the second round found nothing to write, neither in
    // katzuordnung nor here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM aenderung_katzuordnung")), 1);
}

// The key follows the folder just ticked and is not inherited. Nord lies below the numbered Inland
// and still gives an empty key; only the tick on Inland itself gives "10_".
TEST_P(FolderFilingTest, ATickOnANumberedFolderNamesItsKey) {
    FolderFiling f(*session, rights());
    f.ntype = 13;
    f.nzuord = headId;
    f.start(0);
    f.setFiled(ausland, true);
    EXPECT_TRUE(f.numberRangeKey().isEmpty());
    f.setFiled(nord, true);
    EXPECT_TRUE(f.numberRangeKey().isEmpty());
    f.setFiled(inland, true);
    EXPECT_EQ(f.numberRangeKey(), QStringLiteral("10_"));
    // The path joins the folder texts with a backslash and starts at the top folder; the registry
    // key "R13" is not part of it.
    EXPECT_EQ(f.fullPath(nord), QStringLiteral("Inland\\Nord"));
}

TEST_P(FolderFilingTest, AnAppointmentFolderTakesOneEntryPerDay) {
    // The last argument marks the folder as allowed once a day. Frei is created without it, so the
    // two differ in this flag alone.
    const qint64 morgen = folder(QStringLiteral("30_"), QStringLiteral("R27"), QStringLiteral("Frühdienst"), 27, 0, false, true);
    const qint64 frei = folder(QStringLiteral("31_"), QStringLiteral("R27"), QStringLiteral("Frei"), 27);
    FolderFiling f(*session, rights());
    f.ntype = 27;
    f.nzuord = headId;
    // Reports both folders as taken. Frei can still be ticked, which shows that the answer matters
    // only for marked folders.
    f.sameDayTaken = [&](qint64 id) { return id == morgen || id == frei; };
    f.start(0);
    EXPECT_FALSE(f.setFiled(morgen, true));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Die Kategorie Frühdienst darf nur einmal pro Tag zugewiesen werden")});
    EXPECT_TRUE(f.setFiled(frei, true));  // only folders marked so
}

// Covers lookup by text first, then creation below an existing folder and below a registry node.
// Creation writes straight to kategorien, so the results are checked by query without a commit.
TEST_P(FolderFilingTest, KategorieFindsFoldersByTextAndCreatesMissingOnes) {
    ui::Kategorie k(*session);
    // Case and trailing blanks are ignored, so "ausland  " finds Ausland.
    EXPECT_EQ(k.getkeykategorie(QStringLiteral("ausland  ")), ausland);
    EXPECT_EQ(k.getkeykategorie(QStringLiteral("WERK 5")), werk5);
    EXPECT_FALSE(k.getkeykategorie(QStringLiteral("Übersee")).has_value());
    const qint64 umlaut = folder(QStringLiteral("40_"), QStringLiteral("R13"), QStringLiteral("Übersee"), 13);
    // Ignoring case has to include umlauts: "üBERSEE" and "Übersee" differ in every letter's case,
    // the Ü among them.
    EXPECT_EQ(k.getkeykategorie(QStringLiteral("üBERSEE")), umlaut);

    // Nord already exists below Inland, so its id is returned and no second folder is made.
    EXPECT_EQ(k.anlegen(QStringLiteral("Inland"), QStringLiteral("Nord"), false, 13), nord);
    const auto made = k.anlegen(QStringLiteral("Inland"), QStringLiteral("Süd"), false, 13);
    ASSERT_TRUE(made.has_value());
    // The key of a new folder is its own id with an underscore: id 41 would get "41_". The parent
    // column holds the key of Inland, not its id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT kat_ckey FROM kategorien WHERE kat_nid = ?"), {*made}).toString().trimmed(),
              QString::number(*made) + QLatin1Char('_'));
    EXPECT_EQ(scalar(QStringLiteral("SELECT kat_cparent FROM kategorien WHERE kat_nid = ?"), {*made}).toString().trimmed(),
              QStringLiteral("10_"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT kat_ntyp FROM kategorien WHERE kat_nid = ?"), {*made}).toInt(), 13);

    // Below a registry node it needs the registry, which is not there yet.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM kategorien"));
    EXPECT_FALSE(k.anlegen(QStringLiteral("Rechnungen"), QStringLiteral("Neu"), true, 13).has_value());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kategorien")), before);
    EXPECT_FALSE(messages.shown().empty());
}

// The registry rows the trees see: invoices, articles and products; `shared` gives invoices a
// shared folder structure.
ui::LookupTypeSource registryOf(const QString& shared = {}) {
    // Captures the key by value, because the source is kept and called after this function has
    // returned. Types other than 13, 2 and 62 give nullopt, as if the registry had no such row.
    return [shared](int code) -> std::optional<ui::LookupTypeRow> {
        ui::LookupTypeRow row;
        row.nstatus = code;
        switch (code) {
        case 13: row.key = QStringLiteral("R13"); row.text = QStringLiteral("Rechnungen"); row.structkey = shared; break;
        case 2: row.key = QStringLiteral("R2"); row.text = QStringLiteral("Artikel"); break;
        case 62: row.key = QStringLiteral("R62"); row.text = QStringLiteral("Produkte"); break;
        default: return std::nullopt;
        }
        return row;
    };
}

TEST_P(FolderFilingTest, KategorieCreatesBelowTheRegistryNodeOfTheType) {
    ui::Kategorie k(*session, registryOf());
    struct Case {
        const char* name;
        QString parent;
        int type;
        QString parentKey;  // empty: refused
    };
    // The text must belong to the node of the given type. "Artikel" exists in the registry but as
    // type 2, so it is refused for 13; type 51 has no row at all.
    const Case cases[] = {
        {"the node's text, any case", QStringLiteral("rechnungen "), 13, QStringLiteral("R13")},
        {"another node's text", QStringLiteral("Artikel"), 13, {}},
        {"a type the registry lacks", QStringLiteral("Rechnungen"), 51, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shownBefore = messages.shown().size();
        // A new name in each case, "Neu 1", "Neu 2" and so on, so that no folder from an earlier
        // case can be found in place of a new one.
        const QString name = QStringLiteral("Neu %1").arg(++n);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM kategorien"));
        const auto made = k.anlegen(c.parent, name, true, c.type);
        if (c.parentKey.isEmpty()) {
            EXPECT_FALSE(made.has_value());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kategorien")), before);
            // A refusal has to tell the user something, besides adding no folder.
            EXPECT_GT(messages.shown().size(), shownBefore);
            continue;
        }
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(scalar(QStringLiteral("SELECT kat_cparent FROM kategorien WHERE kat_nid = ?"), {*made}).toString().trimmed(),
                  c.parentKey);
        EXPECT_EQ(k.anlegen(c.parent, name, true, c.type), made) << "an existing folder is found, not made again";
    }
}

// Checks the tree's shape in three set-ups: plain folders, registry rows as roots, and a structure
// shared through another key.
TEST_P(FolderFilingTest, RegistryRootsAndSharedStructuresShapeTheTree) {
    // A shared structure below node S1: its first folder "Gruppe" holds the top folders.
    folder(QStringLiteral("50_"), QStringLiteral("S1"), QStringLiteral("Gruppe"), 70);
    folder(QStringLiteral("51_"), QStringLiteral("50_"), QStringLiteral("Teil A"), 70);
    folder(QStringLiteral("52_"), QStringLiteral("51_"), QStringLiteral("Teil A1"), 70);
    folder(QStringLiteral("53_"), QStringLiteral("S1"), QStringLiteral("Zweite Gruppe"), 70);
    folder(QStringLiteral("54_"), QStringLiteral("53_"), QStringLiteral("Teil B"), 70);
    // Gives 997 a second registry row with folders. With roots it then lists R2 and R62, each with
    // one folder.
    folder(QStringLiteral("60_"), QStringLiteral("R62"), QStringLiteral("Produkt"), 62);
    struct Case {
        const char* name;
        int type;
        bool withRoots;
        QString shared;
        QStringList hiddenKeys;
        QStringList roots;
        QStringList folders;
        int ntype2;
    };
    const QStringList invoices{QStringLiteral("Inland"), QStringLiteral("Nord"), QStringLiteral("Ausland"),
                               QStringLiteral("Werk 5")};
    // With the shared key S1 only what lies below its first folder counts: Gruppe is passed over,
    // Teil A and Teil A1 are listed, and Zweite Gruppe with Teil B is left out. ntype2 then holds
    // 70, the type of those folders, and stays 0 in the other cases. S9 has no folders, so the
    // list is empty.
    const Case cases[] = {
        {"without roots only folders", 13, false, {}, {QStringLiteral("15_")}, {}, invoices, 0},
        {"one root per registry row", 997, true, {}, {}, {QStringLiteral("R2"), QStringLiteral("R62")},
         {QStringLiteral("Artikel"), QStringLiteral("Produkt")}, 0},
        {"a root without right 8 takes its folders", 997, true, {}, {QStringLiteral("R62")}, {QStringLiteral("R2")},
         {QStringLiteral("Artikel")}, 0},
        {"a shared structure lists below its first folder, without roots", 13, true, QStringLiteral("S1"), {}, {},
         {QStringLiteral("Teil A"), QStringLiteral("Teil A1")}, 70},
        {"a shared structure without folders lists none", 13, false, QStringLiteral("S9"), {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the list from SetUp(), so apart from the first case Chef would no longer be
        // hidden.
        hidden = c.hiddenKeys;
        FolderFiling f(*session, rights());
        f.registry = registryOf(c.shared);
        f.ntype = c.type;
        f.nzuord = headId;
        ui::FolderTreeOptions options;
        options.withRoots = c.withRoots;
        f.start(0, options);
        QStringList roots;
        for (const ui::FolderRoot& r : f.roots())
            roots << r.key;
        EXPECT_EQ(roots, c.roots);
        QStringList got = texts(f), want = c.folders;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_EQ(f.ntype2, c.ntype2);
        // The S9 case lists nothing, and front() on an empty list is undefined.
        if (!f.folders().empty()) {
            ASSERT_TRUE(f.setFiled(f.folders().front().id, true));
            db::Cursor* filings = session->cursor(QStringLiteral("katzuordnung"));
            // The row carries the type asked for, not that of the folder: 13 for a folder of type
            // 70, and 997 for the article folder of type 2.
            EXPECT_EQ(filings->value(QStringLiteral("akt_nstatus")).toInt(), c.type) << "filed under the entry's type";
        }
        session = std::make_unique<db::DataSession>(*ws1->db);
    }
}

// start(-1) names no folder but takes plant and folder name from the navigation context. The cases
// change that context and expect the matching folder to be ticked, or none.
TEST_P(FolderFilingTest, MinusOnePicksTheFolderOfTheCurrentPlantAndName) {
    // A second folder named Werk 5, but for plant 6. The name alone is now ambiguous, so the first
    // case passes only if the plant is compared too.
    folder(QStringLiteral("17_"), QStringLiteral("R13"), QStringLiteral("Werk 5"), 13, 6);
    struct Case {
        const char* name;
        qint64 plant;
        QString folderName;
        std::function<QVector<qint64>()> expected;
    };
    // The plant has to match exactly. Plant 7 does not fall back to the folders of plant 5 or 6,
    // and plant 0 finds Ausland because that folder belongs to no plant.
    const Case cases[] = {
        {"plant and name, any case", 5, QStringLiteral("werk 5"), [&] { return QVector<qint64>{werk5}; }},
        {"a plant without such a folder", 7, QStringLiteral("Werk 5"), [] { return QVector<qint64>{}; }},
        {"no folder name", 0, QString(), [] { return QVector<qint64>{}; }},
        {"plant 0 takes the folders of none", 0, QStringLiteral("Ausland"), [&] { return QVector<qint64>{ausland}; }},
    };
    frame::NavContext& nav = frame::appContext().nav;
    // The context is shared by the whole process, so a copy is kept and put back after the loop.
    // The loop uses only EXPECT; an ASSERT would return early and leave the changed context to
    // later tests.
    const frame::NavContext saved = nav;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav.akt_nwerid = c.plant;
        nav.akt_ckategorie = c.folderName;
        session = std::make_unique<db::DataSession>(*ws1->db);
        FolderFiling f(*session, rights());
        f.ntype = 13;
        f.nzuord = headId;
        f.start(-1);
        EXPECT_EQ(f.filedFolders(), c.expected());
    }
    nav = saved;
}

// Runs each test of this fixture once per engine from engines(), with the test names built by
// EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, FolderFilingTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
