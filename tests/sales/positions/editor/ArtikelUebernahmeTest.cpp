#include "tests/sales/positions/editor/UebernahmeTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/ArtikelNummer.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/Grundpreis.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

using sales::artNeu;

class ArtikelUebernahme : public UebernahmeTenant {
protected:
    void SetUp() override {
        UebernahmeTenant::SetUp();
        lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("STAHL")}});
        verzinkt = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("verzinkt ")}});
        k12 = artikel("K12", {{s("art_crev"), s("B")}, {s("art_nfert"), 1}, {s("art_ckbez"), s("Konsole")},
                              {s("art_cname"), s("Konsole lang")}, {s("art_nvk"), s("12.50")}, {s("art_nmime"), 10},
                              {s("art_nbreit"), 40}, {s("art_nhoch"), 30}, {s("art_nparam2"), 7}, {s("art_cteil"), s("Z-77")},
                              {s("art_nvpe"), 100}, {s("art_neinid2"), stueck}, {s("art_cwerks"), s("S235")},
                              {s("art_nobfid"), verzinkt}, {s("art_cdatei"), s("C:\\zeich\\k12.pdf")},
                              {s("art_mbild"), s("C:\\bild\\k12.png")}, {s("art_mbezkunde"), s("bracket")}});
        insert("artlief", "arl_nid", {{s("arl_nartid"), k12}, {s("arl_nadrid"), 4711}, {s("arl_lkz"), false}});
        insert("artlief", "arl_nid", {{s("arl_nartid"), k12}, {s("arl_nadrid"), lieferant}, {s("arl_lkz"), true}});
        insert("artzusatz", "arz_nid", {{s("arz_nartid"), k12}, {s("arz_cparam3"), s("P3")}, {s("arz_lkeinrabatt"), true},
                                        {s("arz_cabmess"), s("40 x 30")}, {s("arz_mposrtfohne"), s("Verkaufstext")}});
        gruppenpreis(k12, "1012.50");
        auf = dokument(11, {{s("auf_npgpid"), preisgruppe}});
        p = pos(auf, "010", {{s("adt_nadrid"), 5}});
        seite(p);
    }

public:
    bool uebernehmen(sales::PositionEdit& e, qint64 art, const char* menge = "0") {
        e.position().setValue(s("adt_nartid2"), art);
        return artNeu(e, art, *Decimal::parse(QString::fromLatin1(menge)));
    }
    QString wert(sales::PositionEdit& e, const char* f) { return e.position().value(s(f)).toString().trimmed(); }

    qint64 lieferant = 0, verzinkt = 0, k12 = 0, auf = 0, p = 0;
};

