// The terminal tables (dBase files written here, as the terminal system leaves them) turned into
// working days, come and go bookings, work bookings and day plans.
#include "platform/db/Cursor.h"
#include "platform/dbf/DbfTable.h"
#include "tests/time/imports/ImportTenant.h"
#include "time/imports/Terminalimport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace mivo {
namespace {

using test::t;
using time::imports::Terminalauftrag;
using time::imports::terminalImport;

// The date is a Monday; the tests reach other days as offsets from it.
const QDate kMontag(2025, 3, 3);

// Fixture with a single known person, Anna on badge 101, whose model asks for 8 hours. A test
// writes the terminal tables into kaba with mvs and def, calls lauf, and then reads the result
// back from the tenant.
class Terminalimport : public test::ImportTenant {
protected:
    // The tenant must stand before the model can be inserted, and the model before the badge,
    // which takes its id.
    void SetUp() override {
        ImportTenant::SetUp();
        modellId = modell("Normal", {{8, "07:00", "16:00", 8}});
        anna = badge("Anna", "101", modellId);
    }

public:
    // Each call opens its own session, so a repeated run reads what the earlier one saved and not
    // rows still held in memory. "Today" is fixed at the Friday, 7 March 2025, which makes a stamp
    // at kMontag + 10 a future one whatever the real date is. The optional callback runs after the
    // import has read its rows and before it writes them.
    time::imports::Importbericht lauf(std::function<void()> vorDemSchreiben = {}) {
        auto s = session();
        Terminalauftrag a;
        a.ordner = kaba;
        a.heute = kMontag.addDays(4);
        a.vorDemSchreiben = std::move(vorDemSchreiben);
        return terminalImport(*s, a);
    }
    // The standard day: come 7.00, go 12.00, come 12.30, go 16.15.
    void tagVonAnna() {
        // A row holds date, badge, running number, 1 for come or 2 for go, then two times. Times
        // are written hh.mm, so 16.15 is 16:15 and not a quarter of an hour in decimals. The fifth
        // value gives the day's from and to, the sixth the moment of the booking: 7.00 and 6.58
        // become azi_cvon 07:00 and a come at 06:58.
        mvs({{kMontag, 101, 1, 1, 7.00, 6.58}, {kMontag, 101, 2, 2, 12.00, 12.01}, {kMontag, 101, 3, 1, 12.30, 12.29},
             {kMontag, 101, 4, 2, 16.15, 16.17}});
    }
    // A fingerprint for "nothing written" over the five tables. The counts go without live(), so
    // they are not narrowed to live rows. A changed value in an existing row does not show here
    // and needs its own check.
    int alleZeilen() {
        return zahl(t("SELECT COUNT(*) FROM istzeit")) + zahl(t("SELECT COUNT(*) FROM arbeitszeitist")) +
               zahl(t("SELECT COUNT(*) FROM tagplan")) + zahl(t("SELECT COUNT(*) FROM person")) +
               zahl(t("SELECT COUNT(*) FROM zeitherkunft"));
    }
    qint64 modellId = 0, anna = 0;
};

TEST_P(Terminalimport, StampsMakeTheDayWithBreakHoursAndOvertime) {
    tagVonAnna();
    // From and to are hh.mm like the stamps, but the fifth value is a duration in decimal hours:
    // 7.00 to 12.00 is 5.0, and 12.30 to 16.15 would be 3.75.
    def({{kMontag, 101, 7.00, 12.00, 5.0, 1234567, 40}});
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("12345")}});
    insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Sägen")}});  // not step 40
    const auto b = lauf();
    ASSERT_TRUE(b.ok()) << b.meldungen.join(u'\n').toStdString();

    const qint64 tag = tagAm(anna, kMontag);
    ASSERT_GT(tag, 0) << b.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(tagfeld(tag, "azi_cvon").toString(), t("07:00"));
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("16:15"));
    // The gap between the go at 12:00 and the come at 12:30 is the break, 0.5 hours. 07:00 to
    // 16:15 spans 9.25 hours, less the break 8.75. The overtime of 1.25 is the full span of 9.25
    // over the model's 8 hours; the break is not taken off there.
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_npause").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8.75);
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstueber").toDouble(), 1.25);
    // Come and go at the booked clock times (mvs_gest), without a day id.
    const qint64 kommt = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nart = 7") + live()).toLongLong();
    // The query has no order, so it relies on one live go for the day. The stamps at 12:01 and
    // 12:29 only shape the break; as bookings of their own they could turn up here in place of
    // 16:17.
    const qint64 geht = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nart = 8") + live()).toLongLong();
    EXPECT_EQ(zeitfeld(kommt, "ist_ddatum"), um(kMontag, 6, 58));
    EXPECT_EQ(zeitfeld(geht, "ist_ddatum"), um(kMontag, 16, 17));
    EXPECT_EQ(feld(kommt, "ist_naziid"), 0);
    // The work booking on the order of the first five digits, the step made as "NN".
    const qint64 arbeit = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nart = 2") + live()).toLongLong();
    EXPECT_EQ(feld(arbeit, "ist_naufid"), auftrag);
    EXPECT_EQ(feld(arbeit, "ist_naziid"), tag);
    EXPECT_EQ(feld(arbeit, "ist_narbid"), 40);
    EXPECT_DOUBLE_EQ(feld(arbeit, "ist_nte"), 5.0);
    // The one number 1234567 feeds two fields: its first five digits, 12345, find the order, and
    // its first six are kept as the position text.
    EXPECT_EQ(scalar(t("SELECT ist_cpos FROM istzeit WHERE ist_nid = ?"), {arbeit}).toString().trimmed(), t("123456"));
    EXPECT_EQ(scalar(t("SELECT arb_cbez FROM arbeitsschritte WHERE arb_nid = 40")).toString().trimmed(), t("NN"));
    // The work booking points to its day plan through ist_ntagid. No plan existed before, so the
    // import made this one, with the booking's 5 hours as its actual time.
    const qint64 plan = qint64(feld(arbeit, "ist_ntagid"));
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {plan}).toDouble(), 5.0);
}

