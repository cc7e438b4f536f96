/*
 * Checks two read-only lists against small document families built through the TakeOverTenant
 * helpers. The first part builds an offer with its successors and checks which documents
 * nachfolgerliste returns for a wanted kind, their values, the sum and what remains of the
 * source's value. The second part builds an order position with delivery notes and an invoice, and
 * checks which documents vorgaengeliste reaches over the position links and in what order. Each
 * SetUp stores the ids in members, which the case tables name by pointer to member and the loops
 * resolve on the running test.
 */
#include "tests/sales/followup/TakeOverTenant.h"

#include "sales/followup/Nachfolgerliste.h"
#include "sales/followup/Vorgaengeliste.h"

namespace mivo::test {
namespace {

using sales::followup::nachfolgerliste;
using sales::followup::vorgaengeliste;
using sales::followup::verknuepftePositionen;

// An offer worth 100.00 and what was made from it: an order worth 50.00 (60.00 of counted
// positions beside an alternative, a cancelled, an internal and a subtotal line; 10 % separate
// discount, 4.00 deducted), an order of uncounted lines only, a production order of 20.00, a
// deleted order, and an order of 70.00 made from the offer that the offer's own chain does not
// reach but names the offer as its origin; an unrelated order of another family.
class Nachfolgerwahl : public TakeOverTenant {
protected:
    void SetUp() override {
        TakeOverTenant::SetUp();
        angebot = beleg(10, "AN-1", {{s("auf_nwertv"), s("100.00")}});
        // The value of A-1 comes from its lines and these two deductions: 2 x 30.00 = 60.00, less
        // 10 % is 54.00, less 4.00 is 50.00.
        auftrag = beleg(11, "A-1", {{s("auf_ndach"), angebot}, {s("auf_nrab2"), 10}, {s("auf_nabsrg"), s("4.00")},
                                    {s("auf_dldate"), s("2026-04-30")}});
        position(auftrag, "001", "2", {{s("adt_nvk"), s("30.00")}});
        // This line and the next three each carry one flag that keeps them out of the value. Were
        // one counted, the order would be worth 1060.00 less 10 % less 4.00 = 950.00 instead of
        // 50.00.
        position(auftrag, "002", "1", {{s("adt_nvk"), s("1000.00")}, {s("adt_laktiv"), true}});
        position(auftrag, "003", "1", {{s("adt_nvk"), s("1000.00")}, {s("adt_lstorno"), true}});
        position(auftrag, "004", "1", {{s("adt_nvk"), s("1000.00")}, {s("adt_lintpos"), true}});
        position(auftrag, "005", "1", {{s("adt_nvk"), s("1000.00")}, {s("adt_lzwischen2"), true}});
        // The only line of A-2 is cancelled, so the document has no value and must not appear in
        // the list at all.
        leer = beleg(11, "A-2", {{s("auf_ndach"), angebot}});
        position(leer, "001", "1", {{s("adt_nvk"), s("500.00")}, {s("adt_lstorno"), true}});
        // Hangs on the order, not on the offer, so from the offer it is reached only over two
        // steps. Its value is 4 x 5.00 = 20.00, and auf_lprod separates it from the plain orders
        // of the same kind 11.
        produktion = beleg(11, "FA-1", {{s("auf_ndach"), auftrag}, {s("auf_lprod"), true}});
        position(produktion, "001", "4", {{s("adt_nvk"), s("5.00")}});
        const qint64 geloescht = beleg(11, "A-3", {{s("auf_ndach"), angebot}});
        position(geloescht, "001", "1", {{s("adt_nvk"), s("9.00")}});
        // Deleting only sets a flag: the document and its position of 9.00 stay in the tables, and
        // the list has to leave them out itself.
        db->exec(s("UPDATE auftrag SET row_deleted = %1 WHERE auf_nid = ?").arg(db->trueLiteral()), {geloescht});
        // 7 x 10.00 = 70.00, which with the 50.00 of A-1 takes the orders to 120.00, beyond the
        // offer's 100.00, so that a negative remainder is covered.
        nachgetragen = beleg(11, "A-4", {{s("auf_ndach"), angebot}});
        position(nachgetragen, "001", "7", {{s("adt_nvk"), s("10.00")}});
        // Has no auf_ndach; if it were listed, the sum of the orders would be 121.00.
        const qint64 fremd = beleg(11, "X-1");
        position(fremd, "001", "1", {{s("adt_nvk"), s("1.00")}});
    }

public:
    // Public because the tests are classes derived from this one, and C++ does not let them form
    // &Nachfolgerwahl::angebot for a protected member of the base.
    qint64 angebot = 0, auftrag = 0, leer = 0, produktion = 0, nachgetragen = 0;
};

TEST_P(Nachfolgerwahl, ListsTheCountedSuccessorsOfTheKindWithTheirValues) {
    struct Fall {
        const char* name;
        qint64 Nachfolgerwahl::*quelle;
        int ziel;
        std::vector<std::pair<qint64 Nachfolgerwahl::*, const char*>> zeilen;  // document, "Wert"
        const char* summe;
        const char* restwert;
    };
    // The remainder is the source's auf_nwertv less the sum: 100.00 - 120.00 = -20.00 and 100.00 -
    // 20.00 = 80.00. The order was stored without that value, so with it as source the remainder
    // starts from 0 and ends at -70.00. Kind 2011 asks for the production orders, stored as kind
    // 11 with auf_lprod.
    const Fall faelle[] = {
        // Only counted lines make a value; lines of no value and deleted documents stay out;
        // the document made from the offer is listed whichever way it is reached.
        {"orders of the offer", &Nachfolgerwahl::angebot, 11, {{&Nachfolgerwahl::auftrag, "50.00"}, {&Nachfolgerwahl::nachgetragen, "70.00"}},
         "120.00", "-20.00"},
        {"production orders only", &Nachfolgerwahl::angebot, 2011, {{&Nachfolgerwahl::produktion, "20.00"}}, "20.00", "80.00"},
        {"a sibling, never the source itself", &Nachfolgerwahl::auftrag, 11, {{&Nachfolgerwahl::nachgetragen, "70.00"}}, "70.00", "-70.00"},
        {"only the source of the kind", &Nachfolgerwahl::produktion, 2011, {}, "0", "0.00"},
        {"no document of the kind", &Nachfolgerwahl::angebot, 14, {}, "0", "100.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto liste = nachfolgerliste(*db, this->*f.quelle, f.ziel);
        ASSERT_TRUE(liste.quelleGefunden);
        std::vector<std::pair<qint64, QString>> ist, soll;
        for (const auto& z : liste.zeilen)
            ist.emplace_back(z.id, z.wert.toString(2));
        // Inside this loop the name beleg is the member pointer of the case and hides the
        // fixture's function beleg().
        for (const auto& [beleg, wert] : f.zeilen)
            soll.emplace_back(this->*beleg, s(wert));
        // Compares whole vectors, so the order of the rows counts as well as their ids and values.
        EXPECT_EQ(ist, soll);
        // The table writes an empty sum as "0"; parsing and formatting it again gives "0.00", the
        // same form as the actual value.
        EXPECT_EQ(liste.summe.toString(2), db::Decimal::parse(s(f.summe))->toString(2));
        EXPECT_EQ(liste.restwert.toString(2), s(f.restwert));
    }
}

TEST_P(Nachfolgerwahl, RowCarriesKindTextNumberCustomerAndDates) {
    const auto liste = nachfolgerliste(*db, angebot, 11);
    // Stops the test here when the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(liste.zeilen.empty());
    const auto& z = liste.zeilen.front();
    EXPECT_EQ(z.vorgang, s("Art 11"));
    EXPECT_EQ(z.nr, s("A-1"));
    EXPECT_EQ(z.kunde, s("KUNDE"));
    EXPECT_EQ(z.datum, QDate(2026, 3, 1));
    EXPECT_EQ(z.lieferende, QDate(2026, 4, 30));
    EXPECT_EQ(liste.gesamtwert.toString(2), s("100.00"));
    // An unknown source is told apart from a source without successors, for which quelleGefunden
    // stays true and only the rows are missing.
    EXPECT_FALSE(nachfolgerliste(*db, 999999, 11).quelleGefunden);
}

// An order position, its delivery note and the invoice made from that note, a second delivery
// note of the same order position, and a position without any link.
class Positionsvorgaenge : public TakeOverTenant {
protected:
    // The position links carry the test: l1 and l2 name p in adt_nadtid2, while r names p there
    // and l1 in adt_nadtid3. LS-1 and RE-1 share the date 2026-03-05 so that the rule for equal
    // dates is needed to order them.
    void SetUp() override {
        TakeOverTenant::SetUp();
        auftrag = beleg(11, "A-1", {{s("auf_deing"), s("2026-03-01")}});
        p = position(auftrag, "001", "10");
        ls1 = beleg(14, "LS-1", {{s("auf_ndach"), auftrag}, {s("auf_deing"), s("2026-03-05")}});
        l1 = position(ls1, "001", "4", {{s("adt_nadtid2"), p}});
        re = beleg(13, "RE-1", {{s("auf_ndach"), ls1}, {s("auf_deing"), s("2026-03-05")}});
        r = position(re, "001", "4", {{s("adt_nadtid2"), p}, {s("adt_nadtid3"), l1}});
        ls2 = beleg(14, "LS-2", {{s("auf_ndach"), auftrag}, {s("auf_deing"), s("2026-03-10")}});
        l2 = position(ls2, "001", "6", {{s("adt_nadtid2"), p}});
        const qint64 einzeln = beleg(10, "AN-9");
        allein = position(einzeln, "001", "1");
    }
    // Keeps the list's own order, which the callers compare too.
    std::vector<qint64> belege(qint64 adtid, int art) {
        std::vector<qint64> out;
        for (const auto& z : vorgaengeliste(*db, adtid, art).zeilen)
            out.push_back(z.aufid);
        return out;
    }

public:
    qint64 auftrag = 0, p = 0, ls1 = 0, l1 = 0, re = 0, r = 0, ls2 = 0, l2 = 0, allein = 0;
};

TEST_P(Positionsvorgaenge, DocumentsOfTheLinkedPositionsNewestFirst) {
    struct Fall {
        const char* name;
        qint64 Positionsvorgaenge::*position;
        int art;
        std::vector<qint64 Positionsvorgaenge::*> belege;
    };
    using P = Positionsvorgaenge;
    // By date LS-2 (10 March) comes before LS-1 and RE-1 (5 March) and A-1 (1 March). Asked with
    // kind 14, l1 leaves out LS-2, which is only a sibling under the same order position; asked
    // with -1 it goes up to p and down again and so finds LS-2 as well.
    const Fall faelle[] = {
        // Equal dates: the higher kind first (the delivery note before its invoice).
        {"order position: every successor", &P::p, 11, {&P::ls2, &P::ls1, &P::re, &P::auftrag}},
        {"delivery note: its source and its invoice", &P::l1, 14, {&P::ls1, &P::re, &P::auftrag}},
        {"delivery note, every kind: the whole chain", &P::l1, -1, {&P::ls2, &P::ls1, &P::re, &P::auftrag}},
        {"invoice: its sources", &P::r, 13, {&P::ls1, &P::re, &P::auftrag}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<qint64> soll;
        for (auto b : f.belege)
            soll.push_back(this->*b);
        EXPECT_EQ(belege(this->*f.position, f.art), soll);
    }
    const auto liste = vorgaengeliste(*db, l1, 14);
    EXPECT_TRUE(liste.verknuepft);
    // Guards the access to index 2 below, which is the oldest document and so the order with its
    // full quantity of 10.
    ASSERT_EQ(liste.zeilen.size(), 3u);
    EXPECT_EQ(liste.zeilen[2].adtid, p);
    EXPECT_EQ(liste.zeilen[2].menge.toString(3), s("10.000"));
    EXPECT_EQ(liste.zeilen[2].vorgang, s("Art 11"));
}

TEST_P(Positionsvorgaenge, OwnDocumentWithoutLinksAndNothingForADeletedPosition) {
    // A position without links still lists its own document, so verknuepft, not the number of
    // rows, tells whether there is a chain.
    const auto ohne = vorgaengeliste(*db, allein, 10);
    EXPECT_FALSE(ohne.verknuepft);
    ASSERT_EQ(ohne.zeilen.size(), 1u);
    EXPECT_EQ(ohne.zeilen[0].nr, s("AN-9"));
    EXPECT_TRUE(verknuepftePositionen(*db, allein, -1).empty());

    // Only the position l2 is marked deleted, not the document LS-2; that alone takes LS-2 out of
    // the list.
    db->exec(s("UPDATE auftragdetail SET row_deleted = %1 WHERE adt_nid = ?").arg(db->trueLiteral()), {l2});
    EXPECT_EQ(belege(p, 11), (std::vector<qint64>{ls1, re, auftrag}));
    db->exec(s("UPDATE auftragdetail SET row_deleted = %1 WHERE adt_nid = ?").arg(db->trueLiteral()), {l1});
    // Here the position asked about is itself deleted, and then not even its own document is
    // listed, unlike the unlinked position above.
    const auto weg = vorgaengeliste(*db, l1, 14);
    EXPECT_FALSE(weg.verknuepft);
    EXPECT_TRUE(weg.zeilen.empty());
}

// Each fixture needs its own instantiation; it runs the TEST_P bodies once for every engine that
// engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, Nachfolgerwahl, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, Positionsvorgaenge, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
