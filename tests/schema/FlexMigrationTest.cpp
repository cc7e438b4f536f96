// Languages, ISO countries and the every-run fixes of flex and custom field definitions.
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

class FlexMigrationTest : public AreaMigrationTest {
protected:
    schema::UpdateResult update(const QStringList& tables, const QString& hash) {
        std::deque<schema::TableSpec> specs;
        for (const QString& t : tables)
            specs.push_back(spec(t));
        return schema::UpdateRun(db(), schema::Registry(std::move(specs), hash)).run();
    }

    qint64 count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Database::quote(QString::fromUtf8(table)))).toLongLong();
    }
};

TEST_P(FlexMigrationTest, LanguagesAreSeededOnlyWhenTheTableIsCreated) {
    ASSERT_TRUE(update({QStringLiteral("sprachen")}, QStringLiteral("a")).ok());
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"spr_nid\", \"spr_csprache\", \"spr_clang\", \"spr_nfontset\" FROM \"sprachen\" ORDER BY 2"));
    QList<qint64> ids;
    QStringList langs;
    while (q.next()) {
        ids << q.value(0).toLongLong();
        langs << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        EXPECT_EQ(q.value(3).toInt(), 0);
    }
    EXPECT_EQ(langs, QStringList({"DEU Deutsch", "ENG Englisch"}));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_GT(ids[0], 0);

    db().exec(QStringLiteral("DELETE FROM \"sprachen\""));
    ASSERT_TRUE(update({QStringLiteral("sprachen")}, QStringLiteral("b")).ok());
    EXPECT_EQ(count("sprachen"), 0);  // an existing table is left alone, even when empty
}

TEST_P(FlexMigrationTest, IsoCountriesComeFromTheLiveCountriesWhileTheTableHasNoRowsAtAll) {
    createTable(QStringLiteral("laender"));
    insert(QStringLiteral("laender"), {{"lan_nid", 1}, {"lan_cland", "Deutschland"}, {"lan_lkz", "DE"}});
    insert(QStringLiteral("laender"), {{"lan_nid", 2}, {"lan_cland", "Niederlande"}, {"lan_lkz", "NL"}});
    insert(QStringLiteral("laender"), {{"lan_nid", 3}, {"lan_cland", "Alt"}, {"lan_lkz", "XX"}});
    markDeleted(QStringLiteral("laender"), QStringLiteral("lan_nid"), 3);

    ASSERT_TRUE(update({QStringLiteral("isoland")}, QStringLiteral("a")).ok());
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"iso_cland\", \"iso_ckz\" FROM \"isoland\" ORDER BY \"iso_ckz\""));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    EXPECT_EQ(rows, QStringList({"Deutschland/DE", "Niederlande/NL"}));

    // Only deleted rows left: they count, nothing is added.
    db().exec(QStringLiteral("UPDATE \"isoland\" SET \"row_deleted\" = ?"), {true});
    ASSERT_TRUE(update({QStringLiteral("isoland")}, QStringLiteral("b")).ok());
    EXPECT_EQ(count("isoland"), 2);

    db().exec(QStringLiteral("DELETE FROM \"isoland\""));
    ASSERT_TRUE(update({QStringLiteral("isoland")}, QStringLiteral("c")).ok());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"isoland\" WHERE \"row_deleted\" = ?"), {false}).toLongLong(), 2);
}

TEST_P(FlexMigrationTest, FlexFieldsStartInColumnOneOnlyWhileNoneHasAColumn) {
    createTable(QStringLiteral("zfelder"));
    struct Case {
        std::vector<int> columns;  // zfe_nspalte per live row
        std::vector<int> expected;
        int deletedColumn = -1;  // a deleted row with this column
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 1, 1}},
        {{0, 2, 0}, {0, 2, 0}},
        {{0, 0}, {1, 1}, 3},  // a deleted definition with a column does not count
    };
    for (const Case& c : cases) {
        db().exec(QStringLiteral("DELETE FROM \"zfelder\""));
        qint64 id = 0;
        for (int col : c.columns)
            insert(QStringLiteral("zfelder"), {{"zfe_nid", ++id}, {"zfe_nspalte", col}});
        if (c.deletedColumn >= 0) {
            insert(QStringLiteral("zfelder"), {{"zfe_nid", 99}, {"zfe_nspalte", c.deletedColumn}});
            markDeleted(QStringLiteral("zfelder"), QStringLiteral("zfe_nid"), 99);
        }
        run(QStringLiteral("zfelder"), QStringLiteral("zfelder_nspalte_start"));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(valueOf(QStringLiteral("zfelder"), QStringLiteral("zfe_nspalte"), QStringLiteral("zfe_nid"), qint64(i + 1)).toInt(),
                      c.expected[i]);
    }
}

