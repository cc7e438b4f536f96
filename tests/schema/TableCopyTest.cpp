// A SQLite tenant's table copied into a PostgreSQL tenant arrives value for value.
#include "schema/TableCopy.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;
using db::FieldType;

namespace {

// Copies rows between scratch databases and reads them back, to pin down what a table copy keeps,
// refuses and replaces. The tests share one small registry; UpdateRun builds its table on the
// source, and on the target too unless copyTenant is left to do that. The source is SQLite, and
// the target is PostgreSQL as soon as a second engine is available. Rows go in by plain SQL, then
// importTable moves one table or copyTenant the whole registry, and the checks query the target
// directly.
schema::Registry copyRegistry() {
    // The seven fields have seven different types. The key c_nid and the columns row_version and
    // row_deleted are not listed, though the statements below use them: they come with the table.
    return schema::Registry({table("c", "c_",
                                   {field("c_ctext", FieldType::Character, 20), field("c_mtext", FieldType::Memo),
                                    field("c_nwert", FieldType::Numeric, 10, 2), field("c_nanz", FieldType::Integer),
                                    field("c_lja", FieldType::Logical), field("c_dtag", FieldType::Date),
                                    field("c_tzeit", FieldType::DateTime)})},
                            QStringLiteral("c"));
}

TEST(TableCopy, EveryValueArrivesOnTheOtherEngine) {
    const auto engines = test::engines();
    // With one engine available the copy runs from SQLite to SQLite, so the checks pass this
    // variable to programValue instead of assuming PostgreSQL.
    const db::Engine other = engines.size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    auto from = source.connect();
    auto to = target.connect();
    const schema::Registry reg = copyRegistry();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    ASSERT_TRUE(schema::UpdateRun(*to, reg).run().ok());
    // A leap day and a time two seconds before midnight: a shifted date or lost seconds would show
    // in the comparisons below.
    const QDate day(2024, 2, 29);
    const QDateTime time(QDate(2024, 12, 30), QTime(23, 59, 58));
    // SQLite has no date type, so day and time are bound as text. The last two values set
    // row_version to 3 and mark the row as deleted; both must survive the copy.
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\", \"c_mtext\", \"c_nwert\", \"c_nanz\", \"c_lja\", \"c_dtag\", \"c_tzeit\", "
                              "\"row_version\", \"row_deleted\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {7, QStringLiteral("Müller"), QStringLiteral("Zeile 1\nZeile 2"), 1234.56, 42, 1, day.toString(Qt::ISODate),
                time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 3, 1});
    // Only the key is given, so this row carries the column defaults across.
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (8)"));
    // A row already in the target, under a key the source lacks; the copy has to remove it.
    to->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\") VALUES (99, 'alt')"));

    // Two rows: 7 counts although it is marked deleted, and the target's old row 99 does not.
    EXPECT_EQ(schema::importTable(*from, *to, QStringLiteral("c"), reg), 2);

    QSqlQuery q = to->exec(QStringLiteral("SELECT \"c_nid\", \"c_ctext\", \"c_mtext\", \"c_nwert\", \"c_nanz\", \"c_lja\", \"c_dtag\", "
                                          "\"c_tzeit\", \"row_version\", \"row_deleted\" FROM \"c\" ORDER BY \"c_nid\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Müller"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1234.56);
    EXPECT_EQ(q.value(4).toInt(), 42);
    // The engines store truth values, dates and times differently; programValue turns the stored
    // form back into the program's type before comparing.
    EXPECT_EQ(schema::programValue(other, FieldType::Logical, q.value(5)).toBool(), true);
    EXPECT_EQ(schema::programValue(other, FieldType::Date, q.value(6)).toDate(), day);
    EXPECT_EQ(schema::programValue(other, FieldType::DateTime, q.value(7)).toDateTime(), time);
    EXPECT_EQ(q.value(8).toInt(), 3);
    EXPECT_TRUE(schema::programValue(other, FieldType::Logical, q.value(9)).toBool());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8);
    // Row 8 never set c_dtag: the unset date reads as 1 January of year 1 on the target, not as an
    // invalid date.
    EXPECT_EQ(schema::programValue(other, FieldType::Date, q.value(6)).toDate(), QDate(1, 1, 1));
    EXPECT_FALSE(q.next()) << "the target's former rows are replaced";
}

