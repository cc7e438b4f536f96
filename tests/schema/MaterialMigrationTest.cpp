// Data steps of the material, grade and costing-rate tables.
#include "tests/schema/AreaMigrationFixture.h"
#include "tests/platform/dbf/DbfFile.h"

#include "schema/Introspection.h"
#include "schema/UpdateRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace mivo::test {
namespace {

// Runs the steps that fill the tables for grades, grade groups and costing rates, and compares the
// rows they leave. Some tests call a named step through run(); those about creating or changing
// the grade table go through UpdateRun, which works out itself what is due. Grades come from
// article texts, groups from the choices in kalk, and rates from DBF files in a folder that
// ShippedDataFolder announces through an environment variable.
class MaterialMigrationTest : public AreaMigrationTest {};

// Points the rate take-over at a folder of the test for as long as it lives.
class ShippedDataFolder {
public:
    // dir_ is built before this body runs and removed after the destructor's body, so the variable
    // does not name a folder that is already gone.
    ShippedDataFolder() { qputenv("MIVO_SHIPPED_DATA_DIR", QFile::encodeName(dir_.path())); }
    // The variable belongs to the whole process, so only one of these objects may live at a time:
    // the first to go would unset it for the other.
    ~ShippedDataFolder() { qunsetenv("MIVO_SHIPPED_DATA_DIR"); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_P(MaterialMigrationTest, GradesComeOncePerDistinctGradeTextOfLiveArticles) {
    createTable(QStringLiteral("werkstoff"));
    createStandIn(QStringLiteral("artikel"), QStringLiteral("art_nid"), {QStringLiteral("art_cwerks TEXT")});
    // Trailing blanks do not make a new grade, so the first two count once. Empty and blank texts
    // give no grade, and case matters, so S235 and s235 both remain.
    const std::vector<QString> grades = {QStringLiteral("1.4301"), QStringLiteral("1.4301   "), QStringLiteral("S235"),
                                         QStringLiteral(""),       QStringLiteral("   "),       QStringLiteral("s235"),
                                         QStringLiteral("X5")};
    // Keys start at 1, so X5 at index 6 gets the key 7 that is marked deleted below.
    for (std::size_t i = 0; i < grades.size(); ++i)
        insert(QStringLiteral("artikel"), {{"art_nid", qint64(i + 1)}, {"art_cwerks", grades[i]}});
    markDeleted(QStringLiteral("artikel"), QStringLiteral("art_nid"), 7);  // X5 only on a deleted article

    run(QStringLiteral("werkstoff"), QStringLiteral("werkstoff_from_article_grades"));

    QStringList names;
    QSqlQuery rows = db().exec(QStringLiteral("SELECT \"wer_nid\", \"wer_cbez\" FROM \"werkstoff\" ORDER BY \"wer_cbez\""));
    while (rows.next()) {
        // Each grade must have been given a real key by the step.
        EXPECT_GT(rows.value(0).toLongLong(), 0);
        names << rows.value(1).toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("1.4301"), QStringLiteral("S235"), QStringLiteral("s235")}));
}

TEST_P(MaterialMigrationTest, GradesAreTakenOverOnlyInTheRunThatCreatesTheTable) {
    createStandIn(QStringLiteral("artikel"), QStringLiteral("art_nid"), {QStringLiteral("art_cwerks TEXT")});
    insert(QStringLiteral("artikel"), {{"art_nid", 1}, {"art_cwerks", "1.4571"}});
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("werkstoff"))}, QStringLiteral("a"))).run().ok());
    // Added between the two runs. The second registry has another hash but the same table, which
    // exists by then, so S355 must not turn up among the grades.
    insert(QStringLiteral("artikel"), {{"art_nid", 2}, {"art_cwerks", "S355"}});
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("werkstoff"))}, QStringLiteral("b"))).run().ok());

    QStringList names;
    QSqlQuery rows = db().exec(QStringLiteral("SELECT \"wer_cbez\" FROM \"werkstoff\""));
    while (rows.next())
        names << rows.value(0).toString();
    EXPECT_EQ(names, QStringList{QStringLiteral("1.4571")});
}

