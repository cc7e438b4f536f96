#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "tests/platform/db/FixtureDbTest.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mivo;
using db::FieldType;
using db::Value;

TEST(ValueConform, FieldRulesApplyOnAssignment) {
    struct Case {
        const char* what;
        db::FieldMeta field;
        Value in;
        Value expected;
    };
    const Case cases[] = {
        {"trailing blanks go", test::field("c", FieldType::Character, 10), Value("Meier   "), Value("Meier")},
        {"cut to width, then trimmed", test::field("c", FieldType::Character, 5), Value("Abc  defgh"), Value("Abc")},
        {"leading blanks stay", test::field("c", FieldType::Character, 10), Value("  x"), Value("  x")},
        {"memo keeps blanks", test::field("m", FieldType::Memo), Value::memo("a  "), Value::memo("a  ")},
        {"rounded half away", test::field("n", FieldType::Numeric, 8, 2), Value(1.005), Value::numeric(1.01, 2)},
        {"negative rounded away", test::field("n", FieldType::Numeric, 8, 2), Value(-2.345), Value::numeric(-2.35, 2)},
        {"widest fitting N(5,2)", test::field("n", FieldType::Numeric, 5, 2), Value(99.99), Value::numeric(99.99, 2)},
        {"negative N(5,2) uses sign", test::field("n", FieldType::Numeric, 5, 2), Value(-9.99), Value::numeric(-9.99, 2)},
        {"number from text", test::field("n", FieldType::Numeric, 8, 2), Value(" 12.5 "), Value::numeric(12.5, 2)},
        {"integer rounds", test::field("i", FieldType::Integer), Value(2.5), Value(qint64(3))},
        {"currency 4 decimals", test::field("y", FieldType::Currency), Value(1.23456), Value::currency(1.2346)},
        {"logical from .T.", test::field("l", FieldType::Logical), Value(".T."), Value(true)},
        {"date from ISO text", test::field("d", FieldType::Date), Value("2024-02-29"), Value(QDate(2024, 2, 29))},
        {"date from German text", test::field("d", FieldType::Date), Value("01.03.2024"), Value(QDate(2024, 3, 1))},
        {"empty text is the empty date", test::field("d", FieldType::Date), Value(""), Value(QDate())},
        {"date-time drops milliseconds", test::field("t", FieldType::DateTime),
         Value(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678))), Value(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)))},
        {"null becomes the empty value", test::field("n", FieldType::Numeric, 8, 2), Value::null(FieldType::Numeric),
         Value::empty(FieldType::Numeric)},
        {"typed wide amount stays exact", test::field("n", FieldType::Numeric, 19, 4), Value("12345678901234.5678"),
         Value::numeric(*db::Decimal::parse(u"12345678901234.5678"), 4)},
        {"widest currency", test::field("y", FieldType::Currency), Value("-999999999999999.9999"),
         Value::currency(*db::Decimal::parse(u"-999999999999999.9999"))},
        {"binary sum as it reads", test::field("n", FieldType::Numeric, 10, 2), Value(0.1 + 0.2), Value::numeric(0.3, 2)},
    };
    for (const Case& c : cases) {
        const Value got = db::conformToField(c.field, c.in);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.toString().toStdString();
        EXPECT_EQ(got.type(), c.field.type) << c.what;
    }
}

TEST(ValueConform, RefusesWhatDoesNotFit) {
    struct Case {
        const char* what;
        db::FieldMeta field;
        Value in;
    };
    const Case cases[] = {
        {"N(5,2) overflow", test::field("n", FieldType::Numeric, 5, 2), Value(100.0)},
        {"N(5,2) overflow by rounding", test::field("n", FieldType::Numeric, 5, 2), Value(99.996)},
        {"N(5,2) negative needs the sign", test::field("n", FieldType::Numeric, 5, 2), Value(-10.0)},
        {"N(3) overflow", test::field("n", FieldType::Numeric, 3, 0), Value(1000)},
        {"text that is no number", test::field("n", FieldType::Numeric, 8, 2), Value("12a")},
        {"text that is no date", test::field("d", FieldType::Date), Value("31.02.2024")},
        {"a date into a number", test::field("n", FieldType::Numeric, 8, 2), Value(QDate(2024, 1, 1))},
        {"Y has 15 digits before the point", test::field("y", FieldType::Currency), Value("1000000000000000")},
        {"I overflow", test::field("i", FieldType::Integer), Value("2147483648")},
        {"no finite number", test::field("n", FieldType::Numeric, 8, 2), Value(std::numeric_limits<double>::infinity())},
    };
    for (const Case& c : cases) {
        try {
            db::conformToField(c.field, c.in);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(c.field.name)) << c.what << ": " << e.message().toStdString();
        }
    }
}

