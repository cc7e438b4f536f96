// Deleting and restoring a position with the rows that belong to it, on both engines.
#include "tests/sales/positions/LoeschTenant.h"

#include "sales/positions/Loeschlauf.h"
#include "sales/positions/PositionLoeschen.h"

namespace mivo::test {
namespace {

class PositionLoeschen : public LoeschTenant {
protected:
    void TearDown() override {
        sales::setPositionPruefung({});
        LoeschTenant::TearDown();
    }
};

// A position 1 of an open order with everything that hangs on it: sub-positions, side record,
// a purchase order, a time booking, a day plan and a week plan, quotas, links both ways, a
// calculation row and value, a calculation article with two components and a set time.
struct Fixture {
    qint64 auf = 0, p1 = 0, p11 = 0, p12 = 0, stamm = 0, k1 = 0, k2 = 0;
    qint64 zusatz = 0, buchung = 0, tag = 0, tagFrueher = 0, woche = 0, quote = 0, linkHin = 0, linkHer = 0;
    qint64 kalkZeile = 0, kalkWert = 0, kalkArtikel = 0, stu1 = 0, stu2 = 0, sollzeit = 0, bestellung = 0, fremd = 0;
};

Fixture aufbauen(LoeschTenant& t) {
    Fixture f;
    f.auf = t.beleg(11, {{s("auf_cfaufnr"), s("A-1")}});
    f.stamm = t.row("artikel", "art_nid", {{s("art_nnr"), s("M1")}, {s("art_llager"), true}, {s("art_naufbest"), 9}});
    f.k1 = t.row("artikel", "art_nid", {{s("art_nnr"), s("K1")}, {s("art_llager"), true}, {s("art_naufbest"), 5}});
    f.k2 = t.row("artikel", "art_nid", {{s("art_nnr"), s("K2")}, {s("art_llager"), true}, {s("art_naufbest"), 6}});
    f.p1 = t.pos(f.auf, "1", {{s("adt_nartid2"), f.stamm}});
    f.p11 = t.pos(f.auf, "1.1");
    f.p12 = t.pos(f.auf, "1.2");
    f.fremd = t.pos(t.beleg(14), "1");
    f.zusatz = t.row("adtzusatz", "adz_nid", {{s("adz_nadtid"), f.p1}});
    f.bestellung = t.row("bestelldetails", "bdt_nid", {{s("bdt_nadtid"), f.p1}});
    f.tag = t.row("tagplan", "tag_nid", {{s("tag_nadtid"), f.p1}});
    f.tagFrueher = t.row("tagplan", "tag_nid", {{s("tag_nadtid"), f.p1}});
    t.alsGeloescht("tagplan", "tag_nid", f.tagFrueher);  // removed on purpose before
    f.buchung = t.row("istzeit", "ist_nid", {{s("ist_nadtid"), f.p1}, {s("ist_ntagid"), f.tag}, {s("ist_nte"), 2}});
    f.woche = t.row("planung", "pla_nid", {{s("pla_nadtid"), f.p1}});
    f.quote = t.row("auftragquoten", "auq_nid", {{s("auq_nadtid"), f.p1}});
    f.linkHin = t.row("poszuordnung", "poz_nid", {{s("poz_nposid"), f.p1}, {s("poz_nposid2"), f.fremd}});
    f.linkHer = t.row("poszuordnung", "poz_nid", {{s("poz_nposid"), f.fremd}, {s("poz_nposid2"), f.p1}});
    f.kalkZeile = t.row("kalk_positionen", "kap_nid", {{s("kap_nadtid"), f.p1}});
    f.kalkWert = t.row("kalk_werte", "kaw_nid", {{s("kaw_nkapid"), f.kalkZeile}});
    f.kalkArtikel = t.row("artikel", "art_nid", {{s("art_nnr"), s("KALK")}, {s("art_nadtid"), f.p1}});
    f.stu1 = t.row("stueckliste", "stu_nid", {{s("stu_nartid"), f.kalkArtikel}, {s("stu_nuartid"), f.k1}});
    f.stu2 = t.row("stueckliste", "stu_nid", {{s("stu_nartid"), f.kalkArtikel}, {s("stu_nuartid"), f.k2}});
    f.sollzeit = t.row("sollzeit", "sol_nid", {{s("sol_nartid"), f.kalkArtikel}});
    return f;
}

struct Row {
    const char* table;
    const char* key;
    qint64 Fixture::*id;
    bool nachLoeschen;  // deleted once the position is
    bool nachUndo;      // still deleted after the undo
};

const Row kZeilen[] = {
    {"auftragdetail", "adt_nid", &Fixture::p1, true, false},
    {"auftragdetail", "adt_nid", &Fixture::p11, false, false},
    {"auftragdetail", "adt_nid", &Fixture::p12, false, false},
    {"adtzusatz", "adz_nid", &Fixture::zusatz, true, false},
    {"istzeit", "ist_nid", &Fixture::buchung, false, true},  // deleted by itself before the undo
    {"bestelldetails", "bdt_nid", &Fixture::bestellung, false, false},
    {"tagplan", "tag_nid", &Fixture::tag, true, false},
    {"tagplan", "tag_nid", &Fixture::tagFrueher, true, true},
    {"planung", "pla_nid", &Fixture::woche, true, false},
    {"auftragquoten", "auq_nid", &Fixture::quote, true, true},
    {"poszuordnung", "poz_nid", &Fixture::linkHin, true, false},
    {"poszuordnung", "poz_nid", &Fixture::linkHer, true, false},
    {"kalk_positionen", "kap_nid", &Fixture::kalkZeile, true, true},
    {"kalk_werte", "kaw_nid", &Fixture::kalkWert, true, true},
    {"artikel", "art_nid", &Fixture::kalkArtikel, true, false},
    {"stueckliste", "stu_nid", &Fixture::stu1, true, false},
    {"stueckliste", "stu_nid", &Fixture::stu2, true, false},
    {"sollzeit", "sol_nid", &Fixture::sollzeit, true, false},
};

void zeilenPruefen(LoeschTenant& t, const Fixture& f, bool nachUndo) {
    for (const Row& r : kZeilen)
        EXPECT_EQ(t.geloescht(r.table, r.key, f.*r.id), nachUndo ? r.nachUndo : r.nachLoeschen)
            << r.table << " " << f.*r.id << (nachUndo ? " after undo" : " after delete");
}

// Delete marks exactly the position's own rows (bookings, purchase orders and sub-positions
// stay), the order stock of the master article and both components follows; undo brings back
// what that deletion marked, not the day plan deleted before, nor quotas and calculation rows.
TEST_P(PositionLoeschen, DeleteAndUndoTheRowsOfThePosition) {
    const Fixture f = aufbauen(*this);
    auto s1 = session();
    ASSERT_TRUE(sales::pos_loeschen(*s1, 0, f.p1));
    EXPECT_TRUE(messages.shown().empty());
    zeilenPruefen(*this, f, false);
    for (const qint64 art : {f.stamm, f.k1, f.k2})
        EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", art), s("0.00")) << art;
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_lloesch = ") + db->trueLiteral()), 0);

    // The booking deleted apart from the position stays deleted through the undo.
    alsGeloescht("istzeit", "ist_nid", f.buchung);
    auto s2 = session();
    ASSERT_TRUE(sales::pos_loeschen(*s2, 0, f.p1, true));
    EXPECT_TRUE(messages.shown().empty());
    zeilenPruefen(*this, f, true);
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", f.stamm), s("1.00"));

    // A second deletion is a batch of its own: its undo restores it again.
    ASSERT_TRUE(sales::pos_loeschen(*s2, 0, f.p1));
    ASSERT_TRUE(sales::pos_loeschen(*s2, 0, f.p1, true));
    EXPECT_FALSE(geloescht("auftragdetail", "adt_nid", f.p1));
    EXPECT_FALSE(geloescht("tagplan", "tag_nid", f.tag));
    EXPECT_TRUE(geloescht("tagplan", "tag_nid", f.tagFrueher));
}

// The source positions are rechecked while the deleted one is marked "wird gelöscht"; without
// the recheck nothing is deleted.
TEST_P(PositionLoeschen, SourcesAreRecheckedWhileThePositionIsMarked) {
    const qint64 auftrag = beleg(11);
    const qint64 quelle = pos(auftrag, "1");
    const qint64 lieferung = pos(beleg(14), "1", {{s("adt_nadtid2"), quelle}});
    auto s1 = session();
    EXPECT_FALSE(sales::pos_loeschen(*s1, 0, lieferung));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, s("Die Prüfung der Positionen ist nicht verfügbar."));
    EXPECT_FALSE(geloescht("auftragdetail", "adt_nid", lieferung));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM papierkorb")), 0);

