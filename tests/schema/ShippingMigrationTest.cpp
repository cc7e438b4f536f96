// Carrier codes of the shipping methods and the milestone field rows.
#include "tests/schema/AreaMigrationFixture.h"

#include <vector>

namespace mivo::test {
namespace {

// Runs the fill that derives a carrier code and a tracking page from the name of a shipping
// method, and the migration that completes the milestone field rows. The class adds nothing to its
// fixture, so each test creates its own table, inserts rows, runs the migration and compares what
// is stored. Both tests also check that values not meant to change are still there.
class ShippingMigrationTest : public AreaMigrationTest {};

// The short names count only as the whole name: UPS gives 8, but UPS Express gives 0. Schenker is
// found inside a longer name and in either case, so both spellings give 1. A name that fits
// nothing gets 0.
TEST_P(ShippingMigrationTest, CarrierCodeAndTrackingPageComeFromTheMethodName) {
    createTable(QStringLiteral("versandart"));
    struct Case {
        const char* name;
        int code;
        // True for the codes 5 to 8; with 0 to 4 the stored page stays.
        bool page;
    };
    const std::vector<Case> cases = {
        {"UPS", 8, true}, {"DHL", 7, true}, {"Post / DHL", 7, true}, {"TNT", 6, true}, {"DPD", 5, true},
        {"DB Schenker", 1, false}, {"SCHENKER Logistik", 1, false}, {"Kühne und Nagel", 2, false}, {"Hamacher", 3, false},
        {"Sonstige", 4, false}, {"UPS Express", 0, false}, {"Abholung", 0, false},
    };
    // Both loops derive the key as index + 1. Each row starts with the page "alt", which tells a
    // kept value from an overwritten one.
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("versandart"), {{"vsd_nid", qint64(i + 1)}, {"vsd_cbez", cases[i].name}, {"vsd_mweb", "alt"}});

    run(QStringLiteral("versandart"), QStringLiteral("versandart_fill_vsd_nvartid"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const qint64 id = qint64(i + 1);
        EXPECT_EQ(valueOf(QStringLiteral("versandart"), QStringLiteral("vsd_nvartid"), QStringLiteral("vsd_nid"), id).toInt(), cases[i].code);
        const QString web = valueOf(QStringLiteral("versandart"), QStringLiteral("vsd_mweb"), QStringLiteral("vsd_nid"), id).toString();
        // Only the form is checked: a secure address with the placeholder for the tracking number.
        if (cases[i].page)
            EXPECT_TRUE(web.startsWith(QLatin1String("https://")) && web.contains(QLatin1String("<<trackno>>"))) << web.toStdString();
        else
            EXPECT_EQ(web, QStringLiteral("alt"));
    }
}

TEST_P(ShippingMigrationTest, EveryMilestoneFieldNumberGetsOneRow) {
    createTable(QStringLiteral("meilenstein_eigenschaften"));
    // Sort 4 differs from the field number 1, so a row reset to the standard values would show.
    insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 1}, {"mse_nfield", 1}, {"mse_nsort", 4}, {"mse_ccaption", "Schluss"}});
    insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 2}, {"mse_nfield", 2}, {"mse_nsort", 2}});
    insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 3}, {"mse_nfield", 5}, {"mse_nsort", 5}});
    insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 4}, {"mse_nfield", 6}, {"mse_nsort", 6}});
    markDeleted(QStringLiteral("meilenstein_eigenschaften"), QStringLiteral("mse_nid"), 4);  // deleted: comes back

    // Run twice on purpose: the second run must find all numbers present, or the list at the end
    // would hold duplicates.
    run(QStringLiteral("meilenstein_eigenschaften"), QStringLiteral("meilenstein_eigenschaften_fields"));
    run(QStringLiteral("meilenstein_eigenschaften"), QStringLiteral("meilenstein_eigenschaften_fields"));

    // The mark is bound as a boolean, which works on both engines; PostgreSQL would not compare a
    // boolean column with an integer.
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"mse_nfield\", \"mse_nsort\", \"mse_ccaption\" FROM \"meilenstein_eigenschaften\" "
                                           "WHERE \"row_deleted\" = ? ORDER BY \"mse_nfield\""),
                            {false});
    std::vector<int> fields;
    while (q.next()) {
        const int f = q.value(0).toInt();
        fields.push_back(f);
        if (f == 1) {
            EXPECT_EQ(q.value(1).toInt(), 4);  // existing rows keep their settings
            EXPECT_EQ(q.value(2).toString(), QStringLiteral("Schluss"));
        } else if (f != 2 && f != 5) {
            // Added rows take their field number as sort value and have no caption. Field 6, whose
            // row was deleted before, must look the same.
            EXPECT_EQ(q.value(1).toInt(), f);
            EXPECT_EQ(q.value(2).toString(), QString());
        }
    }
    // Comparing the whole sorted list finds a missing number as well as a double one.
    EXPECT_EQ(fields, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippingMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
