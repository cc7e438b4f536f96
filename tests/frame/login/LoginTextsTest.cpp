#include "frame/login/Anmeldung.h"
#include "frame/login/BootLog.h"
#include "frame/login/PasswordHash.h"
#include "frame/login/TenantList.h"
#include "frame/core/TenantDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

struct FastHashes : ::testing::Test {
    void SetUp() override {
        previous = passwordHashIterations();
        setPasswordHashIterations(1000);
    }
    void TearDown() override { setPasswordHashIterations(previous); }
    int previous = 0;
};

TEST_F(FastHashes, HashVerifiesTrimmedUpperCasedEntryOnly) {
    const QString stored = hashPassword(QStringLiteral(" Geheim "));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_LE(stored.size(), 100);  // fits per_cpass
    EXPECT_FALSE(stored.contains(QStringLiteral("GEHEIM")));
    EXPECT_NE(stored, hashPassword(QStringLiteral("Geheim")));  // salted
    EXPECT_TRUE(verifyPassword(QStringLiteral("geheim"), stored).ok);
    EXPECT_TRUE(verifyPassword(QStringLiteral("GEHEIM  "), stored).ok);
    EXPECT_FALSE(verifyPassword(QStringLiteral("geheim1"), stored).ok);
    EXPECT_FALSE(verifyPassword(QString(), stored).ok);
    EXPECT_FALSE(verifyPassword(QStringLiteral("geheim"), stored).needsRehash);
}

TEST_F(FastHashes, PlainAndWeakStoredValuesVerifyAndAskForRehash) {
    struct Case {
        const char* stored;
        const char* entry;
        bool ok;
    } cases[] = {
        {"MiXeD", "mixed", true},
        {"  abc  ", "ABC", true},
        {"abc", "abd", false},
        {"$pbkdf2-sha256$x$$", "abc", false},  // damaged hash text never verifies
    };
    for (const Case& c : cases) {
        const PasswordCheck check = verifyPassword(QString::fromUtf8(c.entry), QString::fromUtf8(c.stored));
        EXPECT_EQ(check.ok, c.ok) << c.stored;
        EXPECT_EQ(check.needsRehash, c.ok) << c.stored;
    }
    setPasswordHashIterations(500);
    const QString weak = hashPassword(QStringLiteral("abc"));
    setPasswordHashIterations(1000);
    const PasswordCheck check = verifyPassword(QStringLiteral("abc"), weak);
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.needsRehash);
}

TEST(BootLog, LinesHaveTheLoginLogFormats) {
    const QDateTime when(QDate(2026, 3, 4), QTime(7, 5, 59));
    EXPECT_EQ(bootLogStartLine(when, QStringLiteral("PC1 # anna")), QStringLiteral("Programmstart:04.03.2026 07:05 PC1 # anna"));
    EXPECT_EQ(bootLogLoginLine(42, QStringLiteral("Anna Muster"), when, QStringLiteral("PC1 # anna")),
              QStringLiteral("User :        42 Anna Muster Login:04.03.2026 07:05 PC1 # anna"));
    EXPECT_EQ(bootLogEndLine(42, QStringLiteral("Anna Muster"), when, QStringLiteral("PC1 # anna")),
              QStringLiteral("User :        42 Anna Muster Programmende:04.03.2026 07:05 PC1 # anna"));

    QTemporaryDir dir;
    ASSERT_TRUE(appendBootLog(dir.path(), QStringLiteral("Zeile Müller")));
    ASSERT_TRUE(appendBootLog(dir.path(), QStringLiteral("zwei")));
    QFile f(QDir(dir.path()).filePath(kBootLogFile));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Zeile M\xfcller\r\nzwei\r\n"));
}

TEST(TenantList, DisplayNamesAndOnlyFoldersWithADatabase) {
    EXPECT_EQ(tenantDisplayName(QStringLiteral("daten.muster")), QStringLiteral("Muster"));
    EXPECT_EQ(tenantDisplayName(QStringLiteral("daten.MÜLLER gmbh.alt.2")), QStringLiteral("Müller Gmbh"));
    EXPECT_EQ(tenantDisplayName(QStringLiteral("daten")), QString());

    QTemporaryDir program;
    const QDir dir(program.path());
    for (const char* folder : {"daten", "daten.a", "daten.beta.alt", "daten.leer"})
        dir.mkpath(QString::fromLatin1(folder));
    for (const char* file : {"daten/mivo.db", "daten.a/mivo.db", "daten.beta.alt/mivo.db", "daten.zip"}) {
        QFile f(dir.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TenantList list = createcurmandanten(program.path(), dir.filePath(QStringLiteral("daten.beta.alt")));
    ASSERT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.entries[0].cname, QStringLiteral("A"));
    EXPECT_EQ(list.entries[1].cname, QStringLiteral("Beta"));
    EXPECT_EQ(list.preselected, 1);
    EXPECT_EQ(createcurmandanten(program.path(), {}, QStringLiteral("beta")).preselected, 1);
    EXPECT_EQ(createcurmandanten(program.path(), {}).preselected, 0);
    EXPECT_EQ(list.find(QStringLiteral("beta")), nullptr);  // the choice is compared exactly
}

TEST(DataFolderSection, EveryPathToADataFolderGivesTheSameSection) {
    struct Case {
        const char* folder;
        const char* section;
    } cases[] = {
        {"/srv/mivo/daten", "\\DATEN\\"},
        {"/mnt/x/Mivo/Daten", "\\DATEN\\"},
        {"/srv/mivo/daten.muster", "\\DATEN.MUSTER\\"},
        {"/srv/daten/mivo/daten.a/", "\\DATEN.A\\"},
        {"/srv/mivo/tenant", "\\SRV\\MIVO\\TENANT\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataFolderSection(QString::fromUtf8(c.folder)), QString::fromUtf8(c.section)) << c.folder;
}

}  // namespace