TEST_P(Terminalimport, OnAHolidayOfTheModelTheWholeDurationIsOvertime) {
    // The second model adds an entry with zero hours, the one that counts once the Monday is a
    // holiday. With nothing to subtract, the whole span of 9.25 hours is overtime, against 1.25 on
    // an ordinary Monday.
    const qint64 mitFeiertag = modell("Mit Feiertag", {{8, "07:00", "16:00", 8}, {9, "00:00", "00:00", 0}});
    db->exec(t("UPDATE person SET per_nazeid = ? WHERE per_nid = ?"), {mitFeiertag, anna});
    feiertag(kMontag);
    tagVonAnna();
    // The table has to exist even when it has no rows, since a missing def ends the run with an
    // error.
    def({});
    ASSERT_TRUE(lauf().ok());
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(anna, kMontag), "azi_nstueber").toDouble(), 9.25);
}

TEST_P(Terminalimport, SingleStampsUnknownBadgesAndStampsAfterToday) {
    mvs({{kMontag, 101, 1, 1, 7.00, 7.00},                       // one stamp: come, no go
         {kMontag, 4711, 1, 1, 8.00, 8.00}, {kMontag, 4711, 2, 2, 9.30, 9.30},
         {kMontag.addDays(10), 101, 1, 1, 7.00, 7.00}});        // after today
    def({{kMontag.addDays(1), 101, 7.00, 8.00, 1.0, 12345, 0}});  // a day without stamps
    const auto b = lauf();
    ASSERT_TRUE(b.ok());
    EXPECT_GT(tagAm(anna, kMontag), 0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nart = 7") + live(), {anna}), 1);
    // A lone stamp counts as a come; no go is made up for it, yet the day itself is created.
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nart = 8") + live(), {anna}), 0);
    // Work rows hang on a stamped day: Tuesday has a def row but no stamps, so neither a booking
    // nor a day comes of it.
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nart = 2") + live()), 0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM arbeitszeitist WHERE azi_ddatum > ?") + live(), {kMontag}), 0);
    // An unknown badge does not lose its stamps. The import creates a person named after the badge
    // and stores the badge as personnel number, so the day has an owner.
    const qint64 neu = scalar(t("SELECT per_nid FROM person WHERE per_cname = 'unbekannt 4711'")).toLongLong();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(scalar(t("SELECT per_cnummer FROM person WHERE per_nid = ?"), {neu}).toString().trimmed(), t("4711"));
    // 8.00 to 9.30 is 1.5 hours; reading the stamps as decimals would give 1.3.
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(neu, kMontag), "azi_nstd").toDouble(), 1.5);
}

