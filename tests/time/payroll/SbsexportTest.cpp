// The SBS month file from stored days on both engines: the golden file of two persons in
// March, one `sbs` row per person and month, and a folder that cannot take the file leaves
// neither a file nor a row.
#include "tests/time/ZeitTenant.h"

#include "tests/support/Schreibfehler.h"
#include "time/payroll/Sbsexport.h"

#include <QDir>
#include <QFile>

using namespace mivo;
using mivo::test::t;

namespace {

QDate maerz(int tag) { return QDate(2015, 3, tag); }

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the export folder apart from the fixture's own files, so that listing it shows what the
// export left there and nothing else.
class SbsexportTest : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        // The export records each person and month in this table, so it has to exist before the
        // first run.
        test::createSchemaTables(*db, {"sbs"});
        modellId = modell("Tag", {{8, "07:00", "15:30", 8, "12:00-12:30"}, {13, "07:00", "15:00", 8}});
        feiertag(maerz(4), "Betriebsfeiertag");
        const char* arten[][2] = {{"Normalstunden", "100"},
                                  {"Feiertage", "200"},
                                  {"Überstundenkonto ausbezahlt1", "300"},
                                  {"Überstundenkonto ausbezahlt2", "301"},
                                  {"Zuschlagskonto ausbezahlt1", "400"},
                                  {"Zuschlagskonto ausbezahlt2", ""}};
        // The numbers under which the kinds of hours are handed over are settings of the group
        // SBS, not constants, so the golden file depends on these values.
        for (const auto& [key, wert] : arten)
            frame::saveglobsetting(t(key), t(wert), t("SBS"));
        ordner = folder.filePath(t("sbs"));
        QDir().mkpath(ordner);
    }
    qint64 mitarbeiter(const char* nummer, const char* name, bool aushilfe = false) {
        return insert("person", "per_nid",
                      {{t("per_cnummer"), t(nummer)}, {t("per_cnachname"), t(name)}, {t("per_cvorname"), t("Vorname")},
                       {t("per_cname"), t(name)}, {t("per_nazeid"), modellId}, {t("per_laushilfe"), aushilfe},
                       // overtime and its surcharges paid out, not collected on the accounts
                       {t("per_lsammel2"), false}, {t("per_lsammel3"), false}, {t("per_lsammel4"), false},
                       {t("per_lsammel5"), false}, {t("per_lsammel6"), false}});
    }
    // Erika works three days, one of them split, with the Wednesday holiday between; Max, a
    // temporary worker, gets no holiday paid and works ten hours every weekday, his overtime
    // paid out with a surcharge of 25 %.
    std::pair<qint64, qint64> zweiPersonen() {
        // Erika's days come to 8, 4 + 4.25 = 8.25 and 10 hours.
        const qint64 erika = mitarbeiter("1001", "Mustermann");
        arbeitstag(erika, maerz(2), "07:00", "15:30", 0.5);
        arbeitstag(erika, maerz(3), "07:00", "11:00");
        arbeitstag(erika, maerz(3), "12:00", "16:15");
        arbeitstag(erika, maerz(5), "06:00", "16:30", 0.5);
        const qint64 max = mitarbeiter("2002", "Aushilfe", true);
        // The helper does not set the surcharge, so it is added to the stored person afterwards.
        db->exec(t("UPDATE \"person\" SET \"per_nuezusch\" = 25 WHERE \"per_nid\" = ?"), {max});
        // The loop ends when the date reaches April. Max has a record on the holiday of 4 March as
        // well, since only weekends are left out.
        for (QDate d = maerz(1); d.month() == 3; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                arbeitstag(max, d, "07:00", "17:00");
        return {erika, max};
    }
    // The name is built from the month. The exports are called with the 15th and this with the
    // 1st, so the day must not affect it.
    QString datei() const { return QDir(ordner).filePath(time::sbs::dateiname(maerz(1))); }

    qint64 modellId = 0;
    QString ordner;
};

TEST_P(SbsexportTest, MarchOfTwoPersonsMatchesTheGoldenFileAndIsRecorded) {
    const auto [erika, max] = zweiPersonen();
    // Any day of March stands for the whole month.
    ASSERT_TRUE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), ordner)) << messages.shownTexts().join(t("|")).toStdString();
    EXPECT_EQ(lesen(datei()), lesen(t(MIVO_PAYROLL_GOLDEN "/sbs_2015_03.txt")));
    // The listing includes hidden files, since a temporary file may be one.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary file is left";

    for (const qint64 p : {erika, max}) {
        SCOPED_TRACE(p);
        // The row records month, year, the user who ran the export and the full path of the file.
        const auto r = db->firstRow(t("SELECT \"sbs_nmonth\", \"sbs_nyear\", \"sbs_nuserid\", \"sbs_cfile\" FROM \"sbs\" WHERE \"sbs_nperid\" = ?"),
                                    {p});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->value(0).toInt(), 3);
        EXPECT_EQ(r->value(1).toInt(), 2015);
        EXPECT_EQ(r->value(2).toInt(), kUser);
        EXPECT_EQ(r->value(3).toString(), datei());
    }
    // Handed over again: the month keeps one row per person.
    ASSERT_TRUE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), ordner));
    // A second export of the same month must not add a row beside the first.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"sbs\" WHERE \"sbs_nperid\" = ?"), {erika}).toInt(), 1);
}

