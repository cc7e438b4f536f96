/*
 * Checks the start page from its pieces up to the widget: the fixed link texts, the merging of
 * values into a template, the writing of the merged page into a temporary folder, and the texts
 * read from the database. The first three tests need no database. The StartseiteDb tests run once
 * per engine on rows inserted by SetUp, for user 7 and a fixed date. The last test joins the
 * pieces: values go into the template, the merged page goes into the view, and a clicked link ends
 * in a registered entry form.
 */
#include "navigator/views/Startseite.h"
#include "navigator/views/forms/StartseiteView.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

// The parent folder is made first because QFile does not create missing folders. ASSERT_TRUE
// leaves only this helper: the test is marked as failed, but its body runs on. The file is closed
// and flushed when f goes out of scope, so a later read sees the whole text.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened reads as a null string, which QString compares equal to an empty
// one. A check on absence therefore needs QFile::exists.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(StartseiteTest, LinkTextsNameExactlyOneActionWithItsNumbers) {
    // A row with std::nullopt expects no link, and its numbers are then not looked at. For actions
    // with one number, second has to come back as 0.
    struct Case {
        const char* target;
        std::optional<LinkAction> action;
        qint64 first, second;
    };
    // The whole text has to match: blanks are allowed after the colon, but nothing may follow the
    // bracket. The prefix may start with a small t, while the action name is case-sensitive.
    // Numbers run from 1 to 2147483647; one more is refused although qint64 could hold it.
    // kapadetails2 needs two numbers, the other actions exactly one.
    const std::vector<Case> cases = {
        {"Tessavorn:position(15)", LinkAction::Position, 15, 0},
        {"Tessavorn: position(15)", LinkAction::Position, 15, 0},
        {"Tessavorn:   auftrag(7)", LinkAction::Auftrag, 7, 0},
        {"tessavorn:aufgab(3)", LinkAction::Aufgabe, 3, 0},
        {"Tessavorn:kapadetails(4)", LinkAction::Kapadetails, 4, 0},
        {"Tessavorn:kapadetails2(4,17)", LinkAction::Kapadetails2, 4, 17},
        {"Tessavorn:position(2147483647)", LinkAction::Position, 2147483647, 0},
        {"Tessavorn:position(15) mehr", std::nullopt, 0, 0},
        {"Tessavorn:position 15", std::nullopt, 0, 0},
        {"Tessavorn:position(15);auftrag(1)", std::nullopt, 0, 0},
        {"Tessavorn:position(-15)", std::nullopt, 0, 0},
        {"Tessavorn:position(0)", std::nullopt, 0, 0},
        {"Tessavorn:position(2147483648)", std::nullopt, 0, 0},
        {"Tessavorn:position(99999999999999999999)", std::nullopt, 0, 0},
        {"Tessavorn:position(1.5)", std::nullopt, 0, 0},
        {"Tessavorn:kapadetails(4,17)", std::nullopt, 0, 0},
        {"Tessavorn:kapadetails2(4)", std::nullopt, 0, 0},
        {"Tessavorn:Position(15)", std::nullopt, 0, 0},
        {"Tessavorn:docmd(1)", std::nullopt, 0, 0},
        {"Tessavorn:", std::nullopt, 0, 0},
        {"http://example.org/position(15)", std::nullopt, 0, 0},
        {"position(15)", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<StartLink> link = parseLink(QString::fromLatin1(c.target));
        // This has to be an ASSERT: past this point both optionals are dereferenced, which needs
        // them to be filled together.
        ASSERT_EQ(link.has_value(), c.action.has_value()) << c.target;
        if (!link)
            continue;
        EXPECT_EQ(link->action, *c.action) << c.target;
        EXPECT_EQ(link->first, c.first) << c.target;
        EXPECT_EQ(link->second, c.second) << c.target;
        // Writers and the handling share one wording.
        const std::optional<StartLink> again = parseLink(linkTarget(*link));
        ASSERT_TRUE(again) << c.target;
        EXPECT_EQ(again->action, link->action);
        EXPECT_EQ(again->first, link->first);
        EXPECT_EQ(again->second, link->second);
    }
    // The caption is escaped while the markup around it is not, so a customer name with < or &
    // cannot break the page.
    EXPECT_EQ(linkLine({LinkAction::Position, 15, 0}, QStringLiteral("A-1 Pos.2 <Müller & Söhne>")),
              QStringLiteral("<a href=\"Tessavorn:position(15)\">A-1 Pos.2 &lt;Müller &amp; Söhne&gt;</a><br>"));
}