TEST_P(Terminalimport, ASecondRunKeepsEveryIdAndLeavesRowsMadeHere) {
    tagVonAnna();
    def({{kMontag, 101, 7.00, 12.00, 5.0, 12345, 0}, {kMontag, 101, 12.30, 16.15, 3.75, 12345, 0}});
    // A booking entered here and a plan of the planner on another step stay as they are.
    const qint64 vonHand = buchung(0, anna, 2, um(kMontag, 13), um(kMontag, 14), 1.0, {{t("ist_ddatum2"), time::stempel(um(kMontag, 13))}});
    // The plan is for step 9 while the imported rows carry step 0, so the import must make its own
    // plan instead of adding to this one.
    const qint64 geplant = insert("tagplan", "tag_nid", {{t("tag_dfert"), kMontag}, {t("tag_nperid1"), anna}, {t("tag_narbid"), 9},
                                                          {t("tag_tist"), 2.0}});
    ASSERT_TRUE(lauf().ok());
    const QStringList felder = {t("ist_nart"), t("ist_ddatum"), t("ist_nte"), t("ist_ntagid"), t("ist_naziid")};
    // These lists are taken after the first run and compared after the second, so a row deleted
    // and made anew under another id would show as a difference.
    const QStringList erst = zeilen("istzeit", "ist_nid", felder);
    const QStringList plaene = zeilen("tagplan", "tag_nid", {t("tag_tist")});
    const QStringList tage = zeilen("arbeitszeitist", "azi_nid", {t("azi_cvon"), t("azi_cbis")});
    // Both work bookings share one plan, which holds their summed hours.
    EXPECT_EQ(zahl(t("SELECT COUNT(DISTINCT ist_ntagid) FROM istzeit WHERE ist_nart = 2 AND ist_nid <> ?") + live(), {vonHand}), 1);
    // 5.0 and 3.75 hours have the same day, person, order number and step, and so add up to 8.75
    // in one plan.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT MAX(tag_tist) FROM tagplan WHERE tag_nid <> ?") + live(), {geplant}).toDouble(), 8.75);

    ASSERT_TRUE(lauf().ok());
    EXPECT_EQ(zeilen("istzeit", "ist_nid", felder), erst);
    EXPECT_EQ(zeilen("tagplan", "tag_nid", {t("tag_tist")}), plaene);
    EXPECT_EQ(zeilen("arbeitszeitist", "azi_nid", {t("azi_cvon"), t("azi_cbis")}), tage);
    EXPECT_DOUBLE_EQ(feld(vonHand, "ist_nte"), 1.0);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?") + live(), {geplant}).toDouble(), 2.0);
}