TEST_P(MaterialMigrationTest, GradeGroupsComeFromTheCostingChoicesOnlyWhileThereIsNone) {
    createTable(QStringLiteral("werkstoffgrp"));
    // Without a costing definition table the step has nothing to read.
    run(QStringLiteral("werkstoffgrp"), QStringLiteral("werkstoffgrp_from_kalk_choices"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"werkstoffgrp\"")).toInt(), 0);

    createTable(QStringLiteral("kalk"));
    // A definition with another name, whose choices must not become groups.
    insert(QStringLiteral("kalk"), {{"kal_nid", 1}, {"kal_cname", "blechdicke"}, {"kal_mauswa", "1\r\n2"}});
    // The name has blanks around it and a capital, and must still be recognised.
    insert(QStringLiteral("kalk"),
           {{"kal_nid", 2}, {"kal_cname", " Werkstoff "}, {"kal_mauswa", "Stahl\r\nedelstahl\r\n\r\nSTAHL\r\nAluminium-Legierung"}});

    // The first run found no kalk table and created no group, so the step may still read the
    // choices now.
    run(QStringLiteral("werkstoffgrp"), QStringLiteral("werkstoffgrp_from_kalk_choices"));
    QStringList groups;
    QSqlQuery rows = db().exec(QStringLiteral("SELECT \"wgp_ckbez\", \"wgp_cbez\" FROM \"werkstoffgrp\" ORDER BY \"wgp_nid\""));
    while (rows.next())
        groups << rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString();
    // The choices are split into lines and put in capitals. The empty line is dropped and STAHL
    // repeats Stahl, so three groups remain, in the order of the text. The short name is cut to
    // ten characters: ALUMINIUM-LEGIERUNG gives ALUMINIUM-.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("STAHL|STAHL"), QStringLiteral("EDELSTAHL|EDELSTAHL"),
                                   QStringLiteral("ALUMINIUM-|ALUMINIUM-LEGIERUNG")}));

    // Once there are groups (deleted ones count) the choices are not read again.
    db().exec(QStringLiteral("UPDATE \"werkstoffgrp\" SET \"row_deleted\" = ?"), {true});
    run(QStringLiteral("werkstoffgrp"), QStringLiteral("werkstoffgrp_from_kalk_choices"));
    // Reading the choices again would have doubled the groups to six.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"werkstoffgrp\"")).toInt(), 3);
}

TEST_P(MaterialMigrationTest, CuttingRatesAreTakenOverFromTheShippedFilesWhichStayInPlace) {
    const ShippedDataFolder shipped;
    const QString path = shipped.filePath(QStringLiteral("schneidpreise.dbf"));
    {
        // The inner block closes the file, and so writes it out, before the step opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // DBF field names hold at most ten characters, so they are shorter than the columns they
        // feed: SCH_NMPREI goes to sch_nmpreis. The umlauts are single bytes, as in an old Windows
        // code page, and must arrive as proper text: S235 Müller. The flag in front of each record
        // says whether it is deleted.
        file.write(dbfBytes({{"SCH_NARTID", 'N', 10, 0},
                             {"SCH_CWERKS", 'C', 50, 0},
                             {"SCH_NMPREI", 'N', 10, 2},
                             {"SCH_NSPREI", 'N', 10, 2},
                             {"SCH_NSGEW", 'N', 10, 5},
                             {"SCH_NST\xC4RK", 'N', 6, 1}},
                            {{false, {"12", "1.4301 Edelstahl", "3.50", "1.25", "7.90000", "2.5"}},
                             {true, {"13", "gelöscht", "1.00", "1.00", "1.00000", "1.0"}},
                             {false, {"14", "S235 M\xFC" "ller", "0.80", "0.40", "7.85000", "10.0"}}}));
    }
    const QString speeds = shipped.filePath(QStringLiteral("schnittgeschwindigkeiten.dbf"));
    {
        QFile file(speeds);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This file names the machine in a field of its own, SCH_CANLAG, which the price file does
        // not have.
        file.write(dbfBytes({{"SCH_NARTID", 'N', 10, 0},
                             {"SCH_CANLAG", 'C', 50, 0},
                             {"SCH_CWERKS", 'C', 30, 0},
                             {"SCH_NGESCH", 'N', 10, 3},
                             {"SCH_NST\xC4RK", 'N', 6, 1}},
                            {{false, {"12", "Laser 4kW", "1.4301 Edelstahl sehr lang 30", "2.125", "3.0"}}}));
    }
    createTable(QStringLiteral("kalk_schneidpreise"));
    createTable(QStringLiteral("kalk_schnittgesch"));

    run(QStringLiteral("kalk_schneidpreise"), QStringLiteral("kalk_schneidpreise_from_shipped_rates"));
    run(QStringLiteral("kalk_schnittgesch"), QStringLiteral("kalk_schnittgesch_from_shipped_rates"));

    QStringList rows;
    // The price file has no field for sch_canlage; the expected rows show the grade text repeated
    // there.
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"sch_nid\", \"sch_nartid\", \"sch_cwerks\", \"sch_nmpreis\", \"sch_nspreis\", "
                                           "\"sch_ngew\", \"sch_nstärke\", \"sch_canlage\" FROM \"kalk_schneidpreise\" ORDER BY 1"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                    .arg(q.value(3).toDouble())
                    .arg(q.value(4).toDouble())
                    .arg(q.value(5).toDouble())
                    .arg(q.value(6).toDouble())
                    .arg(q.value(7).toString());
    // Keys are the record numbers; the deleted second record leaves a gap.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 12 1.4301 Edelstahl 3.5 1.25 7.9 2.5 1.4301 Edelstahl"),
                                 QStringLiteral("3 14 S235 Müller 0.8 0.4 7.85 10 S235 Müller")}));
    QSqlQuery speed = db().exec(QStringLiteral("SELECT \"sch_nid\", \"sch_nartid\", \"sch_canlage\", \"sch_cwerks\", "
                                               "\"sch_ngesch\", \"sch_nstärke\" FROM \"kalk_schnittgesch\""));
    ASSERT_TRUE(speed.next());
    EXPECT_EQ(speed.value(0).toInt(), 1);
    EXPECT_EQ(speed.value(1).toInt(), 12);
    EXPECT_EQ(speed.value(2).toString(), QStringLiteral("Laser 4kW"));
    // The source field is 30 wide, so the text has to be shortened on the way in.
    EXPECT_EQ(speed.value(3).toString(), QStringLiteral("1.4301 Edelstahl sehr lan"));  // cut to 25
    EXPECT_DOUBLE_EQ(speed.value(4).toDouble(), 2.125);
    EXPECT_DOUBLE_EQ(speed.value(5).toDouble(), 3.0);
    // One record in the file gives one row, with no second one behind it.
    EXPECT_FALSE(speed.next());

    EXPECT_TRUE(QFile::exists(path) && QFile::exists(speeds)) << "shipped data is read-only: the next tenant needs it too";
}

