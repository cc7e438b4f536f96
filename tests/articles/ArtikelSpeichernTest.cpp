#include "articles/ArtikelSpeichern.h"

#include "articles/ArtikelStamm.h"
#include "articles/KalkDienste.h"
#include "frame/data/CounterStore.h"
#include "frame/procs/ArticlePrices.h"
#include "tests/articles/ArticleTenant.h"

#include <QSet>

namespace mivo {
namespace {

using articles::ArtikelFormStand;
using articles::KalkWerte;
using articles::SpeichernEinstellungen;
using db::Decimal;

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal dec(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

class ArtikelSpeichern : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail",
                                       "adtzusatz", "artpreis", "artlager", "lagerplatz", "artikel_vpe", "stugrp",
                                       "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben"});
        db->exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, ?, ?, ?)"),
                 {db->nextId(s("nummern"), s("num_nid")), s("ART"), s("A-###"), 1, 999, 1});
        frame::setArticlePriceCalculator([this](db::DataSession&, qint64 id, bool) { neuberechnet << id; });
        articles::KalkDienste d;
        d.matKalkulieren = [this](db::DataSession&, const articles::MatKalkAufruf& a) {
            matkalk << qMakePair(a.artnid, a.stuid);
        };
        articles::setKalkDienste(d);
    }
    void TearDown() override {
        frame::setArticlePriceCalculator({});
        articles::setKalkDienste({});
        form.reset();
        ArticleTenant::TearDown();
    }

public:
    using ArticleTenant::db;
    using ArticleTenant::messages;
    using ArticleTenant::scalar;

    qint64 artikel(QVariantMap v) { return insert(s("artikel"), s("art_nid"), v); }
    qint64 zeile(qint64 owner, qint64 komponente, QVariantMap v = {}) {
        v.insert(s("stu_nartid"), owner);
        v.insert(s("stu_nuartid"), komponente);
        return insert(s("stueckliste"), s("stu_nid"), v);
    }
    qint64 counter() { return frame::counterValue(*db, s("$ART")); }
    int anzahl(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // The form's buffer: a new article, or a stored one.
    db::Cursor& neu(int kind, const QString& nnr) {
        form = session();
        db::Cursor& a = form->openTable(s("artikel"), s("artikel"), db::OpenSpec::none());
        a.appendWithDefaults(true);
        a.setValue(s("art_nfert"), kind);
        a.setValue(s("art_nnr"), nnr);
        stand = ArtikelFormStand{};
        stand.lneuerdatensatz = true;
        stand.cnumberbefore = nnr;
        stand.ckey = s("ART");
        return a;
    }
    db::Cursor& oeffnen(qint64 id) {
        form = session();
        db::Cursor& a = form->openTable(s("artikel"), s("artikel"), db::OpenSpec::byKey(s("art_nid"), id));
        a.first();
        stand = ArtikelFormStand{};
        stand.nid = id;
        stand.cnumberbefore = a.value(s("art_nnr")).toString();
        stand.ckey = s("ART");
        return a;
    }
    articles::SpeicherErgebnis speichern(const SpeichernEinstellungen& e = {}) {
        return articles::speichern(*form, stand, e);
    }
    QString nummer(qint64 id) { return scalar(s("SELECT art_nnr FROM artikel WHERE art_nid = ?"), {id}).toString(); }

    std::unique_ptr<db::DataSession> form;
    ArtikelFormStand stand;
    QList<qint64> neuberechnet;
    QList<QPair<qint64, qint64>> matkalk;
};

