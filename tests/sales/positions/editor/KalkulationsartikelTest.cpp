#include "tests/sales/positions/editor/UebernahmeTenant.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/LoeschPruefung.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

using sales::KalkUnterposition;

class Kalkulationsartikel : public UebernahmeTenant {
protected:
    void SetUp() override {
        UebernahmeTenant::SetUp();
        stamm = artikel("RAHMEN", {{s("art_nfert"), 1}, {s("art_lstk"), true}, {s("art_nvk"), 80}, {s("art_nmat"), 12},
                                   {s("art_ckbez"), s("Rahmen")}});
        auf = dokument(11);
        p = pos(auf, "010", {{s("adt_nartid2"), stamm}, {s("adt_nvko"), 5}});
        seite(p);
    }

public:
    // A calculation article bound to `adtid` with one set time, line and laser row.
    qint64 kalkulation(qint64 adtid, int art = 4) {
        const qint64 a = artikel("KALK", {{s("art_nfert"), art}, {s("art_nadtid"), adtid}});
        insert("sollzeit", "sol_nid", {{s("sol_nartid"), a}});
        insert("stueckliste", "stu_nid", {{s("stu_nartid"), a}});
        db->exec(s("INSERT INTO masartikel (mar_nid, mar_nartid) VALUES (?, ?)"), {a, 77});
        return a;
    }
    qint64 unter(const char* nummer, qint64 stuid = -1) {
        const qint64 id = pos(auf, nummer, {{s("adt_lintpos"), true}});
        if (stuid >= 0)
            seite(id, {{s("adz_nstuid"), stuid}});
        return id;
    }
    bool lebt(const char* table, const char* key, qint64 id) { return lebend(table, s("\"%1\" = ?").arg(s(key)), {id}) == 1; }
    qint64 stamm = 0, auf = 0, p = 0;
};

