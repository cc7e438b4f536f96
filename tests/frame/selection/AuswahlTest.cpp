/*
 * Checks the logic behind the selection, deletion and error list dialogs without opening a window.
 * The functions work on a cursor whose first field is the tick, and most tests share one such
 * cursor with four rows. Dialog and mode together decide which columns show, how many ticks are
 * allowed and which sort settings are stored. Some calls also move the row pointer or rebuild the
 * cursor, so tests set the pointer and fetch the cursor again where that matters.
 */
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/selection/Auswahl.h"
#include "frame/selection/Loeschen.h"
#include "platform/db/DataSession.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;
using db::FieldType;

namespace {

class AuswahlTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = scratch.connect();
        session = std::make_unique<db::DataSession>(*db);
        // Tests address fields by position: 0 is the tick, 1 bezeichnung, 2 menge, 3 interne_id, 4
        // lmarke, 5 dispo and 6 pk. Inserting a field in between would shift the expected column
        // lists.
        db::Cursor& c = session->createCursor(
            QStringLiteral("curauswahl"),
            {{"auswahl", FieldType::Logical}, {"bezeichnung", FieldType::Character, 30}, {"menge", FieldType::Numeric, 10},
             {"interne_id", FieldType::Integer}, {"lmarke", FieldType::Logical}, {"dispo", FieldType::Character, 1},
             {"pk", FieldType::Integer}});
        const char* dispo[] = {"F", "L", "F", "M"};
        for (int i = 0; i < 4; ++i) {
            c.append();
            c.setValue(QStringLiteral("bezeichnung"), QStringLiteral("Teil %1").arg(i + 1));
            c.setValue(QStringLiteral("interne_id"), 10 + i);
            c.setValue(QStringLiteral("dispo"), QString::fromLatin1(dispo[i]));
            c.setValue(QStringLiteral("pk"), 100 + i);
        }
        // Appending leaves the pointer on the new row, so it is put back to the start.
        c.first();
    }
    // Looks the cursor up by name on each call, so a test also gets the right one after a reorder.
    db::Cursor& cur() { return *session->cursor(QStringLiteral("curauswahl")); }
    // Ticks exactly the given rows: earlier ticks are cleared first, which also puts the pointer
    // on the first row.
    void ticks(std::initializer_list<int> rows) {
        setAllTicks(cur(), false);
        for (int r : rows)
            cur().setValue(r, 0, db::Value(true));
    }
    std::vector<bool> tickState() {
        std::vector<bool> out;
        for (int r = 0; r < cur().rowCount(); ++r)
            out.push_back(cur().value(r, 0).toBool());
        return out;
    }

    // Members are destroyed in reverse order, so the session goes before the connection it uses,
    // and the connection before its scratch database.
    test::ScratchDatabase scratch{db::Engine::SQLite};
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::DataSession> session;
};

