#include "tests/sales/followup/TakeOverTenant.h"

#include "frame/core/LocalSettings.h"

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::TakeOver;
using sales::followup::Zeile;

// An order of 10 with sub-positions and a group, its delivery notes of 4 and 3 (the second
// cancelled, a third one with a cancelled position), an invoice from the order, an invoice of 1
// from the first delivery note, a call-off frame with a call-off of 30, packed quantities.
class Arbeitsliste : public TakeOverTenant {
protected:
    void SetUp() override {
        TakeOverTenant::SetUp();
        auftrag = beleg(11, "A-100");
        p1 = position(auftrag, "001", "10");
        p2 = position(auftrag, "002", "10");
        p21 = position(auftrag, "002.001", "4", {{s("adt_nadtid"), p2}});
        p211 = position(auftrag, "002.001.001", "2", {{s("adt_nadtid"), p21}});
        p0021 = position(auftrag, "0021", "6");
        p5 = position(auftrag, "005", "2");
        gruppe = insert("posgruppen", "pog_nid", {{s("pog_naufid"), auftrag}, {s("pog_cgrp"), s("Montage")}, {s("pog_nsort"), 1}});
        g1 = position(auftrag, "006", "3", {{s("adt_npogid"), gruppe}});
        g2 = position(auftrag, "007", "3", {{s("adt_npogid"), gruppe}});
        position(auftrag, "008", "9", {{s("adt_lstorno"), true}});
        ls1 = beleg(14, "LS-1", {{s("auf_ndach"), auftrag}});
        ls1p = position(ls1, "001", "4", {{s("adt_nadtid2"), p1}});
        position(ls1, "005", "3", {{s("adt_nadtid2"), p5}});  // over-delivered
        const qint64 ls2 = beleg(14, "LS-2", {{s("auf_ndach"), auftrag}, {s("auf_lstorno"), true}});
        position(ls2, "001", "3", {{s("adt_nadtid2"), p1}});
        const qint64 ls3 = beleg(14, "LS-3", {{s("auf_ndach"), auftrag}});
        position(ls3, "001", "2", {{s("adt_nadtid2"), p1}, {s("adt_lstorno"), true}});
        const qint64 re = beleg(13, "RE-1", {{s("auf_ndach"), auftrag}});
        position(re, "001", "10", {{s("adt_nadtid2"), p1}});
        const qint64 re2 = beleg(13, "RE-2", {{s("auf_ndach"), ls1}});
        position(re2, "001", "1", {{s("adt_nadtid3"), ls1p}, {s("adt_nadtid2"), p1}});
        rahmen = beleg(11, "R-1", {{s("auf_labruf"), true}});
        r1 = position(rahmen, "001", "100");
        const qint64 abruf = beleg(11, "R-1/001", {{s("auf_ndach"), rahmen}});
        position(abruf, "001", "30", {{s("adt_nadtid5"), r1}, {s("adt_nadtid2"), r1}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p1}, {s("adz_ngepackt"), 6}});
    }

    std::unique_ptr<TakeOver> start(qint64 quelle, int ziel, Aufruf a = {}) {
        auto t = std::make_unique<TakeOver>(*db);
        a.nid = quelle;
        a.nstatus = ziel;
        EXPECT_TRUE(t->starten(a));
        return t;
    }
    static const Zeile* zeile(const TakeOver& t, qint64 adtid) {
        for (const Zeile& z : t.liste())
            if (z.adtid == adtid && !z.gruppenzeile())
                return &z;
        return nullptr;
    }

public:
    qint64 auftrag = 0, p1 = 0, p2 = 0, p21 = 0, p211 = 0, p0021 = 0, p5 = 0, gruppe = 0, g1 = 0, g2 = 0;
    qint64 ls1 = 0, ls1p = 0, rahmen = 0, r1 = 0;
};

