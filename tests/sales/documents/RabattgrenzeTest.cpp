/*
 * Checks the discount limits of sales documents against a test database filled row by row. The
 * fixture's helpers build the inputs: a limit per article group and price group, an offer with one
 * discounted position, and requests for a higher discount. The first test sends a table of cases
 * through both the function that lists the positions over their limit and the one that answers
 * with a bool, so the two have to agree. The second pins the order and wording of the message that
 * the bool check shows.
 */
#include "sales/documents/Rabattgrenze.h"
#include "tests/sales/documents/BelegTenant.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::test {
namespace {

// An offer in price group 3 whose article belongs to group 5; group 5 may give 10 % there.
class Rabattgrenze : public BelegTenant {
protected:
    // The article can only be inserted once its table exists. Its id is kept because angebot()
    // puts it on a position that names no article of its own.
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "rabattgrenze", "rabattanfrage", "rabattanfrageposition"});
        artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("Welle")}, {s("art_nagrid"), 5}});
    }

public:
    qint64 grenze(qint64 gruppe, qint64 preisgruppe, const char* rabatt) {
        return insert("rabattgrenze", "rag_nid", {{s("rag_nagrid"), gruppe}, {s("rag_npgpid"), preisgruppe}, {s("rag_nrabatt"), s(rabatt)}});
    }
    void anfrage(qint64 auf, int status, qint64 gruppe, const char* wert) {
        const qint64 raa = insert("rabattanfrage", "raa_nid", {{s("raa_naufid"), auf}, {s("raa_nstate"), status}});
        insert("rabattanfrageposition", "rap_nid",
               {{s("rap_nraaid"), raa}, {s("rap_nagrid"), gruppe}, {s("rap_nlimit"), s("10")}, {s("rap_nvalue"), s(wert)}});
    }
    // `pos` is a copy, so the caller's map stays as it was. Position number and discount overwrite
    // what it holds, but the article is filled in only when the key is missing: a case passing
    // adt_nartid = 0 keeps its 0 and so tests a position without article.
    qint64 angebot(const char* rabatt, QVariantMap pos = {}) {
        const qint64 auf = beleg(10, {{s("auf_cfaufnr"), s("AN-4")}, {s("auf_npgpid"), 3}});
        pos.insert(s("adt_npos"), s("002"));
        if (!pos.contains(s("adt_nartid")))
            pos.insert(s("adt_nartid"), artikel);
        pos.insert(s("adt_nrab"), s(rabatt));
        position(auf, "100", "1", pos);
        return auf;
    }
    qint64 artikel = 0;
};

TEST_P(Rabattgrenze, TheLimitOfTheArticleGroupInThePriceGroupUnlessAnApprovedRequestCoversIt) {
    using sales::kRabattanfrageAbgelehnt;
    using sales::kRabattanfrageGenehmigt;
    using sales::kRabattanfrageOffen;
    struct Anfrage {
        int status;
        qint64 gruppe;
        const char* wert;
    };
    struct Fall {
        const char* name;
        std::vector<std::pair<qint64, const char*>> grenzen;  // (price group, limit) of group 5
        const char* rabatt;
        QVariantMap position;
        std::vector<Anfrage> anfragen;
        bool innerhalb;
    };
    const Fall faelle[] = {
        {"no limit row", {}, "40", {}, {}, true},
        {"limit of another price group", {{4, "10"}}, "40", {}, {}, true},
        {"empty limit", {{3, "0"}}, "40", {}, {}, true},
        {"at the limit", {{3, "10"}}, "10", {}, {}, true},
        {"above the limit", {{3, "10"}}, "10.5", {}, {}, false},
        {"above, covered by an approved request", {{3, "10"}}, "15", {}, {{kRabattanfrageGenehmigt, 5, "15"}}, true},
        {"above, request still open", {{3, "10"}}, "15", {}, {{kRabattanfrageOffen, 5, "15"}}, false},
        {"above, request refused", {{3, "10"}}, "15", {}, {{kRabattanfrageAbgelehnt, 5, "20"}}, false},
        {"above, approved for less", {{3, "10"}}, "15", {}, {{kRabattanfrageGenehmigt, 5, "12"}}, false},
        {"above, approved for another group", {{3, "10"}}, "15", {}, {{kRabattanfrageGenehmigt, 6, "20"}}, false},
        {"cancelled position", {{3, "10"}}, "15", {{s("adt_lstorno"), true}}, {}, true},
        {"retention position", {{3, "10"}}, "15", {{s("adt_labzugpos"), true}}, {}, true},
        {"position without article", {{3, "10"}}, "15", {{s("adt_nartid"), 0}}, {}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Limits belong to no document, so those of the previous case would still apply here.
        // Requests need no such clearing, since they carry the id of the offer made for their
        // case.
        db->exec(s("DELETE FROM \"rabattgrenze\""));
        for (const auto& [preisgruppe, wert] : f.grenzen)
            grenze(5, preisgruppe, wert);
        const qint64 auf = angebot(f.rabatt, f.position);
        for (const Anfrage& a : f.anfragen)
            anfrage(auf, a.status, a.gruppe, a.wert);
        const std::vector<sales::Rabattueberschreitung> zuViel = sales::rabattueberschreitungen(*db, auf);
        EXPECT_EQ(zuViel.empty(), f.innerhalb);
        EXPECT_EQ(sales::rabattgrenze(*db, auf), f.innerhalb);
        if (!f.innerhalb) {
            // The size is asserted because reading zuViel[0] from an empty vector would be
            // undefined.
            ASSERT_EQ(zuViel.size(), 1u);
            EXPECT_EQ(zuViel[0].position, s("002"));
            // The limit reported is the 10 of the group, also where a request was approved for 12
            // and the position asks for 15.
            EXPECT_EQ(zuViel[0].grenze, db::Decimal(10));
        }
    }
}

// Every position beyond its limit is named in one message; the offer is refused.
TEST_P(Rabattgrenze, EveryPositionBeyondItsLimitIsNamed) {
    grenze(5, 3, "10");
    const qint64 auf = angebot("12.5");
    // Position 001 is stored after 002 and still comes first in the expected text, so the message
    // does not follow the order of insertion. Position 003 stays under the limit with 5 and must
    // not appear.
    position(auf, "50", "1", {{s("adt_npos"), s("001")}, {s("adt_nartid"), artikel}, {s("adt_nrab"), s("30")}});
    position(auf, "50", "1", {{s("adt_npos"), s("003")}, {s("adt_nartid"), artikel}, {s("adt_nrab"), s("5")}});
    EXPECT_FALSE(sales::rabattgrenze(*db, auf));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Angebot AN-4: Pos. 001 überschreitet mit 30 % Rabatt die Rabattgrenze von 10 %.\n"
                                          "Angebot AN-4: Pos. 002 überschreitet mit 12,5 % Rabatt die Rabattgrenze von 10 %."));
    EXPECT_EQ(messages.shown()[0].title, s("Rabattgrenze"));
    // The mask leaves bits 4 to 7 for the comparison, so whatever else the type carries does not
    // matter.
    EXPECT_EQ(messages.shown()[0].type & 0xF0, frame::IconExclamation);
}

INSTANTIATE_TEST_SUITE_P(Engines, Rabattgrenze, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
