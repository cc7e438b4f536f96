/*
 * Runs the article copy articles::copy_artikel against a real schema on each configured database
 * engine and checks what it writes, refuses or leaves in the caller's buffer. The fixture builds
 * one product with lines, set times and attached records; kopieren runs the copy in a session the
 * fixture keeps, so a case can look at the stored rows by SQL and at the unsaved rows and mapping
 * cursors through that session. Both tests are tables of cases that share one database, so earlier
 * rows stay and the session has to be reset between cases.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelKopie.h"
#include "articles/ArtikelKopieDienste.h"
#include "articles/bom/Registration.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>

using namespace mivo;
using articles::KopieAufruf;
using articles::KopieEinstellungen;

namespace {

// The literals hold umlauts and ß, so they are converted explicitly as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }

// Someone else removes the first bill-of-material line the copy writes, right after it is written.
struct Verschwinden : db::CommitHook {
    void afterWrite(const db::RowChange& change, db::CommitContext& context) override {
        // The list doubles as a latch: once it holds an id, later inserts pass untouched, so
        // exactly one line disappears.
        if (change.table->name != u"stueckliste" || change.kind != db::RowChangeKind::Inserted || !geloescht.isEmpty())
            return;
        geloescht << change.id;
        // Plain SQL removes the row physically instead of setting row_deleted, so the copy cannot
        // find its own line again when it comes back to it.
        context.database().exec(s("DELETE FROM stueckliste WHERE stu_nid = ?"), {change.id});
    }
    // Ids removed so far; clear it before using the hook again, because the object is static and
    // outlives a test run on one engine.
    QList<qint64> geloescht;
};
// Sessions get a pointer to this object from a lambda that has long returned, so it needs static
// lifetime.
Verschwinden& verschwinden() {
    static Verschwinden hook;
    return hook;
}

// Holds the database, the sample product and the calling session for both tests, plus helpers that
// insert rows and return their ids.
class ArtikelKopie : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale", "postexte",
                                       "kalkpara", "artzusatz", "auftrag", "auftragdetail", "adtzusatz", "zwerte", "zpositionen"});
        // The copy needs a registered explosion to resolve components; without one it reports
        // "Stücklistenauflösung nicht verfügbar" and returns 0, as the second test shows.
        articles::bom::registerBomServices();
        buildProduct();
    }
    void TearDown() override {
        // The explosion is registered globally, not per fixture, so it is cleared here to keep it
        // from reaching the next test.
        frame::setBomExplosion({});
        ArticleTenant::TearDown();
    }

public:
    // The cases of the tables reach the fixture through a reference.
    using ArticleTenant::db;
    using ArticleTenant::messages;
    using ArticleTenant::scalar;
    using ArticleTenant::insert;
    using ArticleTenant::session;

    qint64 artikel(QVariantMap v) { return insert(s("artikel"), s("art_nid"), v); }
    // The three arguments are set last and win over equal keys in v. A komponente of 0 makes a
    // line without a component, such as outside work described by stu_cartbez.
    qint64 zeile(qint64 owner, qint64 komponente, double menge, QVariantMap v = {}) {
        v.insert(s("stu_nartid"), owner);
        v.insert(s("stu_nuartid"), komponente);
        v.insert(s("stu_nmenge"), menge);
        return insert(s("stueckliste"), s("stu_nid"), v);
    }
    qint64 zeit(qint64 owner, QVariantMap v) {
        v.insert(s("sol_nartid"), owner);
        return insert(s("sollzeit"), s("sol_nid"), v);
    }
    void zusatz(qint64 a, QVariantMap v) {
        v.insert(s("arz_nartid"), a);
        insert(s("artzusatz"), s("arz_nid"), v);
    }

    // The product P: a component C of two levels (C -> D x2 -> E x3), an outside-work line on
    // the article itself and one on the line of C, two set times (the second refers to the
    // first), laser, cutting, characteristic group and member, a text and costing factors.
    void buildProduct() {
        // Built from the bottom up, because each line needs the ids of both its owner and its
        // component.
        e = artikel({{s("art_ckbez"), s("Schraube")}, {s("art_nfert"), 0}});
        d = artikel({{s("art_ckbez"), s("Platte")}, {s("art_nfert"), 0}});
        // The units 11 and 12 exist on C but not on the line that uses it, so a case can see them
        // being filled in from the component.
        c = artikel({{s("art_ckbez"), s("Baugruppe")}, {s("art_nfert"), 2}, {s("art_neinid"), 11}, {s("art_neinid2"), 12}});
        zeile(d, e, 3);
        zeile(c, d, 2);
        // The stock of 9 must never show up in a copy: a new article is expected with 0, an
        // existing target with its own stock.
        p = artikel({{s("art_ckbez"), s("Rahmen")}, {s("art_nnr"), s("P-1")}, {s("art_nfert"), 1}, {s("art_nbestand"), 9},
                     {s("art_mbezkunde"), s("Frame")}});
        lc = zeile(p, c, 4, {{s("stu_cpos"), s("010")}});
        // stu_nstuid has two meanings by sign: a negative value is an article id (here -p, the
        // article itself), a positive one the id of a line, as for lc below.
        lself = zeile(p, 0, 1, {{s("stu_cartbez"), s("Verzinken")}, {s("stu_nstuid"), -p}, {s("stu_cpos"), s("020")}});
        lline = zeile(p, 0, 1, {{s("stu_cartbez"), s("Lackieren")}, {s("stu_nstuid"), lc}, {s("stu_cpos"), s("030")}});
        s1 = zeit(p, {{s("sol_nte"), 5}, {s("sol_narbid"), 1}});
        // Carries two references that the copy has to relink: sol_nsolid to the set time s1 and
        // sol_nstuid to the line lc.
        s2 = zeit(p, {{s("sol_ntr"), 7}, {s("sol_nsolid"), s1}, {s("sol_nstuid"), lc}});
        // masartikel has no separate article column; its key mar_nid is the article id, so the row
        // is written with the id given.
        db->exec(s("INSERT INTO masartikel (mar_nid, mar_nb) VALUES (?, ?)"), {p, 100});
        insert(s("artschneid"), s("asc_nid"), {{s("asc_nartid"), p}, {s("asc_nma2id"), 3}});
        // Group and member are rows of the same table, joined by mer_nparent, so the group's id
        // must be known first.
        const qint64 gruppe = insert(s("merkmale"), s("mer_nid"), {{s("mer_nartid"), p}, {s("mer_cbez"), s("Maße")}});
        insert(s("merkmale"), s("mer_nid"), {{s("mer_nartid"), p}, {s("mer_cbez"), s("Länge")}, {s("mer_nparent"), gruppe}});
        insert(s("postexte"), s("pot_nid"), {{s("pot_nartid"), p}, {s("pot_cname"), s("Hinweis")}});
        insert(s("kalkpara"), s("kal_nid"), {{s("kal_nartid"), p}, {s("kal_npara1"), 12.5}});
    }

    // Opens a session on first use and keeps a caller that a case has set up itself, which lets a
    // case hand over unsaved rows. The session stays open afterwards so its cursors can be
    // examined; a second call without a reset finds the buffers of the first. Returns the target's
    // id, or 0 when the copy failed.
    qint64 kopieren(KopieAufruf a, const KopieEinstellungen& einst = {}) {
        if (!caller)
            caller = session();
        return articles::copy_artikel(*caller, a, einst);
    }
    // Appends a further AND condition, so the statement must already end inside a WHERE clause and
    // may not have an ORDER BY. Rows flagged as deleted are not counted; the literal for false
    // depends on the engine.
    int anzahl(const char* sql, const QVariantList& params = {}) {
        return scalar(s(sql) + s(" AND row_deleted = ") + db->falseLiteral(), params).toInt();
    }
    QVariant wert(const char* sql, const QVariantList& params) { return scalar(s(sql), params); }
    // Every table's rows and versions: equal before and after means nothing was written.
    QString stand() {
        QString out;
        for (const char* t : {"artikel", "stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale", "postexte",
                              "kalkpara", "auftragdetail", "adtzusatz", "histuser"}) {
            // SUM over an empty table is null, hence COALESCE. Rows flagged as deleted are
            // deliberately not filtered out here: an insert shows in the count and a change of
            // row_version in the sum.
            QSqlQuery q = db->exec(s("SELECT COUNT(*), COALESCE(SUM(row_version), 0) FROM %1").arg(s(t)));
            q.next();
            out += s("%1:%2/%3 ").arg(s(t), q.value(0).toString(), q.value(1).toString());
        }
        return out;
    }
    // Lines of an article: (component, cumulated quantity, parent is a top line of it).
    QStringList linien(qint64 a) {
        QSqlQuery q = db->exec(s("SELECT l.stu_nuartid, l.stu_nmenge, l.stu_nstuid2 FROM stueckliste l WHERE l.stu_nartid = ? "
                                 "AND l.row_deleted = ") + db->falseLiteral() + s(" ORDER BY l.stu_nid"),
                               {a});
        // Reads the result to its end first, so the parent lookups below do not run while this
        // query is still open.
        std::vector<std::tuple<QString, double, qint64>> zeilen;
        while (q.next())
            zeilen.emplace_back(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toLongLong());
        QStringList out;
        for (const auto& [komponente, menge, parent] : zeilen) {
            QString oben = s("top");
            // A stu_nstuid2 of null, 0 or less counts as a top line; otherwise the parent is shown
            // by its component rather than its line id, which the case could not predict.
            if (parent > 0)
                oben = scalar(s("SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?"), {parent}).toString();
            // For example 12x6<7: component 12, quantity 6, below the line whose component is 7.
            out << s("%1x%2<%3").arg(komponente).arg(menge).arg(oben);
        }
        return out;
    }
    // A document with delivery date and one position for the article, with the engine.
    qint64 position(const QDate& lieferung, qint64 basis = 0, qint64 motor = 0) {
        const qint64 beleg = insert(s("auftrag"), s("auf_nid"), {{s("auf_dldate"), lieferung}});
        const qint64 pos = insert(s("auftragdetail"), s("adt_nid"),
                                  {{s("adt_naufid"), beleg}, {s("adt_npos"), s("2")}, {s("adt_nmenge"), 10},
                                   {s("adt_nartid2"), basis}, {s("adt_nbreit"), 120}, {s("adt_nhoch"), 80},
                                   {s("adt_ndick"), 3}, {s("adt_ngew"), 2.5}});
        // Written even without an engine, in which case adz_nmotorid is 0.
        insert(s("adtzusatz"), s("adz_nid"), {{s("adz_nadtid"), pos}, {s("adz_nmotorid"), motor}});
        return pos;
    }
    // A component serviced for the engine in the given year, with its interval and valid type.
    qint64 wartungsteil(qint64 motor, int jahr, int intervall, const char* typ) {
        const qint64 k = artikel({{s("art_ckbez"), s("Filter")}});
        zusatz(k, {{s("arz_nintervall"), intervall}, {s("arz_cmotortyp"), s(typ)}});
        // The past service is an ordinary document dated 1 May of the given year, with a position
        // for the part and the same engine; year plus interval is then what the tour planning
        // cases weigh against the delivery year.
        const qint64 alt = insert(s("auftrag"), s("auf_nid"), {{s("auf_dldate"), QDate(jahr, 5, 1)}});
        const qint64 pos = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), alt}, {s("adt_nartid2"), k}});
        insert(s("adtzusatz"), s("adz_nid"), {{s("adz_nadtid"), pos}, {s("adz_nmotorid"), motor}});
        return k;
    }
    // The type is not a column of the engine but a row in zwerte pointing to it. An empty typ
    // writes no such row, which gives an engine without a type.
    qint64 motor(const char* typ) {
        const qint64 m = insert(s("zpositionen"), s("zpo_nid"), {});
        if (*typ)
            insert(s("zwerte"), s("zwe_nid"), {{s("zwe_nzpoid"), m}, {s("zwe_nzfeid"), 66}, {s("zwe_cwert"), s(typ)}});
        return m;
    }
    // Positions the copy left in the caller's buffer.
    int gepuffertePositionen() {
        const db::Cursor* pos = caller ? caller->cursor(s("auftragdetail")) : nullptr;
        int n = 0;
        for (int r = 0; pos && r < pos->rowCount(); ++r)
            n += pos->rowAt(r).appended ? 1 : 0;
        return n;
    }

    // The session the copy runs in; it owns the cursors the cases inspect, so pointers and
    // references taken from it end with a reset.
    std::unique_ptr<db::DataSession> caller;
    qint64 p = 0, c = 0, d = 0, e = 0, lc = 0, lself = 0, lline = 0, s1 = 0, s2 = 0;
};

// A case gets the fixture as a parameter instead of capturing it; the name appears in the trace of
// a failure.
struct Fall {
    const char* name;
    std::function<void(ArtikelKopie&)> pruefen;
};

// The cases run in this order on the same data. P is only ever read as a source, and each case
// checks ids it made itself or compares a state before and after.
TEST_P(ArtikelKopie, EdgeCasesOfTheCopy) {
    const std::vector<Fall> faelle = {
        {"onto itself nothing changes",
         [](ArtikelKopie& t) {
             const QString vorher = t.stand();
             EXPECT_EQ(t.kopieren({.ncopy = t.p, .nartikel = t.p}), t.p);
             EXPECT_EQ(t.stand(), vorher);
         }},
        {"suffixes by kind",
         [](ArtikelKopie& t) {
             const qint64 kalk = t.artikel({{s("art_ckbez"), s("Kalk")}, {s("art_nfert"), 4}});
             const qint64 laser = t.artikel({{s("art_ckbez"), s("Blech")}, {s("art_nfert"), 3}});
             // Kinds 3 and 4 keep name and kind when copied with subtype 0. P has kind 1: with
             // subtype 0 it gets " - Kopie" and stays 1, with subtype 4 it gets " - Kalk." and
             // becomes 4.
             struct { qint64 quelle; int art; const char* kbez; int nfert; } tabelle[] = {
                 {t.p, 0, "Rahmen - Kopie", 1}, {t.p, 4, "Rahmen - Kalk.", 4},
                 {kalk, 0, "Kalk", 4},          {laser, 0, "Blech", 3}};
             for (const auto& z : tabelle) {
                 const qint64 neu = t.kopieren({.ncopy = z.quelle, .nsubtype = z.art});
                 ASSERT_NE(neu, 0);
                 EXPECT_EQ(t.wert("SELECT art_ckbez FROM artikel WHERE art_nid = ?", {neu}).toString(), s(z.kbez));
                 EXPECT_EQ(t.wert("SELECT art_nfert FROM artikel WHERE art_nid = ?", {neu}).toInt(), z.nfert) << z.kbez;
             }
         }},
        {"a laser calculation becomes a laser part under laserteile_neu",
         [](ArtikelKopie& t) {
             const qint64 laser = t.artikel({{s("art_ckbez"), s("Blech")}, {s("art_nfert"), 3}});
             KopieEinstellungen neu;
             neu.laserteileNeu = true;
             const qint64 ziel = t.kopieren({.ncopy = laser}, neu);
             EXPECT_EQ(t.wert("SELECT art_nfert FROM artikel WHERE art_nid = ?", {ziel}).toInt(), 5);
             // The counter-check with default settings: the same source keeps kind 3.
             EXPECT_EQ(t.wert("SELECT art_nfert FROM artikel WHERE art_nid = ?", {t.kopieren({.ncopy = laser})}).toInt(), 3);
         }},
        {"No keeps the target's calculation and overwrites its fields",
         [](ArtikelKopie& t) {
             // The target needs a line or set time of its own, otherwise there is no calculation
             // to ask about.
             const qint64 ziel = t.artikel({{s("art_ckbez"), s("Alt")}, {s("art_nbestand"), 4}});
             t.zeile(ziel, t.e, 8);
             t.zeit(ziel, {{s("sol_nte"), 1}});
             // The answer has to be queued before the call, since the copy asks while it runs.
             t.messages.answerMessage(frame::ResultNo);
             EXPECT_EQ(t.kopieren({.ncopy = t.p, .nartikel = ziel}), ziel);
             EXPECT_EQ(t.linien(ziel), QStringList{s("%1x8<top").arg(t.e)});
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ?", {ziel}), 1);
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM masartikel WHERE mar_nid = ?", {ziel}), 0);
             EXPECT_EQ(t.wert("SELECT art_ckbez FROM artikel WHERE art_nid = ?", {ziel}).toString(), s("Rahmen - Kopie"));
             EXPECT_EQ(t.wert("SELECT art_nbestand FROM artikel WHERE art_nid = ?", {ziel}).toDouble(), 4.0) << "stock stays";
             const auto& gezeigt = t.messages.shown();
             // Counts everything shown so far in this test, so a case that shows a message cannot
             // be placed before this one.
             ASSERT_EQ(gezeigt.size(), 1u);
             EXPECT_EQ(gezeigt[0].title, s("bisherige Kalkulation löschen"));
             EXPECT_EQ(gezeigt[0].text, s("Es ist bereits eine Kalkulation vorhanden !\nSoll diese gelöscht werden ?"));
         }},
        {"a two-level component gives cumulated sub-lines",
         [](ArtikelKopie& t) {
             const qint64 ziel = t.kopieren({.ncopy = t.p});
             const QString top = s("%1").arg(t.c);
             // Quantities are per piece of C, not per piece of P: D is 2, E is 2 x 3 = 6, and the
             // 4 of the line of C is not multiplied in. Both hang directly below C, though E
             // belongs to D. The two outside-work lines have component 0 and count as top, because
             // linien reads stu_nstuid2 and not stu_nstuid.
             QStringList erwartet{s("%1x4<top").arg(t.c), s("%1x2<%2").arg(t.d).arg(top), s("%1x6<%2").arg(t.e).arg(top),
                                  s("0x1<top"), s("0x1<top")};
             QStringList linien = t.linien(ziel);
             // Both lists are sorted, so the order in which the copy writes the lines is not part
             // of the expectation.
             erwartet.sort();
             linien.sort();
             EXPECT_EQ(linien, erwartet);
             // units of the component where the line has none
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = ? AND "
                                "stu_neinid = 11 AND stu_neinid2 = 12",
                                {ziel, t.c}),
                       1);
             EXPECT_EQ(t.wert("SELECT art_nbestand FROM artikel WHERE art_nid = ?", {ziel}).toDouble(), 0.0);
         }},
        {"no lines: one line with the position's dimensions",
         [](ArtikelKopie& t) {
             const qint64 basis = t.artikel({{s("art_ckbez"), s("Blech roh")}, {s("art_nek"), 12.5}});
             const qint64 leer = t.artikel({{s("art_ckbez"), s("Leer")}});
             const qint64 pos = t.position(QDate(2024, 1, 1), basis);
             const qint64 ziel = t.kopieren({.ncopy = leer, .nsubtype = 4, .nadtid = pos});
             // The line takes the position's base article with quantity 1; the position's own
             // quantity of 10 is not carried over. Its dimensions come from the position, its
             // stu_nek of 12.5 from the base article.
             EXPECT_EQ(t.linien(ziel), QStringList{s("%1x1<top").arg(basis)});
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nbreit = 120 AND "
                                "stu_nhoch = 80 AND stu_ndick = 3 AND stu_ngew = 2.5 AND stu_nek = 12.5 AND stu_nkalk1 = 1",
                                {ziel}),
                       1);
             EXPECT_EQ(t.wert("SELECT art_nadtid FROM artikel WHERE art_nid = ?", {ziel}).toLongLong(), pos);
         }},
        {"tour planning filters the lines",
         [](ArtikelKopie& t) {
             // status 2: no line
             const qint64 neben = t.artikel({{s("art_ckbez"), s("Neben")}});
             t.zusatz(neben, {{s("arz_nemissionstatus"), 2}});
             t.zeile(neben, t.e, 1);
             EXPECT_TRUE(t.linien(t.kopieren({.ncopy = neben})).isEmpty());
             // status 1: the lines become positions of the document, filtered by the engine
             const qint64 m = t.motor("V8");
             // Three parts that differ in one filter each: the first by its due year 2021 + 3 =
             // 2024 with no type restriction, the other two by type alone, as their 2000 + 0 is
             // long past.
             const qint64 faellig2024 = t.wartungsteil(m, 2021, 3, "");
             const qint64 passend = t.wartungsteil(m, 2000, 0, "V8-Turbo");
             const qint64 fremd = t.wartungsteil(m, 2000, 0, "V6");
             const qint64 haupt = t.artikel({{s("art_ckbez"), s("Anlage")}});
             t.zusatz(haupt, {{s("arz_nemissionstatus"), 1}});
             for (const qint64 k : {faellig2024, passend, fremd})
                 t.zeile(haupt, k, 1);
             struct { QDate lieferung; qint64 motor; int positionen; } tabelle[] = {
                 {QDate(2023, 6, 1), 0, 3},  // no engine: every line
                 {QDate(2023, 6, 1), m, 1},  // 2021 + 3 > 2023, V6 is not a V8: only the V8-Turbo part
                 {QDate(2024, 6, 1), m, 2},  // due in 2024: taken
                 {QDate(2024, 6, 1), t.motor(""), 3},  // engine without type: no type drops a line
             };
             for (const auto& z : tabelle) {
                 // A fresh session per row; otherwise the positions appended by the previous row
                 // would still be in the buffer and be counted again.
                 t.caller.reset();
                 const qint64 pos = t.position(z.lieferung, 0, z.motor);
                 ASSERT_NE(t.kopieren({.ncopy = haupt, .nsubtype = 4, .nadtid = pos}), 0);
                 EXPECT_EQ(t.gepuffertePositionen(), z.positionen) << z.lieferung.year();
             }
         }},
        {"lines become flat positions in the caller's buffer",
         [](ArtikelKopie& t) {
             const qint64 komp = t.artikel({{s("art_ckbez"), s("Komp")}, {s("art_nnr"), s("K-1")}, {s("art_nvk"), 7.5}});
             // With art_lstk set, copying as a calculation for a position turns the lines into
             // positions instead of lines of the new article.
             const qint64 quelle = t.artikel({{s("art_ckbez"), s("Satz")}, {s("art_lstk"), true}, {s("art_mbezkunde"), s("Set")}});
             t.zeile(quelle, komp, 3, {{s("stu_cpos"), s("010")}});
             t.zeile(quelle, 0, 2, {{s("stu_cpos"), s("020")}, {s("stu_cartbez"), s("Montage")}});
             const qint64 pos = t.position(QDate(2024, 1, 1));
             // The caller holds the main position renumbered, not saved.
             t.caller = t.session();
             // Opened under the name auftragdetail, so the copy works on this same cursor and its
             // unsaved values.
             db::Cursor& p = t.caller->openTable(s("auftragdetail"), s("auftragdetail"), db::OpenSpec::byKey(s("adt_nid"), pos));
             p.first();
             // The database still says 2. Sub-positions numbered 5.x therefore prove that the copy
             // read the buffer and not the stored row.
             p.setValue(s("adt_npos"), s("5"));
             const int vorher = t.scalar(s("SELECT COUNT(*) FROM auftragdetail")).toInt();
             const qint64 ziel = t.kopieren({.ncopy = quelle, .nsubtype = 4, .nadtid = pos});
             ASSERT_NE(ziel, 0);
             EXPECT_TRUE(t.linien(ziel).isEmpty()) << "the lines went into positions";
             EXPECT_EQ(t.scalar(s("SELECT COUNT(*) FROM auftragdetail")).toInt(), vorher) << "the caller saves them";
             QStringList positionen;
             for (int r = 0; r < p.rowCount(); ++r) {
                 if (!p.rowAt(r).appended)
                     continue;
                 auto v = [&](const char* f) { return p.value(r, p.fieldIndex(s(f))); };
                 // Text columns are trimmed because they may come back padded; the last two fields
                 // show the internal flag and whether the row hangs below the main position.
                 positionen << s("%1 %2 %3x%4 %5 %6 %7").arg(v("adt_npos").toString(), v("adt_cprodukt").toString().trimmed(),
                                                           v("adt_nmenge").toString(), v("adt_cartnr").toString().trimmed(),
                                                           v("adt_nvk").toString(), v("adt_lintpos").toBool() ? s("intern") : s("-"))
                                   .arg(v("adt_nadtid").toInt() == pos ? s("unter") : s("?"));
             }
             // Number is the main position's 5, a dot and the line's stu_cpos. Quantity is line
             // times position: 3 x 10 = 30 and 2 x 10 = 20. Montage has no component, hence the
             // empty article number and the price 0.00.
             EXPECT_EQ(positionen, (QStringList{s("5.010 Komp 30.000xK-1 7.50 intern unter"),
                                                s("5.020 Montage 20.000x 0.00 intern unter")}));
             // The reads below name no row and so use the current one; the cursor is first set to
             // the main position.
             p.locateById(pos);
             EXPECT_EQ(p.value(s("adt_mbezkunde")).toString(), s("Set"));
             EXPECT_EQ(p.value(s("adt_npos")).toString(), s("5")) << "the caller's row stays current";
             const db::Cursor* st = t.caller->cursor(articles::kOldIdsSt);
             ASSERT_TRUE(st);
             ASSERT_EQ(st->rowCount(), 2);
             // For a line that became a position the mapping records the position in cur_nadtid
             // and leaves new at 0, as there is no copied line.
             EXPECT_NE(st->value(0, st->fieldIndex(s("cur_nadtid"))).toInt(), 0);
             EXPECT_EQ(st->value(0, st->fieldIndex(s("new"))).toInt(), 0);
         }},
        {"sub-positions wanted but not a calculation: neither lines nor positions",
         [](ArtikelKopie& t) {
             const qint64 quelle = t.artikel({{s("art_ckbez"), s("Satz")}, {s("art_lstk"), true}});
             t.zeile(quelle, t.e, 3);
             t.insert(s("kalkpara"), s("kal_nid"), {{s("kal_nartid"), quelle}});
             const qint64 pos = t.position(QDate(2024, 1, 1));
             KopieEinstellungen an;
             an.unterposSchalter = true;
             // Subtype 1 is not a calculation, so the switch holds back the lines without creating
             // positions. Other parts are still copied, as the kalkpara row shows.
             const qint64 ziel = t.kopieren({.ncopy = quelle, .nsubtype = 1, .nadtid = pos}, an);
             ASSERT_NE(ziel, 0);
             EXPECT_TRUE(t.linien(ziel).isEmpty());
             EXPECT_EQ(t.gepuffertePositionen(), 0);
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ?", {ziel}), 1);
         }},
        {"a calculation takes its components' set times onto their lines",
         [](ArtikelKopie& t) {
             const qint64 komp = t.artikel({{s("art_ckbez"), s("Frästeil")}});
             t.zeit(komp, {{s("sol_nte"), 4}});
             t.zeit(komp, {{s("sol_narbid"), 9}});  // no times at all
             t.zeit(komp, {{s("sol_nte"), 6}, {s("sol_nstuid2"), 77}});  // an expanded time of a sub-assembly
             const qint64 quelle = t.artikel({{s("art_ckbez"), s("Teil")}});
             t.zeit(quelle, {{s("sol_narbid"), 3}});  // the source's own, taken though empty
             t.zeile(quelle, komp, 1);
             // The component has three set times: one is expected on the line by default and two
             // with alleSollzeiten, so neither setting takes all three. The source's own time is
             // expected once either way.
             struct { bool alle; int eigene, amTeil; } tabelle[] = {{false, 1, 1}, {true, 1, 2}};
             for (const auto& z : tabelle) {
                 KopieEinstellungen e;
                 e.alleSollzeiten = z.alle;
                 const qint64 ziel = t.kopieren({.ncopy = quelle, .nsubtype = 4}, e);
                 // One row is certain here, because the component has no lines of its own that the
                 // explosion could add.
                 const qint64 linie = t.scalar(s("SELECT stu_nid FROM stueckliste WHERE stu_nartid = ?"), {ziel}).toLongLong();
                 EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_nstuid = 0", {ziel}), z.eigene);
                 EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_nstuid = ? AND sol_nstuid2 = ?",
                                    {ziel, linie, linie}),
                           z.amTeil)
                     << z.alle;
                 t.caller.reset();
             }
         }},
        {"references are relinked to the copies",
         [](ArtikelKopie& t) {
             // The target starts with a line of E, so the question comes up, and its removal can
             // be told apart from the new sub-line for E.
             const qint64 ziel = t.artikel({{s("art_ckbez"), s("Ziel")}});
             t.zeile(ziel, t.e, 1);
             t.messages.answerMessage(frame::ResultYes);
             ASSERT_EQ(t.kopieren({.ncopy = t.p, .nartikel = ziel}), ziel);
             // Top lines only, and none flagged as deleted, so this is the copy of lc that the
             // relinked references must name.
             const QVariant kopieC = t.scalar(s("SELECT stu_nid FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = ? "
                                                "AND stu_nstuid2 <= 0 AND row_deleted = ") + t.db->falseLiteral(),
                                             {ziel, t.c});
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_cartbez = 'Verzinken' AND "
                                "stu_nstuid = ?",
                                {ziel, -ziel}),
                       1) << "outside work on the article names the target";
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_cartbez = 'Lackieren' AND "
                                "stu_nstuid = ?",
                                {ziel, kopieC}),
                       1) << "outside work on a line names its copy";
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = ?", {ziel, t.e}), 1)
                 << "Yes removed the old line; the copy of E is the sub-line";
             const qint64 neuS1 = t.scalar(s("SELECT sol_nid FROM sollzeit WHERE sol_nartid = ? AND sol_nte = 5"), {ziel}).toLongLong();
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_nsolid = ? AND sol_nstuid = ?",
                                {ziel, neuS1, kopieC}),
                       1) << "set time refers to the copied set time and line";
             // Uses scalar rather than anzahl: the appended row_deleted has no table prefix and
             // would be ambiguous between m and g.
             EXPECT_EQ(t.scalar(s("SELECT COUNT(*) FROM merkmale m JOIN merkmale g ON g.mer_nid = m.mer_nparent WHERE "
                                  "m.mer_nartid = ? AND g.mer_nartid = ?"),
                                {ziel, ziel}).toInt(),
                       1) << "the characteristic's group is the copied group";
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM masartikel WHERE mar_nid = ? AND mar_nb = 100", {ziel}), 1);
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM artschneid WHERE asc_nartid = ? AND asc_nma2id = 3", {ziel}), 1);
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM postexte WHERE pot_nartid = ? AND pot_nadtid = 0", {ziel}), 1);
             EXPECT_EQ(t.anzahl("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ? AND kal_npara1 = 12.5", {ziel}), 1);
             // The mapping cursors list the set times and the lines with their copies.
             const db::Cursor* ids = t.caller->cursor(articles::kOldIds);
             const db::Cursor* st = t.caller->cursor(articles::kOldIdsSt);
             ASSERT_TRUE(ids && st);
             // Two set times, s1 and s2; the five lines below are the three of P plus D and E from
             // the explosion of C.
             EXPECT_EQ(ids->rowCount(), 2);
             EXPECT_EQ(st->rowCount(), 5);
             bool s1Gefunden = false;
             // Searches all rows for the pair of s1 and its copy, so the order of the mapping does
             // not matter.
             for (int r = 0; r < ids->rowCount(); ++r)
                 s1Gefunden |= ids->value(r, ids->fieldIndex(s("old"))).toInt() == t.s1 &&
                               ids->value(r, ids->fieldIndex(s("new"))).toInt() == neuS1;
             EXPECT_TRUE(s1Gefunden);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.pruefen(*this);
        caller.reset();
        // A failed ASSERT inside a lambda leaves only that lambda, so the loop has to stop by
        // itself.
        if (HasFatalFailure())
            return;
    }
}

// Each case must return 0, leave counts and versions as they were and show a message containing
// the given text.
TEST_P(ArtikelKopie, BadInputWritesNothing) {
    struct Boese {
        const char* name;
        std::function<void(ArtikelKopie&)> vorbereiten;
        KopieAufruf aufruf;
        const char* meldung;
        // Placed last with a default, so cases with ordinary settings can leave it out.
        KopieEinstellungen einstellungen = {};
    };
    const qint64 ziel = artikel({{s("art_ckbez"), s("Ziel")}, {s("art_nfert"), 1}});
    const qint64 satz = artikel({{s("art_ckbez"), s("Satz")}, {s("art_lstk"), true}});
    zeile(satz, e, 2);
    const qint64 pos = position(QDate(2024, 1, 1));
    KopieEinstellungen unterpos;
    unterpos.unterposSchalter = true;
    const std::vector<Boese> faelle = {
        {"source 0", {}, {.ncopy = 0, .nartikel = ziel}, "ncopy darf nicht 0 sein"},
        {"a line vanishing mid-copy",
         [](ArtikelKopie&) {
             verschwinden().geloescht.clear();
             // Applies to sessions opened from now on; it reaches the copy because caller is empty
             // and kopieren opens a new one.
             db::DataSession::setSessionSetup([](db::DataSession& session) { session.pipeline().add(&verschwinden()); });
         },
         {.ncopy = p, .nartikel = ziel},
         "-Nicht gefunden"},
        {"a cycle met in the explosion",
         [](ArtikelKopie&) {
             // Replaces the registered explosion by one that throws; the exception must not leave
             // the copy but arrive as its message.
             frame::setBomExplosion([](db::DataSession&, qint64) { throw std::runtime_error("Zyklus in der Stückliste"); });
         },
         {.ncopy = p, .nartikel = ziel},
         "Zyklus in der Stückliste"},
        {"no explosion registered",
         [](ArtikelKopie&) { frame::setBomExplosion({}); },
         {.ncopy = p},
         "Stücklistenauflösung nicht verfügbar"},
        {"sub-positions without their service",
         [](ArtikelKopie&) {},
         {.ncopy = satz, .nsubtype = 4, .nadtid = pos},
         "Stückliste als Unterpositionen nicht verfügbar",
         unterpos},
    };
    for (const Boese& f : faelle) {
        SCOPED_TRACE(f.name);
        // Registered anew each round, because the cases replace or clear the explosion.
        articles::bom::registerBomServices();
        if (f.vorbereiten)
            f.vorbereiten(*this);
        // Taken after the preparation, so only the copy itself can make a difference.
        const QString vorher = stand();
        const std::size_t gezeigt = messages.shown().size();
        EXPECT_EQ(kopieren(f.aufruf, f.einstellungen), 0);
        // Removed before any check can leave the test, so no later session gets the deleting hook.
        db::DataSession::setSessionSetup({});
        EXPECT_EQ(stand(), vorher);
        // Must stop the test on failure, since back() below needs at least one message.
        ASSERT_GT(messages.shown().size(), gezeigt);
        EXPECT_TRUE(messages.shown().back().text.contains(s(f.meldung))) << messages.shown().back().text.toStdString();
        // After a failure no mapping may remain that names lines which were never kept; a cursor
        // not opened at all is fine too.
        const db::Cursor* st = caller->cursor(articles::kOldIdsSt);
        EXPECT_TRUE(!st || st->rowCount() == 0);
        caller.reset();
    }
}

// Both tests run once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelKopie, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