TEST_P(Terminalimport, APlannersPlanGainsTheHoursOnceAndADayEnteredHereStays) {
    tagVonAnna();
    def({{kMontag, 101, 7.00, 12.00, 5.0, 12345, 40}});
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("12345")}});
    insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Sägen")}});
    // The insert hands out the id itself, so the step is renumbered afterwards to the 40 used in
    // the def row. It is the only row in the table, which is why no condition is needed.
    db->exec(t("UPDATE arbeitsschritte SET arb_nid = 40"));
    const qint64 geplant = insert("tagplan", "tag_nid", {{t("tag_dfert"), kMontag}, {t("tag_nperid1"), anna}, {t("tag_narbid"), 40},
                                                          {t("tag_naufid"), auftrag}, {t("tag_tist"), 2.0}, {t("tag_nsoll"), 6.0}});
    // The day entered here differs on purpose from the stamps, which say 07:00 to 16:15. The
    // import reports it as already recorded, leaves its times alone and still hangs the work
    // booking on it.
    const qint64 tag = arbeitstag(anna, kMontag, "06:00", "14:00", 0.25);
    for (int lauf_ = 0; lauf_ < 2; ++lauf_) {
        SCOPED_TRACE(lauf_);
        const auto b = lauf();
        ASSERT_TRUE(b.ok());
        EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("bereits erfasst")));
        // The planner's 2 hours plus the imported 5 make 7 after both runs. The second run has to
        // know what it added before, or the plan would grow to 12.
        EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {geplant}).toDouble(), 7.0);
        EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_nsoll FROM tagplan WHERE tag_nid = ?"), {geplant}).toDouble(), 6.0);
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM tagplan WHERE 1 = 1") + live()), 1);
        EXPECT_EQ(tagfeld(tag, "azi_cvon").toString(), t("06:00"));
        EXPECT_EQ(tagAm(anna, kMontag), tag);
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nart = 2 AND ist_naziid = ? AND ist_ntagid = ?") + live(), {tag, geplant}), 1);
    }
    // The bookings leave the terminal: the planner's plan is back to its own hours.
    def({});
    ASSERT_TRUE(lauf().ok());
    // With the def table now empty, the earlier import's 5 hours are taken off again, 7 back to 2,
    // and its booking is no longer live. The plan itself stays because the planner made it.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {geplant}).toDouble(), 2.0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nart = 2") + live()), 0);
}

// Broken stamps are counted and passed over; two work rows starting at the same minute are two
// bookings that keep their ids from run to run; a step of the masters gives its cost centre.
TEST_P(Terminalimport, BrokenStampsSameStartsAndTheStepsCostCentre) {
    // Three of the five stamps are unusable, the number the message must name. The two good ones
    // at 7.00 and 15.00 still make a day, which the work rows below need.
    mvs({{kMontag, 101, 1, 1, 7.00, 7.00}, {kMontag, 101, 2, 2, 15.00, 15.00},
         {kMontag, 101, 3, 1, 7.75, 7.75},   // 75 minutes
         {kMontag, 0, 4, 1, 8.00, 8.00},     // no badge
         {QDate(), 101, 5, 1, 8.00, 8.00}});  // no date
    // Person, day and start are equal in both rows, so the start alone cannot tell them apart on a
    // second run.
    def({{kMontag, 101, 7.00, 10.00, 3.0, 12345, 41}, {kMontag, 101, 7.00, 9.00, 2.0, 12345, 0}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Schweißen")}, {t("arb_nkosid"), 77}});
    db->exec(t("UPDATE arbeitsschritte SET arb_nid = 41 WHERE arb_nid = ?"), {schritt});
    const auto b = lauf();
    ASSERT_TRUE(b.ok()) << b.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("3 Stempel ohne gültiges Datum, Ausweis oder Uhrzeit"))) << b.meldungen.join(u'\n').toStdString();
    const QStringList felder = {t("ist_tbeginn"), t("ist_nte"), t("ist_narbid"), t("ist_nkosid")};
    const QString arbeiten = t("SELECT COUNT(*) FROM istzeit WHERE ist_nart = 2") + live();
    EXPECT_EQ(zahl(arbeiten), 2);
    // The cost centre 77 is set on the step, not in the def row, and is copied from there into the
    // booking.
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nart = 2 AND ist_narbid = 41 AND ist_nkosid = 77") + live()), 1);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM arbeitsschritte")), 1);  // step 41 stands, nothing made
    const QStringList erst = zeilen("istzeit", "ist_nid", felder);
    ASSERT_TRUE(lauf().ok());
    EXPECT_EQ(zeilen("istzeit", "ist_nid", felder), erst);
}

