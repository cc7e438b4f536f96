// Reading a result's columns by the names the SELECT gave them, on both engines.
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "tests/platform/db/FixtureDbTest.h"

#include <stdexcept>

using namespace mivo;

namespace {

constexpr const char kName[] = "adr_cname";
constexpr const char kNumber[] = "adr_ianzahl";
constexpr const char kAlias[] = "anzahl";
constexpr const char kMissing[] = "adr_mnotiz";

class RowTest : public test::FixtureDbTest {};

TEST_P(RowTest, ColumnsAreFoundByNameWhereverTheSelectPutsThem) {
    db->exec(QStringLiteral("INSERT INTO \"adresse\" (\"adr_nid\", \"adr_cname\", \"adr_ianzahl\") VALUES (1, 'Meier', 10), (2, 'Huber', 20)"));
    // The same two columns in either order and under an alias read the same values.
    for (const QString& sql : {db::sqlText(u"SELECT {}, {}, COUNT(*) AS {} FROM {} GROUP BY {}, {} ORDER BY {}", kName, kNumber, kAlias,
                                           "adresse", kName, kNumber, kNumber),
                               db::sqlText(u"SELECT COUNT(*) AS {}, {}, {} FROM {} GROUP BY {}, {} ORDER BY {}", kAlias, kNumber, kName,
                                           "adresse", kNumber, kName, kNumber)}) {
        SCOPED_TRACE(sql.toStdString());
        QSqlQuery q = db->exec(sql);
        db::Row row(q);
        QStringList names;
        QList<qint64> numbers;
        while (q.next()) {
            names << row.text(kName).trimmed();
            numbers << row.id(kNumber);
            EXPECT_EQ(row.id(kAlias), 1);
        }
        EXPECT_EQ(names, (QStringList{QStringLiteral("Meier"), QStringLiteral("Huber")}));
        EXPECT_EQ(numbers, (QList<qint64>{10, 20}));
    }
}

TEST_P(RowTest, ANameTheResultDoesNotHoldIsRefused) {
    QSqlQuery q = db->exec(db::sqlText(u"SELECT {} FROM {}", kName, "adresse"));
    db::Row row(q);
    EXPECT_THROW(row.column(kMissing), std::logic_error);
    // Another constant of the same text finds the column the first one found.
    const std::string copy = kName;
    EXPECT_EQ(row.column(kName), 0);
    EXPECT_EQ(row.column(copy.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
