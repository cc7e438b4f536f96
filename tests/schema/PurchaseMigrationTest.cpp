// First fills of purchase and incoming-invoice fields.
#include "tests/schema/AreaMigrationFixture.h"

#include "schema/UpdateRun.h"

#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

class PurchaseMigrationTest : public AreaMigrationTest {};

TEST_P(PurchaseMigrationTest, ClaimedQuantitySpreadsOverDeliveriesInRecordOrder) {
    createTable(QStringLiteral("bestelldetails"));
    createTable(QStringLiteral("teillieferungen"));
    struct Case {
        double claimed;
        std::vector<double> delivered;
        std::vector<double> expected;
        int deletedDelivery = -1;  // index of a delivery marked deleted
    };
    const std::vector<Case> cases = {
        {5, {3, 4, 2}, {3, 2, 0}},
        {5, {3}, {3}},              // the rest of 2 is not stored anywhere
        {0, {3, 4}, {0, 0}},        // no claim: deliveries keep 0
        {2.5, {1, 1, 1}, {1, 1, 0.5}},
        {5, {3, 4}, {0, 4}, 0},     // a deleted delivery takes no share
    };
    qint64 delivery = 0;
    for (std::size_t p = 0; p < cases.size(); ++p) {
        const qint64 position = static_cast<qint64>(p) + 1;
        insert(QStringLiteral("bestelldetails"), {{"bdt_nid", position}, {"bdt_nmenge3", cases[p].claimed}});
        for (std::size_t d = 0; d < cases[p].delivered.size(); ++d) {
            insert(QStringLiteral("teillieferungen"),
                   {{"tei_nid", ++delivery}, {"tei_nbdtid", position}, {"tei_nmenge", cases[p].delivered[d]}});
            if (static_cast<int>(d) == cases[p].deletedDelivery)
                markDeleted(QStringLiteral("teillieferungen"), QStringLiteral("tei_nid"), delivery);
        }
    }

    run(QStringLiteral("teillieferungen"), QStringLiteral("teillieferungen_fill_tei_nmenge3"));

    delivery = 0;
    for (std::size_t p = 0; p < cases.size(); ++p)
        for (std::size_t d = 0; d < cases[p].expected.size(); ++d)
            EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("teillieferungen"), QStringLiteral("tei_nmenge3"),
                                     QStringLiteral("tei_nid"), ++delivery)
                                 .toDouble(),
                             cases[p].expected[d])
                << "position " << p + 1 << ", delivery " << d + 1;
}