// The prefix rule of 010: every deeper level, not 0100 or 011; nothing stored before the editor's
// save; the deleted rows keep their ids and no id is handed out again.
TEST_P(Kalkulationsartikel, DeletesTheCalculationAndItsSubPositionsInTheBuffer) {
    const qint64 kalk = kalkulation(p);
    const qint64 u1 = unter("010.001", 301);
    const qint64 u11 = unter("010.001.001", 302);
    const qint64 u2 = unter("010.002");
    const qint64 k1 = kalkulation(u1);
    const qint64 fremd1 = unter("0100", 0);
    const qint64 fremd2 = unter("011", 0);
    auto e = editor(p);
    const sales::KalkLoeschung l = sales::kalkloeschen(*e, p);
    ASSERT_EQ(l.geloescht.size(), 3u);
    EXPECT_EQ(l.geloescht[0].adtid, u1);
    EXPECT_EQ(l.geloescht[0].stuid, 301);
    EXPECT_EQ(l.geloescht[1].adtid, u11);
    EXPECT_EQ(l.geloescht[1].stuid, 302);
    EXPECT_EQ(l.geloescht[2].adtid, u2);
    EXPECT_EQ(l.geloescht[2].stuid, 0);
    EXPECT_TRUE(lebt("auftragdetail", "adt_nid", u1)) << "nothing is written before the save";
    EXPECT_TRUE(lebt("artikel", "art_nid", kalk));
    EXPECT_EQ(e->position().value(s("adt_nartid2")).toInt(), stamm) << "the position's own fields stay";
    EXPECT_EQ(e->position().value(s("adt_nid")).toInt(), p);

    ASSERT_TRUE(commit(*e));
    for (const qint64 id : {u1, u11, u2})
        EXPECT_FALSE(lebt("auftragdetail", "adt_nid", id)) << id;
    for (const qint64 id : {fremd1, fremd2, p})
        EXPECT_TRUE(lebt("auftragdetail", "adt_nid", id)) << id;
    for (const qint64 a : {kalk, k1})
        EXPECT_FALSE(lebt("artikel", "art_nid", a));
    EXPECT_EQ(lebend("sollzeit", s("sol_nartid IN (?, ?)"), {kalk, k1}), 0);
    EXPECT_EQ(lebend("stueckliste", s("stu_nartid IN (?, ?)"), {kalk, k1}), 0);
    EXPECT_EQ(lebend("masartikel", s("mar_nid IN (?, ?)"), {kalk, k1}), 0);
    EXPECT_EQ(lebend("adtzusatz", s("adz_nadtid IN (?, ?)"), {u1, u11}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_nid IN (?, ?, ?)"), {u1, u11, u2}), 3)
        << "deleted rows keep their ids";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_nid < 0")), 0);
    const qint64 neu = db->nextId(s("auftragdetail"), s("adt_nid"));
    EXPECT_GT(neu, std::max({u1, u11, u2})) << "a former id is never drawn again";
}

// A position deleted meanwhile keeps the calculation data bound to it.
TEST_P(Kalkulationsartikel, PositionGoneKeepsItsCalculation) {
    const qint64 andere = pos(auf, "020");
    const qint64 kalk = kalkulation(andere);
    db->exec(s("UPDATE auftragdetail SET row_deleted = ? WHERE adt_nid = ?"), {true, andere});
    auto e = editor(p);
    sales::kalkloeschen(*e, andere);
    EXPECT_FALSE(e->session().hasPendingChanges());
    EXPECT_EQ(e->position().value(s("adt_nid")).toInt(), p);
    EXPECT_TRUE(lebt("artikel", "art_nid", kalk));
}

// Which callers delete the sub-positions: the master's bill of material as sub-positions or a
// production order, and `lDel` or the feature switch.
TEST_P(Kalkulationsartikel, SubPositionsFollowTheMasterAndTheSwitch) {
    struct Fall {
        const char* name;
        bool stk;
        bool produktion;
        const char* schalter;
        bool lDel;
        bool geloescht;
    };
    const Fall faelle[] = {
        {"bill of material as sub-positions", true, false, "0", false, true},
        {"switch keeps them", true, false, "1", false, false},
        {"the reset deletes them all the same", true, false, "1", true, true},
        {"no bill of material, no production order", false, false, "0", false, false},
        {"production order", false, true, "0", false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schalter("kalkLoeschUnterpos", f.schalter);
        db->exec(s("UPDATE artikel SET art_lstk = ? WHERE art_nid = ?"), {f.stk, stamm});
        db->exec(s("UPDATE auftrag SET auf_lprod = ? WHERE auf_nid = ?"), {f.produktion, auf});
        const qint64 kalk = kalkulation(p);
        const qint64 u = unter("010.001", 5);
        auto e = editor(p);
        sales::kalkloeschen(*e, p, f.lDel);
        ASSERT_TRUE(commit(*e));
        EXPECT_EQ(!lebt("auftragdetail", "adt_nid", u), f.geloescht);
        EXPECT_FALSE(lebt("artikel", "art_nid", kalk)) << "the calculation goes in every case";
        db->exec(s("DELETE FROM auftragdetail WHERE adt_nid = ?"), {u});
    }
}

// What is already booked on a position, in the order asked.
TEST_P(Kalkulationsartikel, BookingFindings) {
    const qint64 offen = insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}});
    const qint64 anfrage = insert("bestell", "bes_nid", {{s("bes_nstatus"), 1}});
    struct Fall {
        const char* name;
        std::function<void(qint64)> buchen;
        const char* befund;  // nullptr: none
    };
    const Fall faelle[] = {
        {"purchase order position", [&](qint64 id) { insert("bestelldetails", "bdt_nid", {{s("bdt_nadtid"), id}, {s("bdt_nbesid"), offen}}); },
         "Es sind bereits Bestellungen auf diese Position gebucht worden"},
        {"purchase link", [&](qint64 id) { insert("auftragbestell", "aub_nid", {{s("aub_nadtid"), id}, {s("aub_nbesid"), offen}}); },
         "Es sind bereits Bestellungen auf diese Position gebucht worden"},
        {"enquiry only", [&](qint64 id) { insert("bestelldetails", "bdt_nid", {{s("bdt_nadtid"), id}, {s("bdt_nbesid"), anfrage}}); },
         nullptr},
        {"material", [&](qint64 id) { insert("materf", "maf_nid", {{s("maf_nadtid"), id}}); },
         "Es ist bereits Material auf diese Position gebucht worden"},
        {"times", [&](qint64 id) { insert("istzeit", "ist_nid", {{s("ist_nadtid"), id}}); },
         "Es sind bereits Fertigungszeiten auf diese Position gebucht worden"},
        {"stock", [&](qint64 id) { insert("lagerbewegungen", "lag_nid", {{s("lag_nadtid"), id}}); },
         "Es sind bereits Lagerbewegungen auf diese Position gebucht worden"},
        {"plan", [&](qint64 id) { insert("tagplan", "tag_nid", {{s("tag_nadtid"), id}}); },
         "Diese Position ist bereits geplant worden,trotzdem löschen ?"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = unter("010.001");
        f.buchen(id);
        EXPECT_EQ(sales::loeschBefunde(*db, id), f.befund ? QStringList{s(f.befund)} : QStringList{});
    }
}

// A booked sub-position is deleted only when the user confirms; declining keeps just that one.
TEST_P(Kalkulationsartikel, BookedSubPositionsAreAskedFirst) {
    for (const int antwort : {frame::ResultNo, frame::ResultYes}) {
        SCOPED_TRACE(antwort);
        const qint64 gebucht = unter("010.001", 7);
        const qint64 frei = unter("010.002", 8);
        insert("istzeit", "ist_nid", {{s("ist_nadtid"), gebucht}});
        insert("tagplan", "tag_nid", {{s("tag_nadtid"), gebucht}});
        messages.answerMessage(antwort);
        auto e = editor(p);
        const sales::KalkLoeschung l = sales::kalkloeschen(*e, p);
        ASSERT_TRUE(commit(*e));
        ASSERT_FALSE(messages.shown().empty());
        const frame::ShownDialog& frage = messages.shown().back();
        EXPECT_EQ(frage.title, s("Löschen Pos. 010.001"));
        EXPECT_EQ(frage.text, s("Es sind bereits Fertigungszeiten auf diese Position gebucht worden\n"
                                "Diese Position ist bereits geplant worden,trotzdem löschen ?\n\n"
                                "Dies kann zu einer falschen Nachkalkulation führen !\n"
                                "Wollen Sie diese Position trotzdem löschen?"));
        EXPECT_EQ(lebt("auftragdetail", "adt_nid", gebucht), antwort == frame::ResultNo);
        EXPECT_FALSE(lebt("auftragdetail", "adt_nid", frei));
        EXPECT_EQ(l.behalten.size(), antwort == frame::ResultNo ? 1u : 0u);
        db->exec(s("DELETE FROM auftragdetail WHERE adt_naufid = ? AND adt_nid <> ?"), {auf, p});
    }
}

// Internal positions under the position (not by number): asked for, kept on No.
TEST_P(Kalkulationsartikel, InternalPositionsOnlyOnYes) {
    db->exec(s("UPDATE artikel SET art_lstk = ? WHERE art_nid = ?"), {false, stamm});
    for (const int antwort : {frame::ResultNo, frame::ResultYes}) {
        SCOPED_TRACE(antwort);
        const qint64 intern = pos(auf, "020", {{s("adt_lintpos"), true}, {s("adt_nadtid"), p}});
        const qint64 extern_ = pos(auf, "030", {{s("adt_nadtid"), p}});
        messages.answerMessage(antwort);
        auto e = editor(p);
        sales::kalkloeschen(*e, p);
        ASSERT_TRUE(commit(*e));
        EXPECT_EQ(messages.shown().back().text, s("Untergeordnete Positionen löschen?"));
        EXPECT_EQ(lebt("auftragdetail", "adt_nid", intern), antwort == frame::ResultNo);
        EXPECT_TRUE(lebt("auftragdetail", "adt_nid", extern_));
    }
}

// The silent calculation: a copy of the master bound to the position; the price only when the
// position is not fixed-price; estimated times go first.
TEST_P(Kalkulationsartikel, SilentCalculation) {
    for (const bool fix : {false, true}) {
        SCOPED_TRACE(fix);
        const qint64 d = dokument(11);
        const qint64 q = pos(d, "010", {{s("adt_nartid2"), stamm}, {s("adt_nvko"), 5}, {s("adt_lfixpreis"), fix},
                                        {s("adt_ncpyid"), 42}});
        const qint64 schaetzung = artikel("EST", {{s("art_nfert"), 99}, {s("art_nadtid"), q}});
        insert("sollzeit", "sol_nid", {{s("sol_nartid"), schaetzung}});
        auto e = editor(q);
        ASSERT_TRUE(sales::kalkulation(*e, 4, true));
        const qint64 kalk = e->position().value(s("adt_nartid")).toInt();
        EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", kalk).toLongLong(), q);
        EXPECT_EQ(field("artikel", "art_nfert", "art_nid", kalk).toInt(), 4);
        EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), fix ? Decimal(5) : Decimal(80));
        EXPECT_EQ(e->position().value(s("adt_nek")).toDecimal(), Decimal(12));
        EXPECT_EQ(e->position().value(s("adt_ncpyid")).toInt(), 0);
        EXPECT_TRUE(messages.shownTexts().contains(s("geschätzte Zeiten werden gelöscht")));
        ASSERT_TRUE(commit(*e));
        EXPECT_FALSE(lebt("artikel", "art_nid", schaetzung));
        EXPECT_EQ(lebend("sollzeit", s("sol_nartid = ?"), {schaetzung}), 0);
    }
}