    std::vector<std::pair<qint64, bool>> geprueft;
    sales::setPositionPruefung([&](db::DataSession& s, qint64 aufid, qint64 adtid, int art) {
        EXPECT_EQ(aufid, auftrag);
        EXPECT_EQ(art, 11);
        geprueft.emplace_back(adtid, s.database()
                                         .scalar(QStringLiteral("SELECT adt_lloesch FROM auftragdetail WHERE adt_nid = ?"), {lieferung})
                                         .toBool());
    });
    ASSERT_TRUE(sales::pos_loeschen(*s1, 0, lieferung));
    ASSERT_EQ(geprueft.size(), 1u);
    EXPECT_EQ(geprueft[0], std::make_pair(quelle, true));
    EXPECT_FALSE(field("auftragdetail", "adt_lloesch", "adt_nid", lieferung).toBool());
    EXPECT_TRUE(geloescht("auftragdetail", "adt_nid", lieferung));
}

// The production-order question comes for every position before anything is written: a No on
// the second position of a document leaves the first one standing too.
TEST_P(PositionLoeschen, ProductionOrderQuestionComesFirst) {
    struct Fall {
        const char* name;
        int antwort;
        bool ergebnis;
    };
    for (const Fall& fall : {Fall{"Nein", frame::ResultNo, false}, Fall{"Ja", frame::ResultYes, true}}) {
        SCOPED_TRACE(fall.name);
        const qint64 auf = beleg(11);
        const qint64 erste = pos(auf, "1");
        const qint64 zweite = pos(auf, "2");
        const qint64 plan = row("tagplan", "tag_nid", {{s("tag_nadtid"), erste}});
        const qint64 st2 = row("stueckliste2", "st2_nid", {{s("st2_nadtid"), zweite}});
        row("stueckliste", "stu_nid", {{s("stu_nst2id"), st2}, {s("stu_nfarid"), 77}});
        messages.answerMessage(fall.antwort);
        auto s1 = session();
        EXPECT_EQ(sales::pos_loeschen(*s1, auf, 0), fall.ergebnis);
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text,
                  s("Es sind bereits Fertigungsaufträge für diese Position erstellt worden,trotzdem löschen?"));
        for (const qint64 id : {erste, zweite})
            EXPECT_EQ(geloescht("auftragdetail", "adt_nid", id), fall.ergebnis);
        EXPECT_EQ(geloescht("tagplan", "tag_nid", plan), fall.ergebnis);
    }
}

