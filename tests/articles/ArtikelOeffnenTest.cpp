#include "articles/ArtikelOeffnen.h"

#include "articles/ArtikelSchliessen.h"
#include "articles/ArtikelStamm.h"
#include "frame/data/CounterStore.h"
#include "frame/procs/ArticlePrices.h"
#include "tests/articles/ArticleTenant.h"

#include <QSet>
#include <functional>

namespace mivo {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelFormStand;
using articles::ArtikelOeffnenEinstellungen;
using articles::ArtikelOeffnung;

QString s(const char* t) { return QString::fromUtf8(t); }
QSet<QString> menge(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

class ArtikelOeffnen : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail",
                                       "adtzusatz", "bestell", "masartikel", "artikel_logikal", "ntabelle", "artschneid",
                                       "merkmale", "postexte", "kalkpara", "zwerte", "zpositionen", "artpreis", "artlager",
                                       "lagerplatz", "artikel_vpe", "stugrp", "artikellng", "artikel_aufgaben"});
        db->exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, ?, ?, ?)"),
                 {db->nextId(s("nummern"), s("num_nid")), s("ART"), s("A-###"), 1, 999, 1});
        frame::appContext().nav.akt_ckey = s("ART");
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        stueck = unit(s("Stk"), 4);
        einst.lagerRecht = true;
    }
    void TearDown() override {
        frame::setArticlePriceCalculator({});
        articles::setArtikelPicker({});
        form.reset();
        ArticleTenant::TearDown();
    }

public:
    using ArticleTenant::db;
    using ArticleTenant::messages;
    using ArticleTenant::scalar;
    using ArticleTenant::insert;

    qint64 artikel(QVariantMap v) { return insert(s("artikel"), s("art_nid"), v); }
    qint64 ordner(const char* lang, const char* kurz) {
        const qint64 k = insert(s("kategorien"), s("kat_nid"),
                                {{s("kat_mbez"), s(lang)}, {s("kat_ckbez"), s(kurz)}, {s("kat_nagrid"), 5}});
        insert(s("kategorie2"), s("ka2_nid"),
               {{s("ka2_nkatid"), k}, {s("ka2_lpreis"), false}, {s("ka2_lparam"), true}, {s("ka2_cparam1"), s("Länge")}, {s("ka2_cparam11"), s("Zusatz 1")}});
        return k;
    }
    // A sales document with one position; tiers 10, 20, ... 90 on the document.
    qint64 position(QVariantMap v) {
        QVariantMap dok{{s("auf_cfaufnr"), s(" AB-100 ")}, {s("auf_nstatus"), 2}};
        for (int i = 1; i <= 9; ++i)
            dok.insert(s("auf_nmenge%1").arg(i), 10 * i);
        const qint64 auf = insert(s("auftrag"), s("auf_nid"), dok);
        v.insert(s("adt_naufid"), auf);
        v.insert(s("adt_npos"), 3);
        return insert(s("auftragdetail"), s("adt_nid"), v);
    }
    int anzahl(const char* table, const QString& where = {}, const QVariantList& p = {}) {
        return scalar(s("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2%3")
                          .arg(s(table), db->falseLiteral(), where.isEmpty() ? QString() : s(" AND ") + where),
                      p)
            .toInt();
    }

    ArtikelOeffnung oeffnen(const ArtikelAufruf& a) {
        form = session();
        stand = ArtikelFormStand{};
        return articles::artikelOeffnen(*form, a, stand, einst);
    }
    db::Cursor& art() { return *form->cursor(s("artikel")); }
    db::Value feld(const char* f) { return art().value(s(f)); }
    db::Cursor* buffer(const char* alias) { return form->cursor(s(alias)); }

    std::unique_ptr<db::DataSession> form;
    ArtikelFormStand stand;
    ArtikelOeffnenEinstellungen einst;
    qint64 stueck = 0;
    qint64 kalk = 0, quelle = 0;  // ids a case's check needs
};