// The silent copy commits the calculation article at once: "Abbrechen" takes it back with its
// rows, so the position is not left with two; after a save it stays.
TEST_P(Kalkulationsartikel, CancelTakesBackTheCopy) {
    for (const bool gespeichert : {false, true}) {
        SCOPED_TRACE(gespeichert);
        const qint64 q = pos(dokument(11), "010", {{s("adt_nartid2"), stamm}, {s("adt_nartid"), stamm}});
        seite(q);
        auto e = editor(q);
        ASSERT_TRUE(sales::kalkulation(*e, 4, true));
        const qint64 kopie = e->position().value(s("adt_nartid")).toInt();
        ASSERT_TRUE(lebt("artikel", "art_nid", kopie)) << "the copy commits itself";
        insert("sollzeit", "sol_nid", {{s("sol_nartid"), kopie}});  // a row the copy made for it
        if (gespeichert) {
            ASSERT_TRUE(commit(*e));
        }
        ASSERT_EQ(e->beimAbbrechen.size(), 1u);
        for (const auto& zuruecknehmen : e->beimAbbrechen)
            zuruecknehmen();
        e->session().revertAll();
        EXPECT_EQ(lebt("artikel", "art_nid", kopie), gespeichert);
        EXPECT_EQ(lebend("sollzeit", s("sol_nartid = ?"), {kopie}), gespeichert ? 1 : 0);
        EXPECT_EQ(field("auftragdetail", "adt_nartid", "adt_nid", q).toLongLong(), gespeichert ? kopie : stamm);
    }
}

