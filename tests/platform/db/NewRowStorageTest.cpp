// New rows written through the commit leave out the columns whose default stores the same
// value: what is stored must be exactly what naming every column stores.
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "tests/platform/db/FixtureDbTest.h"

#include <QSqlRecord>

#include <cmath>

using namespace mivo;
using db::Value;

namespace {

const QString kAdresse = QStringLiteral("adresse");

class NewRowStorageTest : public test::FixtureDbTest {
protected:
    // Every stored column of a row (key and row_version left aside), as the engine hands it back.
    QVariantList storedRow(const QString& table, const QString& key, qint64 id) {
        QSqlQuery q = db->exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::Database::quote(table), db::Database::quote(key)),
                               {id});
        EXPECT_TRUE(q.next());
        QVariantList out;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i) != key && rec.fieldName(i) != QLatin1String("row_version"))
                out << q.value(i);
        return out;
    }
    // The same values bound to an INSERT naming every column, as the commit wrote them before.
    qint64 insertNamingEveryColumn(const db::TableMeta& t, const std::vector<Value>& values) {
        const qint64 id = db->nextId(t.name, t.keyField);
        QStringList cols, marks;
        QVariantList params;
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            cols << db::Database::quote(t.fields[i].name);
            marks << QStringLiteral("?");
            params << (t.fields[i].name == t.keyField ? QVariant(id) : db::toStorage(db->engine(), t.fields[i], values[i]));
        }
        db->exec(QStringLiteral("INSERT INTO %1 (%2, \"row_version\", \"row_deleted\") VALUES (%3, 0, %4)")
                     .arg(db::Database::quote(t.name), cols.join(u','), marks.join(u','), db->falseLiteral()),
                 params);
        return id;
    }
};

// Stored values compare by type and value; a double also by its sign.
bool sameStored(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble() && std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    return a == b;
}

}  // namespace

TEST_P(NewRowStorageTest, ARowWithSomeEmptyValuesStoresWhatNamingEveryColumnStores) {
    const db::TableMeta& t = *catalog.table(kAdresse);
    // Per field an empty value and one that is easily taken for empty; every mix of the
    // first six fields (more mixes than the statements kept per table) and of the rest.
    struct Field {
        const char* name;
        Value empty, nearlyEmpty;
    };
    const std::vector<Field> fields{
        {"adr_cname", Value(""), Value("x")},
        {"adr_nbetrag", Value::numeric(0.0, 2), Value::numeric(0.01, 2)},
        {"adr_nmenge", Value::numeric(0.0, 0), Value::numeric(-1.0, 0)},
        {"adr_ianzahl", Value(0), Value(1)},
        {"adr_ypreis", Value::currency(0.0), Value::currency(0.0001)},
        {"adr_bwert", Value(0.0), Value(-0.0)},
        {"adr_lakt", Value(false), Value(true)},
        {"adr_dgeb", Value(QDate()), Value(QDate(1, 1, 2))},
        {"adr_tzeit", Value(QDateTime()), Value(QDateTime(QDate(1, 1, 1), QTime(0, 0, 1)))},
        {"adr_mnotiz", Value::memo(QString()), Value::memo(QStringLiteral("  "))},
        {"adr_gbild", Value(QByteArray()), Value(QByteArray(1, '\0'))},
        {"adr_cort", Value(""), Value("Berlin")},
    };
    db::DataSession session(*db);
    db::Cursor& c = session.openTable(kAdresse);
    const int mixes = 1 << 6;
    for (int mix = 0; mix < mixes + 2; ++mix) {
        std::vector<Value> values;
        for (const db::FieldMeta& f : t.fields)
            values.push_back(Value::empty(f.type));
        QStringList shown;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // the last two mixes: every field empty, then every field nearly empty
            const bool nearly = mix < mixes ? (i < 6 ? (mix >> i) & 1 : mix % 2 == 0) : mix == mixes + 1;
            const int at = c.fieldIndex(QString::fromUtf8(fields[i].name));
            values[std::size_t(at)] = db::conformToField(t.fields[std::size_t(at)], nearly ? fields[i].nearlyEmpty : fields[i].empty);
            if (nearly)
                shown << QString::fromUtf8(fields[i].name);
        }
        // through a cursor and without one
        c.append();
        const qint64 viaCursor = c.id();
        QVariantMap map;
        for (std::size_t i = 1; i < t.fields.size(); ++i) {
            c.setValue(c.position(), int(i), values[i]);
            map.insert(t.fields[i].name, values[i].toVariant());
        }
        ASSERT_TRUE(session.commitAll());
        const qint64 viaInsert = session.insertRow(kAdresse, map);
        const QVariantList expected = storedRow(kAdresse, t.keyField, insertNamingEveryColumn(t, values));
        for (const qint64 id : {viaCursor, viaInsert}) {
            const QVariantList got = storedRow(kAdresse, t.keyField, id);
            ASSERT_EQ(got.size(), expected.size());
            for (int i = 0; i < got.size(); ++i)
                EXPECT_TRUE(sameStored(got[i], expected[i]))
                    << "column " << i << " of mix " << mix << " (" << shown.join(u',').toStdString() << "): "
                    << got[i].toString().toStdString() << " / " << expected[i].toString().toStdString();
        }
        // and it reads back as the values written
        db::DataSession reader(*db);
        db::Cursor& back = reader.openTable(kAdresse, {}, db::OpenSpec::byKey(t.keyField, viaCursor));
        for (std::size_t i = 1; i < t.fields.size(); ++i)
            EXPECT_TRUE(back.value(0, int(i)) == values[i]) << t.fields[i].name.toStdString() << " of mix " << mix;
    }
}