TEST_P(MaterialMigrationTest, MissingShippedFileLeavesTheRateTablesEmpty) {
    // The variable points at an empty folder, so the steps cannot pick up rate files from anywhere
    // else on the machine.
    const ShippedDataFolder shipped;
    createTable(QStringLiteral("kalk_schneidpreise"));
    createTable(QStringLiteral("kalk_schnittgesch"));
    // A file that is not there must not make the step fail; it just has nothing to add.
    run(QStringLiteral("kalk_schneidpreise"), QStringLiteral("kalk_schneidpreise_from_shipped_rates"));
    run(QStringLiteral("kalk_schnittgesch"), QStringLiteral("kalk_schnittgesch_from_shipped_rates"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"kalk_schneidpreise\"")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"kalk_schnittgesch\"")).toInt(), 0);
}

TEST_P(MaterialMigrationTest, GradeGroupsOfAnOlderGradeTableSurviveTheFieldChange) {
    // The layout before the grade group moved to wer_nwgpid.
    createStandIn(QStringLiteral("werkstoff"), QStringLiteral("wer_nid"),
                  {QStringLiteral("wer_cbez TEXT NOT NULL DEFAULT ''"), QStringLiteral("wer_nwgrid INTEGER NOT NULL DEFAULT 0")});
    // One row has a group and the other has 0, so a copied value can be told from a default.
    insert(QStringLiteral("werkstoff"), {{"wer_nid", 1}, {"wer_cbez", "1.4301"}, {"wer_nwgrid", 3}});
    insert(QStringLiteral("werkstoff"), {{"wer_nid", 2}, {"wer_cbez", "S235"}, {"wer_nwgrid", 0}});

    const schema::Registry registry({spec(QStringLiteral("werkstoff"))}, QStringLiteral("a"));
    // The update has to add wer_nwgpid and copy the groups into it before wer_nwgrid is dropped,
    // or the 3 would be lost.
    ASSERT_TRUE(schema::UpdateRun(db(), registry).run().ok());

    EXPECT_EQ(valueOf(QStringLiteral("werkstoff"), QStringLiteral("wer_nwgpid"), QStringLiteral("wer_nid"), 1).toInt(), 3);
    EXPECT_EQ(valueOf(QStringLiteral("werkstoff"), QStringLiteral("wer_nwgpid"), QStringLiteral("wer_nid"), 2).toInt(), 0);
    // A null pointer means that the column was not found, so the old field is really gone.
    EXPECT_EQ(schema::findColumn(schema::tableColumns(db(), QStringLiteral("werkstoff")), QStringLiteral("wer_nwgrid")), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"werkstoff\"")).toInt(), 2);  // no grades taken over again
}

INSTANTIATE_TEST_SUITE_P(Engines, MaterialMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
