// The raw-material list's "Export CSV" and "CSV Import" as the program registers them: the file
// written by the one is read back by the other.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Subsystems.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

class RohmaterialCallers : public ProgramTenant {
protected:
    frame::ScriptedMessageService messages;
};

TEST_P(RohmaterialCallers, TheExportedFileIsImportedAgain) {
    for (const char* name : {"export_rohmaterial_csv", "import_rohmaterial_csv"})
        ASSERT_TRUE(nav::hasSubsystem(QString::fromUtf8(name))) << name;
    if (!db->tableExists(QStringLiteral("rohmaterial")))
        createSchemaTables(*db, {QStringLiteral("rohmaterial")});
    const qint64 stahl = insertKeyedRow(*db, QStringLiteral("rohmaterial"), QStringLiteral("roh_nid"),
                                        {{QStringLiteral("roh_cbez"), QStringLiteral("S235")}, {QStringLiteral("roh_cfab"), QStringLiteral("Stahl")}});
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("roh.csv"));
    QVariantMap antwort;
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(nav::runSubsystem(QStringLiteral("export_rohmaterial_csv"), {{QStringLiteral("datei"), datei}}, antwort))
        << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(antwort.value(QStringLiteral("zeilen")).toInt(), 1);
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("1 Rohmaterialien wurden exportiert."));

    // Renamed meanwhile: the import takes the row of the file's id back to the exported name.
    db->exec(QStringLiteral("UPDATE rohmaterial SET roh_cbez = ? WHERE roh_nid = ?"), {QStringLiteral("umbenannt"), stahl});
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(nav::runSubsystem(QStringLiteral("import_rohmaterial_csv"), {{QStringLiteral("datei"), datei}}, antwort))
        << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(antwort.value(QStringLiteral("geaendert")).toInt(), 1);
    EXPECT_EQ(antwort.value(QStringLiteral("neu")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT roh_cbez FROM rohmaterial WHERE roh_nid = ?"), {stahl}).toString().trimmed(), QStringLiteral("S235"));

    // A file that is no raw-material list: said, nothing stored.
    QFile fremd(dir.filePath(QStringLiteral("fremd.csv")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("nummer;text\r\n1;x\r\n");
    fremd.close();
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(nav::runSubsystem(QStringLiteral("import_rohmaterial_csv"), {{QStringLiteral("datei"), fremd.fileName()}}, antwort));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM rohmaterial")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RohmaterialCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
