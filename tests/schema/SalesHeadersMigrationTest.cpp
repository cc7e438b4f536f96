// Fills of new sales document fields from their positions, the technical contact text and the
// default rows of the order kinds and priorities.
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"
#include "tests/schema/SchemaTestSupport.h"

#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

class SalesHeadersMigrationTest : public AreaMigrationTest {
protected:
    void SetUp() override {
        AreaMigrationTest::SetUp();
        createTable(QStringLiteral("auftrag"));
        createTable(QStringLiteral("auftragdetail"));
    }

    QVariant document(qint64 id, const char* field) {
        return valueOf(QStringLiteral("auftrag"), QString::fromUtf8(field), QStringLiteral("auf_nid"), id);
    }

    struct Position {
        double quantity;
        double delivered;
        double invoiced;
        bool cancelled = false;
        bool internal = false;
        bool withoutInvoice = false;
    };

    void addDocument(qint64 id, int kind, const std::vector<Position>& positions) {
        insert(QStringLiteral("auftrag"), {{"auf_nid", id}, {"auf_nstatus", kind}});
        for (const Position& p : positions)
            insert(QStringLiteral("auftragdetail"),
                   {{"adt_nid", ++position_}, {"adt_naufid", id}, {"adt_nmenge", p.quantity}, {"adt_ngeliefert", p.delivered},
                    {"adt_nberechnet", p.invoiced}, {"adt_lstorno", p.cancelled}, {"adt_lintpos", p.internal},
                    {"adt_lober", p.withoutInvoice}});
    }

    qint64 position_ = 0;
};

TEST_P(SalesHeadersMigrationTest, DeliveryAndInvoiceStateFollowTheCountedPositions) {
    struct Case {
        qint64 id;
        int kind;
        std::vector<Position> positions;
        int delivery;  // auf_nls
        int invoice;   // auf_nreg
    };
    const std::vector<Case> cases = {
        {1, 11, {{5, 0, 0}, {2, 0, 0}}, 0, 0},
        {2, 11, {{5, 2, 1}, {2, 0, 0}}, 1, 1},             // partial delivery
        {3, 11, {{5, 5, 5}, {2, 3, 2}}, 2, 2},             // over-delivery counts as complete
        {4, 11, {{5, 5, 5}, {2, 0, 0, true}}, 2, 2},       // a cancelled position is ignored
        {5, 11, {{5, 5, 0}, {2, 0, 0, false, true}}, 2, 0},  // and an internal one
        {6, 11, {{5, 5, 5}, {2, 2, 0, false, false, true}}, 2, 2},  // positions without invoice: not for invoicing
        {7, 11, {}, 0, 0},
        {8, 14, {{5, 5, 5}}, 0, 2},                        // delivery notes: invoice state only
        {9, 10, {{5, 5, 5}}, 0, 0},                        // offers: neither
    };
    for (const Case& c : cases)
        addDocument(c.id, c.kind, c.positions);

    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_nls"));
    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_nreg"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(document(c.id, "auf_nls").toInt(), c.delivery);
        EXPECT_EQ(document(c.id, "auf_lls").toBool(), c.delivery == 2);
        EXPECT_EQ(document(c.id, "auf_nreg").toInt(), c.invoice);
        EXPECT_EQ(document(c.id, "auf_lreg").toBool(), c.invoice == 2);
    }
}

TEST_P(SalesHeadersMigrationTest, CompleteFlagsLookAtPositionsWithAQuantityOnly) {
    struct Case {
        qint64 id;
        std::vector<Position> positions;
        bool delivered;
        bool invoiced;
    };
    const std::vector<Case> cases = {
        {1, {{5, 5, 5}, {0, 0, 0}}, true, true},  // a position without quantity does not count
        {2, {{5, 5, 4}}, true, false},
        {3, {{5, 6, 0}}, true, false},
        {4, {{0, 0, 0}}, false, false},           // nothing to judge: left as it was
    };
    for (const Case& c : cases)
        addDocument(c.id, 11, c.positions);

    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_lls"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(document(c.id, "auf_lls").toBool(), c.delivered);
        EXPECT_EQ(document(c.id, "auf_lreg").toBool(), c.invoiced);
    }
}