TEST(StartseiteTest, PlaceholdersAreReplacedOnlyByTheirValues) {
    // The value of termine looks like a placeholder itself, which shows whether the merge reads
    // its own output again.
    const QHash<QString, QString> values{{QStringLiteral("datum"), QStringLiteral("Montag, 4. März 2024")},
                                         {QStringLiteral("termine"), QStringLiteral("<<datum>>")}};
    struct Case {
        const char* text;
        const char* merged;
    };
    // Unknown names and expressions turn into nothing, so the three in one row leave only the two
    // bars between them. An opening mark without its end stays as text. Of three angle brackets in
    // a row, the inner two form the mark and the outer one is kept.
    const std::vector<Case> cases = {
        {"<p><<datum>></p>", "<p>Montag, 4. März 2024</p>"},
        {"<< datum >>", "Montag, 4. März 2024"},
        {"<<termine>>", "<<datum>>"},  // a value is not read again as a template
        {"a<<unbekannt>>b", "ab"},
        {"<<datum + 1>>|<<1+1>>|<<getenv('HOME')>>", "||"},
        {"<<datum", "<<datum"},
        {"<<<datum>>>", "<Montag, 4. März 2024>"},
        {"ohne Platzhalter", "ohne Platzhalter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mergeTemplate(QString::fromUtf8(c.text), values), QString::fromUtf8(c.merged)) << c.text;
}

TEST(StartseiteTest, TheTemplateIsMergedIntoTheTemporaryFolderBesideItsFiles) {
    QTemporaryDir program, temp;
    const QString folder = QDir(program.path()).filePath(QStringLiteral("html/start"));
    const QString page = QDir(folder).filePath(QStringLiteral("start.htm"));
    writeFile(page, "<html><<datum>></html>");
    writeFile(QDir(folder).filePath(QStringLiteral("logo.png")), "png");
    const QHash<QString, QString> values{{QStringLiteral("datum"), QStringLiteral("heute")}};
    // The second argument asks for a single page, the third for appending. With both false the
    // neighbouring files are copied too. value_or turns a missing result into an empty path, so
    // the next check fails instead of reading an empty optional.
    const QString out = startseite(page, false, false, values, temp.path()).value_or(QString());
    EXPECT_EQ(out, QDir(temp.path()).filePath(QStringLiteral("start.htm")));
    EXPECT_EQ(readFile(out), QStringLiteral("<html>heute</html>"));
    EXPECT_EQ(readFile(QDir(temp.path()).filePath(QStringLiteral("logo.png"))), QStringLiteral("png"));
    EXPECT_EQ(readFile(page), QStringLiteral("<html><<datum>></html>")) << "the template itself stays";
    // Appended to the page, and a single page copies nothing beside it.
    QTemporaryDir single;
    // This first call creates the page that the next one appends to, which is why the text appears
    // twice in the end.
    startseite(page, true, false, values, single.path());
    EXPECT_EQ(startseite(page, true, true, values, single.path()).value_or(QString()), QDir(single.path()).filePath(QStringLiteral("start.htm")));
    EXPECT_EQ(readFile(QDir(single.path()).filePath(QStringLiteral("start.htm"))), QStringLiteral("<html>heute</html><html>heute</html>"));
    EXPECT_FALSE(QFile::exists(QDir(single.path()).filePath(QStringLiteral("logo.png"))));
    // A missing template gives no page.
    EXPECT_FALSE(startseite(QDir(folder).filePath(QStringLiteral("fehlt.htm")), false, false, values, temp.path()));
    EXPECT_FALSE(startseite(QString(), false, false, values, temp.path()));
    // A template without a folder part is shown as it stands.
    const QString before = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back below before other
    // tests run. The checks in between are EXPECTs, so a failing one does not skip the restore.
    QDir::setCurrent(folder);
    EXPECT_EQ(startseite(QStringLiteral("start.htm"), false, false, values, temp.path()).value_or(QString()), QStringLiteral("start.htm"));
    QDir::setCurrent(before);
}

// The members are destroyed in reverse order: the context holding a plain pointer to the database
// goes first, then the connection, then the scratch database. Reordering them would change that.
class StartseiteDb : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"histuser", "auftrag", "auftragdetail", "adresse", "aufgaben", "aufuser"});
        db->setCatalog(&schema::Registry::instance());
        // The context only borrows the connection; the fixture's unique_ptr keeps owning it.
        context.context().tenant.database = db.get();
        context.context().user.nuserlogin = 7;
        // The name carries an umlaut, & and angle brackets, so the expected links below also prove
        // the escaping.
        exec("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, ?)", {QStringLiteral("Müller & <Söhne>")});
        exec("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (2, 'MEIER')");
        // The flag is bound as a value, so the SQL text does not depend on how an engine writes a
        // boolean.
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (10, 11, 'A-10', 1, ?)", {false});
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (11, 11, 'A-11', 2, ?)", {false});
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (12, 11, 'A-12', 99, ?)", {false});
        exec("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (30, 10, '2')");
        // Delivery notes: open with a position, open without one, invoiced.
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (20, 14, 'L-2', 2, ?)", {false});
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (21, 14, 'L-1', 2, ?)", {false});
        // Orders 21 and 22 each miss the list for one reason alone: 21 has no position but is not
        // invoiced, 22 has position 41 but is invoiced.
        exec("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_lber) VALUES (22, 14, 'L-3', 2, ?)", {true});
        exec("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (40, 20, '1')");
        exec("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (41, 22, '1')");
        // Order 10 changed five times, then order 11, position 30 and order 12 (whose address is gone).
        int minute = 0;
        for (int i = 0; i < 5; ++i)
            history(7, "AUFTRAG", 10, minute++);
        // Small letters and a trailing blank: the table name has to be recognised all the same.
        history(7, "auftrag ", 11, minute++);
        history(7, "AUFTRAGDETAIL", 30, minute++);
        history(7, "AUFTRAG", 12, minute++);
        history(8, "AUFTRAG", 11, minute++);  // another user's
        // Tasks.
        task(50, 1, "gestern fällig", today.addDays(-1), 7, false);
        task(51, 0, "heute", today, 7, false);
        task(52, 2, "zugewiesen", today.addDays(2), 9, false);
        // Task 52 belongs to user 9; this row alone brings it onto the page of user 7.
        exec("INSERT INTO aufuser (afu_nid, afu_naufid, afu_nperid) VALUES (1, 52, 7)");
        task(53, 1, "erledigt", today, 7, true);
        task(54, 5, "andere Art", today, 7, false);
        task(55, 1, "fremd", today, 9, false);
    }
    void exec(const char* sql, const QVariantList& values = {}) { db->exec(QString::fromUtf8(sql), values); }
    // The minute is padded to two digits, so 7 becomes 10:07:00, and has to stay below 60. The
    // callers count it up, which makes later calls newer entries.
    void history(int user, const char* table, qint64 id, int minute) {
        exec("INSERT INTO histuser (nuser, dupdated, ctable, nid) VALUES (?, ?, ?, ?)",
             {user, QStringLiteral("2024-03-01 10:%1:00").arg(minute, 2, 10, QLatin1Char('0')), QString::fromLatin1(table), id});
    }
    void task(qint64 id, int kind, const char* subject, const QDate& date, int user, bool done) {
        exec("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_cbetreff, auf_ddate, auf_ctime, auf_nuser, auf_lerledigt) "
             "VALUES (?, ?, ?, ?, '09:30', ?, ?)",
             {id, kind, QString::fromUtf8(subject), date, user, done});
    }
    // A fixed day instead of the clock, so the expected dates stay true whenever the test runs.
    const QDate today{2024, 3, 4};
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
};