// A row the target cannot hold as stored stops the copy with a German message naming table,
// row and field; nothing of that table arrives.
TEST(TableCopy, ARowThatCannotArriveStopsTheCopyNamingTableRowAndField) {
    const auto engines = test::engines();
    const db::Engine other = engines.size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    const schema::Registry reg = copyRegistry();
    // One case: wert is written into field feld of row 7, and the error text must begin with
    // meldung.
    struct Fall {
        const char* feld;
        QVariant wert;
        const char* meldung;
    } const faelle[] = {
        {"c_ctext", QStringLiteral("einundzwanzig Zeichen"), "Tabelle c, Datensatz c_nid = 7, Feld c_ctext: der Text ist 21 Zeichen lang, das Feld fasst 20."},
        {"c_dtag", QStringLiteral("0-44-03-15"), "Tabelle c, Datensatz c_nid = 7, Feld c_dtag: \"0-44-03-15\" ist kein Datum."},
        {"c_dtag", QStringLiteral("10000-01-01"), "Tabelle c, Datensatz c_nid = 7, Feld c_dtag: \"10000-01-01\" ist kein Datum."},
        {"c_mtext", QString(QStringLiteral("A")) + QChar(u'\0') + QStringLiteral("B"), "Tabelle c, Datensatz c_nid = 7: Ungültiger Wert für das Feld c_mtext"},
    };
    // Fresh databases for each case, so the row count at the end speaks for this case alone.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        test::ScratchDatabase source(db::Engine::SQLite), target(other);
        auto from = source.connect();
        auto to = target.connect();
        ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
        ASSERT_TRUE(schema::UpdateRun(*to, reg).run().ok());
        // Row 6 holds nothing but defaults and could be copied. The final count of zero covers it
        // as well, so a copy that kept the rows before the failing one would not pass.
        from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (6)"));
        // Stored past the data engine's checks, as an older program or another tool left it.
        from->handle().exec(QStringLiteral("INSERT INTO c (c_nid) VALUES (7)"));
        QSqlQuery roh(from->handle());
        // A column name cannot be bound as a parameter, so it is put into the text; the value
        // itself is bound and reaches the file unchanged.
        roh.prepare(QStringLiteral("UPDATE c SET %1 = ? WHERE c_nid = 7").arg(QString::fromLatin1(f.feld)));
        roh.addBindValue(f.wert);
        ASSERT_TRUE(roh.exec());
        try {
            schema::importTable(*from, *to, QStringLiteral("c"), reg);
            // ADD_FAILURE records the error and carries on, so the row count below is still
            // checked.
            ADD_FAILURE() << "copied";
        } catch (const std::runtime_error& e) {
            // Only the beginning is compared; details may follow it. The first case has 13 + 1 + 7
            // = 21 characters for a field of 20.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(f.meldung))) << e.what();
        }
        EXPECT_EQ(to->scalar(QStringLiteral("SELECT COUNT(*) FROM \"c\"")).toInt(), 0);
    }
}

// The target gets no update run beforehand: copyTenant has to create the table itself and leave a
// stamp that matches the registry, otherwise schemaBehind would report true.
TEST(TableCopy, WholeTenantGoesIntoAnEmptyDatabase) {
    const db::Engine other = test::engines().size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    auto from = source.connect();
    auto to = target.connect();
    const schema::Registry reg = copyRegistry();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\") VALUES (1, 'a'), (2, 'b')"));
    EXPECT_EQ(schema::copyTenant(*from, *to, reg), 2);
    EXPECT_EQ(to->scalar(QStringLiteral("SELECT count(*) FROM \"c\"")).toInt(), 2);
    EXPECT_FALSE(schema::schemaBehind(*to, reg));
}

// A tenant copied into a database that was used before: the target's key counters know nothing
// of the copied rows, and the next key is still above them.
TEST(TableCopy, KeysInATargetUsedBeforeStartAboveTheCopiedRows) {
    const db::Engine other = test::engines().size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    const schema::Registry reg = copyRegistry();
    auto from = source.connect();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    for (int id = 1; id <= 30; ++id)
        from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"), {id});
    {
        auto used = target.connect();
        ASSERT_TRUE(schema::UpdateRun(*used, reg).run().ok());
        // The key is drawn through nextId, so the target's counter has really moved before the
        // copy replaces this row.
        used->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"),
                   {used->nextId(QStringLiteral("c"), QStringLiteral("c_nid"))});
    }
    {
        auto to = target.connect();
        EXPECT_EQ(schema::copyTenant(*from, *to, reg), 30);
    }
    // A new connection, so nothing remembered by the earlier connection objects can supply the
    // key.
    auto to = target.connect();
    const qint64 id = to->nextId(QStringLiteral("c"), QStringLiteral("c_nid"));
    // Greater than 30, not exactly 31: gaps in the keys are allowed, a key already taken by a
    // copied row is not.
    EXPECT_GT(id, 30);
    EXPECT_NO_THROW(to->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"), {id}));
}

}  // namespace