TEST(ValueCompare, EmptyDateComesBeforeEveryDateAndShowsEmpty) {
    const Value empty = Value::empty(FieldType::Date);
    const Value early(QDate(1, 1, 2));
    const Value today(QDate::currentDate());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(Value(QDate()), empty);
    EXPECT_LT(empty, early);
    EXPECT_LT(empty, today);
    EXPECT_FALSE(empty.toDate().isValid());
    EXPECT_EQ(empty.displayText(), QString());
    EXPECT_EQ(Value(QDate(2024, 3, 1)).displayText(), QStringLiteral("01.03.2024"));
    EXPECT_LT(Value::empty(FieldType::DateTime), Value(QDateTime(QDate(1, 1, 1), QTime(0, 0, 1))));
    // across date and date-time, and character comparison ignoring trailing blanks
    EXPECT_EQ(Value(QDate(2024, 1, 1)), Value(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    EXPECT_EQ(Value("Abc  "), Value("Abc"));
    EXPECT_LT(Value::null(FieldType::Date), empty);
    EXPECT_FALSE(Value::null(FieldType::Integer) == Value(0));
}

class ValueStorageTest : public test::FixtureDbTest {};
class ExactFieldsTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(ValueStorageTest, EveryTypeRoundTripsAndEmptyDatesSortFirst) {

    const QByteArray blob = QByteArray::fromHex("0001ff") + QByteArray("bild");
    const QDateTime when(QDate(2024, 12, 31), QTime(23, 59, 58));
    {
        db::DataSession s(*db);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"));
        c.append();
        c.setValue(QStringLiteral("adr_cname"), Value("Müller & Söhne GmbH"));
        c.setValue(QStringLiteral("adr_nbetrag"), Value(-1234.675));
        c.setValue(QStringLiteral("adr_nmenge"), Value(99999));
        c.setValue(QStringLiteral("adr_ianzahl"), Value(-7));
        c.setValue(QStringLiteral("adr_ypreis"), Value(1234.56785));
        c.setValue(QStringLiteral("adr_bwert"), Value(0.1 + 0.2));
        c.setValue(QStringLiteral("adr_lakt"), Value(true));
        c.setValue(QStringLiteral("adr_dgeb"), Value(QDate(1960, 2, 29)));
        c.setValue(QStringLiteral("adr_tzeit"), Value(when));
        c.setValue(QStringLiteral("adr_mnotiz"), Value::memo(QStringLiteral("Zeile 1\r\nZeile 2  ")));
        c.setValue(QStringLiteral("adr_gbild"), Value(blob));
        c.append();  // a row of empty values
        ASSERT_TRUE(s.commitAll()) << s.commitAll().error.toStdString();
    }
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    ASSERT_EQ(c.rowCount(), 2);
    c.first();
    EXPECT_EQ(c.value(QStringLiteral("adr_cname")).toString(), QStringLiteral("Müller & S"));
    EXPECT_EQ(c.value(QStringLiteral("adr_nbetrag")).toString(), QStringLiteral("-1234.68"));
    EXPECT_EQ(c.value(QStringLiteral("adr_nmenge")).toInt(), 99999);
    EXPECT_EQ(c.value(QStringLiteral("adr_ianzahl")).toInt(), -7);
    EXPECT_EQ(c.value(QStringLiteral("adr_ypreis")).toString(), QStringLiteral("1234.5679"));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("adr_bwert")).toDouble(), 0.1 + 0.2);
    EXPECT_TRUE(c.value(QStringLiteral("adr_lakt")).toBool());
    EXPECT_EQ(c.value(QStringLiteral("adr_dgeb")).toDate(), QDate(1960, 2, 29));
    EXPECT_EQ(c.value(QStringLiteral("adr_tzeit")).toDateTime(), when);
    EXPECT_EQ(c.value(QStringLiteral("adr_mnotiz")).toString(), QStringLiteral("Zeile 1\r\nZeile 2  "));
    EXPECT_EQ(c.value(QStringLiteral("adr_gbild")).toBytes(), blob);
    c.next();
    for (const db::FieldMeta& f : c.fields()) {
        if (f.name == QLatin1String("adr_nid"))
            continue;
        EXPECT_TRUE(c.value(f.name).isEmpty()) << f.name.toStdString();
    }
    EXPECT_EQ(c.value(QStringLiteral("adr_dgeb")), Value::empty(FieldType::Date));

    // In SQL the empty date is below every date: "< today" includes it, and it sorts first.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\" WHERE \"adr_dgeb\" < ?"),
                         {db::toStorage(db->engine(), *catalog.table("adresse")->field("adr_dgeb"),
                                        Value(QDate::currentDate()))})
                  .toInt(),
              2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"adr_ianzahl\" FROM \"adresse\" ORDER BY \"adr_dgeb\""))
                  .toInt(),
              0);

    // A value that does not fit is refused at assignment and the buffer keeps the old one.
    EXPECT_THROW(c.setValue(QStringLiteral("adr_nmenge"), Value(100000)), db::DbError);
    EXPECT_EQ(c.value(QStringLiteral("adr_nmenge")).toInt(), 0);
}