// Every field the take-over writes, and none of it stored before the editor's save.
TEST_P(ArtikelUebernahme, WritesTheArticleIntoTheBufferOnly) {
    auto e = editor(p);
    ASSERT_TRUE(uebernehmen(*e, k12, "25"));
    EXPECT_EQ(wert(*e, "adt_cartnr"), s("K12-B"));
    EXPECT_EQ(wert(*e, "adt_mpos"), s("Konsole lang"));
    EXPECT_EQ(wert(*e, "adt_cprodukt"), s("Konsole"));
    EXPECT_EQ(e->position().value(s("adt_nmenge")).toDecimal(), Decimal(10)) << "minimum quantity replaces the 25 given";
    EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), *Decimal::parse(u"1012.50")) << "vkpreis (the price group's), not the copy's price";
    EXPECT_EQ(e->position().value(s("adt_nadrid")).toInt(), lieferant) << "the main supplier's row, not the first";
    EXPECT_EQ(wert(*e, "adt_cbeschichtung"), s("verzinkt"));
    EXPECT_EQ(wert(*e, "adt_cmaterial"), s("S235"));
    EXPECT_EQ(wert(*e, "adt_czgnr"), s("Z-77"));
    EXPECT_EQ(e->position().value(s("adt_nvpe")).toInt(), 100);
    EXPECT_EQ(e->position().value(s("adt_nparam2")).toDecimal(), Decimal(7));
    EXPECT_EQ(e->position().value(s("adt_neinid")).toInt(), stueck);
    EXPECT_EQ(wert(*e, "adt_mdatei"), s("C:\\bild\\k12.png\rC:\\zeich\\k12.pdf"));
    EXPECT_EQ(wert(*e, "adt_mbezkunde"), s("bracket"));
    EXPECT_EQ(e->beleg().value(s("auf_manhang")).toString(), s("C:\\zeich\\k12.pdf"));
    EXPECT_EQ(e->zusatz().value(s("adz_cparam3")).toString().trimmed(), s("P3"));
    EXPECT_TRUE(e->zusatz().value(s("adz_lkeinrabatt")).toBool());
    EXPECT_EQ(e->zusatz().value(s("adz_cabmess")).toString().trimmed(), s("40 x 30"));
    EXPECT_EQ(e->zusatz().value(s("adz_mposrtfohne")).toString(), s("Verkaufstext"));
    // The position's own calculation article, a copy of the master article bound to it.
    const qint64 kalk = e->position().value(s("adt_nartid")).toInt();
    EXPECT_NE(kalk, k12);
    EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", kalk).toLongLong(), p);
    EXPECT_EQ(field("artikel", "art_nfert", "art_nid", kalk).toInt(), 4);

    EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p), QString());
    EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auf), QString());
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p), s("K12-B"));
    EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auf), s("C:\\zeich\\k12.pdf"));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(u'|').toStdString();
}

// Opened with an article id, the editor has no position id yet: no calculation article is made.
TEST_P(ArtikelUebernahme, OpeningWithAnArticleMakesNoCalculation) {
    auto e = editor(p);
    e->nadtid = 0;
    ASSERT_TRUE(uebernehmen(*e, k12));
    EXPECT_EQ(e->position().value(s("adt_nartid")).toInt(), k12);
    EXPECT_EQ(lebend("artikel", s("art_nadtid = ?"), {p}), 0);
    EXPECT_EQ(wert(*e, "adt_cartnr"), s("K12-B")) << "the rest of the take-over runs";
}

// A calculation step that stops (here the discountability check) does not stop the take-over.
TEST_P(ArtikelUebernahme, RefusedCalculationDoesNotStopTheTakeOver) {
    db->exec(s("UPDATE adtzusatz SET adz_lkeinrabatt = ? WHERE adz_nadtid = ?"), {true, p});
    seite(pos(auf, "020"));  // discountable after the non-discountable 010
    auto e = editor(p);
    ASSERT_TRUE(uebernehmen(*e, k12, "25"));
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(s("Rabattfähig")));
    EXPECT_EQ(e->position().value(s("adt_nartid")).toInt(), k12);
    EXPECT_EQ(lebend("artikel", s("art_nadtid = ?"), {p}), 0);
    EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), *Decimal::parse(u"1012.50"));
    EXPECT_EQ(e->position().value(s("adt_nmenge")).toDecimal(), Decimal(10));
    EXPECT_EQ(wert(*e, "adt_mdatei"), s("C:\\bild\\k12.png\rC:\\zeich\\k12.pdf"));
}