TEST_P(FlexMigrationTest, CustomFieldsWithoutTypeGetTypeTwenty) {
    createTable(QStringLiteral("felder"));
    insert(QStringLiteral("felder"), {{"fel_nid", 1}, {"fel_ntype", 0}});
    insert(QStringLiteral("felder"), {{"fel_nid", 2}, {"fel_ntype", 120}});
    insert(QStringLiteral("felder"), {{"fel_nid", 3}, {"fel_ntype", 0}});
    markDeleted(QStringLiteral("felder"), QStringLiteral("fel_nid"), 3);

    run(QStringLiteral("felder"), QStringLiteral("felder_type_default"));

    EXPECT_EQ(valueOf(QStringLiteral("felder"), QStringLiteral("fel_ntype"), QStringLiteral("fel_nid"), 1).toInt(), 20);
    EXPECT_EQ(valueOf(QStringLiteral("felder"), QStringLiteral("fel_ntype"), QStringLiteral("fel_nid"), 2).toInt(), 120);
    EXPECT_EQ(valueOf(QStringLiteral("felder"), QStringLiteral("fel_ntype"), QStringLiteral("fel_nid"), 3).toInt(), 0);
}

// Custom-field values were kept without a key: the update gives every row, deleted ones too, a
// key of its own and keeps every value; new rows draw keys after them.
TEST_P(FlexMigrationTest, CustomFieldValuesWithoutKeyGetUniqueKeysAndKeepTheirValues) {
    schema::TableSpec old = spec(QStringLiteral("kdfelder"));
    std::erase_if(old.fields, [&](const schema::FieldSpec& f) { return f.meta.name == old.keyField; });
    old.keyField.clear();
    db().exec(schema::ddl::createTable(engine(), old));
    const struct {
        int felid;
        int adrid;
        const char* text;
        double number;
        bool deleted;
    } rows[] = {
        {1, 10, "rot", 0, false}, {2, 10, "2,5", 2.5, false}, {1, 10, "rot", 0, false},  // a double stays
        {1, 11, "blau", 0, true}, {3, 12, "", 0, false},
    };
    for (const auto& r : rows)
        insert(QStringLiteral("kdfelder"), {{"kdf_nfelid", r.felid}, {"kdf_nadrid", r.adrid}, {"kdf_cvalue", r.text},
                                            {"kdf_nvalue", r.number}, {"row_deleted", r.deleted}});

    ASSERT_TRUE(update({QStringLiteral("kdfelder")}, QStringLiteral("a")).ok());

    const std::vector<schema::ColumnInfo> columns = schema::tableColumns(db(), QStringLiteral("kdfelder"));
    const schema::ColumnInfo* key = schema::findColumn(columns, QStringLiteral("kdf_nid"));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->primaryKey);
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"kdf_nid\", \"kdf_nfelid\", \"kdf_nadrid\", \"kdf_cvalue\", \"kdf_nvalue\", "
                                           "\"row_deleted\" FROM \"kdfelder\""));
    QSet<qint64> keys;
    QStringList stored;
    while (q.next()) {
        EXPECT_GT(q.value(0).toLongLong(), 0);
        keys.insert(q.value(0).toLongLong());
        stored << QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(q.value(1).toInt())
                      .arg(q.value(2).toInt())
                      .arg(q.value(3).toString().trimmed())
                      .arg(q.value(4).toDouble())
                      .arg(q.value(5).toBool());
    }
    QStringList expected;
    for (const auto& r : rows)
        expected << QStringLiteral("%1/%2/%3/%4/%5").arg(r.felid).arg(r.adrid).arg(QString::fromUtf8(r.text)).arg(r.number).arg(r.deleted);
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(keys.size(), qsizetype(std::size(rows)));

    EXPECT_FALSE(keys.contains(db().nextId(QStringLiteral("kdfelder"), QStringLiteral("kdf_nid"))));
    ASSERT_TRUE(update({QStringLiteral("kdfelder")}, QStringLiteral("b")).ok());
    EXPECT_EQ(count("kdfelder"), qint64(std::size(rows)));
}

INSTANTIATE_TEST_SUITE_P(Engines, FlexMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