// An existing laser calculation is edited as it is, whatever kind was asked for.
TEST_P(Kalkulationsartikel, ExistingCalculationKeepsItsKind) {
    const qint64 laser = kalkulation(p, 3);
    auto e = editor(p);
    ASSERT_TRUE(sales::kalkulation(*e, 4, true));
    EXPECT_EQ(e->position().value(s("adt_nartid")).toInt(), laser);
    EXPECT_EQ(e->position().value(s("adt_nartid3")).toInt(), 77) << "the laser data's sheet";
    EXPECT_EQ(lebend("artikel", s("art_nadtid = ?"), {p}), 1) << "no second calculation";
}

// The article form and the folder picker live above; without them nothing is done or written.
TEST_P(Kalkulationsartikel, InteractiveCalculationWithoutItsFormsIsNotAvailable) {
    struct Fall {
        int art;
        bool formular;
        const char* meldung;
    };
    const Fall faelle[] = {{4, false, "Artikelformular nicht verfügbar"}, {5, true, "Ordnerauswahl nicht verfügbar"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        sales::PositionDienste d;
        bool geoeffnet = false;
        if (f.formular)
            d.kalkulationsformular = [&](sales::PositionEdit&, const sales::KalkFormAufruf&) {
                geoeffnet = true;
                return sales::KalkFormErgebnis{};
            };
        sales::setPositionDienste(d);
        auto e = editor(p);
        EXPECT_FALSE(sales::kalkulation(*e, f.art, false));
        EXPECT_EQ(messages.shownTexts().back(), s(f.meldung));
        EXPECT_FALSE(geoeffnet);
        EXPECT_FALSE(e->session().hasPendingChanges());
    }
}

// The discountability check stops a calculation before anything is changed.
TEST_P(Kalkulationsartikel, DiscountabilityStopsTheCalculation) {
    db->exec(s("UPDATE adtzusatz SET adz_lkeinrabatt = ? WHERE adz_nadtid = ?"), {true, p});
    seite(pos(auf, "020"));  // a discountable position after the non-discountable one
    bool geoeffnet = false;
    sales::PositionDienste d;
    d.kalkulationsformular = [&](sales::PositionEdit&, const sales::KalkFormAufruf&) {
        geoeffnet = true;
        return sales::KalkFormErgebnis{};
    };
    sales::setPositionDienste(d);
    for (const bool still : {true, false}) {
        SCOPED_TRACE(still);
        auto e = editor(p);
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(sales::kalkulation(*e, 4, still));
        ASSERT_EQ(messages.shown().size() - vorher, 1u);
        EXPECT_TRUE(messages.shown().back().text.contains(s("Rabattfähig"))) << messages.shown().back().text.toStdString();
        EXPECT_FALSE(geoeffnet);
        EXPECT_FALSE(e->session().hasPendingChanges());
        EXPECT_EQ(lebend("artikel", s("art_nadtid = ?"), {p}), 0);
    }
}

// The article form on a new calculation: what it is given, and what is taken over after it.
TEST_P(Kalkulationsartikel, InteractiveCalculationTakesOverAfterTheForm) {
    db->exec(s("UPDATE adresse SET adr_ngkz = 15 WHERE adr_nid = ?"), {kunde});
    struct Fall {
        const char* name;
        bool abgebrochen;
        bool preisGeaendert;
        bool uebernommen;
        int vko;
    };
    const Fall faelle[] = {{"cancelled", true, false, false, 5},
                           {"price not to be taken", false, false, true, 5},
                           {"price to be taken", false, true, true, 80}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 q = pos(dokument(11), "010", {{s("adt_nartid2"), stamm}, {s("adt_nvko"), 5}, {s("adt_nartid"), stamm}});
        seite(q);
        sales::KalkFormAufruf gegeben;
        qint64 neu = 0;
        sales::PositionDienste d;
        d.kalkulationsformular = [&](sales::PositionEdit&, const sales::KalkFormAufruf& a) {
            gegeben = a;
            neu = artikel("NEU", {{s("art_nfert"), a.art}, {s("art_nadtid"), a.adtid}, {s("art_nvk"), 80}, {s("art_nmat"), 9}});
            return sales::KalkFormErgebnis{f.abgebrochen, f.preisGeaendert};
        };
        sales::setPositionDienste(d);
        auto e = editor(q);
        ASSERT_TRUE(sales::kalkulation(*e, 0, false));
        EXPECT_EQ(gegeben.artikel, 0);
        EXPECT_EQ(gegeben.vorlage, stamm);
        EXPECT_EQ(gegeben.art, 4) << "an empty kind is 4";
        EXPECT_EQ(gegeben.adtid, q);
        EXPECT_EQ(gegeben.kunde, kunde);
        EXPECT_EQ(gegeben.gemeinkosten, Decimal(15));
        EXPECT_EQ(e->position().value(s("adt_nartid")).toInt(), f.uebernommen ? neu : stamm);
        EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), Decimal(f.vko));
        EXPECT_EQ(e->position().value(s("adt_nek")).toDecimal(), Decimal(f.uebernommen ? 9 : 0));
    }
}

