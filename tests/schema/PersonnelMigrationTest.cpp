// Wage types, person defaults, widened time-recording fields and the personnel fills.
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

class PersonnelMigrationTest : public AreaMigrationTest {
protected:
    // Runs a whole update with a registry of one table, whereas run() executes a single migration
    // by its id. A run stamps the database with the registry's hash, so tests that call this
    // repeatedly on one database pass a different hash each time.
    schema::UpdateResult update(const QString& table, const QString& hash) {
        return schema::UpdateRun(db(), schema::Registry({spec(table)}, hash)).run();
    }
};

TEST_P(PersonnelMigrationTest, NewWageTableHoldsOnlyTheStandardWageTypeWithIdZero) {
    // The table does not exist beforehand, so the update creates it and writes its seed row.
    ASSERT_TRUE(update(QStringLiteral("lohnart"), QStringLiteral("a")).ok());
    // The query has no condition, so the second next() below proves that the seeded row is the
    // only one.
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"loh_nid\", \"loh_cbez\", \"loh_nsatz\" FROM \"lohnart\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 0);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Standard"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0.0);
    EXPECT_FALSE(q.next());
    // Keys drawn later never collide with the seeded 0.
    EXPECT_GT(db().nextId(QStringLiteral("lohnart"), QStringLiteral("loh_nid")), 0);
}

// Asks the registry alone for the values of a new row; no table is created. Note the sense of
// per_lpreis: true hides the prices.
TEST_P(PersonnelMigrationTest, NewPersonsMaySeeNoPricesAndCollectOvertime) {
    const schema::Registry& reg = schema::Registry::instance();
    struct Case {
        const char* field;
        bool value;
    };
    // The two fields expected to be false show that true is not simply the answer for every flag.
    for (const Case& c : std::vector<Case>{{"per_lsammel2", true}, {"per_lsammel3", true}, {"per_lsammel4", true},
                                           {"per_lsammel5", true}, {"per_lsammel6", true}, {"per_lpreis", true},
                                           {"per_ltrenn", false}, {"per_ladmin", false}})
        EXPECT_EQ(reg.newRowValue(QStringLiteral("person"), QString::fromUtf8(c.field)).toBool(), c.value) << c.field;
}

// A person written past the program (an import, a report tool) may see no prices either; the
// persons already there keep what they had, whether the field was made before its default or
// is added now.
TEST_P(PersonnelMigrationTest, APersonWrittenPastTheProgramMaySeeNoPricesAndOldPersonsKeepTheirRight) {
    const bool pg = engine() == db::Engine::PostgreSQL;
    const QString person = QStringLiteral("person");
    const QString preis = QStringLiteral("per_lpreis");
    const auto preisOf = [&](int id) { return valueOf(person, preis, QStringLiteral("per_nid"), id).toBool(); };
    // The statement names only the key and the surname, so per_lpreis is filled by the default of
    // the database column and not by the program's values for new rows.
    const auto direct = [&](int id) {
        db().exec(QStringLiteral("INSERT INTO \"person\" (\"per_nid\", \"per_cnachname\") VALUES (%1, 'Direkt')").arg(id));
    };
    // The old form of the column has the opposite default, false, which is what an existing person
    // must keep.
    const QString flag = pg ? QStringLiteral(" boolean NOT NULL DEFAULT false") : QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    // The first pass starts with a column whose default must change, the second without the
    // column. In the second, the update has to give existing rows false and later rows true.
    for (const bool columnThere : {true, false}) {
        SCOPED_TRACE(columnThere ? "made before its default" : "added now");
        // The second pass needs the table in another old form, so it is built anew; in the first
        // pass there may be nothing to drop.
        db().exec(QStringLiteral("DROP TABLE IF EXISTS \"person\""));
        QStringList old{QStringLiteral("per_cnachname") + (pg ? QStringLiteral(" varchar(30)") : QStringLiteral(" TEXT")) +
                        QStringLiteral(" NOT NULL DEFAULT ''")};
        if (columnThere)
            old << preis + flag;
        createStandIn(person, QStringLiteral("per_nid"), old);
        // Person 1 must be stored before the update to count as an old person. No price flag is
        // given: in the first pass the old default supplies it, in the second there is no such
        // column yet.
        insert(person, {{"per_nid", 1}, {"per_cnachname", QStringLiteral("Alt")}});

        // Both passes use the same database, so the second hash must differ from the one the first
        // pass stamped.
        const schema::UpdateResult r = update(person, columnThere ? QStringLiteral("p1") : QStringLiteral("p2"));
        ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();
        EXPECT_FALSE(preisOf(1)) << "an old person keeps seeing prices";
        // Written after the update, so the new column default applies: person 2 gets true while
        // person 1 stays false.
        direct(2);
        EXPECT_TRUE(preisOf(2));
    }
}