TEST_P(SalesHeadersMigrationTest, PlannedTimeSumsRoundedPositionTimesOfTheChosenPositions) {
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_nstatus", 11}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_nstatus", 11}, {"auf_nzeit", 7.5}});
    // 0.25 x 1.5 + 0.5 = 0.875 -> 0.88; twice gives 1.76 where an unrounded sum gave 1.75.
    for (qint64 p = 1; p <= 2; ++p)
        insert(QStringLiteral("auftragdetail"), {{"adt_nid", p}, {"adt_naufid", 1}, {"adt_nmenge", 1.5},
                                                 {"adt_nsoll_te", 0.25}, {"adt_nsoll_tr", 0.5}});
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 3}, {"adt_naufid", 1}, {"adt_nmenge", 1}, {"adt_nsoll_te", 9},
                                             {"adt_laktiv", true}});  // an alternative position
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 4}, {"adt_naufid", 2}, {"adt_nmenge", 0}});

    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_nzeit"));

    EXPECT_DOUBLE_EQ(document(1, "auf_nzeit").toDouble(), 1.76);
    EXPECT_DOUBLE_EQ(document(2, "auf_nzeit").toDouble(), 7.5);  // a sum of 0 is not stored
}

TEST_P(SalesHeadersMigrationTest, TechnicalContactTextIsFilledOnlyWhileNoDocumentHasOne) {
    createTable(QStringLiteral("adresse"));
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_nadrid", 0}, {"adr_cname", "Firma"}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_nadrid", 1}, {"adr_canrede", "Herr"}, {"adr_cvname", "Hans"},
                                       {"adr_cname", "Meier"}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_nadrid", 1}, {"adr_cvname", "Eva"}, {"adr_cname", "Lang"}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 4}, {"adr_nadrid", 1}, {"adr_canrede", "Frau Dr."},
                                       {"adr_cvname", "Maximiliane-Charlotte"}, {"adr_cname", "von Hohenberg-Wittgenstein"}});
    const std::vector<std::pair<qint64, const char*>> expected = {
        {2, "Herr Hans Meier"},
        {3, " Eva Lang"},  // no salutation: starts with a blank
        {4, "Frau Dr. Maximiliane-Charlotte von Hohenberg-Wittg"},  // cut at 50
        {1, ""},           // a main address is no technical contact
        {99, ""},          // missing address
    };
    qint64 doc = 0;
    for (const auto& [contact, text] : expected)
        insert(QStringLiteral("auftrag"), {{"auf_nid", ++doc}, {"auf_nadrid4", contact}});

    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_cansprech2"));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(document(i + 1, "auf_cansprech2").toString(), QString::fromUtf8(expected[i].second)) << "document " << i + 1;

    // Once a text exists, a new document with a technical contact stays empty.
    insert(QStringLiteral("auftrag"), {{"auf_nid", 10}, {"auf_nadrid4", 2}});
    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_cansprech2"));
    EXPECT_EQ(document(10, "auf_cansprech2").toString(), QString());
}

