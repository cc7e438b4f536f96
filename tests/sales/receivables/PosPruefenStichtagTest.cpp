// The key-date state of the open-orders list: the copies of the documents booked up to the key
// date, the orders rebuilt in them through the position check in key-date mode, and the result
// compared with a fresh computation on the tenant cut at that date.
#include "tests/sales/receivables/OffenTenant.h"

#include "sales/receivables/OffeneAuftraege.h"
#include "sales/receivables/OffeneAuftraegeStichtag.h"

using namespace mivo;

namespace mivo::test {
namespace {

class Stichtag : public OffenTenant {
protected:
    const QDate stichtag{2026, 3, 15};
    const QDate heute{2026, 4, 1};

    // Orders with deliveries, coating, invoices and credit notes before and after the key date.
    struct Fall {
        qint64 a1 = 0, a1p1 = 0, a1p2 = 0, a2 = 0, a3 = 0, a4 = 0;
    };
    Fall fixture() {
        Fall f;
        const QDate vor(2026, 3, 5), spaeter(2026, 3, 20);
        f.a1 = doc(11, "A-1", QDate(2026, 3, 1), adler);
        f.a1p1 = pos(f.a1, "1", "10");
        f.a1p2 = pos(f.a1, "2", "5");
        const qint64 ls1 = doc(14, "LS-1", vor, adler);
        folge(ls1, f.a1p1, "4");
        folge(ls1, f.a1p2, "5");
        folge(doc(13, "RE-1", QDate(2026, 3, 10), adler), f.a1p1, "4");
        folge(doc(51, "GS-1", QDate(2026, 3, 12), adler), f.a1p1, "1", {{s("adt_lgs"), true}});
        folge(doc(51, "GS-0", QDate(2026, 3, 12), adler), f.a1p1, "1");  // not deducted: adt_lgs unset
        // On the key date itself: still counts.
        folge(doc(13, "RE-3", stichtag, adler), f.a1p2, "1");
        // After the key date: the rest delivered and everything invoiced, a credit note.
        folge(doc(14, "LS-2", spaeter, adler), f.a1p1, "6");
        const qint64 re2 = doc(13, "RE-2", QDate(2026, 3, 25), adler);
        folge(re2, f.a1p1, "6");
        folge(re2, f.a1p2, "4");
        folge(doc(51, "GS-2", QDate(2026, 3, 28), adler), f.a1p2, "2", {{s("adt_lgs"), true}});
        // Never counted: a cancelled note, a cancelled position, a deleted note.
        folge(doc(14, "LS-X", vor, adler, {{s("auf_lstorno"), true}}), f.a1p1, "3");
        folge(ls1, f.a1p1, "2", {{s("adt_lstorno"), true}});
        folge(doc(14, "LS-D", vor, adler, {{s("row_deleted"), true}}), f.a1p1, "3");

        // Coated before and after the key date, delivered before it.
        f.a2 = doc(11, "A-2", QDate(2026, 3, 2), berg);
        const qint64 a2p = pos(f.a2, "1", "8");
        folge(doc(114, "BS-1", QDate(2026, 3, 3), berg), a2p, "7");
        folge(doc(14, "LS-3", QDate(2026, 3, 4), berg), a2p, "5");
        folge(doc(114, "BS-2", QDate(2026, 3, 21), berg), a2p, "1");

        // Booked without a date (counts as before); a late delivery note naming it only by
        // its project number.
        f.a3 = doc(11, "A-3", QDate(), berg);
        const qint64 a3p = pos(f.a3, "1", "3");
        folge(doc(14, "LS-5", QDate(), berg), a3p, "1");
        pos(doc(14, "LS-4", spaeter, berg, {{s("auf_cprojnr"), s("A-3")}}), "1", "9");

        // An order booked after the key date is not there yet.
        f.a4 = doc(11, "A-4", spaeter, berg);
        pos(f.a4, "1", "2");
        // An order nothing happened to after the key date.
        const qint64 a5 = doc(11, "A-5", QDate(2026, 2, 1), adler);
        folge(doc(14, "LS-6", QDate(2026, 2, 2), adler), pos(a5, "1", "4"), "1");
        alleAuftraegePruefen();
        return f;
    }
    sales::offene::AuftragsAuswahl auswahl(const QDate& tag) {
        sales::offene::AuftragsAuswahl a;
        a.stichtag = tag;
        a.erledigteNichtPruefen = false;  // the key-date state never leaves done orders out
        return a;
    }
    QStringList liste(const sales::offene::AuftragsAuswahl& a, sales::offene::Ergebnis* ergebnis = nullptr) {
        auto sess = session();
        sales::offene::Ablauf ablauf;
        ablauf.neuErmitteln = [] { return false; };
        const sales::offene::Ergebnis e = sales::offene::suchen(*sess, a, heute, ablauf);
        if (ergebnis)
            *ergebnis = e;
        return zeilen(*sess->cursor(s("currechnung")));
    }
};

TEST_P(Stichtag, RebuildEqualsAFreshComputationOnTheTenantCutAtTheKeyDate) {
    const Fall f = fixture();
    const QStringList vorher = tabellenStand();
    sales::offene::Ergebnis e;
    const QStringList amStichtag = liste(auswahl(stichtag), &e);
    EXPECT_TRUE(e.stichtag);
    EXPECT_EQ(e.neuBerechnet, 3) << "A-1 and A-2 by their links, A-3 by its project number";
    EXPECT_EQ(tabellenStand(), vorher) << "the tables stay untouched";
    EXPECT_EQ(amStichtag, (QStringList{s("A-1|1|4|0|3|6|1"), s("A-1|2|5|0|1|0|4"), s("A-5|1|1|0|0|3|1"), s("A-2|1|5|7|0|1|5"),
                                       s("A-3|1|1|0|0|2|1")}));

    // The tenant cut at the key date: everything booked later gone, the state counted afresh.
    db->exec(s("UPDATE auftrag SET row_deleted = %1 WHERE auf_dbudat > ?").arg(db->trueLiteral()), {stichtag});
    alleAuftraegePruefen();
    EXPECT_EQ(liste(auswahl(heute)), amStichtag);
    (void)f;
}

TEST_P(Stichtag, AnOrderDeliveredInFullLaterIsListedWithWhatWasOpenAndKeepsItsCurrentState) {
    const Fall f = fixture();
    EXPECT_EQ(field("auftragdetail", "adt_ngeliefert", "adt_nid", f.a1p1).toDouble(), 10);
    auto a = auswahl(stichtag);
    a.rechnungsstatusNichtPruefen = true;  // only what is not delivered
    EXPECT_EQ(liste(a), (QStringList{s("A-1|1|4|0|3|6|1"), s("A-5|1|1|0|0|3|1"), s("A-2|1|5|7|0|1|5"), s("A-3|1|1|0|0|2|1")}));
    EXPECT_EQ(liste(auswahl(heute)), (QStringList{s("A-1|1|10|0|9|0|1"), s("A-1|2|5|0|3|0|2"), s("A-5|1|1|0|0|3|1"),
                                                  s("A-2|1|5|8|0|0|5"), s("A-3|1|1|0|0|2|1"), s("A-4|1|0|0|0|2|0")}))
        << "today: everything delivered of A-1, position 2 invoiced 1 + 4 - 2";
    EXPECT_EQ(field("auftragdetail", "adt_ngeliefert", "adt_nid", f.a1p1).toDouble(), 10);
}

TEST_P(Stichtag, OrdersToRebuildAreNamedByALateLinkOrByTheProjectNumberOfALateDocument) {
    const Fall f = fixture();
    // A late document of a kind that changes nothing, and a late note with an empty project
    // number, name no order.
    doc(10, "AN-1", QDate(2026, 3, 30), adler, {{s("auf_cprojnr"), s("A-5")}});
    pos(doc(14, "LS-9", QDate(2026, 3, 30), adler), "1", "1");
    sales::offene::StichtagsKopien kopien(*db, stichtag, true);
    const auto auftraege = sales::offene::spaeteAuftraege(*db, kopien, stichtag);
    QStringList namen;
    for (const auto& [id, nummer] : auftraege)
        namen << nummer;
    EXPECT_EQ(namen, (QStringList{s("A-1"), s("A-2"), s("A-3")}));
    EXPECT_EQ(auftraege.front().first, f.a1);
    // The copies hold the documents booked up to the key date, live and not cancelled.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag_loesch WHERE auf_nid = ?"), {f.a4}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag_loesch WHERE auf_cfaufnr IN ('LS-X', 'LS-D', 'LS-2', 'AN-1')")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag_loesch WHERE auf_cfaufnr IN ('A-1', 'A-3', 'LS-5', 'RE-3', 'BS-1')")), 5);
}

TEST_P(Stichtag, TheCopiesGoWithTheRunAndProductionOrdersStayOutWhenAsked) {
    fixture();
    const qint64 prod = doc(11, "P-1", QDate(2026, 3, 1), adler, {{s("auf_lprod"), true}});
    pos(prod, "1", "2");
    auto a = auswahl(stichtag);
    EXPECT_FALSE(liste(a).join(u',').contains(s("P-1")));
    a.produktionNichtPruefen = false;
    EXPECT_TRUE(liste(a).join(u',').contains(s("P-1|1|0|0|0|2|0")));
    // Nothing of a run is left: a fresh copy can be made at once, and the names are free.
    { sales::offene::StichtagsKopien kopien(*db, stichtag, false); }
    EXPECT_THROW(db->exec(s("SELECT COUNT(*) FROM auftrag_loesch")), db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stichtag, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