// The callers of the form, each with what its opening must leave in the form.
TEST_P(ArtikelOeffnen, CallerCases) {
    struct Fall {
        const char* name;
        std::function<ArtikelAufruf(ArtikelOeffnen&)> aufruf;
        std::function<void(ArtikelOeffnen&, const ArtikelOeffnung&)> pruefen;
    };
    const Fall faelle[] = {
        {"an article of its own kind",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nid = t.artikel({{s("art_nfert"), 2}, {s("art_nnr"), s("B-1")}, {s("art_nek"), 4.5}});
             t.artikel({{s("art_nfert"), 2}, {s("art_ckbez"), s("Nachfolger")}, {s("art_nersatz"), a.nid}});
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_EQ(o.subtype, 2);
             EXPECT_EQ(o.ntype, 63);
             EXPECT_FALSE(t.stand.lneuerdatensatz);
             EXPECT_EQ(t.stand.cnumberbefore, s("B-1"));
             EXPECT_EQ(o.oldek.toDouble(), 4.5);
             EXPECT_EQ(o.ersatzFuer, s("Nachfolger"));
             EXPECT_EQ(t.feld("art_neinid").toInt(), t.stueck);
             EXPECT_FALSE(o.abbrechenGesperrt);
         }},
        {"new in a folder takes the folder's defaults",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nkat = t.ordner("Langer Text", "Kurz");
             a.nsubtype = 1;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_TRUE(t.stand.lneuerdatensatz);
             EXPECT_EQ(t.feld("art_cname").toString(), s("Langer Text"));
             EXPECT_EQ(t.feld("art_ckbez").toString(), s("Kurz"));
             EXPECT_EQ(t.feld("art_nagrid").toInt(), 5);
             EXPECT_EQ(t.feld("art_cparam1").toString(), s("Länge"));
             EXPECT_EQ(t.feld("art_cland").toString(), s("D"));
             EXPECT_EQ(t.feld("art_ngewart").toInt(), 1);
             EXPECT_EQ(t.feld("art_nnr").toString(), s("*NEU*"));
             EXPECT_FALSE(o.lpreis);
             EXPECT_TRUE(o.lparam);
             ASSERT_TRUE(t.buffer("katzuordnung"));
             EXPECT_EQ(t.buffer("katzuordnung")->value(s("akt_nstatus")).toInt(), 62);
             EXPECT_EQ(t.buffer("katzuordnung")->value(s("akt_nzuord")).toInt(), o.artnid);
             EXPECT_EQ(t.buffer("artzusatz")->value(s("arz_cparam1")).toString(), s("Zusatz 1"));
         }},
        {"a folder without its further settings row",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nkat = t.insert(s("kategorien"), s("kat_nid"), {{s("kat_ckbez"), s("Nur Ordner")}});
             a.nsubtype = 2;
             a.cbez = s("Vom Aufrufer");
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_TRUE(o.lpreis && o.lparam && o.labmess);
             EXPECT_TRUE(t.feld("art_cparam1").isEmpty());
             EXPECT_EQ(t.feld("art_cname").toString(), s("Vom Aufrufer"));
             EXPECT_EQ(t.feld("art_ckbez").toString(), s("Nur Ordner"));
             EXPECT_EQ(t.buffer("katzuordnung")->value(s("akt_nstatus")).toInt(), 63);
         }},
        {"a position's existing calculation wins over the passed article",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nadtid = t.position({{s("adt_nbreit"), 120}, {s("adt_nmenge"), 7}, {s("adt_mpos"), s("Positionstext")}});
             t.kalk = t.artikel({{s("art_nfert"), 4}, {s("art_nadtid"), a.nadtid}});
             a.nid = t.artikel({{s("art_nfert"), 1}});
             a.nkat = -1;
             a.nsubtype = 4;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_EQ(o.artnid, t.kalk);
             EXPECT_EQ(t.stand.nid, t.kalk);
             EXPECT_EQ(o.caption, s("AB-100 / Pos.3"));
             EXPECT_EQ(o.nauftyp, 2);
             EXPECT_EQ(o.nmenge.toDouble(), 7);
             EXPECT_NE(t.stand.naufid, 0);
             EXPECT_EQ(o.positionsText, s("Positionstext"));
             EXPECT_EQ(t.feld("art_nbreit").toDouble(), 120);
             EXPECT_EQ(t.feld("art_nmenge").toDouble(), 1);
         }},
        {"without a calculation the passed article is copied for the position",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nadtid = t.position({{s("adt_cprodukt"), s("Pos-Kurz")}, {s("adt_mpos"), s("Pos-Lang")}});
             t.quelle = t.artikel({{s("art_nfert"), 1}, {s("art_nnr"), s("Q-1")}, {s("art_ckbez"), s("Quelle")}});
             a.nid = t.quelle;
             a.nkat = -1;
             a.nsubtype = 4;
             a.nadrid = 9;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_NE(o.artnid, t.quelle);
             EXPECT_EQ(t.stand.nid, t.quelle);  // the passed id: no number is drawn for the copy
             EXPECT_TRUE(o.abbrechenGesperrt);
             EXPECT_FALSE(articles::artikelSchliessenErlaubt(o));
             EXPECT_EQ(t.scalar(s("SELECT art_nfert FROM artikel WHERE art_nid = ?"), {o.artnid}).toInt(), 4);
             EXPECT_EQ(t.scalar(s("SELECT art_nadtid FROM artikel WHERE art_nid = ?"), {o.artnid}).toInt(), o.nadtid);
             EXPECT_NE(t.feld("art_nnr").toString(), s("*NEU*"));
             EXPECT_EQ(t.anzahl("katzuordnung"), 0);
         }},
        {"a new empty calculation bound to the position",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nadtid = t.position({{s("adt_nhoch"), 33}});
             a.nkat = -1;
             a.nsubtype = 4;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_TRUE(t.stand.lneuerdatensatz);
             EXPECT_EQ(t.feld("art_nadtid").toInt(), o.nadtid);
             EXPECT_EQ(t.feld("art_nhoch").toDouble(), 33);
             EXPECT_EQ(t.anzahl("artikel", s("art_nid = ?"), {o.artnid}), 0);
             EXPECT_FALSE(o.abbrechenGesperrt);
         }},
        {"from a purchase position with the supplier's price row",
         [](ArtikelOeffnen& t) {
             const qint64 bes = t.insert(s("bestell"), s("bes_nid"), {{s("bes_nadrid"), 77}, {s("bes_manhang"), s("z.pdf")}});
             ArtikelAufruf a;
             a.nbdtid = t.insert(s("bestelldetails"), s("bdt_nid"),
                                 {{s("bdt_nbesid"), bes}, {s("bdt_mpos"), s("Erste Zeile\r\nZweite")}, {s("bdt_npreis"), 12.5},
                                  {s("bdt_npreis2"), 11}, {s("bdt_cartnr"), s("L-9")}, {s("bdt_nrab"), 3}, {s("bdt_ntz"), 2}});
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung&) {
             EXPECT_EQ(t.feld("art_ckbez").toString(), s("Erste Zeile"));
             EXPECT_EQ(t.feld("art_nek").toDouble(), 12.5);
             EXPECT_EQ(t.feld("art_cdatei").toString(), s("z.pdf"));
             EXPECT_EQ(t.feld("art_cident").toString(), s("000-00000001"));
             db::Cursor* arl = t.buffer("artlief");
             ASSERT_TRUE(arl && arl->rowCount() == 1);
             arl->first();
             EXPECT_EQ(arl->value(s("arl_nadrid")).toInt(), 77);
             EXPECT_EQ(arl->value(s("arl_cartnr")).toString(), s("L-9"));
             EXPECT_EQ(arl->value(s("arl_npreis")).toDouble(), 12.5);
             EXPECT_EQ(arl->value(s("arl_npreis2")).toDouble(), 11);
             EXPECT_EQ(arl->value(s("arl_npreis4")).toDouble(), 0);  // no previous price
             EXPECT_EQ(arl->value(s("arl_nrab")).toDouble(), 3);
             EXPECT_EQ(arl->value(s("arl_nvpe")).toDouble(), 1);  // 0 counts as 1
             EXPECT_EQ(arl->value(s("arl_dpreis")).toDate(), QDate::currentDate());
             EXPECT_TRUE(arl->value(s("arl_lkz")).toBool());
             EXPECT_EQ(t.anzahl("artlief"), 0);
         }},
        {"from a sales position with its tiers",
         [](ArtikelOeffnen& t) {
             QVariantMap pos{{s("adt_cprodukt"), s("Halter")}, {s("adt_mpos"), s("Halter lang")}, {s("adt_nvk"), 8},
                             {s("adt_nrohid"), 4}, {s("adt_neinid"), 21}};
             for (int i = 1; i <= 9; ++i)
                 pos.insert(s("adt_nvk%1").arg(i), 9 - i);
             ArtikelAufruf a;
             a.nadtid2 = t.position(pos);
             a.nsubtype = 1;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung&) {
             EXPECT_EQ(t.feld("art_ckbez").toString(), s("Halter"));
             EXPECT_EQ(t.feld("art_cname").toString(), s("Halter lang"));
             EXPECT_EQ(t.feld("art_neinid2").toInt(), 21);
             EXPECT_EQ(t.feld("art_nrohid").toInt(), 4);
             EXPECT_EQ(t.feld("art_nvk").toDouble(), 8);
             EXPECT_EQ(t.feld("art_nvk3").toDouble(), 6);
             EXPECT_EQ(t.feld("art_nmeng1").toDouble(), 10);
             EXPECT_EQ(t.feld("art_nmeng9").toDouble(), 90);
             EXPECT_TRUE(t.feld("art_cident").isEmpty());  // identifications are for material only
         }},
        {"a component of a bill-of-material line",
         [](ArtikelOeffnen& t) {
             ArtikelAufruf a;
             a.nid = t.artikel({{s("art_nfert"), 5}});
             a.nstuid = 41;
             a.npage = 2;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_EQ(t.stand.nstuid, 41);
             EXPECT_EQ(o.npage, 2);
             EXPECT_EQ(o.startSeite, s("Laserkalkulation"));
         }},
        {"a copy of an article into a new one in a folder",
         [](ArtikelOeffnen& t) {
             t.quelle = t.artikel({{s("art_nfert"), 1}, {s("art_ckbez"), s("Vorlage")}, {s("art_nnr"), s("V-1")}});
             ArtikelAufruf a;
             a.nkat = t.ordner("L", "K");
             a.nsubtype = 1;
             a.ncopy = t.quelle;
             return a;
         },
         [](ArtikelOeffnen& t, const ArtikelOeffnung& o) {
             EXPECT_TRUE(o.abbrechenGesperrt);
             EXPECT_EQ(t.anzahl("artikel", s("art_nid = ?"), {o.artnid}), 1);
             EXPECT_EQ(t.feld("art_nnr").toString(), s("*NEU*"));
             ASSERT_TRUE(t.buffer("katzuordnung"));
             EXPECT_EQ(t.buffer("katzuordnung")->value(s("akt_nzuord")).toInt(), o.artnid);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const ArtikelAufruf a = f.aufruf(*this);
        const ArtikelOeffnung o = oeffnen(a);
        ASSERT_TRUE(o.offen);
        EXPECT_EQ(art().id(), o.artnid);
        f.pruefen(*this, o);
        form.reset();
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The pages each kind removes and the page it opens on, with the settings and rights that add to them.
TEST_P(ArtikelOeffnen, PagesByKind) {
    struct Fall {
        const char* name;
        int kind;
        bool laserSatz;
        std::function<void(ArtikelOeffnenEinstellungen&)> einstellen;
        QStringList entfernt;
        const char* start;
    };
    const QStringList immer{s("Staffelpreise"), s("Erlöskonten"), s("Lager")};
    const Fall faelle[] = {
        {"material", 0, false, {}, {s("Laserkalkulation"), s("VK-Preise")}, ""},
        {"material without bill of material", 0, false,
         [](ArtikelOeffnenEinstellungen& e) {
             e.keineStuecklisteBeiMaterial = true;
             e.rohmaterialFakturieren = true;
         },
         {s("Laserkalkulation"), s("Lohnkosten"), s("Stückliste"), s("Kalkulation")}, ""},
        {"material treated as product keeps its bill of material", 0, false,
         [](ArtikelOeffnenEinstellungen& e) {
             e.keineStuecklisteBeiMaterial = true;
             e.materialWieProdukt = true;
         },
         {s("Laserkalkulation"), s("VK-Preise")}, ""},
        {"product", 1, false, {}, {s("Maschinendaten"), s("Laserkalkulation")}, ""},
        {"assembly", 2, false, {}, {s("Maschinendaten"), s("Laserkalkulation")}, ""},
        {"laser calculation", 3, false, {},
         {s("Beschreibung"), s("Kategorien"), s("Vertriebstext"), s("Stückliste"), s("Lieferanten"), s("Kalkulation"),
          s("Maschinendaten"), s("Parameter"), s("Tech. Daten"), s("Umsätze"), s("VPE")},
         "Laserkalkulation"},
        {"laser part keeps folders, sales text, scale prices and stock", 5, false, {},
         {s("Beschreibung"), s("Stückliste"), s("Lieferanten"), s("Kalkulation"), s("Maschinendaten"), s("Parameter"),
          s("Tech. Daten")},
         "Laserkalkulation"},
        {"calculation without laser record", 4, false, {},
         {s("Beschreibung"), s("Vertriebstext"), s("Kategorien"), s("Lieferanten"), s("Maschinendaten"), s("Parameter"),
          s("Tech. Daten"), s("Laserkalkulation"), s("Umsätze"), s("VPE")},
         "Stückliste"},
        {"calculation with laser record and scale prices", 4, true,
         [](ArtikelOeffnenEinstellungen& e) { e.staffelpreiseKalkulation = true; },
         {s("Beschreibung"), s("Vertriebstext"), s("Kategorien"), s("Lieferanten"), s("Maschinendaten"), s("Parameter"),
          s("Tech. Daten"), s("Umsätze"), s("VPE")},
         "Stückliste"},
        {"kind 6", 6, false, {}, {}, ""},
        {"time estimate", 99, false, {}, {}, ""},
        {"no price rights", 1, false,
         [](ArtikelOeffnenEinstellungen& e) {
             e.darfNichtPreis = true;
             e.darfNichtEkPreis = true;
             e.fibu3 = true;
         },
         {s("Maschinendaten"), s("Laserkalkulation"), s("Kalkulation"), s("VK-Preise"), s("Lieferanten")}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        einst = ArtikelOeffnenEinstellungen{};
        einst.lagerRecht = true;
        if (f.einstellen)
            f.einstellen(einst);
        ArtikelAufruf a;
        a.nid = artikel({{s("art_nfert"), f.kind}});
        if (f.laserSatz)
            db->exec(s("INSERT INTO masartikel (mar_nid, mar_nartid) VALUES (?, ?)"), {a.nid, a.nid});
        const ArtikelOeffnung o = oeffnen(a);
        ASSERT_TRUE(o.offen);
        QSet<QString> erwartet = menge(f.entfernt);
        for (const QString& seite : immer) {
            const bool bleibt = (seite == u"Staffelpreise" && (f.kind == 5 || (f.kind == 4 && einst.staffelpreiseKalkulation))) ||
                                (seite == u"Erlöskonten" && einst.fibu3) || (seite == u"Lager" && f.kind == 5);
            if (!bleibt)
                erwartet << seite;
        }
        EXPECT_EQ(menge(o.entfernteSeiten), erwartet);
        EXPECT_EQ(o.entfernteSeiten.size(), erwartet.size());  // each caption once
        EXPECT_EQ(o.startSeite, s(f.start));
    }
}

// Kind-0 identifications continue from the numeric maximum, also past a value out of pattern.
TEST_P(ArtikelOeffnen, IdentContinuesFromTheNumericMaximum) {
    artikel({{s("art_nfert"), 0}, {s("art_cident"), s("000-00000099")}});
    artikel({{s("art_nfert"), 0}, {s("art_cident"), s("9-1")}});  // the largest as text
    oeffnen(ArtikelAufruf{});
    EXPECT_EQ(feld("art_cident").toString(), s("000-00000100"));
}

// Cancel of a new article in a folder from a purchase position leaves no row; its save writes them all.
TEST_P(ArtikelOeffnen, CancelLeavesNothingSaveWritesAll) {
    const qint64 k = ordner("L", "K");
    const qint64 bes = insert(s("bestell"), s("bes_nid"), {{s("bes_nadrid"), 77}});
    const qint64 bdt = insert(s("bestelldetails"), s("bdt_nid"), {{s("bdt_nbesid"), bes}, {s("bdt_npreis"), 3}});
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "saved" : "cancelled");
        ArtikelAufruf a;
        a.nkat = k;
        a.nsubtype = 2;
        a.nbdtid = bdt;
        const ArtikelOeffnung o = oeffnen(a);
        ASSERT_TRUE(o.offen);
        if (speichern) {
            ASSERT_TRUE(articles::speichern(*form, stand, {}).gespeichert);
        }
        form.reset();  // Cancel drops the form's buffers
        const int n = speichern ? 1 : 0;
        EXPECT_EQ(anzahl("artikel", s("art_nid = ?"), {o.artnid}), n);
        EXPECT_EQ(anzahl("katzuordnung", s("akt_nzuord = ? AND akt_nkatid = ?"), {o.artnid, k}), n);
        EXPECT_EQ(anzahl("artlief", s("arl_nartid = ? AND arl_nadrid = 77"), {o.artnid}), n);
        EXPECT_EQ(anzahl("artzusatz", s("arz_nartid = ?"), {o.artnid}), n);
    }
}

// Failures: an unknown id, and a copy whose source is gone writes nothing.
TEST_P(ArtikelOeffnen, FailuresOpenNothing) {
    ArtikelAufruf a;
    a.nid = 4711;
    EXPECT_FALSE(oeffnen(a).offen);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shownTexts().join(u'\n').contains(s("Artikel nicht gefunden")));

    ArtikelAufruf kopie;
    kopie.nkat = ordner("L", "K");
    kopie.ncopy = 999;
    EXPECT_FALSE(oeffnen(kopie).offen);
    EXPECT_TRUE(messages.shownTexts().join(u'\n').contains(s("Fehler beim Kopieren")));
    form.reset();
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("katzuordnung"), 0);
}