// Number text and position text under their settings.
TEST_P(ArtikelUebernahme, NumberAndTextsFollowTheSettings) {
    struct Fall {
        const char* name;
        const char* revisionSchalter;
        const char* kurztextNichtLang;
        const char* langtext;
        const char* nummer;
        const char* positionstext;
    };
    const Fall faelle[] = {
        {"revision appended", "0", "0", "Konsole lang", "K12-B", "Konsole lang"},
        {"revision left off", "1", "0", "Konsole lang", "K12", "Konsole lang"},
        {"short text as long text", "0", "0", "", "K12-B", "Konsole"},
        {"no short text as long text", "0", "1", "", "K12-B", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schalter("neuste_revision_hostrup", f.revisionSchalter);
        global("Kurztext nicht als Langtext", f.kurztextNichtLang);
        db->exec(s("UPDATE artikel SET art_cname = ? WHERE art_nid = ?"), {s(f.langtext), k12});
        auto e = editor(p);
        ASSERT_TRUE(uebernehmen(*e, k12));
        EXPECT_EQ(wert(*e, "adt_cartnr"), s(f.nummer));
        EXPECT_EQ(wert(*e, "adt_mpos"), s(f.positionstext));
        EXPECT_EQ(wert(*e, "adt_cprodukt"), s("Konsole"));
    }
}

// The document's language: the article's text row replaces what it has, and the unit its variant.
TEST_P(ArtikelUebernahme, TextsAndUnitInTheDocumentsLanguage) {
    const qint64 englisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("EN")}});
    const qint64 franzoesisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("FR")}});
    const qint64 pcs = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("pcs")}, {s("ein_neinid"), stueck}, {s("ein_nsprid"), englisch}});
    insert("artikellng", "ars_nid", {{s("ars_nartid"), k12}, {s("ars_nsprid"), englisch}, {s("ars_mbez"), s("Bracket long")},
                                     {s("ars_ckbez"), s("")}, {s("ars_mposrtfohne"), s("Sales text")}});
    struct Fall {
        qint64 sprache;
        const char* lang;
        const char* kurz;
        const char* ohne;
        qint64 einheit;
    };
    const Fall faelle[] = {{englisch, "Bracket long", "Konsole", "Sales text", pcs},
                           {franzoesisch, "Konsole lang", "Konsole", "Verkaufstext", stueck}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        db->exec(s("UPDATE auftrag SET auf_nsprid = ? WHERE auf_nid = ?"), {f.sprache, auf});
        auto e = editor(p);
        ASSERT_TRUE(uebernehmen(*e, k12));
        EXPECT_EQ(wert(*e, "adt_mpos"), s(f.lang));
        EXPECT_EQ(wert(*e, "adt_cprodukt"), s(f.kurz));
        EXPECT_EQ(e->zusatz().value(s("adz_mposrtfohne")).toString(), s(f.ohne));
        EXPECT_EQ(e->position().value(s("adt_neinid")).toInt(), f.einheit);
    }
}

// The position text: overwritten when empty, in recalculation mode or when the user agrees.
TEST_P(ArtikelUebernahme, PositionTextQuestion) {
    struct Fall {
        const char* name;
        const char* bisher;
        bool neukalk;
        int antwort;  // 0: not asked
        const char* lang;
        const char* kurz;
    };
    const Fall faelle[] = {{"empty text", "", false, 0, "Konsole lang", "Konsole"},
                           {"user keeps it", "Alt", false, frame::ResultNo, "Alt", "Alt kurz"},
                           {"user overwrites it", "Alt", false, frame::ResultYes, "Konsole lang", "Konsole"},
                           {"recalculation", "Alt", true, 0, "Konsole lang", "Konsole"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 q = pos(auf, "020", {{s("adt_mpos"), s(f.bisher)}, {s("adt_cprodukt"), s("Alt kurz")}});
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const std::size_t vorher = messages.shown().size();
        auto e = editor(q);
        e->lneukalk = f.neukalk;
        ASSERT_TRUE(uebernehmen(*e, k12));
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        EXPECT_EQ(wert(*e, "adt_mpos"), s(f.lang));
        EXPECT_EQ(wert(*e, "adt_cprodukt"), s(f.kurz));
        EXPECT_EQ(wert(*e, "adt_cartnr"), s("K12-B")) << "only the text step is skipped";
    }
}

// A laser part: a laser calculation, the sheet and surface of its laser data.
TEST_P(ArtikelUebernahme, LaserPartTakesItsLaserData) {
    const qint64 pulver = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("pulverbeschichtet ")}});
    const qint64 blech = artikel("BLECH-2", {{s("art_nfert"), 0}});
    const qint64 teil = artikel("LT-1", {{s("art_nfert"), 5}, {s("art_nobfid"), verzinkt}, {s("art_nartid3"), 55}});
    db->exec(s("INSERT INTO masartikel (mar_nid, mar_nartid, mar_nobfid) VALUES (?, ?, ?)"), {teil, blech, pulver});
    auto e = editor(p);
    ASSERT_TRUE(uebernehmen(*e, teil));
    EXPECT_EQ(e->position().value(s("adt_nartid3")).toInt(), blech);
    EXPECT_EQ(wert(*e, "adt_cbeschichtung"), s("pulverbeschichtet"));
    const qint64 kalk = e->position().value(s("adt_nartid")).toInt();
    EXPECT_NE(kalk, teil);
    EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", kalk).toLongLong(), p);
    EXPECT_EQ(field("artikel", "art_nfert", "art_nid", kalk).toInt(), 3);
}