// Numbering: the draw skips numbers other articles carry (case ignored), except calculations and
// retired holders; a typed number is kept even when it equals the proposal.
TEST_P(ArtikelSpeichern, NumberingByHolderAndTyping) {
    struct Fall {
        const char* name;
        const char* holder;  // number already stored, empty for none
        int holderKind;
        bool holderRetired;
        const char* nnr;  // number in the form
        bool typed;
        const char* expected;
        qint64 expectedCounter;
    };
    const Fall faelle[] = {
        {"*NEU* skips a number another kind holds", "a-001", 1, false, "*NEU*", false, "A-002", 2},
        {"empty number draws as *NEU*", "A-001", 2, false, "", false, "A-002", 2},
        {"a calculation does not block", "A-001", 4, false, "*NEU*", false, "A-001", 1},
        {"a laser calculation does not block", "A-001", 3, false, "*NEU*", false, "A-001", 1},
        {"a retired holder keeps the number", "A-001", 1, true, "*NEU*", false, "A-001", 1},
        {"the untouched proposal is drawn finally", "", 0, false, "A-001", false, "A-001", 1},
        {"a typed number prevents the draw", "", 0, false, "X-7", true, "X-7", 0},
        {"typed equal to the proposal, still no draw", "", 0, false, "A-001", true, "A-001", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM artikel"));
        db->exec(s("DELETE FROM ntabelle"));
        if (*f.holder)
            artikel({{s("art_nnr"), s(f.holder)}, {s("art_nfert"), f.holderKind}, {s("art_lerledigt"), f.holderRetired}});
        db::Cursor& a = neu(0, s(f.nnr));
        stand.nummerGetippt = f.typed;
        const qint64 id = a.id();
        ASSERT_TRUE(speichern().gespeichert);
        EXPECT_EQ(nummer(id), s(f.expected));
        EXPECT_EQ(counter(), f.expectedCounter);
        // A later save of the same form keeps the number.
        ASSERT_TRUE(speichern().gespeichert);
        EXPECT_EQ(nummer(id), s(f.expected));
        EXPECT_EQ(counter(), f.expectedCounter);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A duplicate refused writes nothing; accepted, it is stored. A laser part is not asked.
TEST_P(ArtikelSpeichern, DuplicateNumberQuestion) {
    artikel({{s("art_nnr"), s("B-5")}, {s("art_nfert"), 0}});
    db::Cursor& a = neu(1, s("b-5"));
    stand.nummerGetippt = true;
    a.setValue(s("art_ckbez"), s("Doppelt"));
    messages.answerMessage(frame::ResultNo);
    const auto r = speichern();
    EXPECT_FALSE(r.gespeichert);
    EXPECT_FALSE(stand.lsaved);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel")), 1);
    EXPECT_EQ(a.value(s("art_ckbez")).toString(), s("Doppelt")) << "the edits stay";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, s("Bereits vorhanden"));

    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel WHERE art_nnr = ?"), {s("b-5")}), 1);

    neu(5, s("B-5"));
    stand.nummerGetippt = true;
    EXPECT_TRUE(speichern().gespeichert);
    EXPECT_EQ(messages.shown().size(), 2u) << "a laser part is not asked";
}

// An article deleted by someone else meanwhile: the save stops, shows why and writes nothing.
TEST_P(ArtikelSpeichern, ArticleDeletedMeanwhileStopsTheSave) {
    const qint64 id = artikel({{s("art_nnr"), s("C-1")}, {s("art_nfert"), 0}});
    db::Cursor& a = oeffnen(id);
    a.setValue(s("art_ckbez"), s("Neu"));
    db->exec(s("UPDATE artikel SET row_deleted = ") + db->trueLiteral() + s(" WHERE art_nid = ?"), {id});
    const auto r = speichern();
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.neuArtikel, 0);
    EXPECT_TRUE(messages.shownTexts().contains(s("Artikel nicht mehr vorhanden")));
    EXPECT_EQ(scalar(s("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {id}).toString(), s(""));
    EXPECT_TRUE(form->hasPendingChanges()) << "the form keeps its edits";

    // Deleted after the first save of a new article: the draw is given back with the rest.
    db::Cursor& b = neu(0, s("*NEU*"));
    const qint64 nid = b.id();
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(counter(), 1);
    db->exec(s("UPDATE artikel SET row_deleted = ") + db->trueLiteral() + s(" WHERE art_nid = ?"), {nid});
    b.setValue(s("art_nnr"), s("*NEU*"));
    EXPECT_FALSE(speichern().gespeichert);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(b.value(s("art_nnr")).toString(), s("*NEU*"));
}

// Someone else removes the article while the save writes its price groups: everything the save
// wrote is rolled back (supplier flags included), and the repeated save writes no stale rows.
struct EntferntBeimSchreiben : db::CommitHook {
    void afterWrite(const db::RowChange& change, db::CommitContext& context) override {
        if (change.table->name == u"artpreis" && change.kind == db::RowChangeKind::Inserted && aktiv)
            context.database().exec(QStringLiteral("DELETE FROM artikel WHERE art_nid = ?"),
                                    {change.newValues[std::size_t(change.fieldIndex(QStringLiteral("apr_nartid")))].toInt()});
    }
    bool aktiv = true;
};

TEST_P(ArtikelSpeichern, ArticleRemovedDuringTheSaveRollsBack) {
    const qint64 id = artikel({{s("art_nnr"), s("D-1")}, {s("art_nfert"), 0}});
    const qint64 lief = insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), id}, {s("arl_lkz"), true}});
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), id}, {s("arl_lkz"), true}});
    db::Cursor& a = oeffnen(id);
    EntferntBeimSchreiben hook;
    form->pipeline().add(&hook);
    a.setValue(s("art_ckbez"), s("Neu"));
    db::Cursor& preise = form->createCursor(s("curpreise"), {db::FieldMeta{s("pgp_nid"), db::FieldType::Integer},
                                                              db::FieldMeta{s("preis"), db::FieldType::Numeric, 12, 2}});
    preise.append();
    preise.setValue(s("pgp_nid"), 3);
    EXPECT_FALSE(speichern().gespeichert);
    EXPECT_TRUE(messages.shownTexts().contains(s("Artikel nicht mehr vorhanden")));
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel WHERE art_nid = ?"), {id}), 1) << "the removal went with the rollback";
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artpreis")), 0);
    EXPECT_EQ(scalar(s("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {id}).toString(), s(""));
    EXPECT_TRUE(scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {lief}).toBool());
    EXPECT_TRUE(form->hasPendingChanges());
    hook.aktiv = false;
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artpreis")), 1);
    EXPECT_EQ(scalar(s("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {id}).toString(), s("Neu"));
    EXPECT_FALSE(scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {lief}).toBool());
}

// A calculation (kind 4) bound to a position: the price question, the position's purchase price
// and weight and the costing side records.
TEST_P(ArtikelSpeichern, CalculationPriceQuestion) {
    struct Fall {
        const char* name;
        const char* kalkVk;
        int antwort;  // 0: not asked
        const char* artVk;
        const char* adtVk;
    };
    const Fall faelle[] = {
        {"new price, Yes", "120", frame::ResultYes, "120.00", "120.00"},
        {"new price, No", "120", frame::ResultNo, "0.00", "100.00"},
        {"price equals the position's", "100", 0, "0.00", "100.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_nvk"), 100}});
        const qint64 id = artikel({{s("art_nfert"), 4}, {s("art_nadtid"), adt}, {s("art_nvpe"), 0}, {s("art_ngew2"), 3}});
        oeffnen(id);
        KalkWerte k;
        k.materialSumme = dec("40");
        k.kalkVk = dec(f.kalkVk);
        k.herstellkosten = dec("70");
        k.lohnSumme = dec("30");
        k.materialkosten = dec("40");
        stand.kalk = k;
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        ASSERT_TRUE(speichern().gespeichert);
        EXPECT_EQ(messages.shown().size(), vorher + (f.antwort ? 1 : 0));
        EXPECT_EQ(db::fromVariant(scalar(s("SELECT art_nvk FROM artikel WHERE art_nid = ?"), {id})).toDecimal(), dec(f.artVk));
        EXPECT_EQ(db::fromVariant(scalar(s("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?"), {adt})).toDecimal(),
                  dec(f.adtVk));
        EXPECT_EQ(scalar(s("SELECT adt_nek FROM auftragdetail WHERE adt_nid = ?"), {adt}).toDouble(), 40.0);
        EXPECT_EQ(scalar(s("SELECT adt_ngew FROM auftragdetail WHERE adt_nid = ?"), {adt}).toDouble(), 3.0);
        EXPECT_EQ(scalar(s("SELECT adz_ndeck FROM adtzusatz WHERE adz_nadtid = ?"), {adt}).toDouble(),
                  dec(f.kalkVk).toDouble() - 70.0);
        EXPECT_EQ(scalar(s("SELECT arz_nherkost FROM artzusatz WHERE arz_nartid = ?"), {id}).toDouble(), 70.0);
    }
    // Not bound to a position: no position side record.
    const qint64 frei = artikel({{s("art_nfert"), 1}});
    oeffnen(frei);
    stand.kalk = KalkWerte{};
    const int zusatz = anzahl(s("SELECT COUNT(*) FROM adtzusatz"));
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM adtzusatz")), zusatz);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artzusatz WHERE arz_nartid = ?"), {frei}), 1);
}