// Read-only by the process's state or the article's lock.
TEST_P(ArtikelOeffnen, ReadOnly) {
    const qint64 frei = artikel({{s("art_nfert"), 1}});
    const qint64 gesperrt = artikel({{s("art_nfert"), 1}});
    insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), gesperrt}, {s("arz_lsperre"), true}});
    struct Fall {
        qint64 id;
        bool global, lsperre;
    } const faelle[] = {{frei, false, false}, {gesperrt, false, true}, {frei, true, true}};
    for (const Fall& f : faelle) {
        frame::appContext().nav.lreadonly = f.global;
        ArtikelAufruf a;
        a.nid = f.id;
        const ArtikelOeffnung o = oeffnen(a);
        EXPECT_EQ(o.lsperre, f.lsperre);
        EXPECT_EQ(o.lreadonly, f.global);
        frame::appContext().nav.lreadonly = !f.global;
        articles::artikelFreigeben(o);
        EXPECT_EQ(frame::appContext().nav.lreadonly, f.global);
    }
    frame::appContext().nav.lreadonly = false;
}

// Proposed numbers: taken ones are used up and skipped; two workstations proposing the same
// number store distinct ones.
TEST_P(ArtikelOeffnen, ProposedNumbers) {
    einst.neueNummer = true;
    for (const char* nr : {"A-001", "A-002", "A-003"})
        artikel({{s("art_nfert"), 1}, {s("art_nnr"), s(nr)}});
    artikel({{s("art_nfert"), 2}, {s("art_nnr"), s("A-004")}});  // another kind does not hold it here
    ArtikelAufruf a;
    a.nsubtype = 1;
    oeffnen(a);
    EXPECT_EQ(feld("art_nnr").toString(), s("A-004"));
    EXPECT_EQ(frame::counterValue(*db, s("$ART")), 3);  // the taken numbers are used up
    form.reset();

    db->exec(s("DELETE FROM artikel"));
    auto erste = std::make_unique<db::DataSession>(*db);
    frame::attachStandardHooks(*erste, kUser);
    ArtikelFormStand standErste;
    const ArtikelOeffnung o1 = articles::artikelOeffnen(*erste, a, standErste, einst);
    const ArtikelOeffnung o2 = oeffnen(a);
    EXPECT_EQ(feld("art_nnr").toString(), erste->cursor(s("artikel"))->value(s("art_nnr")).toString());
    ASSERT_TRUE(articles::speichern(*erste, standErste, {}).gespeichert);
    ASSERT_TRUE(articles::speichern(*form, stand, {}).gespeichert);
    const auto nummer = [&](qint64 id) { return scalar(s("SELECT art_nnr FROM artikel WHERE art_nid = ?"), {id}).toString(); };
    EXPECT_NE(nummer(o1.artnid), nummer(o2.artnid));
    EXPECT_EQ(menge({nummer(o1.artnid), nummer(o2.artnid)}), menge({s("A-004"), s("A-005")}));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Activation and the variant picker keep the form on its article.
TEST_P(ArtikelOeffnen, ActivationAndVariantPicker) {
    ArtikelAufruf a;
    a.nid = artikel({{s("art_nfert"), 1}});
    const qint64 variante = artikel({{s("art_nfert"), 1}});
    const qint64 zeile = insert(s("artikel_logikal"), s("alk_nid"), {{s("alk_nartid"), a.nid}});
    const ArtikelOeffnung o = oeffnen(a);
    EXPECT_TRUE(articles::artikelAktivieren(*form, o));

    EXPECT_FALSE(articles::artikelauswahl(*form, zeile));
    EXPECT_TRUE(messages.shownTexts().join(u'\n').contains(s("Artikelauswahl nicht verfügbar")));
    for (const qint64 gewaehlt : {qint64(0), qint64(98765), variante}) {
        articles::setArtikelPicker([&](int typ) {
            EXPECT_EQ(typ, 2);
            return gewaehlt;
        });
        EXPECT_EQ(articles::artikelauswahl(*form, zeile), gewaehlt == variante);
        EXPECT_EQ(art().id(), a.nid);
    }
    EXPECT_EQ(buffer("artikel_logikal")->value(s("alk_nartid2")).toInt(), variante);

    ArtikelOeffnung weg = o;
    weg.artnid = 4711;
    EXPECT_FALSE(articles::artikelAktivieren(*form, weg));
    EXPECT_TRUE(messages.shownTexts().join(u'\n').contains(s("interner fehler")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelOeffnen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