// Tier quantities of an offer: asked only when they differ, copied into the header's buffer on Yes.
TEST_P(ArtikelUebernahme, TierQuantitiesOfAnOffer) {
    db->exec(s("UPDATE artikel SET art_nmeng1 = 10, art_nmeng2 = 50, art_nmeng3 = 100 WHERE art_nid = ?"), {k12});
    struct Fall {
        const char* name;
        int art;
        int menge2;  // the document's second tier
        bool frage;
    };
    const Fall faelle[] = {{"offer, same tiers", 10, 50, false}, {"offer, other tiers", 10, 40, true}, {"order", 11, 40, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 d = dokument(f.art, {{s("auf_lstaffel"), true}, {s("auf_nmenge1"), 10}, {s("auf_nmenge2"), f.menge2},
                                          {s("auf_nmenge3"), 100}});
        const qint64 q = pos(d, "010");
        const std::size_t vorher = messages.shown().size();
        if (f.frage)
            messages.answerMessage(frame::ResultYes);
        auto e = editor(q);
        ASSERT_TRUE(uebernehmen(*e, k12));
        const bool gefragt = messages.shownTexts().mid(qsizetype(vorher)).join(u'|').contains(s("Staffelung im Artikel"));
        EXPECT_EQ(gefragt, f.frage);
        EXPECT_EQ(e->beleg().value(s("auf_nmenge2")).toDecimal(), Decimal(f.frage ? 50 : f.menge2));
        EXPECT_EQ(field("auftrag", "auf_nmenge2", "auf_nid", d).toDouble(), f.menge2) << "stored only with the editor's save";
    }
}

// What a position keeps or gets whatever the article says.
TEST_P(ArtikelUebernahme, ManualMaterialFixedPriceSupplierAndAttachments) {
    const qint64 ohneLieferant = artikel("OHNE", {{s("art_nfert"), 1}, {s("art_nvk"), 3}, {s("art_cdatei"), s("c:\\ZEICH\\K12.PDF")}});
    gruppenpreis(ohneLieferant, "1003");
    db->exec(s("UPDATE auftrag SET auf_manhang = ? WHERE auf_nid = ?"), {s("C:\\zeich\\k12.pdf"), auf});
    db->exec(s("UPDATE auftragdetail SET adt_lmatman = ?, adt_cmaterial = ?, adt_lfixpreis = ? WHERE adt_nid = ?"),
             {true, s("1.4301 von Hand"), true, p});
    auto e = editor(p);
    ASSERT_TRUE(uebernehmen(*e, ohneLieferant));
    EXPECT_EQ(wert(*e, "adt_cmaterial"), s("1.4301 von Hand"));
    EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), Decimal(1003)) << "a fixed price still takes the article's";
    EXPECT_EQ(e->position().value(s("adt_nadrid")).toInt(), 0);
    EXPECT_EQ(e->beleg().value(s("auf_manhang")).toString(), s("C:\\zeich\\k12.pdf")) << "listed in another letter case";
}