// A new laser part needs a folder: without one the form is not opened; the chosen one is the
// current folder key while the form is open and the earlier key returns afterwards.
TEST_P(Kalkulationsartikel, LaserPartFolder) {
    struct Fall {
        const char* name;
        std::optional<QString> ordner;
        bool ergebnis;
    };
    const Fall faelle[] = {{"picker cancelled", std::nullopt, false}, {"no folder", s(""), false}, {"folder chosen", s("K64"), true}};
    const QString bisher = frame::appContext().nav.akt_ckey;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::appContext().nav.akt_ckey = s("VORHER");
        QString waehrend;
        bool geoeffnet = false;
        sales::PositionDienste d;
        d.laserteilOrdner = [&](sales::PositionEdit&) { return f.ordner; };
        d.kalkulationsformular = [&](sales::PositionEdit&, const sales::KalkFormAufruf& a) {
            geoeffnet = true;
            waehrend = frame::appContext().nav.akt_ckey;
            EXPECT_EQ(a.ordner, s("K64"));
            EXPECT_EQ(a.art, 5);
            return sales::KalkFormErgebnis{};
        };
        sales::setPositionDienste(d);
        auto e = editor(p);
        EXPECT_EQ(sales::kalkulation(*e, 5, false), f.ergebnis);
        EXPECT_EQ(geoeffnet, f.ergebnis);
        if (geoeffnet) {
            EXPECT_EQ(waehrend, s("K64"));
        }
        EXPECT_EQ(frame::appContext().nav.akt_ckey, s("VORHER"));
    }
    frame::appContext().nav.akt_ckey = bisher;
}