TEST_P(SalesHeadersMigrationTest, FirstMemoLineAndAttachmentFlag) {
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_mbem", "Erste Zeile\r\nzweite"}, {"auf_manhang", "C:\\a.pdf"}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_mbem", QString(90, QLatin1Char('x'))}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 3}});

    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_cbem"));
    run(QStringLiteral("auftrag"), QStringLiteral("auftrag_fill_auf_lanhang"));

    EXPECT_EQ(document(1, "auf_cbem").toString(), QStringLiteral("Erste Zeile"));
    EXPECT_EQ(document(2, "auf_cbem").toString(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(document(3, "auf_cbem").toString(), QString());
    EXPECT_TRUE(document(1, "auf_lanhang").toBool());
    EXPECT_FALSE(document(2, "auf_lanhang").toBool());
}

TEST_P(SalesHeadersMigrationTest, OrderKindsAndPrioritiesAreSeededWhenCreated) {
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("auftragsarten")), spec(QStringLiteral("prioritäten"))},
                                                         QStringLiteral("seeds")))
                    .run()
                    .ok());
    QSqlQuery kinds = db().exec(QStringLiteral("SELECT \"aau_nid\", \"aau_ctext\", \"aau_npunkte\" FROM \"auftragsarten\" ORDER BY 1"));
    QStringList seen;
    while (kinds.next())
        seen << QStringLiteral("%1 %2 %3").arg(kinds.value(0).toInt()).arg(kinds.value(1).toString()).arg(kinds.value(2).toInt());
    EXPECT_EQ(seen, QStringList({"1 Serienfertigung 3", "2 Einzelfertigung 2", "3 Kundendienst 3", "4 Projektauftrag 3"}));

    QSqlQuery prios = db().exec(QStringLiteral("SELECT \"pri_nid\", \"pri_ctext\" FROM \"prioritäten\" ORDER BY 1"));
    QStringList names;
    QList<qint64> ids;
    while (prios.next()) {
        ids << prios.value(0).toLongLong();
        names << prios.value(1).toString();
    }
    EXPECT_EQ(names, QStringList({"Niedrig", "Mittel", "Hoch"}));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2]);
}

// A tenant whose position quota quantities still have three decimals is brought to two: the
// update goes through, the quantities are rounded half away from zero, and each rounded one
// leaves its old value in the row's change history.
TEST_P(SalesHeadersMigrationTest, QuotaQuantitiesOfThreeDecimalsAreRoundedAndKeptInTheHistory) {
    const schema::TableSpec history = spec(QStringLiteral("histuser"));
    schema::TableSpec before = spec(QStringLiteral("auftragquoten"));
    before.migrations.clear();
    for (schema::FieldSpec& f : before.fields)
        if (f.meta.name == u"auq_nmenge") {
            f.meta.width = 10;
            f.meta.decimals = 3;
            f.change = false;
        }
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({history, before}, QStringLiteral("a"))).run().ok());
    const struct {
        qint64 id;
        double stored, expected;
        const char* changes;  // the history line, empty when the quantity stays
    } cases[] = {
        {1, 1.236, 1.24, "AUQ_NMENGE:1.236->1.24\r"},
        {2, -2.344, -2.34, "AUQ_NMENGE:-2.344->-2.34\r"},
        {3, 0.007, 0.01, "AUQ_NMENGE:0.007->0.01\r"},
        {4, 4.5, 4.5, ""},
        {5, 0, 0, ""},
    };
    for (const auto& c : cases)
        insert(QStringLiteral("auftragquoten"), {{"auq_nid", c.id}, {"auq_naufid", 70 + c.id}, {"auq_nmenge", c.stored}});

    const schema::UpdateResult r = schema::UpdateRun(db(), schema::Registry({history, spec(QStringLiteral("auftragquoten"))}, QStringLiteral("b"))).run();
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("auftragquoten"), QStringLiteral("auq_nmenge"), QStringLiteral("auq_nid"), c.id).toDouble(),
                         c.expected);
        const QVariant changes = db().scalar(QStringLiteral("SELECT \"changes\" FROM \"histuser\" WHERE \"ctable\" = ? AND \"nid\" = ? AND \"aufnr\" = ?"),
                                             {QStringLiteral("auftragquoten"), c.id, 70 + c.id});
        EXPECT_EQ(changes.toString(), QString::fromUtf8(c.changes));
    }
    if (engine() == db::Engine::PostgreSQL) {
        const schema::FieldSpec* menge = spec(QStringLiteral("auftragquoten")).field(QStringLiteral("auq_nmenge"));
        EXPECT_EQ(schemafix::columnType(db(), QStringLiteral("auftragquoten"), QStringLiteral("auq_nmenge")),
                  schema::ddl::reportedType(engine(), *menge));
        EXPECT_EQ(schema::ddl::reportedType(engine(), *menge), QStringLiteral("numeric(14,2)"));
    }
    EXPECT_TRUE(schema::UpdateRun(db(), schema::Registry({history, spec(QStringLiteral("auftragquoten"))}, QStringLiteral("c"))).run().ok())
        << "a second run finds nothing to round";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"histuser\"")).toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesHeadersMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
