// Groups and master-order positions when an order is made from an offer.
#include "tests/sales/followup/TakeOverTenant.h"

#include "platform/db/CommitPipeline.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::Ergebnis;
using sales::followup::TakeOver;
using sales::followup::Zeile;

// One group of the order, as stored.
struct Gruppe {
    qint64 id = 0;
    QString name;
    qint64 eltern = 0;
    int level = 0, sort = 0;
};

class Stammpositionen : public TakeOverTenant {
protected:
    void SetUp() override {
        TakeOverTenant::SetUp();
        // The offer: 001 and 002 without group, 003 in group A, 004 in B below A.
        angebot = beleg(10, "AN-1");
        a = gruppe(angebot, "A", 0, 3);
        b = gruppe(angebot, "B", 0, 3, a, 1);
        p1 = position(angebot, "001", "1");
        p2 = position(angebot, "002", "1");
        p3 = position(angebot, "003", "1", {{s("adt_npogid"), a}});
        p4 = position(angebot, "004", "1", {{s("adt_npogid"), b}});
    }
    qint64 gruppe(qint64 auf, const char* name, int art, int sort, qint64 eltern = 0, int level = 0) {
        return insert("posgruppen", "pog_nid",
                      {{s("pog_naufid"), auf}, {s("pog_cgrp"), s(name)}, {s("pog_nstatus"), art}, {s("pog_nsort"), sort},
                       {s("pog_npogid"), eltern}, {s("pog_nlevel"), level}});
    }
    // Dialog as offered, the check box as given, OK (the offer stays open).
    Ergebnis uebernehmen(bool stamm, const std::function<void(TakeOver&)>& vorOk = {}) {
        TakeOver t(*db);
        Aufruf aufruf;
        aufruf.nid = angebot;
        aufruf.nstatus = 11;
        aufruf.ddatum = QDate(2026, 3, 10);
        EXPECT_TRUE(t.starten(aufruf));
        t.optionen.stammpositionen = stamm;
        if (vorOk)
            vorOk(t);
        messages.answerMessage(frame::ResultNo);
        return t.ok();
    }
    std::map<QString, Gruppe> gruppen(qint64 auf) {
        std::map<QString, Gruppe> out;
        QSqlQuery q = db->exec(s("SELECT pog_nid, pog_cgrp, pog_npogid, pog_nlevel, pog_nsort FROM posgruppen WHERE pog_naufid = ?"), {auf});
        while (q.next()) {
            const QString name = q.value(1).toString().trimmed();
            out[name] = {q.value(0).toLongLong(), name, q.value(2).toLongLong(), q.value(3).toInt(), q.value(4).toInt()};
        }
        return out;
    }
    // The positions of the order in number order: (copied from, group name).
    std::vector<std::pair<qint64, QString>> belegung(qint64 auf) {
        std::map<qint64, QString> namen;
        for (const auto& [name, g] : gruppen(auf))
            namen[g.id] = name;
        std::vector<std::pair<qint64, QString>> out;
        for (const auto& [nr, id] : positionen(auf))
            out.emplace_back(adt(id, "adt_ncpyid").toLongLong(), namen[adt(id, "adt_npogid").toLongLong()]);
        return out;
    }
    int zuordnungen(qint64 neu) { return count(s("SELECT COUNT(*) FROM poszuordnung WHERE poz_nposid = ?"), {neu}); }

