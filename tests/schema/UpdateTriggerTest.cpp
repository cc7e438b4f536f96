// When the login runs the update (program file newer than the stamp, unless NOUPDATE), and
// the run's steps outside the database.
#include "schema/UpdateRun.h"
#include "schema/UpdateTrigger.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using mivo::schema::preUpdateDue;
using mivo::schema::programStamp;
using mivo::schema::updateDue;

// Each row hands updateDue the program's time, the stored stamp as text, the configuration text
// and the forced flag. An empty or unreadable stamp counts as due, and NOUPDATE in the first line,
// in either case and with blanks around it, beats even forced = true.
TEST(UpdateTrigger, ProgramNewerThanStampUnlessSwitchedOff) {
    // The 45 seconds matter: compared, they would make the program newer than the 14:30 stamp, and
    // rounded, they would turn programStamp's answer into 14:31.
    const QDateTime program(QDate(2024, 5, 6), QTime(14, 30, 45));
    struct Case {
        const char* stamp;
        const char* cfg;
        bool forced;
        bool due;
    };
    const Case cases[] = {
        {"06.05.2024 14:29", "", false, true},
        {"06.05.2024 14:30", "", false, false},  // same minute: seconds do not count
        {"06.05.2024 14:31", "", false, false},  // newer stamp (another workstation's newer program)
        {"05.05.2024 14:30:59", "", false, true},  // older stamps with seconds are read too
        {"", "", false, true},
        {"kaputt", "", false, true},
        {"06.05.2024 14:29", "NOUPDATE", false, false},
        {"06.05.2024 14:29", "  noupdate \r\nweitere Zeile", false, false},
        {"06.05.2024 14:29", "UPDATE\nNOUPDATE", false, true},  // only the first line counts
        {"06.05.2024 14:31", "", true, true},
        {"06.05.2024 14:31", "NOUPDATE", true, false},
    };
    // The failure message shows stamp and cfg but not forced, so the two 14:31 rows with an empty
    // cfg differ there only in the expected value.
    for (const Case& c : cases)
        EXPECT_EQ(updateDue(program, QString::fromUtf8(c.stamp), QString::fromUtf8(c.cfg), c.forced), c.due)
            << c.stamp << " / " << c.cfg;
    EXPECT_EQ(programStamp(program), QStringLiteral("06.05.2024 14:30"));
}

TEST(UpdateTrigger, WorkstationPreparationOnAnyDifference) {
    const QDateTime program(QDate(2024, 5, 6), QTime(14, 30));
    EXPECT_FALSE(preUpdateDue(program, QStringLiteral("06.05.2024 14:30")));
    // updateDue would answer no for a stamp later than the program; preUpdateDue tests for a
    // difference, not for an order.
    EXPECT_TRUE(preUpdateDue(program, QStringLiteral("07.05.2024 09:00")));  // an older program
    EXPECT_TRUE(preUpdateDue(program, QString()));
}

TEST(UpdatePrologue, RemovesTheUpdateScriptMakesTheSymbolFolderAndMovesTheInvoiceSetting) {
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("mivoupdate.txt")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.close();
    struct Case {
        QString schlussrg;
        QString expectSchlussrg, expectKumuliert;
    };
    // All rounds share one folder, so only the first finds the script; the later ones run the
    // prologue with the script already gone.
    for (const Case& c : {Case{"1", "0", "1"}, Case{"0", "0", ""}, Case{"", "", ""}}) {
        // A new hash per round keeps the ar_kumuliert written for "1" out of the next rounds.
        QHash<QString, QString> settings{{QStringLiteral("schlussrg"), c.schlussrg}};
        mivo::schema::UpdateOptions o;
        // Only the path is given, no such file is created; the script and the folder symbole are
        // expected beside it.
        o.programFile = dir.filePath(QStringLiteral("mivo.exe"));
        o.getSetting = [&](const QString& k) { return settings.value(k); };
        o.saveSetting = [&](const QString& k, const QString& v) { settings.insert(k, v); };
        mivo::schema::runPrologue(o);
        EXPECT_EQ(settings.value(QStringLiteral("schlussrg")), c.expectSchlussrg) << c.schlussrg.toStdString();
        // A missing key reads as a null QString, which equals "", so the empty expectation covers
        // a setting that was not written.
        EXPECT_EQ(settings.value(QStringLiteral("ar_kumuliert")), c.expectKumuliert) << c.schlussrg.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mivoupdate.txt"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("symbole"))).isDir());
}