// Where-used update: No changes no bill of material (the article's own price is recomputed
// anyway); Yes pushes price and master data into the owners' lines, never into bound owners,
// calculations or the article itself, and recalculates the owners; the switches.
TEST_P(ArtikelSpeichern, WhereUsedUpdate) {
    const qint64 grp = insert(s("stugrp"), s("grp_nid"), {{s("grp_nsatz"), 25}});
    const qint64 c = artikel({{s("art_nfert"), 0}, {s("art_nek"), 7.5}, {s("art_cteil"), s("Z-1")}, {s("art_ngrpid"), grp},
                              {s("art_cdatei"), s("/a/plan.pdf\r\n/a/foto.jpg")}});
    const qint64 o1 = artikel({{s("art_nfert"), 1}});
    const qint64 o2 = artikel({{s("art_nfert"), 1}, {s("art_nadtid"), 9}});
    const qint64 o3 = artikel({{s("art_nfert"), 4}});
    const qint64 l1 = zeile(o1, c, {{s("stu_manhang"), s("/A/PLAN.PDF")}});
    const qint64 l2 = zeile(o2, c);
    const qint64 l3 = zeile(o3, c);
    zeile(c, c);
    auto ek = [&](qint64 l) { return scalar(s("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?"), {l}).toDouble(); };

    oeffnen(c);
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(speichern().gespeichert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, s("Aktualisieren"));
    EXPECT_EQ(messages.shown()[0].type, frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2);
    EXPECT_EQ(ek(l1), 0.0);
    EXPECT_EQ(neuberechnet, QList<qint64>{c});
    EXPECT_TRUE(matkalk.isEmpty());

    neuberechnet.clear();
    SpeichernEinstellungen e;
    e.zuschlagAusKostenart = true;
    oeffnen(c);
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(speichern(e).gespeichert);
    EXPECT_EQ(ek(l1), 7.5);
    EXPECT_EQ(scalar(s("SELECT stu_cteil FROM stueckliste WHERE stu_nid = ?"), {l1}).toString(), s("Z-1"));
    EXPECT_EQ(scalar(s("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?"), {l1}).toDouble(), 1.25);
    EXPECT_TRUE(scalar(s("SELECT stu_lneurev FROM stueckliste WHERE stu_nid = ?"), {l1}).toBool());
    EXPECT_EQ(scalar(s("SELECT stu_manhang FROM stueckliste WHERE stu_nid = ?"), {l1}).toString(),
              s("/A/PLAN.PDF\r\n/a/foto.jpg"))
        << "only the lacking attachment is appended";
    EXPECT_EQ(ek(l2), 0.0);
    EXPECT_EQ(ek(l3), 0.0);
    EXPECT_EQ(matkalk, (QList<QPair<qint64, qint64>>{{o1, l1}}));
    EXPECT_TRUE(neuberechnet.contains(o1));

    // Purchase price off for a fixed price (npstat 3) and master data off: not even asked.
    db->exec(s("UPDATE artikel SET art_npstat = 3, art_nek = 9 WHERE art_nid = ?"), {c});
    e.ekPreisNichtAktualisieren = true;
    e.stammdatenNichtAktualisieren = true;
    oeffnen(c);
    ASSERT_TRUE(speichern(e).gespeichert);
    EXPECT_EQ(messages.shown().size(), 2u);
    // Only master data then: the price stays.
    e.stammdatenNichtAktualisieren = false;
    db->exec(s("UPDATE artikel SET art_cteil = 'Z-2' WHERE art_nid = ?"), {c});
    oeffnen(c);
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(speichern(e).gespeichert);
    EXPECT_EQ(ek(l1), 7.5);
    EXPECT_EQ(scalar(s("SELECT stu_cteil FROM stueckliste WHERE stu_nid = ?"), {l1}).toString(), s("Z-2"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Side records: price groups, one stock place, packing units, one standard supplier.
TEST_P(ArtikelSpeichern, SideRecords) {
    const qint64 id = artikel({{s("art_nfert"), 0}, {s("art_nbestand"), 12}, {s("art_nek"), 2.5}});
    const qint64 alt = insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), id}, {s("arl_lkz"), true}});
    const qint64 neuer = insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), id}, {s("arl_lkz"), true}});
    const qint64 platz = insert(s("lagerplatz"), s("lpl_nid"), {});
    const qint64 vpeAlt = insert(s("artikel_vpe"), s("avp_nid"), {{s("avp_nartid"), id}, {s("avp_nmenge"), 5}});
    const qint64 vpeWeg = insert(s("artikel_vpe"), s("avp_nid"), {{s("avp_nartid"), id}, {s("avp_nmenge"), 6}});
    oeffnen(id);
    db::Cursor& preise = form->createCursor(s("curpreise"), {db::FieldMeta{s("pgp_nid"), db::FieldType::Integer},
                                                              db::FieldMeta{s("preis"), db::FieldType::Numeric, 12, 2}});
    preise.append();
    preise.setValue(s("pgp_nid"), 3);
    preise.setValue(s("preis"), dec("19.90"));
    db::Cursor& vpe = form->createCursor(s("curVPEArtikel"), {db::FieldMeta{s("curid"), db::FieldType::Integer},
                                                               db::FieldMeta{s("menge"), db::FieldType::Numeric, 10, 2},
                                                               db::FieldMeta{s("suchen"), db::FieldType::Integer}});
    auto vpeZeile = [&](qint64 curid, int menge) {
        vpe.append();
        vpe.setValue(s("curid"), curid);
        vpe.setValue(s("menge"), menge);
        vpe.setValue(s("suchen"), 8);
    };
    vpeZeile(vpeAlt, 50);
    vpeZeile(vpeWeg, 6);
    vpe.markDeleted();
    vpeZeile(0, 70);
    vpeZeile(0, 80);
    vpe.markDeleted();  // added and removed again before saving
    SpeichernEinstellungen e;
    e.einflager = true;
    ASSERT_TRUE(speichern(e).gespeichert);
    ASSERT_TRUE(speichern(e).gespeichert) << "a second save updates what the first wrote";

    EXPECT_EQ(scalar(s("SELECT apr_nvk FROM artpreis WHERE apr_nartid = ? AND apr_npgpid = 3"), {id}).toDouble(), 19.9);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artpreis")), 1);
    EXPECT_EQ(scalar(s("SELECT ala_nbestand FROM artlager WHERE ala_nartid = ? AND ala_nlagid = ?"), {id, platz}).toDouble(), 12.0);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artlager")), 1);
    const QString lebend = s(" AND row_deleted = ") + db->falseLiteral();
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel_vpe WHERE avp_nartid = ?") + lebend, {id}), 2);
    EXPECT_EQ(scalar(s("SELECT avp_nmenge FROM artikel_vpe WHERE avp_nid = ?"), {vpeAlt}).toDouble(), 50.0);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel_vpe WHERE avp_nmenge = 70") + lebend), 1);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel_vpe WHERE avp_nmenge = 80")), 0);
    EXPECT_FALSE(scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {alt}).toBool());
    EXPECT_TRUE(scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {neuer}).toBool());
}