TEST_P(StartseiteDb, TheValuesLinkTheUsersRecentWorkTasksAndOpenDeliveryNotes) {
    const QHash<QString, QString> v = startPageValues(*db, 7, today, false);
    EXPECT_EQ(v.value(QStringLiteral("aufgaben")), QStringLiteral("Zuletzt bearbeitet"));
    EXPECT_EQ(v.value(QStringLiteral("termine")), QStringLiteral("Nächste Aufgaben/Termine"));
    EXPECT_EQ(v.value(QStringLiteral("nachrichten")), QStringLiteral("Lieferscheine"));
    EXPECT_FALSE(v.value(QStringLiteral("datum")).isEmpty());
    // Order 11 (10:05) stands before order 10 (last changed 10:04). Position 30 comes after both
    // although its entry from 10:06 is newer.
    EXPECT_EQ(v.value(QStringLiteral("aufgaben_text")),
              QStringLiteral("<a href=\"Tessavorn:auftrag(11)\">A-11 MEIER</a><br>"
                             "<a href=\"Tessavorn:auftrag(10)\">A-10 Müller &amp; &lt;Söhne&gt;</a><br>"
                             "<a href=\"Tessavorn:position(30)\">A-10 Pos.2 Müller &amp; &lt;Söhne&gt;</a><br>"))
        << "one link for five changes; the order without address gives none";
    // Without the last argument, the list begins at today: 51 on the 4th, then 52 on the 6th.
    EXPECT_EQ(v.value(QStringLiteral("termine_text")),
              QStringLiteral("<a href=\"Tessavorn:aufgab(51)\">04.03.2024 09:30 heute</a><br>"
                             "<a href=\"Tessavorn:aufgab(52)\">06.03.2024 09:30 zugewiesen</a><br>"));
    EXPECT_EQ(v.value(QStringLiteral("nachrichten_text")), QStringLiteral("<a href=\"Tessavorn:auftrag(20)\">L-2 MEIER</a><br>"))
        << "without positions or invoiced: not listed";
    // "start_alltasks": the task of yesterday too, dated first.
    EXPECT_TRUE(startPageValues(*db, 7, today, true)
                    .value(QStringLiteral("termine_text"))
                    .startsWith(QStringLiteral("<a href=\"Tessavorn:aufgab(50)\">03.03.2024 09:30 gestern fällig</a><br>")));
}

