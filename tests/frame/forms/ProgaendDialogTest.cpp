#include "frame/forms/ProgaendDialog.h"
#include "tests/support/TestDatabases.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;

namespace {

class ProgaendTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(ProgaendTest, ChangesWithTextSinceTheDateNewestFirst) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    EXPECT_TRUE(loadProgramChanges(*db).isEmpty());  // an installation without the table
    db->exec(QStringLiteral("CREATE TABLE aenderungen (datum DATE NOT NULL, modul VARCHAR(30) NOT NULL, text TEXT NOT NULL, "
                            "row_deleted %1 NOT NULL DEFAULT %2)")
                 .arg(GetParam() == db::Engine::PostgreSQL ? QStringLiteral("BOOLEAN") : QStringLiteral("INTEGER"),
                      db->falseLiteral()));
    db->exec(QStringLiteral("INSERT INTO aenderungen (datum, modul, text) VALUES ('2026-01-10', 'Lager', 'alt'), "
                            "('2026-03-01', 'Einkauf', 'neu'), ('2026-02-01', 'Vertrieb', ''), ('2026-02-15', 'Vertrieb', 'mitte')"));
    const QVector<ProgramChange> all = loadProgramChanges(*db);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].text, QStringLiteral("neu"));
    EXPECT_EQ(all[2].datum, QDate(2026, 1, 10));
    const QVector<ProgramChange> recent = loadProgramChanges(*db, QDate(2026, 2, 15));
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[1].modul, QStringLiteral("Vertrieb"));

    ProgaendDialog dialog(recent);
    EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("grid"))->rowCount(), 2);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("drucken"))->isEnabled());  // no print routine given
    EXPECT_TRUE(dialog.labort());
    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    EXPECT_FALSE(dialog.labort());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgaendTest, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
