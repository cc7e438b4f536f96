#include "sales/documents/Vorkasse.h"
#include "tests/sales/documents/BelegTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "frame/dialogs/MessageService.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"

namespace mivo::test {
namespace {

class Vorkasse : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        vorkasse = vorkasseBedingung(*db);
        ohneVorkasse = insert("skonto", "sko_nid", {{s("sko_cbez"), s("30 Tage netto")}, {s("sko_lvorkasse"), false}});
    }
    void TearDown() override {
        stock::setPrepaymentLock({});
        BelegTenant::TearDown();
    }

public:
    qint64 vorkasse = 0, ohneVorkasse = 0;
};

// The lock follows the payment term and the paid state of the document and of the documents it
// was made from; a cycle in the origins ends.
TEST_P(Vorkasse, TheLockFollowsTheTermAndThePaidStateUpTheOrigins) {
    struct Fall {
        const char* name;
        int bedingung;  // 0 none, 1 without prepayment, 2 prepayment
        int eigener;    // afz_nvbezahlt of the document; 0 = no side record
        int auftrag;    // of the order it came from; -1 = made from none
        int angebot;    // of the offer the order came from; -1 = none
        bool gesperrt;
    };
    const Fall faelle[] = {
        {"no payment term", 0, sales::kVorkasseOffen, -1, -1, false},
        {"term without prepayment", 1, sales::kVorkasseOffen, -1, -1, false},
        {"prepayment open", 2, sales::kVorkasseOffen, -1, -1, true},
        {"prepayment without side record", 2, 0, -1, -1, true},
        {"paid on itself", 2, sales::kVorkasseBezahlt, -1, -1, false},
        {"paid on the order it came from", 2, sales::kVorkasseOffen, sales::kVorkasseBezahlt, -1, false},
        {"paid two steps up", 2, 0, 0, sales::kVorkasseBezahlt, false},
        {"open all the way up", 2, sales::kVorkasseOffen, sales::kVorkasseOffen, sales::kVorkasseOffen, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 term = f.bedingung == 0 ? 0 : f.bedingung == 1 ? ohneVorkasse : vorkasse;
        qint64 dach = 0;
        for (const auto& [art, stand] : {std::pair{10, f.angebot}, std::pair{11, f.auftrag}}) {
            if (stand < 0)
                continue;
            dach = beleg(art, {{s("auf_ndach"), dach}, {s("auf_nskonid"), term}});
            if (stand > 0)
                vorkasseStand(*db, dach, stand);
        }
        const qint64 auf = beleg(14, {{s("auf_cfaufnr"), s("LS-1")}, {s("auf_nskonid"), term}, {s("auf_ndach"), dach}});
        if (f.eigener > 0)
            vorkasseStand(*db, auf, f.eigener);
        EXPECT_EQ(sales::auftragDurchVorkasseGesperrt(*db, auf), f.gesperrt);
    }
    EXPECT_TRUE(messages.shown().empty()) << "only asked, nothing told";
    EXPECT_FALSE(sales::auftragDurchVorkasseGesperrt(*db, 999999)) << "a missing document locks nothing";

    // Two documents made from each other, neither paid.
    const qint64 a = beleg(11, {{s("auf_nskonid"), vorkasse}});
    const qint64 b = beleg(14, {{s("auf_nskonid"), vorkasse}, {s("auf_ndach"), a}});
    db->exec(s("UPDATE \"auftrag\" SET \"auf_ndach\" = ? WHERE \"auf_nid\" = ?"), {b, a});
    EXPECT_TRUE(sales::auftragDurchVorkasseGesperrt(*db, b));
}

// Asked to tell, a locked document is reported in two lines and the answer stays the same; an
// unlocked one is not reported. The registered lock is the same check.
TEST_P(Vorkasse, ToldInTwoLinesAndRegisteredForTheStockPostings) {
    const qint64 offen = beleg(11, {{s("auf_cfaufnr"), s(" AU-7 ")}, {s("auf_nskonid"), vorkasse}});
    vorkasseStand(*db, offen, sales::kVorkasseOffen);
    const qint64 bezahlt = beleg(11, {{s("auf_cfaufnr"), s("AU-8")}, {s("auf_nskonid"), vorkasse}});
    vorkasseStand(*db, bezahlt, sales::kVorkasseBezahlt);

    EXPECT_TRUE(sales::auftragDurchVorkasseGesperrt(*db, offen, true));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Der Auftrag \"AU-7\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!"));
    EXPECT_EQ(messages.shown()[0].title, s("Vorkasse"));
    EXPECT_EQ(messages.shown()[0].type & 0xF0, frame::IconStop);
    EXPECT_FALSE(sales::auftragDurchVorkasseGesperrt(*db, bezahlt, true));
    EXPECT_EQ(messages.shown().size(), 1u);

    sales::registerDocumentServices();
    const stock::PrepaymentLock& lock = stock::prepaymentLock();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock(*db, offen, false));
    EXPECT_FALSE(lock(*db, bezahlt, false));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(lock(*db, offen, true));
    EXPECT_EQ(messages.shown().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Vorkasse, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