    qint64 angebot = 0, a = 0, b = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

TEST_P(Stammpositionen, CommercialGroupTakesTheOffer) {
    const qint64 stamm = beleg(1130, "STAMM");
    const qint64 k = gruppe(stamm, "K", 1, 1);
    const qint64 t = gruppe(stamm, "T", 2, 2);
    const qint64 mk = position(stamm, "001", "2", {{s("adt_npogid"), k}, {s("adt_nadtid1"), p1}});
    const qint64 mt = position(stamm, "002", "3", {{s("adt_npogid"), t}});
    position(stamm, "003", "4");  // without group: not a master position
    const qint64 spaeter = beleg(1130, "STAMM-2");
    position(spaeter, "001", "1", {{s("adt_npogid"), gruppe(spaeter, "X", 1, 1)}});
    const int stammZeilen = rows("auftragdetail") - 4, stammZusatz = rows("adtzusatz");

    const Ergebnis e = uebernehmen(true);
    ASSERT_TRUE(e.ok);
    // K on top with its master position and the offer's ungrouped ones, A below K, T at the end.
    const std::vector<std::pair<qint64, QString>> erwartet{{mk, s("K")}, {p1, s("K")}, {p2, s("K")}, {p3, s("A")}, {p4, s("B")}, {mt, s("T")}};
    EXPECT_EQ(belegung(e.nauftrag), erwartet);
    std::map<QString, Gruppe> g = gruppen(e.nauftrag);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[s("K")].eltern, 0);
    EXPECT_EQ(g[s("T")].eltern, 0);
    EXPECT_EQ(g[s("A")].eltern, g[s("K")].id);
    EXPECT_EQ(g[s("A")].level, 1);
    EXPECT_EQ(g[s("A")].sort, 2);  // after K
    EXPECT_EQ(g[s("B")].eltern, g[s("A")].id);
    EXPECT_EQ(g[s("B")].level, 2);
    EXPECT_EQ(g[s("B")].sort, 3);  // after A
    // Master positions: their quantity, no link, no link record; the offer's positions linked.
    const auto pos = positionen(e.nauftrag);
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", pos[0].second, 3), s("2.000"));
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", pos[5].second, 3), s("3.000"));
    for (std::size_t i : {0u, 5u}) {
        EXPECT_EQ(adt(pos[i].second, "adt_nadtid1").toLongLong(), 0) << i;
        EXPECT_EQ(zuordnungen(pos[i].second), 0) << i;
    }
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(adt(pos[i].second, "adt_nadtid1").toLongLong(), adt(pos[i].second, "adt_ncpyid").toLongLong()) << i;
        EXPECT_EQ(zuordnungen(pos[i].second), 1) << i;
    }
    // Offer and master order are only read: the offer's groups keep their level, the master
    // positions get no side record.
    EXPECT_EQ(gruppen(angebot)[s("A")].level, 0);
    EXPECT_EQ(gruppen(angebot)[s("A")].eltern, 0);
    EXPECT_EQ(gruppen(stamm)[s("K")].id, k);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid IN (?, ?)"), {stamm, spaeter}), stammZeilen);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adtzusatz WHERE adz_nadtid IN (?, ?)"), {mk, mt}), 0);
    EXPECT_EQ(rows("adtzusatz"), stammZusatz + 4 + 6);  // the offer's four made, one per new position
}

TEST_P(Stammpositionen, OrderOfTheMasterGroups) {
    // Commercial groups on top, each later one above the earlier; plain, then technical ones at
    // the end. The last commercial group is the parent.
    const qint64 stamm = beleg(1130, "STAMM");
    const qint64 t = gruppe(stamm, "T", 2, 1);
    const qint64 k1 = gruppe(stamm, "K1", 1, 2);
    const qint64 nn = gruppe(stamm, "N", 0, 3);
    const qint64 k2 = gruppe(stamm, "K2", 1, 4);
    const qint64 mt = position(stamm, "001", "1", {{s("adt_npogid"), t}});
    const qint64 mk1 = position(stamm, "002", "1", {{s("adt_npogid"), k1}});
    const qint64 mn = position(stamm, "003", "1", {{s("adt_npogid"), nn}});
    const qint64 mk2b = position(stamm, "005", "1", {{s("adt_npogid"), k2}});
    const qint64 mk2a = position(stamm, "004", "1", {{s("adt_npogid"), k2}});

    const Ergebnis e = uebernehmen(true);
    ASSERT_TRUE(e.ok);
    const std::vector<std::pair<qint64, QString>> erwartet{{mk2a, s("K2")}, {mk2b, s("K2")}, {mk1, s("K1")}, {p1, s("K2")}, {p2, s("K2")},
                                                           {p3, s("A")},    {p4, s("B")},    {mn, s("N")},   {mt, s("T")}};
    EXPECT_EQ(belegung(e.nauftrag), erwartet);
    std::map<QString, Gruppe> g = gruppen(e.nauftrag);
    EXPECT_EQ(g[s("A")].eltern, g[s("K2")].id);
    EXPECT_EQ(g[s("K1")].eltern, 0);
    EXPECT_EQ(g[s("N")].eltern, 0);  // level 0 in the master order
}