// Extra-field values: the article's replace the position's when it has none or the user agrees.
TEST_P(ArtikelUebernahme, ExtraFieldsOfTheArticle) {
    insert("kdfelder", "kdf_nid", {{s("kdf_nartid"), k12}, {s("kdf_nfelid"), 1}, {s("kdf_cvalue"), s("rot")}});
    insert("kdfelder", "kdf_nid", {{s("kdf_nartid"), k12}, {s("kdf_nfelid"), 2}, {s("kdf_nvalue"), 4}});
    struct Fall {
        const char* name;
        bool eigene;
        int antwort;  // 0: not asked
        const char* werte;
    };
    const Fall faelle[] = {{"none of its own", false, 0, "1:rot 2:"}, {"user keeps them", true, frame::ResultNo, "9:alt"},
                           {"user takes the article's", true, frame::ResultYes, "1:rot 2:"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 q = pos(auf, "020");
        if (f.eigene)
            insert("kdfelder", "kdf_nid", {{s("kdf_nadtid"), q}, {s("kdf_nfelid"), 9}, {s("kdf_cvalue"), s("alt")}});
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const std::size_t vorher = messages.shown().size();
        auto e = editor(q);
        ASSERT_TRUE(uebernehmen(*e, k12));
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        ASSERT_TRUE(commit(*e));
        QSqlQuery r = db->exec(s("SELECT kdf_nfelid, kdf_cvalue FROM kdfelder WHERE kdf_nadtid = ? AND row_deleted = ") +
                                   db->falseLiteral() + s(" ORDER BY kdf_nfelid"),
                               {q});
        QStringList werte;
        while (r.next())
            werte << r.value(0).toString() + u':' + r.value(1).toString().trimmed();
        EXPECT_EQ(werte.join(u' '), s(f.werte));
        EXPECT_EQ(lebend("kdfelder", s("kdf_nartid = ?"), {k12}), 2) << "the article keeps its values";
    }
}

// Import mode: no deletion of the earlier calculation, no tier question, price 0, no recalculation.
TEST_P(ArtikelUebernahme, ImportMode) {
    sales::setVkPreisDienst({});  // no price is asked for
    const qint64 d = dokument(10, {{s("auf_lstaffel"), true}, {s("auf_nmenge1"), 3}});
    db->exec(s("UPDATE artikel SET art_nmeng1 = 10 WHERE art_nid = ?"), {k12});
    const qint64 q = pos(d, "010");
    const qint64 alt = artikel("ALT", {{s("art_nfert"), 4}, {s("art_nadtid"), q}});
    auto e = editor(q);
    e->limport = true;
    messages.answerMessage(frame::ResultYes);  // overwrite the calculation
    ASSERT_TRUE(uebernehmen(*e, k12));
    EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), Decimal(0));
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(lebend("artikel", s("art_nid = ?"), {alt}), 1);
    EXPECT_EQ(field("auftragdetail", "adt_nartid", "adt_nid", q).toLongLong(), alt) << "the existing calculation is kept";
    EXPECT_FALSE(messages.shownTexts().join(u'|').contains(s("Staffelung")));
}