// Two workstations drawing in one folder get distinct numbers.
TEST_P(ArtikelSpeichern, TwoSessionsDrawDistinctNumbers) {
    auto zweite = session();
    db::Cursor& a = neu(0, s("*NEU*"));
    db::Cursor& b = zweite->openTable(s("artikel"), s("artikel"), db::OpenSpec::none());
    b.appendWithDefaults(true);
    b.setValue(s("art_nfert"), 0);
    b.setValue(s("art_nnr"), s("*NEU*"));
    ArtikelFormStand standB = stand;
    ASSERT_TRUE(articles::speichern(*zweite, standB, {}).gespeichert);
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_NE(nummer(a.id()), nummer(b.id()));
    EXPECT_EQ(QSet<QString>({nummer(a.id()), nummer(b.id())}), QSet<QString>({s("A-001"), s("A-002")}));
}

// The number check refuses a taken number only when duplicates are forbidden and the check counts.
TEST_P(ArtikelSpeichern, NumberCheck) {
    artikel({{s("art_nnr"), s("E-1")}, {s("art_nfert"), 0}});
    artikel({{s("art_nnr"), s("E-2")}, {s("art_nfert"), 4}});
    struct Fall {
        const char* nnr;
        bool verboten, lvalid, erwartet;
    };
    const Fall faelle[] = {{"e-1", true, true, false}, {"E-1", false, true, true}, {"E-1", true, false, true},
                           {"E-2", true, true, true}, {"E-3", true, true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nnr);
        neu(0, s(f.nnr));
        SpeichernEinstellungen e;
        e.doppelteVerboten = f.verboten;
        EXPECT_EQ(articles::checkartnr(*form, f.lvalid, e), f.erwartet);
    }
}