// What the check box changes without a master order, or unticked: groups copied as they are
// but for the parent, which names the copy; the box alone places the nested group after its
// parent, and makes a group top-level whose parent was not taken.
TEST_P(Stammpositionen, NestingWithoutMasterOrder) {
    struct Fall {
        const char* name;
        bool stamm, mitStammauftrag, aTicken;
        std::vector<QString> gruppenVon;  // groups of 001..004
        int bLevel, bSort;
        bool bUnterA;
    };
    const std::vector<Fall> faelle{
        {"Unticked with master order", false, true, true, {s(""), s(""), s("A"), s("B")}, 1, 3, true},
        {"Ticked without master order", true, false, true, {s(""), s(""), s("A"), s("B")}, 1, 4, true},
        {"Ticked, group A unticked", true, false, false, {s(""), s(""), s(""), s("B")}, 0, 1, false},
        {"Unticked, group A unticked", false, false, false, {s(""), s(""), s(""), s("B")}, 1, 3, false},
    };
    qint64 stamm = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.mitStammauftrag && stamm == 0) {
            stamm = beleg(1130, "STAMM");
            position(stamm, "001", "1", {{s("adt_npogid"), gruppe(stamm, "K", 1, 1)}});
        } else if (!f.mitStammauftrag && stamm != 0) {
            db->exec(s("UPDATE auftrag SET auf_nstatus = 53 WHERE auf_nid = ?"), {stamm});
        }
        const Ergebnis e = uebernehmen(f.stamm, [&](TakeOver& t) {
            for (Zeile& z : t.liste())
                if (z.gruppenzeile() && z.gruppe == a)
                    z.auswahl = f.aTicken;
        });
        ASSERT_TRUE(e.ok);
        std::vector<QString> von;
        for (const auto& [quelle, name] : belegung(e.nauftrag))
            von.push_back(name);
        EXPECT_EQ(von, f.gruppenVon);
        std::map<QString, Gruppe> g = gruppen(e.nauftrag);
        EXPECT_EQ(g.count(s("K")), 0u);
        EXPECT_EQ(g.count(s("A")), f.aTicken ? 1u : 0u);
        EXPECT_EQ(g[s("B")].level, f.bLevel);
        EXPECT_EQ(g[s("B")].sort, f.bSort);
        EXPECT_EQ(g[s("B")].eltern, f.bUnterA ? g[s("A")].id : 0);
    }
}

// A ticked group row whose positions are all unticked is copied along with another taken
// group; with no taken position in a group no group is copied.
TEST_P(Stammpositionen, GroupRowWithoutTakenPositions) {
    const Ergebnis mit = uebernehmen(false, [&](TakeOver& t) {
        for (Zeile& z : t.liste())
            if (z.adtid == p3)
                z.auswahl = false;
    });
    ASSERT_TRUE(mit.ok);
    EXPECT_EQ(gruppen(mit.nauftrag).size(), 2u);
    const Ergebnis ohne = uebernehmen(false, [&](TakeOver& t) {
        for (Zeile& z : t.liste())
            if (z.adtid == p3 || z.adtid == p4)
                z.auswahl = false;
    });
    ASSERT_TRUE(ohne.ok);
    EXPECT_EQ(gruppen(ohne.nauftrag).size(), 0u);
}

