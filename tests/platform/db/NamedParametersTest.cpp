// The named values of statements for outside databases: where the names are, and the checks
// every bound value passes before a statement is prepared.
#include "platform/db/NamedParameters.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

namespace mivo {
namespace {

TEST(NamedParameters, BecomePositionalOutsideQuotes) {
    QStringList names;
    EXPECT_EQ(db::positionalStatement(QStringLiteral("a = ?x1 AND b = '?nein' AND \"?n\" = ?y_2?z"), &names),
              QStringLiteral("a = ? AND b = '?nein' AND \"?n\" = ??"));
    EXPECT_EQ(names, (QStringList{"x1", "y_2", "z"}));
}

// Refused before anything reaches a driver: the query stays unprepared.
TEST(NamedParameters, AMissingOrRefusedValueIsNamedInGerman) {
    const struct {
        const char* name;
        const char* statement;
        QVariantHash values;
        const char* reason;
    } cases[] = {
        {"no value", "INSERT INTO t (a) VALUES (?wert)", {{"anderer", 1}}, "Der Parameter „?wert“ hat keinen Wert."},
        {"a bare mark", "INSERT INTO t (a) VALUES (?)", {}, "Der Parameter „?“ hat keinen Wert."},
        {"U+0000", "INSERT INTO t (a) VALUES (?t)", {{"t", QString(QChar(u'\0'))}},
         "Ungültiger Wert: der Text enthält ein Nullzeichen (U+0000), das nicht gespeichert werden kann"},
        {"year 10000", "INSERT INTO t (a) VALUES (?d)", {{"D", QDate(10000, 1, 1)}}, "Ungültiger Wert: das Jahr 10000 liegt nicht zwischen 1 und 9999"},
        {"no number", "INSERT INTO t (a) VALUES (?n)", {{"n", std::nan("")}}, "Ungültiger Wert: die Zahl ist unbestimmt oder unendlich"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery query;
        EXPECT_EQ(db::prepareNamed(query, QString::fromUtf8(c.statement), c.values), QString::fromUtf8(c.reason));
        EXPECT_TRUE(query.lastQuery().isEmpty());
    }
}

}  // namespace
}  // namespace mivo