TEST_P(Arbeitsliste, OpenQuantityPerTargetAndSource) {
    const struct {
        const char* fall;
        qint64 Arbeitsliste::*quelle;
        int ziel;
        qint64 Arbeitsliste::*pos;
        const char* offen;
        bool angehakt;
    } faelle[] = {
        {"delivery note: 10 less 4, the cancelled ones do not count", &Arbeitsliste::auftrag, 14, &Arbeitsliste::p1, "6", true},
        {"over-delivered: 0 and unticked", &Arbeitsliste::auftrag, 14, &Arbeitsliste::p5, "0", false},
        {"invoice from the order: the whole quantity", &Arbeitsliste::auftrag, 13, &Arbeitsliste::p1, "10", true},
        {"invoice from a delivery note: what is not invoiced", &Arbeitsliste::ls1, 13, &Arbeitsliste::ls1p, "3", true},
        {"call-off from the frame: 100 less 30", &Arbeitsliste::rahmen, 11, &Arbeitsliste::r1, "70", true},
        {"packing slip: 10 less 6 packed", &Arbeitsliste::auftrag, 1414, &Arbeitsliste::p1, "4", true},
        {"production order: the whole quantity", &Arbeitsliste::auftrag, 2011, &Arbeitsliste::p1, "10", true},
        {"credit note: the whole quantity", &Arbeitsliste::ls1, 51, &Arbeitsliste::ls1p, "4", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        auto t = start(this->*f.quelle, f.ziel);
        const Zeile* z = zeile(*t, this->*f.pos);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->menge2, dec(f.offen));
        EXPECT_EQ(z->auswahl, f.angehakt);
    }
}

TEST_P(Arbeitsliste, ListOrderGroupsAndCancelledPositions) {
    auto t = start(auftrag, 14);
    QStringList texte;
    for (const Zeile& z : t->liste())
        texte << (z.gruppenzeile() ? s("[") + z.text + s("]") : z.position.trimmed());
    EXPECT_EQ(texte.join(u' '), s("001 002 002.001 002.001.001 0021 005 [Montage] 006 007"));
    // The group's tick carries to its positions; a position's tick stays its own.
    auto& liste = t->liste();
    const int g = int(std::find_if(liste.begin(), liste.end(), [](const Zeile& z) { return z.gruppenzeile(); }) - liste.begin());
    liste[std::size_t(g)].auswahl = false;
    t->checkclick(g);
    EXPECT_FALSE(zeile(*t, g1)->auswahl);
    EXPECT_FALSE(zeile(*t, g2)->auswahl);
    EXPECT_TRUE(zeile(*t, p1)->auswahl);

    // "Nullmengen ausblenden" drops the group rows and what has nothing open.
    frame::savesetting(s("nullmengen"), s("1"));
    auto ohne = start(auftrag, 14);
    EXPECT_TRUE(std::none_of(ohne->liste().begin(), ohne->liste().end(), [](const Zeile& z) { return z.gruppenzeile(); }));
    EXPECT_EQ(zeile(*ohne, p5), nullptr);
    EXPECT_NE(zeile(*ohne, g1), nullptr);
}

TEST_P(Arbeitsliste, AssemblyScaling) {
    auto t = start(auftrag, 11);
    auto& liste = t->liste();
    auto index = [&](qint64 id) {
        return int(std::find_if(liste.begin(), liste.end(), [&](const Zeile& z) { return z.adtid == id; }) - liste.begin());
    };
    liste[std::size_t(index(p2))].menge2 = dec("5");
    t->calculatequantity(index(p2));
    EXPECT_EQ(zeile(*t, p21)->menge2, dec("2"));
    EXPECT_EQ(zeile(*t, p211)->menge2, dec("1"));
    EXPECT_EQ(zeile(*t, p0021)->menge2, dec("6"));
    EXPECT_EQ(zeile(*t, p1)->menge2, dec("10"));
    // To 0 and back from 0 nothing is scaled.
    liste[std::size_t(index(p2))].menge2 = dec("0");
    t->calculatequantity(index(p2));
    liste[std::size_t(index(p2))].menge2 = dec("7");
    t->calculatequantity(index(p2));
    EXPECT_EQ(zeile(*t, p21)->menge2, dec("2"));
    // A third of 3 rounds to three decimals.
    liste[std::size_t(index(p2))].menge2 = dec("2.3333");
    t->calculatequantity(index(p2));
    EXPECT_EQ(zeile(*t, p21)->menge2, dec("0.667"));
}