// Refusals leave the buffers as they were.
TEST_P(ArtikelUebernahme, RefusalsChangeNothing) {
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QString meldung;
    };
    const Fall faelle[] = {
        {"existing calculation kept", [&] {
             artikel("KALK", {{s("art_nfert"), 4}, {s("art_nadtid"), p}});
             messages.answerMessage(frame::ResultNo);
         },
         s("Diese Position hat bereits eine Kalkulation, überschreiben ?")},
        {"unknown article", [] {}, s("Artikel nicht gefunden")},
        {"vkpreis missing", [] { sales::setVkPreisDienst({}); }, s("Die Ermittlung des Verkaufspreises ist nicht verfügbar.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        auto e = editor(p);
        const qint64 art = f.meldung == s("Artikel nicht gefunden") ? 999999 : k12;
        EXPECT_FALSE(artNeu(*e, art, Decimal(3)));
        EXPECT_TRUE(messages.shownTexts().contains(f.meldung)) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_FALSE(e->position().hasPendingChanges());
        EXPECT_FALSE(e->session().hasPendingChanges());
    }
}

// The article box and the chooser take over only an article other than the one last taken.
TEST_P(ArtikelUebernahme, ArticleBoxTakesOnlyAChange) {
    struct Fall {
        const char* name;
        qint64 zuletzt;  // nartikel before
        bool mitText;
        bool geaendert;
        const char* nummer;
    };
    const Fall faelle[] = {{"the same article", k12, true, false, ""},
                           {"another article", 0, true, true, "K12-B"},
                           {"box without a text", 0, false, true, ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto e = editor(p);
        e->nartikel = f.zuletzt;
        e->lkalkchanged = false;
        e->position().setValue(s("adt_nartid2"), k12);  // the bound box
        EXPECT_EQ(sales::artikelGewaehlt(*e, k12, f.mitText), f.geaendert);
        EXPECT_EQ(wert(*e, "adt_cartnr"), s(f.nummer));
        EXPECT_EQ(e->nartikel, k12);
        EXPECT_EQ(e->lkalkchanged, f.geaendert);
    }
}

// A typed base price below the master article's minimum is refused and nothing is written.
TEST_P(ArtikelUebernahme, TypedBasePriceAndTheMinimum) {
    db->exec(s("UPDATE artikel SET art_nmivk = 80 WHERE art_nid = ?"), {k12});
    struct Fall {
        const char* name;
        qint64 stamm;
        const char* preis;
        bool genommen;
    };
    const Fall faelle[] = {{"below the minimum", k12, "79.99", false},
                           {"at the minimum", k12, "80", true},
                           {"no master article", 0, "1", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("UPDATE auftragdetail SET adt_nartid2 = ?, adt_nvko = 5 WHERE adt_nid = ?"), {f.stamm, p});
        auto e = editor(p);
        const std::size_t vorher = messages.shown().size();
        const Decimal preis = *Decimal::parse(QString::fromLatin1(f.preis));
        EXPECT_EQ(sales::grundpreisEingeben(*e, preis), f.genommen);
        EXPECT_EQ(e->position().value(s("adt_nvko")).toDecimal(), f.genommen ? preis : Decimal(5));
        EXPECT_EQ(e->session().hasPendingChanges(), f.genommen);
        ASSERT_EQ(messages.shown().size() - vorher, f.genommen ? 0u : 1u);
        if (!f.genommen) {
            EXPECT_EQ(messages.shown().back().text, s("Mindestpreis wird unterschritten"));
            EXPECT_EQ(messages.shown().back().type & 0x70, int(frame::IconStop)) << "stop icon";
        }
    }
}

// The article-number field: exact number in any letter case, only the kinds it may take.
TEST_P(ArtikelUebernahme, NumberFieldFindsOnlyWhatItMayTake) {
    const qint64 klein = artikel("ab-7", {{s("art_nfert"), 2}});
    artikel("AB-7", {{s("art_nfert"), 2}});  // the same number again: the first one found is taken
    artikel("CALC-1", {{s("art_nfert"), 4}});
    artikel("LASER-1", {{s("art_nfert"), 3}});
    artikel("EST-1", {{s("art_nfert"), 99}});
    artikel("ALT-1", {{s("art_nfert"), 1}, {s("art_lerledigt"), true}});
    const qint64 roh = artikel("ROH-1", {{s("art_nfert"), 0}});
    struct Fall {
        const char* getippt;
        const char* rohmaterial;
        qint64 erwartet;
    };
    const Fall faelle[] = {{"AB-7 ", "0", klein}, {"AB", "0", 0},    {"calc-1", "0", 0}, {"laser-1", "0", 0},
                           {"est-1", "0", 0},     {"alt-1", "0", 0}, {"roh-1", "0", 0},  {"roh-1", "1", roh}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        global("rohmaterial", f.rohmaterial);
        EXPECT_EQ(sales::artikelZurNummer(*db, s(f.getippt)), f.erwartet);
    }
}

// Leaving the field: a hit is taken over, an unknown number clears the master article.
TEST_P(ArtikelUebernahme, LeavingTheNumberField) {
    auto e = editor(p);
    EXPECT_TRUE(sales::artikelNummerUebernehmen(*e, s("k12")));
    EXPECT_EQ(e->position().value(s("adt_nartid2")).toInt(), k12);
    EXPECT_EQ(wert(*e, "adt_cartnr"), s("K12-B"));
    EXPECT_FALSE(sales::artikelNummerUebernehmen(*e, s("K1")));
    EXPECT_TRUE(messages.shownTexts().contains(s("Artikel nicht gefunden")));
    EXPECT_EQ(e->position().value(s("adt_nartid2")).toInt(), 0);
    EXPECT_EQ(wert(*e, "adt_cartnr"), s("K12-B")) << "nothing else changes";
}

// The suggestions: every article whose number or short text begins with the text, in code order.
TEST_P(ArtikelUebernahme, SuggestionsBeginWithTheText) {
    artikel("K12", {{s("art_nfert"), 1}, {s("art_crev"), s("A")}, {s("art_ckbez"), s("Konsole")}});
    artikel("k120", {{s("art_nfert"), 5}, {s("art_ckbez"), s("Laserteil")}, {s("art_mzusatz"), s("Hinweis")}});
    artikel("K12%", {{s("art_nfert"), 2}, {s("art_ckbez"), s("Sonder")}});
    artikel("K12X", {{s("art_nfert"), 4}});
    artikel("XK12", {{s("art_nfert"), 1}});
    const QVector<sales::ArtikelVorschlag> v = sales::artikelVorschlaege(*db, s(" k12"));
    QStringList liste;
    for (const auto& a : v)
        liste << a.nummer.trimmed() + u'/' + a.revision.trimmed() + u'/' + a.kurztext.trimmed();
    EXPECT_EQ(liste.join(u' '), s("K12/A/Konsole K12/B/Konsole K12%//Sonder k120//Laserteil"));
    EXPECT_EQ(v.back().zusatz, s("Hinweis"));
    EXPECT_TRUE(sales::artikelVorschlaege(*db, s("k12%")).size() == 1) << "a typed % is no wildcard";
    EXPECT_TRUE(sales::artikelVorschlaege(*db, s("  ")).isEmpty());
    // The short text finds as the number does.
    liste.clear();
    for (const auto& a : sales::artikelVorschlaege(*db, s("kons")))
        liste << a.nummer.trimmed() + u'/' + a.revision.trimmed();
    EXPECT_EQ(liste.join(u' '), s("K12/A K12/B"));
}

// The suggestions are asked once the user pauses: each keystroke restarts one timer of a second.
TEST(ArtikelVorschlagZeitgeber, AsksOnceForTheLastText) {
    QStringList gefragt;
    sales::ArtikelVorschlagZeitgeber z([&](const QString& t) { gefragt << t; });
    for (const char* t : {"K", "K1", " K12 "})
        z.getippt(s(t));
    EXPECT_TRUE(z.wartet());
    EXPECT_TRUE(gefragt.isEmpty()) << "not per keystroke";
    EXPECT_EQ(z.timer().interval(), 1000);
    EXPECT_TRUE(z.timer().isSingleShot());
    z.ausloesen();
    EXPECT_EQ(gefragt, QStringList{s("k12")});
    EXPECT_FALSE(z.wartet());
    struct Fall {
        const char* name;
        const char* text;
        bool aktiv;
    };
    const Fall stopp[] = {{"text emptied", "  ", true}, {"field disabled", "k12", false}};
    for (const Fall& f : stopp) {
        SCOPED_TRACE(f.name);
        z.getippt(s("k1"));
        z.getippt(s(f.text), f.aktiv);
        EXPECT_FALSE(z.wartet());
    }
    EXPECT_EQ(gefragt.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelUebernahme, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