// The reset: sub-positions made again from the same bill-of-material line are the old rows updated
// in place (their ids, bookings and links stay); an old line the article no longer has goes.
TEST_P(Kalkulationsartikel, ResetUpdatesSubPositionsInPlaceByLine) {
    schalter("Stückliste als Unterpos. eintragen", "1");
    const qint64 l1 = insert("stueckliste", "stu_nid", {{s("stu_nartid"), stamm}, {s("stu_cpos"), s("001")}, {s("stu_cartbez"), s("Neu 1")}});
    const qint64 l2 = insert("stueckliste", "stu_nid", {{s("stu_nartid"), stamm}, {s("stu_cpos"), s("002")}, {s("stu_cartbez"), s("Neu 2")}});
    // The bill of material as sub-positions, as the article subsystem enters them: one per line
    // with its line in the side record and a calculation of its own.
    articles::setStuecklisteAlsUnterpositionen([](db::DataSession& session, const articles::UnterpositionenAufruf& a) {
        db::Database& d = session.database();
        QSqlQuery q = d.exec(s("SELECT stu_nid, stu_cpos, stu_cartbez FROM stueckliste WHERE stu_nartid = ? AND row_deleted = ") +
                                 d.falseLiteral() + s(" ORDER BY stu_nid"),
                             {a.quelle});
        while (q.next()) {
            const qint64 neu = session.insertRow(s("auftragdetail"), {{s("adt_naufid"), a.beleg},
                                                                      {s("adt_npos"), a.hauptNummer + u'.' + q.value(1).toString()},
                                                                      {s("adt_cprodukt"), q.value(2).toString()},
                                                                      {s("adt_lintpos"), true}, {s("adt_nadtid"), a.hauptPosition}});
            session.insertRow(s("adtzusatz"), {{s("adz_nadtid"), neu}, {s("adz_nstuid"), q.value(0).toLongLong()}});
            session.insertRow(s("artikel"), {{s("art_nfert"), 4}, {s("art_nadtid"), neu}});
        }
    });
    const qint64 alt1 = unter("010.001", l1);
    db->exec(s("UPDATE auftragdetail SET adt_cprodukt = ? WHERE adt_nid = ?"), {s("Alt 1"), alt1});
    const qint64 buchung = insert("istzeit", "ist_nid", {{s("ist_nadtid"), alt1}});
    const qint64 altKalk = kalkulation(alt1);
    const qint64 weg = unter("010.009", 999);
    const qint64 ohneZeile = unter("010.005");
    auto e = editor(p);
    e->lneukalk = true;
    ASSERT_TRUE(sales::kalkulationZuruecksetzen(*e));
    EXPECT_EQ(e->position().value(s("adt_nid")).toInt(), p);
    EXPECT_EQ(e->nartikel, stamm);
    ASSERT_TRUE(commit(*e));

    EXPECT_TRUE(lebt("auftragdetail", "adt_nid", alt1));
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", "adt_nid", alt1), s("Neu 1"));
    EXPECT_EQ(field("istzeit", "ist_nadtid", "ist_nid", buchung).toLongLong(), alt1);
    EXPECT_EQ(lebend("adtzusatz", s("adz_nstuid = ?"), {l1}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adtzusatz z JOIN auftragdetail a ON a.adt_nid = z.adz_nadtid WHERE z.adz_nstuid = ? "
                      "AND a.row_deleted = ") + db->falseLiteral() + s(" AND a.adt_nid = ?"),
                    {l1, alt1}),
              1);
    EXPECT_FALSE(lebt("artikel", "art_nid", altKalk));
    EXPECT_EQ(lebend("artikel", s("art_nadtid = ? AND art_nfert = 4"), {alt1}), 1) << "the new line's calculation moves over";
    EXPECT_FALSE(lebt("auftragdetail", "adt_nid", weg));
    EXPECT_FALSE(lebt("auftragdetail", "adt_nid", ohneZeile));
    EXPECT_EQ(lebend("auftragdetail", s("adt_naufid = ? AND adt_npos LIKE '010.%'"), {auf}), 2);
    EXPECT_EQ(lebend("adtzusatz", s("adz_nstuid = ?"), {l2}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kalkulationsartikel, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