TEST_F(AuswahlTest, ColumnsFollowDialogModeAndHiddenRules) {
    // Mode 0 and small negative modes show one column, -1003 shows two. For Auswahl3 the count
    // includes the tick field: 3 covers fields 0 to 2, which leaves 1 and 2 to show, and 0 sets no
    // limit.
    const struct {
        AuswahlDialog dialog;
        int mode;
        int count;
        std::vector<int> expected;
    } cases[] = {
        {AuswahlDialog::Auswahl, 1, 0, {1, 2, 5}},       // all but interne_id, logical lmarke, pk? (pk shown: integer)
        {AuswahlDialog::Auswahl, 0, 0, {1}},
        {AuswahlDialog::Auswahl, -3, 0, {1}},
        {AuswahlDialog::Auswahl, -1003, 0, {1, 2}},
        {AuswahlDialog::Auswahl2, 0, 0, {1, 2, 5}},
        {AuswahlDialog::Auswahl3, 1, 3, {1, 2}},
        {AuswahlDialog::Auswahl3, 1, 0, {1, 2, 5}},
    };
    for (const auto& c : cases) {
        std::vector<int> got = auswahlColumns(cur(), c.dialog, c.mode, c.count);
        got.erase(std::remove(got.begin(), got.end(), 6), got.end());  // pk is an ordinary column here
        EXPECT_EQ(got, c.expected) << int(c.dialog) << " mode " << c.mode;
    }
    // Without a catalog caption the field name is used, with the first letter raised and the rest
    // lowered.
    EXPECT_EQ(auswahlHeader(QStringLiteral("bezeichnung"), false, nullptr), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(auswahlHeader(QStringLiteral("ADR_CNAME"), false, nullptr), QStringLiteral("Adr_cname"));
    const db::Catalog* catalog = &schema::Registry::instance();
    // A catalog caption needs the flag, an address field and an existing caption; if one is
    // missing, the field name is used, as the next checks show.
    EXPECT_EQ(auswahlHeader(QStringLiteral("adr_crechtf"), true, catalog), QStringLiteral("Rechtsform")) << "mode 1";
    EXPECT_EQ(auswahlHeader(QStringLiteral("adr_crechtf"), false, catalog), QStringLiteral("Adr_crechtf"));
    EXPECT_EQ(auswahlHeader(QStringLiteral("adr_nskoid1"), true, catalog), QStringLiteral("Adr_nskoid1")) << "no caption";
    EXPECT_EQ(auswahlHeader(QStringLiteral("art_cname"), true, catalog), QStringLiteral("Art_cname")) << "not an address field";
}

TEST_F(AuswahlTest, OkRulesAndTheirMessages) {
    // A negative mode is an upper limit for Auswahl: -3 accepts three ticks and refuses four.
    // Auswahl2 and Auswahl3 instead demand at least one. An empty text means OK is accepted.
    const struct {
        AuswahlDialog dialog;
        int mode;
        int ticks;
        const char* refusal;
    } cases[] = {
        {AuswahlDialog::Auswahl, -3, 4, "Bitte max. 3 auswählen"},
        {AuswahlDialog::Auswahl, -3, 3, ""},
        {AuswahlDialog::Auswahl, -1003, 1003, ""},
        {AuswahlDialog::Auswahl, -1003, 1004, "Bitte max. 1003 auswählen"},
        {AuswahlDialog::Auswahl, 1, 0, ""},
        {AuswahlDialog::Auswahl2, 0, 0, "Bitte wählen Sie etwas aus"},
        {AuswahlDialog::Auswahl3, 0, 0, "Bitte wählen Sie etwas aus"},
        {AuswahlDialog::Auswahl2, 0, 500, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(auswahlRefusal(c.dialog, c.mode, c.ticks), QString::fromUtf8(c.refusal)) << c.mode << "/" << c.ticks;
    ticks({0, 2});
    EXPECT_EQ(tickCount(cur()), 2);
    EXPECT_TRUE(auswahlOptions(-3).showLalle);
    EXPECT_FALSE(auswahlOptions(2).showLalle);
}

TEST_F(AuswahlTest, HeaderClickAllButtonsAndDispoFilter) {
    ticks({0, 2});
    // Auswahl3 inverts each row by itself, so ticks on rows 0 and 2 become ticks on 1 and 3.
    tickHeaderClicked(cur(), AuswahlDialog::Auswahl3);
    EXPECT_EQ(tickState(), (std::vector<bool>{false, true, false, true}));
    ticks({0, 2});
    // Auswahl2 gives all rows the opposite of the current row's tick, so the result depends on
    // where the pointer stands.
    cur().first();
    tickHeaderClicked(cur(), AuswahlDialog::Auswahl2);  // pointer on the ticked first row
    EXPECT_EQ(tickState(), (std::vector<bool>{false, false, false, false}));
    // No row is ticked at this point, so a count still at 0 shows that the header click does
    // nothing in Auswahl.
    tickHeaderClicked(cur(), AuswahlDialog::Auswahl);
    EXPECT_EQ(tickCount(cur()), 0);
    // Starts from the last row, so that the position check below proves the move back to the
    // first.
    cur().last();
    setAllTicks(cur(), true);
    EXPECT_EQ(tickCount(cur()), 4);
    EXPECT_EQ(cur().position(), 0) << "back to the first row";

    const auto filter = auswahlFilter(cur());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->caption, QStringLiteral("Nur auswählen mit Dispo"));
    // The four rows hold F, L, F and M; the list offers each value once, in sorted order.
    EXPECT_EQ(filter->values, (QStringList{"F", "L", "M"}));
    // All four rows are ticked before this call, so the result shows that it also clears the rows
    // that don't match.
    tickOnly(cur(), filter->column, QStringLiteral("F"));
    EXPECT_EQ(tickState(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(AuswahlTest, UserSortOrderComesBackWithoutPk) {
    cur().setValue(1, 0, db::Value(true));
    // The list gives the old row index for each new position: 3 comes first, so Teil 4 with
    // interne_id 13 leads.
    reorderCursor(*session, QStringLiteral("curauswahl"), {3, 1, 0, 2});
    db::Cursor& c = cur();
    // The pk field is gone after the reorder, so the fields below are looked up by name.
    EXPECT_FALSE(c.hasField(QStringLiteral("pk")));
    QStringList names;
    for (int r = 0; r < c.rowCount(); ++r)
        names << c.value(r, c.fieldIndex(QStringLiteral("bezeichnung"))).toString();
    EXPECT_EQ(names, (QStringList{"Teil 4", "Teil 2", "Teil 1", "Teil 3"}));
    EXPECT_TRUE(c.value(1, 0).toBool()) << "ticks travel with their rows";
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("interne_id"))).toInt(), 13);
}

TEST_F(AuswahlTest, SortSettingsAreRememberedPerMode) {
    QTemporaryDir dir;
    // Declared before the context that gets a plain pointer to it, so the settings outlive that
    // context.
    auto settings = LocalSettings::open(dir.filePath(QStringLiteral("settings.db")));
    ScopedAppContext context;
    context.context().services.localSettings = settings.get();
    context.context().paths.capplication = QStringLiteral("MIVO");  // writes need a program folder

    AuswahlOptions two = auswahlOptions(2, 4);
    EXPECT_EQ(two.nsortorder, 4) << "the caller's order until a setting exists";
    EXPECT_TRUE(two.nsortzeit) << "\"stuecklzeit\" defaults to 1";
    EXPECT_EQ(two.sortChoices.size(), 5);
    two.nsortorder = 3;
    two.nsortzeit = false;
    // These modes have no sort order to remember, so storing them must leave both keys unset.
    for (int mode : {0, 1, -3})
        storeAuswahlOptions(mode, two);
    EXPECT_EQ(getsetting(QStringLiteral("stuecklsort"), QStringLiteral("unset")).toString(), QStringLiteral("unset"));
    EXPECT_EQ(getsetting(QStringLiteral("stuecklzeit"), QStringLiteral("unset")).toString(), QStringLiteral("unset"));
    storeAuswahlOptions(2, two);
    // Mode 3 offers two orders and keeps its choice under stuecklsorta, so it doesn't overwrite
    // the 3 that mode 2 stored under stuecklsort.
    AuswahlOptions three = auswahlOptions(3, 1);
    EXPECT_EQ(three.sortChoices, (QStringList{"nach Stücklistensortierung", "nach Kategorie"}));
    EXPECT_FALSE(three.showZeit);
    three.nsortorder = 2;
    storeAuswahlOptions(3, three);
    EXPECT_EQ(getsetting(QStringLiteral("stuecklsorta")).toString(), QStringLiteral("2"));
    EXPECT_EQ(getsetting(QStringLiteral("stuecklsort")).toString(), QStringLiteral("3"));
    // The stored order 3 now wins over the 1 passed in by the caller.
    const AuswahlOptions again = auswahlOptions(2, 1);
    EXPECT_EQ(again.nsortorder, 3);
    EXPECT_FALSE(again.nsortzeit);
}

TEST(AuswahlRename, RenamesPlainNamesAndReportsFailures) {
    QTemporaryDir dir;
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(dir.filePath(QStringLiteral("a.pdf"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("c.pdf"))).open(QIODevice::WriteOnly);
    // An empty result means no error. An empty new name counts as nothing to do, and the file
    // stays.
    EXPECT_EQ(renameAttachment(dir.path(), QStringLiteral("a.pdf"), QStringLiteral("")), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
    EXPECT_TRUE(renameAttachment(dir.path(), QStringLiteral("fehlt.pdf"), QStringLiteral("x.pdf"))
                    .endsWith(QStringLiteral("fehlt.pdf nicht vorhanden")));
    // An existing target is refused and not overwritten. This and the other refusals must leave
    // a.pdf in place, because the successful rename at the end needs it.
    EXPECT_TRUE(renameAttachment(dir.path(), QStringLiteral("a.pdf"), QStringLiteral("c.pdf")).contains(QStringLiteral("existiert bereits")));
    // The new name must be a plain file name; one that leads out of the folder is rejected.
    EXPECT_EQ(renameAttachment(dir.path(), QStringLiteral("a.pdf"), QStringLiteral("../b.pdf")),
              QStringLiteral("Umbenennen fehlgeschlagen"));
    EXPECT_EQ(renameAttachment(dir.path(), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.pdf"))));
}

TEST_F(AuswahlTest, DeletionListsAndErrorListShowAllButTheirHiddenColumns) {
    // Of the seven fields one is hidden without the flag and two with it.
    EXPECT_EQ(loeschenColumns(cur(), false).size(), 6u);
    EXPECT_EQ(loeschenColumns(cur(), true).size(), 5u);
    EXPECT_EQ(dLoeschenChoices().front().nwahl, 1);

    db::Cursor& fehler = session->createCursor(
        QStringLiteral("fehler"),
        {{"position", FieldType::Character, 10}, {"meldung", FieldType::Character, 60}, {"id", FieldType::Integer}});
    // The error list opens when there is at least one row; an empty cursor and a null pointer both
    // mean there is nothing to show.
    EXPECT_FALSE(fehlermeldungenOpens(&fehler));
    EXPECT_FALSE(fehlermeldungenOpens(nullptr));
    fehler.append();
    fehler.setValue(QStringLiteral("position"), QStringLiteral("10"));
    fehler.setValue(QStringLiteral("meldung"), QStringLiteral("Bestand zu gering; \"Blech\""));
    fehler.setValue(QStringLiteral("id"), 4711);
    EXPECT_TRUE(fehlermeldungenOpens(&fehler));
    EXPECT_EQ(fehlerColumns(fehler), (std::vector<int>{0, 1}));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fehler.csv"));
    ASSERT_EQ(exportFehler(fehler, file), QString());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The export starts with a UTF-8 byte order mark, separates with semicolons and ends lines
    // with CR LF. The message contains a semicolon and quotes, so it is quoted and its inner
    // quotes are doubled, while the plain 10 stays bare. The hidden id is left out.
    EXPECT_EQ(in.readAll(), QByteArray("\xEF\xBB\xBFposition;meldung\r\n10;\"Bestand zu gering; \"\"Blech\"\"\"\r\n"));
    // A missing folder is not created; the failure comes back as a text.
    EXPECT_FALSE(exportFehler(fehler, dir.filePath(QStringLiteral("fehlt/x.csv"))).isEmpty());
}

}  // namespace