// Cancel of a new article saved before deletes it only with the setting and Yes.
TEST_P(ArtikelSpeichern, CancelDeletesTheSavedNewArticle) {
    db::Cursor& a = neu(0, s("*NEU*"));
    const qint64 id = a.id();
    ASSERT_TRUE(speichern().gespeichert);
    zeile(id, 0);
    SpeichernEinstellungen e;
    EXPECT_FALSE(articles::abbruchNeuerArtikel(*form, stand, id, e));
    e.abbruchLoescht = true;
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(articles::abbruchNeuerArtikel(*form, stand, id, e));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(articles::abbruchNeuerArtikel(*form, stand, id, e));
    const QString lebend = s(" AND row_deleted = ") + db->falseLiteral();
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM artikel WHERE art_nid = ?") + lebend, {id}), 0);
    EXPECT_EQ(anzahl(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ?") + lebend, {id}), 0);
}

// The next identification counts the digits as a number, not the text.
TEST_P(ArtikelSpeichern, NextIdentIsTheNumericMaximum) {
    EXPECT_EQ(articles::naechsteIdent(*db), s("000-00000001"));
    artikel({{s("art_nfert"), 0}, {s("art_cident"), s("000-00000099")}});
    artikel({{s("art_nfert"), 0}, {s("art_cident"), s("9-1")}});       // "9-1" is the largest text
    artikel({{s("art_nfert"), 0}, {s("art_cident"), s("001-00000005")}});
    artikel({{s("art_nfert"), 1}, {s("art_cident"), s("999-99999999")}});  // not a material article
    EXPECT_EQ(articles::naechsteIdent(*db), s("001-00000006"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelSpeichern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
