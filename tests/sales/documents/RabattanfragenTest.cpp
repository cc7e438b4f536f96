// The open discount requests as the approver's round reads them, and the answer that only an
// open request takes.
#include "sales/documents/Rabattanfragen.h"
#include "sales/documents/Rabattgrenze.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {
namespace {

// Adds the request tables to the tenant, plus one customer and one article group that the requests
// refer to.
class RabattanfragenTest : public BelegTenant {
protected:
    void SetUp() override {
        // The base setup must run first, because it opens the connection on which the further
        // tables and rows are created.
        BelegTenant::SetUp();
        createSchemaTables(*db, {"rabattanfrage", "rabattanfrageposition", "artgrp"});
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Becker")}});
        gruppe = insert("artgrp", "agr_nid", {{s("agr_cbez"), s("Profile")}});
    }
    // Each request gets two lines: 8 % against a limit of 5 % for the article group, and 4.25 %
    // against 3 % with group 0, which refers to no group row. The second line tests how a request
    // reads when there is no group name to show.
    qint64 anfrage(qint64 auf, const QDateTime& am, int state = sales::kRabattanfrageOffen) {
        const qint64 id = insert("rabattanfrage", "raa_nid",
                                 {{s("raa_naufid"), auf}, {s("raa_nperid1"), kUser}, {s("raa_nstate"), state}, {s("raa_trequested"), am}});
        insert("rabattanfrageposition", "rap_nid", {{s("rap_nraaid"), id}, {s("rap_nagrid"), gruppe}, {s("rap_nlimit"), s("5")}, {s("rap_nvalue"), s("8")}});
        insert("rabattanfrageposition", "rap_nid", {{s("rap_nraaid"), id}, {s("rap_nagrid"), 0}, {s("rap_nlimit"), s("3")}, {s("rap_nvalue"), s("4.25")}});
        return id;
    }
    qint64 kunde = 0, gruppe = 0;
};

TEST_P(RabattanfragenTest, OpenRequestsOldestFirstWithTheirLines) {
    const qint64 an1 = beleg(10, {{s("auf_cfaufnr"), s("AN-1")}, {s("auf_nadrid"), kunde}});
    const qint64 an2 = beleg(10, {{s("auf_cfaufnr"), s("AN-2")}});
    const qint64 weg = beleg(10, {{s("auf_cfaufnr"), s("AN-3")}});
    // The later request is inserted first, so a list ordered by id would come out the wrong way
    // round.
    const qint64 spaet = anfrage(an1, QDateTime(QDate(2024, 6, 4), QTime(8, 0)));
    const qint64 frueh = anfrage(an2, QDateTime(QDate(2024, 6, 3), QTime(8, 0)));
    // This request and the next are older than both open ones and would head the list if they were
    // not left out, the first for being approved, the other because its document is deleted.
    anfrage(an1, QDateTime(QDate(2024, 6, 1), QTime(8, 0)), sales::kRabattanfrageGenehmigt);
    anfrage(weg, QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    db->exec(s("UPDATE \"auftrag\" SET \"row_deleted\" = ? WHERE \"auf_nid\" = ?"), {true, weg});

    const std::vector<sales::OffeneRabattanfrage> offen = sales::offeneRabattanfragen(*db);
    ASSERT_EQ(offen.size(), 2u);
    EXPECT_EQ(offen[0].nid, frueh);
    EXPECT_EQ(offen[1].nid, spaet);
    // Number, customer and requester come from the linked document, address and person rows, not
    // from the request itself.
    EXPECT_EQ(offen[1].nummer, s("AN-1"));
    EXPECT_EQ(offen[1].kunde, s("Becker"));
    EXPECT_EQ(offen[1].angefragtVon, s("Meyer"));
    ASSERT_EQ(offen[1].zeilen.size(), 2u);
    // The question is compared as a whole, since its layout carries rules: percentages without
    // trailing zeros and with a decimal comma, and the plain word Artikelgruppe for the line with
    // group 0.
    EXPECT_EQ(sales::rabattanfrageFrage(offen[1]),
              s("Meyer bittet um Genehmigung eines höheren Rabatts\nBeleg AN-1 (Becker)\nangefragt am 04.06.2024 08:00\n\n"
                "Profile: 8 % statt höchstens 5 %\nArtikelgruppe: 4,25 % statt höchstens 3 %\n\n"
                "Genehmigen? (Nein lehnt ab, Abbrechen entscheidet später)"));
}

TEST_P(RabattanfragenTest, OnlyAnOpenRequestTakesAnAnswerAndOnlyAnApproverMayGiveIt) {
    const qint64 an = beleg(10, {{s("auf_cfaufnr"), s("AN-1")}});
    const qint64 id = anfrage(an, QDateTime(QDate(2024, 6, 3), QTime(8, 0)));
    // The time of the answer is passed in rather than taken from the clock, so the stored
    // raa_tanswered can be compared exactly.
    const QDateTime am(QDate(2024, 6, 3), QTime(9, 30));
    auto erster = session();
    // The false is the decision: the call succeeds and the request becomes rejected.
    EXPECT_TRUE(sales::rabattanfrageBeantworten(*erster, id, false, kUser, am));
    EXPECT_EQ(field("rabattanfrage", "raa_nstate", "raa_nid", id).toInt(), sales::kRabattanfrageAbgelehnt);
    EXPECT_EQ(field("rabattanfrage", "raa_tanswered", "raa_nid", id).toDateTime(), am);
    QString fehler;
    // The late approval returns false and leaves the rejection in place. The error text stays
    // empty, so a caller can tell an already answered request from a failure that has a message.
    EXPECT_FALSE(sales::rabattanfrageBeantworten(*erster, id, true, kUser, am, &fehler)) << "answered already";
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(field("rabattanfrage", "raa_nstate", "raa_nid", id).toInt(), sales::kRabattanfrageAbgelehnt);

    EXPECT_FALSE(sales::darfRabattanfragenBeantworten(*db, kUser));
    // The right to answer hangs on per_lrabatt in the person row and is seen at once after the
    // change. The user id 0 does not get it.
    db->exec(s("UPDATE \"person\" SET \"per_lrabatt\" = ? WHERE \"per_nid\" = ?"), {true, kUser});
    EXPECT_TRUE(sales::darfRabattanfragenBeantworten(*db, kUser));
    EXPECT_FALSE(sales::darfRabattanfragenBeantworten(*db, 0));
}

INSTANTIATE_TEST_SUITE_P(Engines, RabattanfragenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