TEST_P(NewRowStorageTest, AColumnWithoutTheEmptyDefaultIsAlwaysNamed) {
    // A table laid out by hand, first by the conventions and then again without them on the
    // same connection: a nullable column and one defaulting to 5 get the empty value written.
    db::TableMeta t = test::tableMeta("handmade", "hm_",
                                      {test::field("hm_ctext", db::FieldType::Character, 10), test::field("hm_nzahl", db::FieldType::Integer),
                                       test::field("hm_dtag", db::FieldType::Date), test::field("hm_lja", db::FieldType::Logical)});
    catalog.add(t);
    const db::TableMeta& meta = *catalog.table(QStringLiteral("handmade"));
    const QString pk = db->engine() == db::Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
    const QString logical = db->engine() == db::Engine::PostgreSQL ? QStringLiteral("boolean") : QStringLiteral("INTEGER");
    const QString date = db->engine() == db::Engine::PostgreSQL ? QStringLiteral("date") : QStringLiteral("TEXT");
    const auto written = [&] {
        db::DataSession s(*db);
        const qint64 id = s.insertRow(meta.name, {{QStringLiteral("hm_lja"), true}});
        return db->exec(QStringLiteral("SELECT hm_ctext IS NULL, hm_ctext, hm_nzahl, hm_dtag IS NULL FROM handmade WHERE hm_nid = ?"), {id});
    };
    db::createTableFromMeta(*db, meta);
    {
        QSqlQuery q = written();
        ASSERT_TRUE(q.next());
        EXPECT_FALSE(db::storedBool(q.value(0)));
    }
    db->exec(QStringLiteral("DROP TABLE handmade"));
    db->exec(QStringLiteral("CREATE TABLE handmade (hm_nid %1 PRIMARY KEY, hm_ctext varchar(10), hm_nzahl integer NOT NULL DEFAULT 5, "
                            "hm_dtag %2, hm_lja %3 NOT NULL, row_version %1 NOT NULL DEFAULT 0, row_deleted %3 NOT NULL DEFAULT %4)")
                 .arg(pk, date, logical, db->falseLiteral()));
    QSqlQuery q = written();
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(db::storedBool(q.value(0)));
    EXPECT_EQ(q.value(1).toString(), QString());
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_FALSE(db::storedBool(q.value(3)));
}

INSTANTIATE_TEST_SUITE_P(Engines, NewRowStorageTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