TEST_P(StartseiteDb, ThePageShowsTheTemplateAndRunsOnlyItsFixedLinks) {
    QTemporaryDir program, temp;
    // The template is looked up below html in the program folder and the merged page is written to
    // the temporary folder, so both paths must be set before the refresh.
    context.context().paths.cdefpath = program.path();
    context.context().paths.ctempdir = temp.path();
    writeFile(QDir(program.path()).filePath(QStringLiteral("html/startseite/startseite.htm")),
              "<html><body><h3><<aufgaben>></h3><<aufgaben_text>><<unbekannt>></body></html>");
    // viewFor can only find views that have been registered.
    registerListViews();
    lists::ListRequest r;
    r.db = db.get();
    r.userId = 7;
    r.startPage = QStringLiteral("startseite/startseite.htm");
    const ViewEntry* entry = viewFor({&r, 1});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("startseite"));
    lists::ListRequest group = r;
    group.startPage.clear();
    const ViewEntry* none = viewFor({&group, 1});
    // Without a start page, no view or a different one is right; the null test comes first because
    // none is dereferenced after it.
    EXPECT_TRUE(!none || none->name != QStringLiteral("startseite"));

    StartseiteView view;
    view.resize(1000, 600);
    view.show();
    view.refresh({&r, 1});
    EXPECT_EQ(view.page(), QDir(temp.path()).filePath(QStringLiteral("startseite.htm")));
    // The plain text shows the name with its original characters again: what was escaped for the
    // page is undone by the browser.
    EXPECT_TRUE(view.browser()->toPlainText().contains(QStringLiteral("A-10 Müller & <Söhne>")));
    EXPECT_FALSE(view.browser()->toHtml().contains(QStringLiteral("unbekannt")));

    std::vector<qint64> opened;
    // The handler notes the first argument of each call. It refers to the local vector, so it is
    // unregistered before the vector goes away.
    nav::registerEntryForm(QStringLiteral("position"), [&](const nav::EntryFormCall& call) {
        opened.push_back(call.args.value(0).toLongLong());
        return true;
    });
    const QUrl shown = view.browser()->source();
    // The signal is emitted directly, so no mouse position is needed. Of the six targets only the
    // first is a valid wording; the others add text or a query, have a negative number or use
    // another scheme.
    for (const char* target : {"Tessavorn: position(15)", "Tessavorn:position(15) mehr", "Tessavorn:position(-15)",
                               "Tessavorn:position(15)?x=1", "http://example.org/position(15)", "file:///etc/passwd"})
        emit view.browser()->anchorClicked(QUrl(QString::fromLatin1(target)));
    nav::unregisterEntryForm(QStringLiteral("position"));
    EXPECT_EQ(opened, std::vector<qint64>{15}) << "only the fixed wording opens";
    EXPECT_EQ(view.browser()->source(), shown) << "the page stays";
    // Runs only with the variable set: the shipped page replaces the small template and a picture
    // of the view is saved.
    if (const char* shots = std::getenv("MIVO_VIEW_SHOTS")) {
        writeFile(QDir(program.path()).filePath(QStringLiteral("html/startseite/startseite.htm")),
                  readFile(QStringLiteral(MIVO_SOURCE_DIR "/shipped/html/startseite/startseite.htm")).toUtf8());
        view.refresh({&r, 1});
        view.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("startseite.png")));
    }

    // A missing template leaves the area empty.
    r.startPage = QStringLiteral("startseite/fehlt.htm");
    // The view still holds the earlier page here, so the checks show that a failed refresh clears
    // it.
    view.refresh({&r, 1});
    EXPECT_TRUE(view.page().isEmpty());
    EXPECT_TRUE(view.browser()->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, StartseiteDb, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::views