TEST_P(SbsexportTest, AFolderThatCannotTakeTheFileLeavesNothingHalfWritten) {
    const auto [erika, max] = zweiPersonen();
    struct Fall {
        const char* was;
        QString ordner;
    };
    // An ordinary file standing where the folder is expected.
    QFile blockiert(folder.filePath(t("keinordner")));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    const QString schreibgeschuetzt = folder.filePath(t("schreibgeschuetzt"));
    QDir().mkpath(schreibgeschuetzt);
    // Reading and entering stay allowed, so the folder can still be listed after the attempt.
    QFile::setPermissions(schreibgeschuetzt, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The month's file name taken by a folder: the rename cannot replace it.
    const QString besetzt = folder.filePath(t("besetzt"));
    // Creates a folder that bears the name of the month's file.
    QDir().mkpath(QDir(besetzt).filePath(time::sbs::dateiname(maerz(1))));
    // The permission bits do not stop root, so the folder may be writable after all. The case is
    // then left out, because the export would succeed.
    const bool rootSchreibtTrotzdem = QFileInfo(schreibgeschuetzt).isWritable();
    for (const Fall& f : {Fall{"leer", QString()}, Fall{"fehlt", folder.filePath(t("fehlt"))}, Fall{"eine Datei", blockiert.fileName()},
                          Fall{"Dateiname besetzt", besetzt},
                          Fall{"schreibgeschützt", schreibgeschuetzt}}) {
        SCOPED_TRACE(f.was);
        if (f.ordner == schreibgeschuetzt && rootSchreibtTrotzdem)
            continue;
        // The messages of earlier cases stay in the list, so the count before the call shows that
        // exactly one is added.
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), f.ordner));
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        // The beginning differs with the reason, but each message has to end by saying that
        // nothing was written.
        EXPECT_TRUE(messages.shown().back().text.endsWith(t("Es wurde keine Datei geschrieben."))) << messages.shown().back().text.toStdString();
        // No row may claim a month whose file does not exist. The table is counted as a whole, as
        // no earlier case may have left one either.
        EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"sbs\"")).toInt(), 0);
        // Only cases with a real folder can be listed. The folder that occupies the file name is
        // not counted, as the filter takes files only.
        if (!f.ordner.isEmpty() && QFileInfo(f.ordner).isDir()) {
            EXPECT_TRUE(QDir(f.ordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
    // Gives the write permission back before the fixture clears its folder.
    QFile::setPermissions(schreibgeschuetzt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Rows that cannot be stored take the new file back: the month handed over before keeps its
// file, a month handed over for the first time has none.
TEST_P(SbsexportTest, RowsThatCannotBeStoredLeaveTheFileAsBefore) {
    const auto [erika, max] = zweiPersonen();
    // From here on each INSERT into the table fails on purpose, until writing is allowed again at
    // the end of the test.
    test::schreibenScheitern(*db, t("sbs"), t("INSERT"));
    EXPECT_FALSE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), ordner));
    // There was no file before, so the folder has to be empty again.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).isEmpty());

    {
        // The block closes the file at its end, so the old content is on disk before the next
        // export starts.
        QFile alt(datei());
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("1001;100;1,00\r\n");
    }
    EXPECT_FALSE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), ordner));
    EXPECT_EQ(lesen(datei()), QByteArray("1001;100;1,00\r\n"));
    // Beside the restored file neither a temporary file nor a copy of the old one may remain.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"sbs\"")).toInt(), 0);
    test::schreibenZulassen(*db, t("sbs"));
}

TEST_P(SbsexportTest, APersonWithoutNumberStopsTheWholeFile) {
    const auto [erika, max] = zweiPersonen();
    // A number made up of a blank counts as none.
    db->exec(t("UPDATE \"person\" SET \"per_cnummer\" = ' ' WHERE \"per_nid\" = ?"), {max});
    EXPECT_FALSE(time::sbs::sbsExportieren(*db, {erika, max}, maerz(15), ordner));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t("Vorname Aushilfe hat keine Personal-Nr. Es wurde keine Datei geschrieben."));
    // Erika's data is complete, yet she gets neither a file nor a row, because the file is written
    // for all persons or not at all.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"sbs\"")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SbsexportTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