TEST_P(PurchaseMigrationTest, OrderNumberComesFromTheLiveSalesDocumentAndDecidesDiverse) {
    createTable(QStringLiteral("bestelldetails"));
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), {QStringLiteral("auf_cfaufnr TEXT")});
    createStandIn(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"), {QStringLiteral("adt_naufid INTEGER")});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_cfaufnr", "A-100"}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_cfaufnr", "B-1234567890123456789012"}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 3}, {"auf_cfaufnr", "C-3"}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 10}, {"adt_naufid", 1}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 20}, {"adt_naufid", 2}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 30}, {"adt_naufid", 3}});
    markDeleted(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"), 30);

    struct Case {
        qint64 salesPosition;
        const char* presetNumber;  // a number typed before the fill (positions without a link)
        const char* number;
        bool diverse;
    };
    const std::vector<Case> cases = {
        {10, "", "A-100", false},
        {20, "", "B-123456789012345678", false},  // cut to the 20 characters of the field
        {30, "", "", false},                      // its sales position is deleted
        {99, "", "", false},                      // its sales position does not exist
        {0, "diverse", "diverse", true},
        {0, "diverse  ", "diverse  ", true},      // trailing blanks do not count
        {0, " diverse", " diverse", true},
        {0, "Diverse", "Diverse", false},         // same letters, same case only
        {0, "diversex", "diversex", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("bestelldetails"), {{"bdt_nid", qint64(i + 1)},
                                                  {"bdt_nadtid", cases[i].salesPosition},
                                                  {"bdt_caufnr", QString::fromUtf8(cases[i].presetNumber)}});

    // In update order: the order number first, so that filled numbers count for "diverse".
    run(QStringLiteral("bestelldetails"), QStringLiteral("bestelldetails_fill_bdt_caufnr"));
    run(QStringLiteral("bestelldetails"), QStringLiteral("bestelldetails_fill_bdt_ldiverse"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const qint64 id = qint64(i + 1);
        EXPECT_EQ(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_caufnr"), QStringLiteral("bdt_nid"), id)
                      .toString(),
                  QString::fromUtf8(cases[i].number))
            << "case " << id;
        EXPECT_EQ(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_ldiverse"), QStringLiteral("bdt_nid"), id)
                      .toBool(),
                  cases[i].diverse)
            << "case " << id;
    }
}

TEST_P(PurchaseMigrationTest, UpdateFillsTheOrderNumberBeforeItDecidesDiverse) {
    // Positions from before both fields existed; one serves a sales document numbered "diverse".
    createStandIn(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid"),
                  {QStringLiteral("bdt_nadtid INTEGER NOT NULL DEFAULT 0")});
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), {QStringLiteral("auf_cfaufnr TEXT")});
    createStandIn(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"), {QStringLiteral("adt_naufid INTEGER")});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_cfaufnr", "diverse"}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_cfaufnr", "A-2"}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 10}, {"adt_naufid", 1}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 20}, {"adt_naufid", 2}});
    insert(QStringLiteral("bestelldetails"), {{"bdt_nid", 1}, {"bdt_nadtid", 10}});
    insert(QStringLiteral("bestelldetails"), {{"bdt_nid", 2}, {"bdt_nadtid", 20}});

    const schema::Registry registry({spec(QStringLiteral("bestelldetails"))}, QStringLiteral("a"));
    ASSERT_TRUE(schema::UpdateRun(db(), registry).run().ok());

    EXPECT_EQ(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_caufnr"), QStringLiteral("bdt_nid"), 1).toString(),
              QStringLiteral("diverse"));
    EXPECT_TRUE(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_ldiverse"), QStringLiteral("bdt_nid"), 1).toBool());
    EXPECT_EQ(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_caufnr"), QStringLiteral("bdt_nid"), 2).toString(),
              QStringLiteral("A-2"));
    EXPECT_FALSE(valueOf(QStringLiteral("bestelldetails"), QStringLiteral("bdt_ldiverse"), QStringLiteral("bdt_nid"), 2).toBool());
}

TEST_P(PurchaseMigrationTest, AttachmentFlagAndNoteLineComeFromTheMemos) {
    createTable(QStringLiteral("bestell"));
    struct Case {
        QString attachments;
        QString note;
        bool hasAttachment;
        QString noteLine;
    };
    const QString longLine = QString(85, QLatin1Char('x'));
    const std::vector<Case> cases = {
        {QStringLiteral(""), QStringLiteral(""), false, QStringLiteral("")},
        {QStringLiteral("\r\n \r\n"), QStringLiteral("Erste Zeile\r\nZweite Zeile"), false, QStringLiteral("Erste Zeile")},
        {QStringLiteral("C:\\Anhänge\\BE1\\a.pdf"), QStringLiteral("nur\nLF"), true, QStringLiteral("nur")},
        {QStringLiteral("\r\nb.pdf"), longLine + QStringLiteral("\r\nmehr"), true, QString(80, QLatin1Char('x'))},
        {QStringLiteral(""), QStringLiteral("  eingerückt   \rweiter"), false, QStringLiteral("  eingerückt")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("bestell"),
               {{"bes_nid", qint64(i + 1)}, {"bes_manhang", cases[i].attachments}, {"bes_mvermerk", cases[i].note}});

    run(QStringLiteral("bestell"), QStringLiteral("bestell_fill_bes_lanhang"));
    run(QStringLiteral("bestell"), QStringLiteral("bestell_fill_bes_cvermerk"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const qint64 id = qint64(i + 1);
        EXPECT_EQ(valueOf(QStringLiteral("bestell"), QStringLiteral("bes_lanhang"), QStringLiteral("bes_nid"), id).toBool(),
                  cases[i].hasAttachment)
            << "case " << id;
        EXPECT_EQ(valueOf(QStringLiteral("bestell"), QStringLiteral("bes_cvermerk"), QStringLiteral("bes_nid"), id).toString(),
                  cases[i].noteLine)
            << "case " << id;
    }
}

TEST_P(PurchaseMigrationTest, DiscountAmountsOfStoredInvoicesFollowGrossLessCreditNotes) {
    createTable(QStringLiteral("eingangsrg"));
    struct Case {
        double gross, credit, rate1, rate2;
        double amount1, amount2;
    };
    const std::vector<Case> cases = {
        {119.00, 0, 2, 3, 2.38, 3.57},
        {100.00, 10, 3, 0, 2.70, 0},
        {267.50, 0, 1, 0, 2.68, 0},    // 2.675: half away from zero
        {100.50, 0, 0.5, 0, 0.50, 0},  // 0.5025
        {50.00, 0, 0, 0, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("eingangsrg"), {{"erg_nid", qint64(i + 1)},
                                              {"erg_nrgbrutto", cases[i].gross},
                                              {"erg_ngutschrift", cases[i].credit},
                                              {"erg_nskonto1", cases[i].rate1},
                                              {"erg_nskonto2", cases[i].rate2}});

    run(QStringLiteral("eingangsrg"), QStringLiteral("eingangsrg_fill_erg_nskb1"));
    run(QStringLiteral("eingangsrg"), QStringLiteral("eingangsrg_fill_erg_nskb2"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const qint64 id = qint64(i + 1);
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("eingangsrg"), QStringLiteral("erg_nskb1"), QStringLiteral("erg_nid"), id).toDouble(),
                         cases[i].amount1)
            << "case " << id;
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("eingangsrg"), QStringLiteral("erg_nskb2"), QStringLiteral("erg_nid"), id).toDouble(),
                         cases[i].amount2)
            << "case " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