// Only stamps after today: nothing to read, nothing written, no failure.
TEST_P(Terminalimport, NoStampsUpToTodayWriteNothing) {
    // The only stamp falls on 13 March, after the run's "today". The valid def row for Monday does
    // not help: without stamps there is no day to book on, and the run still ends as a success.
    mvs({{kMontag.addDays(10), 101, 1, 1, 7.00, 7.00}});
    def({{kMontag, 101, 7.00, 8.00, 1.0, 12345, 0}});
    const int vorher = alleZeilen();
    const auto b = lauf();
    EXPECT_TRUE(b.ok());
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("keine Stempel bis heute"))) << b.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(alleZeilen(), vorher);
}

TEST_P(Terminalimport, BadFolderOrTablesWriteNothing) {
    struct Fall {
        const char* name;
        // Each case receives the fixture as a Terminalimport&. Through such a reference the test
        // class, derived from it, reaches only public members, which is why tagVonAnna stands
        // under public.
        std::function<void(Terminalimport&)> vorbereiten;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no folder", [](Terminalimport& f) { QDir(f.kaba).removeRecursively(); }, "Ordner der Terminaldaten"},
        {"no def table", [](Terminalimport& f) { f.tagVonAnna(); }, "„def“ fehlt"},
        {"mvs cut in its header",
         [](Terminalimport& f) {
             f.tagVonAnna();
             f.def({});
             QFile m(QDir(f.kaba).filePath(t("MVS.DBF")));
             ASSERT_TRUE(m.open(QIODevice::ReadWrite));
             // A dBase header begins with a 32-byte block, so 20 bytes end before the column list.
             m.resize(20);
         },
         "kann nicht gelesen werden"},
        {"mvs without a column",
         [](Terminalimport& f) {
             f.def({});
             // The file name is in lower case here, and the expected message is about a column, so
             // the table must be found under this spelling too.
             ASSERT_TRUE(test::writeDbf(QDir(f.kaba).filePath(t("mvs.dbf")), {{"MVS_DATUM", 'D', 8}, {"MVS_PRSNR", 'N', 6}},
                                        {{false, {"20250303", "101"}}}));
         },
         "Spalte „mvs_stpnr“"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // An earlier case may have removed the folder or left a damaged table in it, so each one
        // starts with an empty folder.
        QDir(kaba).removeRecursively();
        QDir().mkpath(kaba);
        f.vorbereiten(*this);
        // Counted after the preparation, so only what the import does can change the figure.
        const int vorher = alleZeilen();
        const auto b = lauf();
        EXPECT_EQ(b.exitCode, 1);
        EXPECT_TRUE(b.meldungen.join(u'\n').contains(t(f.meldung))) << b.meldungen.join(u'\n').toStdString();
        EXPECT_EQ(alleZeilen(), vorher);
    }
}

TEST_P(Terminalimport, ASaveOfAnotherUserBetweenReadAndWriteIsNamedAndNothingIsLost) {
    tagVonAnna();
    def({{kMontag, 101, 7.00, 12.00, 5.0, 0, 9}});
    const qint64 geplant = insert("tagplan", "tag_nid", {{t("tag_dfert"), kMontag}, {t("tag_nperid1"), anna}, {t("tag_narbid"), 9},
                                                          {t("tag_tist"), 2.0}});
    const int vorher = alleZeilen();
    // The other user needs a connection of their own, so that the save is committed independently
    // of the import's session.
    auto zweite = connect();
    const auto b = lauf([&] {
        // The planner saves the same plan while the import works.
        auto s = session(zweite.get());
        // The import has already read the plan with 2.0 hours when this save makes it 3.0. Its own
        // write must then be refused, as it would put 7.0 over the planner's new value.
        db::Cursor& c = s->openTable(t("tagplan"), t("tp"), db::OpenSpec::byKey(t("tag_nid"), geplant));
        c.setValue(t("tag_tist"), db::Value::numeric(3.0, 2));
        ASSERT_TRUE(s->commitAll().ok);
    });
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("tagplan"))) << b.meldungen.join(u'\n').toStdString();
    // The refusal takes the whole run with it: the new day and bookings are not kept either,
    // though only the plan was in conflict.
    EXPECT_EQ(alleZeilen(), vorher);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {geplant}).toDouble(), 3.0);
    // The next run adds to the planner's saved hours.
    ASSERT_TRUE(lauf().ok());
    // 3.0 saved by the planner plus 5.0 from the terminal. Nothing was left over from the failed
    // run, so the hours are added just once.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {geplant}).toDouble(), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Terminalimport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// The fixture files read alike here and by an independent dBase reader.