// Calls that find nothing to do or cannot be done: their message, nothing written.
TEST_P(PositionLoeschen, CallsThatCannotBeDone) {
    const qint64 leer = beleg(11);
    const qint64 auf = beleg(11);
    const qint64 lebend = pos(auf, "1");
    struct Fall {
        const char* name;
        qint64 naufid, nposid;
        bool lundo, ergebnis;
        const char* meldung;  // empty: none
    };
    const Fall faelle[] = {
        {"Beleg ohne Positionen", leer, 0, false, true, ""},
        {"unbekannte Position", 0, 999999, false, false, "Löschen nicht möglich"},
        {"ohne Beleg und Position", 0, 0, false, false, "Fehler"},
        {"unbekannte Position zurück", 0, 999999, true, false, "Wiederherstellen nicht möglich"},
        {"lebende Position zurück", 0, lebend, true, true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::size_t vorher = messages.shown().size();
        auto s1 = session();
        EXPECT_EQ(sales::pos_loeschen(*s1, f.naufid, f.nposid, f.lundo), f.ergebnis);
        if (*f.meldung) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
        }
        EXPECT_FALSE(geloescht("auftragdetail", "adt_nid", lebend));
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM papierkorb")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionLoeschen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test

namespace mivo::test {
namespace {

// The navigator's whole-document delete: every position with its rows, in the caller's
// transaction, each reported; a rollback of the caller leaves everything as it was.
TEST_P(PositionLoeschen, WholeDocumentInTheCallersTransaction) {
    const qint64 auf = beleg(11);
    const qint64 a = pos(auf, "1");
    const qint64 b = pos(auf, "2");
    const qint64 plan = row("planung", "pla_nid", {{s("pla_nadtid"), b}});
    const qint64 fremd = pos(beleg(11), "1");
    auto s1 = session();
    for (const bool behalten : {false, true}) {
        SCOPED_TRACE(behalten ? "committed" : "rolled back");
        {
            db::Transaction tx(*db);
            const sales::Loeschlauf lauf = sales::belegPositionenLoeschen(*s1, auf);
            EXPECT_EQ(lauf.ids(s("auftragdetail")), (std::vector<qint64>{a, b}));
            EXPECT_EQ(lauf.ids(s("planung")), (std::vector<qint64>{plan}));
            if (behalten)
                tx.commit();
        }
        for (const qint64 id : {a, b})
            EXPECT_EQ(geloescht("auftragdetail", "adt_nid", id), behalten);
        EXPECT_EQ(geloescht("planung", "pla_nid", plan), behalten);
        EXPECT_FALSE(geloescht("auftragdetail", "adt_nid", fremd));
    }
}

}  // namespace
}  // namespace mivo::test