// Groups that name no group of the order: an ungrouped offer put under a master group without
// positions gets that group; a position naming another document's group stands ungrouped.
TEST_P(Stammpositionen, GroupsOutsideTheListAndTheOffer) {
    const qint64 stamm = beleg(1130, "STAMM");
    gruppe(stamm, "K", 1, 1);
    angebot = beleg(10, "AN-2");
    const qint64 q1 = position(angebot, "001", "1");
    const qint64 q2 = position(angebot, "002", "1");
    const Ergebnis e = uebernehmen(true);
    ASSERT_TRUE(e.ok);
    const std::vector<std::pair<qint64, QString>> erwartet{{q1, s("K")}, {q2, s("K")}};
    EXPECT_EQ(belegung(e.nauftrag), erwartet);

    const qint64 fremd = gruppe(stamm, "F", 0, 9);
    const qint64 q3 = position(angebot, "003", "1", {{s("adt_npogid"), fremd}});
    const Ergebnis f = uebernehmen(false);
    ASSERT_TRUE(f.ok);
    const auto pos = positionen(f.nauftrag);
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(adt(pos[2].second, "adt_ncpyid").toLongLong(), q3);
    EXPECT_EQ(adt(pos[2].second, "adt_npogid").toLongLong(), 0);
    EXPECT_TRUE(gruppen(f.nauftrag).empty());
}

// A failure while the master positions are written leaves no trace, and the dialog's list is
// as before: OK again copies each master position once.
TEST_P(Stammpositionen, AFailedRunLeavesNoTraceAndTheListAsBefore) {
    const qint64 stamm = beleg(1130, "STAMM");
    const qint64 k = gruppe(stamm, "K", 1, 1);
    position(stamm, "001", "2", {{s("adt_npogid"), k}});
    position(stamm, "002", "2", {{s("adt_npogid"), k}});
    struct Fehler : db::CommitHook {
        bool aktiv = true;
        int neue = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (aktiv && c.alias == s("zielpos") && c.kind == db::RowChangeKind::Inserted && ++neue == 5)
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    } fehler;
    const int belege = rows("auftrag"), zeilen = rows("auftragdetail"), gruppenVorher = rows("posgruppen"), zusatz = rows("adtzusatz");
    TakeOver t(*db);
    Aufruf aufruf;
    aufruf.nid = angebot;
    aufruf.nstatus = 11;
    ASSERT_TRUE(t.starten(aufruf));
    t.optionen.stammpositionen = true;
    const std::size_t zeilenImDialog = t.liste().size();
    t.session().pipeline().add(&fehler);
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(t.ok().ok);
    EXPECT_TRUE(messages.shown().back().detail.contains(s("Festplatte voll")));
    EXPECT_EQ(rows("auftrag"), belege);
    EXPECT_EQ(rows("auftragdetail"), zeilen);
    EXPECT_EQ(rows("posgruppen"), gruppenVorher);
    EXPECT_EQ(rows("adtzusatz"), zusatz);
    EXPECT_EQ(counter(s("K11")), 0);
    EXPECT_EQ(t.liste().size(), zeilenImDialog);
    for (const Zeile& z : t.liste())
        EXPECT_EQ(z.pogid == 0 || z.pogid == a || z.pogid == b, true);

    fehler.aktiv = false;
    messages.answerMessage(frame::ResultNo);
    const Ergebnis e = t.ok();
    t.session().pipeline().remove(&fehler);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(positionen(e.nauftrag).size(), 6u);
    std::map<QString, Gruppe> g = gruppen(e.nauftrag);
    EXPECT_EQ(g.size(), 3u);
    EXPECT_EQ(g[s("A")].level, 1);  // one level down, once
    EXPECT_EQ(g[s("B")].level, 2);
    EXPECT_EQ(gruppen(angebot)[s("A")].level, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stammpositionen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