TEST(TerminalTabellen, FixtureFilesReadAlikeByAnotherReader) {
    QTemporaryDir ordner;
    const QString kaba = ordner.path();
    // Both rows use values where hh.mm matters, and badges of different length, so padding in the
    // number columns is read as well.
    test::writeDbf(QDir(kaba).filePath(t("MVS.DBF")),
                   {{"MVS_DATUM", 'D', 8}, {"MVS_PRSNR", 'N', 6}, {"MVS_ANG", 'N', 5, 2}, {"MVS_GEST", 'N', 5, 2}},
                   {{false, {"20250303", "101", "7.00", "6.58"}}, {false, {"20250303", "4711", "16.15", "16.17"}}});
    QProcess py;
    py.start(QFile::exists(t("/usr/bin/python3")) ? t("/usr/bin/python3") : t("python3"), {t("-c"), t("import sys, dbfread\n"
                                       "for r in dbfread.DBF(sys.argv[1]):\n"
                                       "    print(r['MVS_DATUM'].isoformat(), int(r['MVS_PRSNR']), '%.2f' % r['MVS_ANG'], '%.2f' % r['MVS_GEST'])"),
                                    QDir(kaba).filePath(t("MVS.DBF"))});
    ASSERT_TRUE(py.waitForFinished(30000));
    // Only the missing module leads to a skip. Any other failure of the script goes on to the
    // comparison, where its incomplete output does not match.
    if (py.exitCode() != 0 && QString::fromUtf8(py.readAllStandardError()).contains(t("No module named")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    const QStringList dort = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const auto tabelle = dbf::DbfTable::read(QDir(kaba).filePath(t("MVS.DBF")));
    ASSERT_TRUE(tabelle);
    QStringList hier;
    // Builds the same text as the script prints, such as "2025-03-03 101 7.00 6.58". The date
    // arrives as yyyyMMdd and is turned into ISO form, and both sides use two decimals, so the
    // lists can be compared as strings.
    for (int r = 0; r < tabelle->count(); ++r)
        hier << t("%1 %2 %3 %4")
                    .arg(QDate::fromString(tabelle->value(r, t("mvs_datum")).toString(), t("yyyyMMdd")).toString(Qt::ISODate))
                    .arg(qint64(tabelle->value(r, t("mvs_prsnr")).toDouble()))
                    .arg(tabelle->value(r, t("mvs_ang")).toDouble(), 0, 'f', 2)
                    .arg(tabelle->value(r, t("mvs_gest")).toDouble(), 0, 'f', 2);
    EXPECT_EQ(hier, dort);
    // The digits after the point are minutes: 7.45 is 07:45, while 7.75 would be 75 minutes and
    // gives an invalid time, which is how a broken stamp is recognised.
    EXPECT_EQ(time::imports::uhrzahl(7.45), QTime(7, 45));
    EXPECT_FALSE(time::imports::uhrzahl(7.75).isValid());
}

}  // namespace
}  // namespace mivo