TEST_P(Arbeitsliste, StartModesAndMissingDocuments) {
    // Single position with an import quantity above the open one: exactly that is taken.
    Aufruf einzeln;
    einzeln.einzelPosition = p1;
    einzeln.importmenge = dec("3");
    einzeln.lnoshow = true;
    auto t = start(auftrag, 14, einzeln);
    ASSERT_TRUE(t->ergebnis().ok);
    const auto neu = positionen(t->ergebnis().nauftrag);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", neu.front().second, 3), s("3.000"));

    // A missing target or source: "interner Fehler", nothing opens or is written.
    const int belege = rows("auftrag");
    for (const auto& [quelle, ziel] : std::vector<std::pair<qint64, qint64>>{{auftrag, 999999}, {999999, 0}}) {
        TakeOver fehlt(*db);
        Aufruf a;
        a.nid = quelle;
        a.nid2 = ziel;
        a.nstatus = 14;
        EXPECT_FALSE(fehlt.starten(a));
        EXPECT_EQ(messages.shown().back().text, s("interner Fehler"));
    }
    EXPECT_EQ(rows("auftrag"), belege);
}

TEST_P(Arbeitsliste, StockChecksCapAndReverse) {
    frame::saveglobsetting(s("lagerbuchenangebot"), s("0"));
    const qint64 lagerartikel = insert("artikel", "art_nid", {{s("art_llager"), true}, {s("art_nbestand"), 4}});
    const qint64 baugruppe = insert("artikel", "art_nid", {{s("art_llager2"), true}, {s("art_nbestand"), 50}});
    const qint64 o = beleg(11, "B-1");
    const qint64 a = position(o, "001", "10", {{s("adt_nartid2"), lagerartikel}});
    const qint64 b = position(o, "002", "10", {{s("adt_nartid2"), baugruppe}});
    {
        // Delivery note: the stock article is capped at its stock; the assembly's check is missing once.
        auto t = start(o, 14);
        EXPECT_EQ(zeile(*t, a)->symbol, 2);
        EXPECT_EQ(zeile(*t, a)->menge2, dec("4"));
        EXPECT_EQ(zeile(*t, b)->menge2, dec("0"));  // a failed stock query counts as 0
        EXPECT_EQ(messages.shownTexts().count(s("Die Bestandsprüfung ist noch nicht verfügbar.")), 1);
        ASSERT_EQ(t->fehler().size(), 2u);
        EXPECT_EQ(t->fehler().front().meldung, s("unzureichender Lagerbestand"));
    }
    sales::followup::TakeOverDienste d = dienste();
    d.bestandspruefung = [](db::Database&, qint64) { return std::optional<db::Decimal>(db::Decimal(25)); };
    sales::followup::setTakeOverDienste(d);
    {
        // Production order: what the stock does not cover.
        auto t = start(o, 2011);
        EXPECT_EQ(zeile(*t, a)->menge2, dec("6"));
        EXPECT_EQ(zeile(*t, b)->menge2, dec("0"));
        EXPECT_FALSE(zeile(*t, b)->auswahl);
        EXPECT_EQ(t->fehler().back().meldung, s("Lagerbestand ist ausreichend"));
    }
}

TEST_P(Arbeitsliste, ProgressProposalAndValue) {
    const qint64 fest = beleg(11, "F-1", {{s("auf_lfestpreis"), true}, {s("auf_nwert"), s("5000.00")}});
    position(fest, "001", "1");
    auto t = start(fest, 13);
    ASSERT_TRUE(t->wertSichtbar());
    t->waehleRechnungsart(2);
    EXPECT_TRUE(t->fortschrittSichtbar());
    t->setzeLeistungsstand(dec("40"));
    EXPECT_EQ(t->zuUebernehmenderWert, dec("2000.00"));
    EXPECT_EQ(t->liste().front().leistungsstand, dec("40"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Arbeitsliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