// The widest fields the schema declares of every numeric kind (stu_nbfaktor N(15,7),
// N(15,4), N(15,2), usr_nlogin N(12), I, Y as numeric(19,4)) and a N(19,4), filled as typed
// text: PostgreSQL stores every digit; SQLite's REAL holds 15 significant digits and refuses
// more with the field's message instead of storing another number.
TEST_P(ExactFieldsTest, WidestFieldsHoldExactDecimals) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db::MemoryCatalog catalog;
    catalog.add(test::tableMeta("betrag", "bet_",
                                {test::field("bet_n157", FieldType::Numeric, 15, 7), test::field("bet_n154", FieldType::Numeric, 15, 4),
                                 test::field("bet_n152", FieldType::Numeric, 15, 2), test::field("bet_n12", FieldType::Numeric, 12),
                                 test::field("bet_ianz", FieldType::Integer), test::field("bet_ypreis", FieldType::Currency),
                                 test::field("bet_n194", FieldType::Numeric, 19, 4)}));
    db::createTableFromMeta(*db, *catalog.table(QStringLiteral("betrag")));
    db->setCatalog(&catalog);
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    const struct {
        const char* field;
        const char* typed;
        bool sqliteHolds;
    } cases[] = {
        {"bet_n157", "9999999.9999999", true},      {"bet_n157", "-999999.9999999", true},
        {"bet_n157", "0.0000001", true},            {"bet_n154", "9999999999.9999", true},
        {"bet_n152", "999999999999.99", true},      {"bet_n152", "-99999999999.99", true},
        {"bet_n12", "999999999999", true},          {"bet_n12", "-99999999999", true},
        {"bet_ianz", "2147483647", true},           {"bet_ianz", "-2147483647", true},
        {"bet_ypreis", "12345678901.2345", true},   {"bet_ypreis", "999999999999999.9999", false},
        {"bet_ypreis", "-0.0001", true},            {"bet_n194", "12345678901234.5678", false},
        {"bet_n194", "12345678901234.5000", true},  // trailing zeros are no digits lost
    };
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
        const QString field = QString::fromLatin1(c.field);
        const bool holds = pg || c.sqliteHolds;
        db::DataSession s(*db);
        db::Cursor& cur = s.openTable(QStringLiteral("betrag"), {}, db::OpenSpec::none());
        const qint64 id = cur.append();
        cur.setValue(field, Value(c.typed));
        const db::CommitResult r = s.commitAll();
        if (!holds) {
            EXPECT_FALSE(r);
            EXPECT_TRUE(r.error.contains(field)) << r.error.toStdString();
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"betrag\"")).toInt(), stored);
            continue;
        }
        ASSERT_TRUE(r) << r.error.toStdString();
        ++stored;
        db::DataSession read(*db);
        db::Cursor& back = read.openTable(QStringLiteral("betrag"), {}, db::OpenSpec::byKey(QStringLiteral("bet_nid"), id));
        ASSERT_EQ(back.rowCount(), 1);
        EXPECT_EQ(back.value(field).toString(), QString::fromLatin1(c.typed));
        if (pg) {  // bound as text, never through a double
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT CAST(%1 AS text) FROM \"betrag\" WHERE \"bet_nid\" = ?")
                                     .arg(db::Database::quote(field)),
                                 {id})
                          .toString(),
                      QString::fromLatin1(c.typed));
        }
    }
}

// Many small amounts add up exactly, stored and read back on either engine.
TEST_P(ValueStorageTest, SumsOfSmallAmountsStayExact) {
    const db::Decimal tenth = *db::Decimal::parse(u"0.1");
    {
        db::DataSession s(*db);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"), {}, db::OpenSpec::none());
        for (int i = 0; i < 10; ++i) {
            c.append();
            c.setValue(QStringLiteral("adr_nbetrag"), Value(tenth));
            c.setValue(QStringLiteral("adr_ypreis"), Value::currency(*db::Decimal::parse(u"0.0001")));
        }
        ASSERT_TRUE(s.commitAll());
    }
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    ASSERT_EQ(c.rowCount(), 10);
    db::Decimal sum, prices;
    for (bool more = c.first(); more; more = c.next()) {
        sum = *db::Decimal::add(sum, c.value(QStringLiteral("adr_nbetrag")).toDecimal());
        prices = *db::Decimal::add(prices, c.value(QStringLiteral("adr_ypreis")).toDecimal());
    }
    EXPECT_EQ(sum, db::Decimal(1));
    EXPECT_EQ(prices.toString(), QStringLiteral("0.0010"));
    c.first();
    c.setValue(QStringLiteral("adr_nbetrag"), Value(sum));
    ASSERT_TRUE(s.commitAll());
    db::DataSession again(*db);
    EXPECT_EQ(again.openTable(QStringLiteral("adresse")).value(QStringLiteral("adr_nbetrag")).toString(), QStringLiteral("1.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ValueStorageTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, ExactFieldsTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