// Older tables hold these fields narrower or as integers; the update widens them and keeps
// every value.
TEST_P(PersonnelMigrationTest, NarrowOldFieldsAreWidenedKeepingTheirValues) {
    const bool pg = engine() == db::Engine::PostgreSQL;
    struct Case {
        const char* table;
        const char* key;
        const char* field;
        const char* oldType;  // PostgreSQL; SQLite stores both the same way
        QVariant value;
        const char* newType;
    };
    // One text field grows from 20 to 75 characters, and one whole number becomes a number with
    // two decimals.
    const std::vector<Case> cases = {
        {"istzeit", "ist_nid", "ist_cpcname", "varchar(20)", QStringLiteral("WS-12 # mueller"), "varchar(75)"},
        {"zuschlag", "zus_nid", "zus_nabstunde", "integer", 8, "numeric(4,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString table = QString::fromUtf8(c.table);
        // SQLite gets TEXT for both fields, so the old types matter on PostgreSQL only.
        createStandIn(table, QString::fromUtf8(c.key),
                      {QString::fromUtf8(c.field) + QLatin1Char(' ') +
                       (pg ? QString::fromUtf8(c.oldType) : QStringLiteral("TEXT")) + QStringLiteral(" NOT NULL")});
        insert(table, {{c.key, 1}, {c.field, c.value}});

        // The table name doubles as the hash, which gives each case a different one.
        const schema::UpdateResult r = update(table, table);
        ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();

        const auto cols = schema::tableColumns(db(), table);
        const schema::ColumnInfo* col = schema::findColumn(cols, QString::fromUtf8(c.field));
        // Fatal, because the type is read through this pointer next.
        ASSERT_NE(col, nullptr);
        if (pg) {
            EXPECT_EQ(col->type.toStdString(), c.newType);
        }
        // Values are compared as numbers, since a numeric(4,2) column may return the stored 8 as
        // "8.00". Both convert to 8.
        EXPECT_EQ(valueOf(table, QString::fromUtf8(c.field), QString::fromUtf8(c.key), 1).toString().toDouble(),
                  c.value.toString().toDouble());
        // A text that is not a number converts to 0 on both sides above; this check catches such a
        // text coming back empty.
        EXPECT_EQ(valueOf(table, QString::fromUtf8(c.field), QString::fromUtf8(c.key), 1).toString().isEmpty(),
                  c.value.toString().isEmpty());
    }
}

TEST_P(PersonnelMigrationTest, AbsenceKindsStartWithoutAccountsAndWithTheirInitial) {
    createTable(QStringLiteral("kostst"));
    struct Case {
        qint64 id;
        int kind;
        const char* name;
        const char* code;
        bool flags;  // vacation/overtime/unpaid as preset and expected
    };
    // Kinds 0 and 1 keep their three flags and get no code. Kinds 2 and 7 lose the flags and take
    // the first letter of their name: the leading blank of " urlaub" is skipped and the letter
    // keeps its case, giving "u", while "Unbezahlt" gives "U".
    const std::vector<Case> cases = {
        {1, 0, "Fertigung", "", true},  // productive kinds keep what they have
        {2, 1, "Montage", "", true},
        {3, 2, " urlaub", "u", false},
        {4, 7, "Unbezahlt", "U", false},
    };
    // All three flags are set on every row beforehand, so a flag that is false afterwards was
    // cleared by the migration.
    for (const Case& c : cases)
        insert(QStringLiteral("kostst"), {{"kos_nid", c.id}, {"kos_ntyp", c.kind}, {"kos_cbez", c.name}, {"kos_lurlaub", true},
                                          {"kos_lubstd", true}, {"kos_lubz", true}});

    // This one migration clears all three flags and also fills the code, although its id names a
    // single field.
    run(QStringLiteral("kostst"), QStringLiteral("kostst_fill_kos_lubz"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const char* f : {"kos_lurlaub", "kos_lubstd", "kos_lubz"})
            EXPECT_EQ(valueOf(QStringLiteral("kostst"), QString::fromUtf8(f), QStringLiteral("kos_nid"), c.id).toBool(), c.flags) << f;
        EXPECT_EQ(valueOf(QStringLiteral("kostst"), QStringLiteral("kos_ckz"), QStringLiteral("kos_nid"), c.id).toString(),
                  QString::fromUtf8(c.code));
    }
}

TEST_P(PersonnelMigrationTest, WorkersAreShownInPlanningAndAbsenceKindIsCopied) {
    createTable(QStringLiteral("person"));
    createTable(QStringLiteral("istzeit"));
    // Type 2 is the worker who must appear in planning; the person of type 1 is there to show that
    // others are left alone.
    insert(QStringLiteral("person"), {{"per_nid", 1}, {"per_nart", 2}});
    insert(QStringLiteral("person"), {{"per_nid", 2}, {"per_nart", 1}});
    insert(QStringLiteral("istzeit"), {{"ist_nid", 1}, {"ist_nkosid", 14}});

    run(QStringLiteral("person"), QStringLiteral("person_planung_for_workers"));
    // Copies the absence kind into the second field, here 14; the check reads only the new field.
    run(QStringLiteral("istzeit"), QStringLiteral("istzeit_fill_ist_nkosid2"));

    EXPECT_TRUE(valueOf(QStringLiteral("person"), QStringLiteral("per_lplanung"), QStringLiteral("per_nid"), 1).toBool());
    EXPECT_FALSE(valueOf(QStringLiteral("person"), QStringLiteral("per_lplanung"), QStringLiteral("per_nid"), 2).toBool());
    EXPECT_EQ(valueOf(QStringLiteral("istzeit"), QStringLiteral("ist_nkosid2"), QStringLiteral("ist_nid"), 1).toInt(), 14);
}

TEST_P(PersonnelMigrationTest, OlderModelsGetASurchargeModelEachWhileThereIsNone) {
    createTable(QStringLiteral("zmodell"));
    createTable(QStringLiteral("zuschlag"));
    createTable(QStringLiteral("arbeitszeit"));
    // The blanks around the name are deliberate: the surcharge model must be called "Früh" without
    // them.
    insert(QStringLiteral("arbeitszeit"), {{"aze_nid", 1}, {"aze_cbez", " Früh "}});
    insert(QStringLiteral("arbeitszeit"), {{"aze_nid", 2}, {"aze_cbez", "Spät"}});
    // No band refers to this model, so it must neither produce a surcharge model nor receive a
    // reference to one.
    insert(QStringLiteral("arbeitszeit"), {{"aze_nid", 3}, {"aze_cbez", "Ohne Zuschläge"}});
    struct Band {
        qint64 id;
        qint64 model;
        qint64 surchargeModel;
    };
    // Bands 1 and 2 belong to model 1 and must share one surcharge model, band 3 belongs to model
    // 2, and band 4 to none. The last 0 means that no surcharge model is assigned yet.
    for (const Band& b : std::vector<Band>{{1, 1, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 0}})
        insert(QStringLiteral("zuschlag"), {{"zus_nid", b.id}, {"zus_nazeid", b.model}, {"zus_nzmoid", b.surchargeModel}});

    run(QStringLiteral("zmodell"), QStringLiteral("zmodell_from_bands"));
    run(QStringLiteral("zmodell"), QStringLiteral("zmodell_from_bands"));  // models exist now: nothing more

    QSqlQuery q = db().exec(QStringLiteral("SELECT \"zmo_nid\", \"zmo_cbez\" FROM \"zmodell\" ORDER BY \"zmo_cbez\""));
    // The migration assigns the ids itself, so they are looked up by name and not assumed.
    QHash<QString, qint64> ids;
    while (q.next())
        ids.insert(q.value(1).toString(), q.value(0).toLongLong());
    // Two names are expected from three models, because the one without bands is left out.
    ASSERT_EQ(ids.size(), 2);
    // Must hold before ids is used with square brackets, which would insert a missing name with
    // the value 0 and so hide the real cause.
    ASSERT_TRUE(ids.contains(QStringLiteral("Früh")) && ids.contains(QStringLiteral("Spät")));
    // The working-time model points to the same surcharge model as its bands.
    EXPECT_EQ(valueOf(QStringLiteral("arbeitszeit"), QStringLiteral("aze_nzmoid"), QStringLiteral("aze_nid"), 1).toLongLong(), ids["Früh"]);
    EXPECT_EQ(valueOf(QStringLiteral("arbeitszeit"), QStringLiteral("aze_nzmoid"), QStringLiteral("aze_nid"), 3).toLongLong(), 0);
    for (qint64 band : {1, 2})
        EXPECT_EQ(valueOf(QStringLiteral("zuschlag"), QStringLiteral("zus_nzmoid"), QStringLiteral("zus_nid"), band).toLongLong(), ids["Früh"]);
    EXPECT_EQ(valueOf(QStringLiteral("zuschlag"), QStringLiteral("zus_nzmoid"), QStringLiteral("zus_nid"), 3).toLongLong(), ids["Spät"]);
    // A band without a model stays without a surcharge model.
    EXPECT_EQ(valueOf(QStringLiteral("zuschlag"), QStringLiteral("zus_nzmoid"), QStringLiteral("zus_nid"), 4).toLongLong(), 0);
}

TEST_P(PersonnelMigrationTest, WageTypesTakeTheirNameAsShortNameOnlyWhileNoneHasOne) {
    createTable(QStringLiteral("lohnart"));
    insert(QStringLiteral("lohnart"), {{"loh_nid", 0}, {"loh_cbez", "Standard"}});
    insert(QStringLiteral("lohnart"), {{"loh_nid", 1}, {"loh_cbez", "Nacht"}});
    // No wage type has a short name yet, so the names are copied.
    run(QStringLiteral("lohnart"), QStringLiteral("lohnart_short_names"));
    EXPECT_EQ(valueOf(QStringLiteral("lohnart"), QStringLiteral("loh_ckbez"), QStringLiteral("loh_nid"), 1).toString(), QStringLiteral("Nacht"));

    // Only the short name of wage type 0 is emptied; wage type 1 still has "Nacht", and that one
    // filled row must keep the next run from changing anything.
    db().exec(QStringLiteral("UPDATE \"lohnart\" SET \"loh_ckbez\" = '' WHERE \"loh_nid\" = 0"));
    run(QStringLiteral("lohnart"), QStringLiteral("lohnart_short_names"));
    // A null QString equals an empty one in Qt, so this accepts either form of "no short name".
    EXPECT_EQ(valueOf(QStringLiteral("lohnart"), QStringLiteral("loh_ckbez"), QStringLiteral("loh_nid"), 0).toString(), QString());
}

// Creates the suite once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PersonnelMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
