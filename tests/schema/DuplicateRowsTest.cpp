// A tenant of an earlier version may hold live rows that a new unique index refuses. Where the
// duplicates have one reading, the update keeps that reading, sets the others aside readable
// and makes the index; elsewhere the step fails naming them and changes nothing.
#include "platform/db/DbError.h"
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <QStringList>
#include <gmock/gmock.h>

namespace mivo::test {
namespace {

using ::testing::HasSubstr;

class DuplicateRowsTest : public AreaMigrationTest {
protected:
    QString s(const char* t) { return QString::fromUtf8(t); }
    QStringList indexes(const QString& table) {
        QStringList out;
        for (const schema::IndexInfo& i : schema::tableIndexes(db(), table))
            out << i.name;
        return out;
    }
    // "key:deleted" of every row in key order.
    QString rows(const QString& table, const QString& key) {
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1, \"row_deleted\" FROM %2 ORDER BY %1")
                                    .arg(db::Database::quote(key), db::Database::quote(table)));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1%2").arg(q.value(0).toLongLong()).arg(q.value(1).toBool() ? "d" : "");
        return out.join(u' ');
    }
};

TEST_P(DuplicateRowsTest, DuplicatesWithOneReadingAreSetAsideAndTheIndexIsMade) {
    const QString ztu = s("zeitübertrag"), fei = s("feiertag"), nta = s("ntabelle");
    for (const QString& t : {ztu, fei, nta})
        createTable(t);  // as an earlier version made them: without the unique indexes
    struct Uebertrag {
        int id, person, jahr, monat;
        double resturl, verfall, ausbez;
        bool geloescht;
    };
    for (const Uebertrag& u : {Uebertrag{1, 7, 2024, 3, 5.5, 1.0, 0.5, false}, Uebertrag{2, 7, 2024, 4, 4.0, 0, 0, false},
                               Uebertrag{3, 7, 2024, 3, 9.0, 2.0, 1.5, false}, Uebertrag{4, 8, 2024, 3, 1.0, 0, 0, false},
                               Uebertrag{5, 7, 2024, 3, 0, 0.5, 0, false}, Uebertrag{6, 7, 2024, 3, 3.0, 4.0, 4.0, true}})
        insert(ztu, {{s("ztu_nid"), u.id}, {s("ztu_nperid"), u.person}, {s("ztu_njahr"), u.jahr}, {s("ztu_nmonat"), u.monat},
                     {s("ztu_nresturl"), u.resturl}, {s("ztu_nverfall"), u.verfall}, {s("ztu_nuausbez"), u.ausbez},
                     {s("row_deleted"), u.geloescht}});
    const struct {
        int id;
        const char* bez;
        const char* datum;
    } feiertage[] = {{1, "Heiligabend", "2024-12-24"}, {2, "Betriebsruhe", "2024-12-24"}, {3, "Neujahr", "2025-01-01"},
                     {4, "Neujahr", "2025-01-01"}, {5, "Silvester", "2024-12-31"}};
    for (const auto& f : feiertage)
        insert(fei, {{s("fei_nid"), f.id}, {s("fei_cbez"), s(f.bez)}, {s("fei_ddate"), s(f.datum)}});
    // Two running values of one counter have no one reading: which is the right one is not known.
    insert(nta, {{s("nta_nid"), 1}, {s("nta_ctabelle"), s("AUF")}, {s("nta_nwert"), 5}});
    insert(nta, {{s("nta_nid"), 2}, {s("nta_ctabelle"), s("AUF")}, {s("nta_nwert"), 9}});

    const schema::Registry registry({spec(ztu), spec(fei), spec(nta)}, s("doppelt"));
    const schema::UpdateResult first = schema::UpdateRun(db(), registry).run();
    EXPECT_EQ(first.status, schema::UpdateResult::Status::Incomplete);
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_EQ(first.failures[0].table, nta);
    EXPECT_THAT(first.failures[0].message.toStdString(), HasSubstr("nta_nid 2 wie nta_nid 1 (nta_ctabelle: AUF)"));
    const std::string notes = first.notes.join(u'\n').toStdString();
    EXPECT_THAT(notes, HasSubstr("ztu_nid 3, 5 wie ztu_nid 1 (ztu_nperid, ztu_njahr, ztu_nmonat: 7, 2024, 3)"));
    EXPECT_THAT(notes, HasSubstr("ztu_nverfall, ztu_nuausbez der übrigen sind zu ihm addiert"));
    EXPECT_THAT(notes, HasSubstr("fei_nid 2 wie fei_nid 1 (fei_ddate: 24.12.2024)"));
    EXPECT_THAT(notes, HasSubstr("fei_nid 4 wie fei_nid 3 (fei_ddate: 01.01.2025)"));
    EXPECT_THAT(first.text().toStdString(), HasSubstr("fei_nid 2 wie fei_nid 1"));

    // The first row of a month reads as before: its balance, and the year's sums of paid-out
    // and forfeited days over the live rows.
    EXPECT_EQ(rows(ztu, s("ztu_nid")), s("1 2 3d 4 5d 6d"));
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nresturl"), s("ztu_nid"), 1).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nverfall"), s("ztu_nid"), 1).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nuausbez"), s("ztu_nid"), 1).toDouble(), 2.0);
    // What was set aside stays readable as it was.
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nresturl"), s("ztu_nid"), 3).toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nverfall"), s("ztu_nid"), 3).toDouble(), 2.0);
    EXPECT_EQ(rows(fei, s("fei_nid")), s("1 2d 3 4d 5"));
    EXPECT_EQ(valueOf(fei, s("fei_cbez"), s("fei_nid"), 2).toString().trimmed(), s("Betriebsruhe"));
    EXPECT_EQ(rows(nta, s("nta_nid")), s("1 2"));

    EXPECT_TRUE(indexes(ztu).contains(s("zeitübertrag__permonat")));
    EXPECT_TRUE(indexes(fei).contains(s("feiertag__ddate")));
    EXPECT_FALSE(indexes(nta).contains(s("ntabelle__ctabelle")));
    // From now on the index refuses a second live row.
    EXPECT_THROW(insert(fei, {{s("fei_nid"), 6}, {s("fei_cbez"), s("Neujahr")}, {s("fei_ddate"), s("2025-01-01")}}), db::DbError);

    // Once the counter is settled by hand, the next run completes and has nothing to tell.
    markDeleted(nta, s("nta_nid"), 2);
    const schema::UpdateResult second = schema::UpdateRun(db(), registry).run();
    EXPECT_TRUE(second.ok()) << second.text().toStdString();
    EXPECT_TRUE(second.notes.isEmpty()) << second.text().toStdString();
    EXPECT_TRUE(indexes(nta).contains(s("ntabelle__ctabelle")));
    EXPECT_EQ(rows(ztu, s("ztu_nid")), s("1 2 3d 4 5d 6d"));
    EXPECT_DOUBLE_EQ(valueOf(ztu, s("ztu_nverfall"), s("ztu_nid"), 1).toDouble(), 3.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, DuplicateRowsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
