#include "sales/documents/editor/KapaSpeichern.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/StoredValues.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {
namespace {

class KapaSpeichern : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"kapares"});
    }
    qint64 reservierung(qint64 auf, qint64 gruppe, int kw, int jahr, int minuten) {
        return insert("kapares", "krs_nid", {{s("krs_naufid"), auf}, {s("krs_nkgrid"), gruppe}, {s("krs_nkw"), kw},
                                             {s("krs_njahr"), jahr}, {s("krs_nzeit"), minuten}});
    }
    // Minutes stored for the group and week; -1 without a live row.
    int minuten(qint64 auf, qint64 gruppe, int kw) {
        const QVariant v = db->scalar(s("SELECT \"krs_nzeit\" FROM \"kapares\" WHERE \"krs_naufid\" = ? AND \"krs_nkgrid\" = ? AND"
                                        " \"krs_nkw\" = ? AND \"row_deleted\" = ?"),
                                      {auf, gruppe, kw, false});
        return v.isValid() ? int(db::storedDecimal(v).toInt64().value_or(-2)) : -1;
    }
};

// The grid's cells in hours: 4 → 0 deletes the week's row, an empty cell leaves it, 2.5 where
// there was none makes 150 minutes, 3 over 60 minutes makes 180; another document stays.
TEST_P(KapaSpeichern, WeekCellsBecomeReservationsInMinutes) {
    const qint64 auf = beleg(11), anderer = beleg(11);
    reservierung(auf, 7, 10, 2027, 240);
    reservierung(auf, 7, 11, 2027, 90);
    reservierung(auf, 8, 12, 2027, 60);
    reservierung(anderer, 7, 10, 2027, 240);
    auto ses = session();
    // As the rough-planning page reads its grid: a week without a value is NULL.
    db::Cursor& grid = ses->select(
        s("curkapauf"),
        s("SELECT 'Schweißen' AS gruppe, CAST(? AS NUMERIC(10,2)) AS feld0, CAST(NULL AS NUMERIC(10,2)) AS feld1,"
          " CAST(? AS NUMERIC(10,2)) AS feld2, 7 AS krs_nkgrid"
          " UNION ALL SELECT 'Montage', CAST(NULL AS NUMERIC(10,2)), CAST(NULL AS NUMERIC(10,2)), CAST(? AS NUMERIC(10,2)), 8"),
        {s("0"), s("2.5"), s("3")});
    ASSERT_EQ(grid.rowCount(), 2);
    grid.go(1);
    sales::kapaSpeichern(*ses, auf, grid, {{10, 2027}, {11, 2027}, {12, 2027}});
    EXPECT_EQ(minuten(auf, 7, 10), -1) << "4 h set to 0: deleted";
    EXPECT_EQ(minuten(auf, 7, 11), 90) << "empty cell: unchanged";
    EXPECT_EQ(minuten(auf, 7, 12), 150) << "2.5 h: new row";
    EXPECT_EQ(minuten(auf, 8, 12), 180) << "3 h over 1 h";
    EXPECT_EQ(minuten(anderer, 7, 10), 240);
    EXPECT_EQ(grid.position(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, KapaSpeichern, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
