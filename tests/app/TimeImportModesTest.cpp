// The time start modes of the built program: the terminal import and the in-house batch end
// with their log lines and exit codes, the clocks end at once without their connection.
#include "tests/app/Installation.h"
#include "tests/platform/dbf/DbfFile.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

using namespace mivo;
using namespace mivo::test;

// The tenant lies inside the program folder, so that a start with nothing but the mode name finds
// it.
class TimeModes : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(at.setUp());
        const Outcome created = at.run({QStringLiteral("--neuer-mandant"), at.programFolder().path()});
        ASSERT_EQ(created.code, 0) << created.errors.toStdString();
    }
    // Replaces the whole settings file, so a second call drops the lines of the first. `zeilen`
    // must bring its own line ends.
    void einstellen(const QString& zeilen) {
        ASSERT_TRUE(writeFile(at.tenant().filePath(QStringLiteral("mivoglob.ini")),
                              (QStringLiteral("[Systemeinstellungen]\r\n") + zeilen).toUtf8()));
    }
    // Opens the database anew for each query and read-only, so it sees what the finished program
    // has stored and changes nothing. A missing value counts as 0.
    int zahl(const QString& sql) {
        auto db = db::Database::openReadOnly(db::ConnectionInfo::sqlite(at.tenant().filePath(QStringLiteral("mivo.db"))));
        return db->scalar(sql).toInt();
    }
    Installation at;
};

TEST_F(TimeModes, TheTerminalImportReadsTheFolderOrEndsWithItsReason) {
    // This gives a path and creates nothing. The first run has to come before the mkpath below, as
    // it checks the message for a missing folder.
    const QString ordner = at.scratch(QStringLiteral("kaba"));
    einstellen(QStringLiteral("kabapath=%1\r\n").arg(ordner));
    const Outcome ohne = at.run({QStringLiteral("kaba")});
    EXPECT_EQ(ohne.code, 1);
    EXPECT_TRUE(ohne.errors.contains(QStringLiteral("Der Ordner der Terminaldaten"))) << ohne.errors.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM istzeit")), 0);

    QDir().mkpath(ordner);
    // Two bookings of number 101 on one day. The digits after the point are minutes: 16.15 has to
    // arrive as 16:15 and not as a quarter of an hour past by decimals, 16:09.
    ASSERT_TRUE(writeDbf(QDir(ordner).filePath(QStringLiteral("mvs.dbf")),
                         {{"MVS_DATUM", 'D', 8}, {"MVS_PRSNR", 'N', 6}, {"MVS_STPNR", 'N', 4}, {"MVS_ART", 'N', 1}, {"MVS_ANG", 'N', 5, 2},
                          {"MVS_GEST", 'N', 5, 2}},
                         {{false, {"20250303", "101", "1", "1", "7.00", "7.00"}}, {false, {"20250303", "101", "2", "2", "16.15", "16.15"}}}));
    // This table has its columns but no rows.
    ASSERT_TRUE(writeDbf(QDir(ordner).filePath(QStringLiteral("def.dbf")),
                         {{"DEF_DATUM", 'D', 8}, {"DEF_PRSNR", 'N', 6}, {"DEF_START", 'N', 5, 2}, {"DEF_ENDE", 'N', 5, 2}, {"DEF_ZEIT", 'N', 6, 2},
                          {"DEF_AUKNR", 'N', 10}, {"DEF_AUPNR", 'N', 6}},
                         {}));
    const Outcome mit = at.run({QStringLiteral("kaba")});
    EXPECT_EQ(mit.code, 0) << mit.errors.toStdString();
    // The new tenant has no person 101, so the import has to create one under a substitute name.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM person WHERE per_cname = 'unbekannt 101'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM arbeitszeitist WHERE azi_cvon = '07:00' AND azi_cbis = '16:15'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM istzeit WHERE ist_nart IN (7, 8)")), 2);
}

TEST_F(TimeModes, TheBatchAndTheClocksEndWithoutTheirConnection) {
    // Both connections name the driver KeinTreiber, so opening them fails without a server being
    // involved.
    einstellen(QStringLiteral("velmorapze=Driver=KeinTreiber;\r\nvelmorawws=Driver=KeinTreiber;\r\n"));
    for (const char* modus : {"velmorabde", "jevzeit2", "jevzeit"}) {
        SCOPED_TRACE(modus);
        const Outcome o = at.run({QString::fromLatin1(modus)});
        EXPECT_TRUE(o.finished);
        EXPECT_EQ(o.code, 1);
        EXPECT_TRUE(o.errors.contains(QStringLiteral("Verbindung fehlgeschlagen"))) << o.errors.toStdString();
    }
    // Counted once after the loop, which covers the three modes because they share the tenant.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM istzeit")), 0);
}

}  // namespace
