// A bill of material entered as sub-positions of a sales position, and the compounded surcharges.
#include "tests/articles/ArticleTenant.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/Zuschlag.h"
#include "articles/bom/Registration.h"
#include "sales/subpos/StuecklisteUnterpositionen.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"

#include <QFile>
#include <QSqlQuery>

namespace mivo::test {
namespace {

using articles::Decimal;
using namespace articles::rechnen;

// Costing routines of the fixture: labour from the set times at their rates, 10 % on top.
articles::KalkDienste fixtureDienste() {
    // The three routines below replace real costing with sums that can be worked out by hand, so
    // the prices expected in the tests follow from the times, rates and factors entered by
    // quelle().
    articles::KalkDienste d;
    // Sums time x rate x quantity / 60 over the rows of the given cursor. A row is rounded to
    // cents before it is added, so the total is a sum of rounded amounts: 30 minutes at 60 with
    // quantity 1 give 30.00.
    d.zeitKalkulieren = [](db::DataSession& s, const articles::ZeitKalkAufruf& a) {
        articles::ZeitErgebnis e;
        const db::Cursor& t = *s.cursor(a.sollzeitAlias);
        for (int r = 0; r < t.rowCount(); ++r)
            e.lohn = add(e.lohn, runden(div(mul(mul(t.value(r, t.fieldIndex("sol_nte")).toDecimal(),
                                                    t.value(r, t.fieldIndex("sol_nstdsatz")).toDecimal()),
                                                t.value(r, t.fieldIndex("sol_nmenge")).toDecimal()),
                                            zahl(60)),
                                        2));
        return e;
    };
    // Ignores the article id and only multiplies the amount, so costing factors stored for an
    // article cannot move the expected prices. A line of 50 x 1.2 = 60.00 becomes 66.00, and 30.00
    // of labour becomes 33.00.
    d.kalkzuschlaege = [](db::DataSession&, qint64, const Decimal& betrag) {
        return articles::KalkZuschlaege{runden(mul(betrag, *Decimal::parse(u"1.1")), 2), {}};
    };
    // Finds the sheet by its name, so the test must have created that article first, as quelle()
    // does; without it the id would be 0. The new article links back to the position (art_nadtid)
    // and to the component (art_nartid3). The 1.5 comes back as the position's weight per piece.
    d.laserKalkulation = [](db::DataSession& s, qint64 komponente, qint64 adtid) {
        const qint64 blech = s.database()
                                 .scalar("SELECT art_nid FROM artikel WHERE art_ckbez = 'Blech S235'")
                                 .toLongLong();
        const qint64 id = s.insertRow("artikel", {{"art_nfert", 3}, {"art_nadtid", adtid}, {"art_nartid3", komponente}});
        return articles::LaserKalkulation{id, blech, *Decimal::parse(u"1.5")};
    };
    return d;
}

// Runs against each engine of the suite. A test calls quelle() to enter the source, or builds its
// own articles, then opens a session, runs the explosion and reads the written rows back through
// positionen() and zaehlen(). The id members link these steps: quelle() fills them, and main also
// keeps the starting position out of the results.
class Unterpositionen : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"stueckliste", "sollzeit", "stugrp", "kalkpara", "auftrag", "auftragdetail", "adtzusatz",
                                 "bestell", "schluesselmarke", "adresse", "artlager", "lagerplatz", "lagerpl2",
                                 "lagerbewegungen", "fehlerprotokoll"});
        // The costing routines are set before the services are registered. A test that swaps a
        // routine repeats both calls in this order.
        articles::setKalkDienste(fixtureDienste());
        articles::bom::registerBomServices();
        // Positions written by the run are expected to carry this unit's id in adt_neinid.
        stueck = unit("Stk", 4);
    }
    void TearDown() override {
        // Routines and explosion are held outside the fixture, so they would outlast the test and
        // reach the next one if they were not cleared here. The base class is torn down last,
        // mirroring SetUp().
        articles::setKalkDienste({});
        frame::setBomExplosion({});
        ArticleTenant::TearDown();
    }
    qint64 artikel(QVariantMap v) { return insert("artikel", "art_nid", std::move(v)); }
    // The four fixed fields are inserted after the caller's map and replace equal keys in it, so v
    // is only for further fields such as prices, factors and attachments.
    qint64 zeile(qint64 art, const char* pos, qint64 component, double menge, QVariantMap v = {}) {
        v.insert("stu_nartid", art);
        v.insert("stu_cpos", pos);
        v.insert("stu_nuartid", component);
        v.insert("stu_nmenge", menge);
        return insert("stueckliste", "stu_nid", std::move(v));
    }
    // The quantity is fixed at 1, so the row costs te x satz / 60 before the surcharge.
    void zeit(qint64 art, double te, double satz) {
        insert("sollzeit", "sol_nid", {{"sol_nartid", art}, {"sol_nte", te}, {"sol_nstdsatz", satz}, {"sol_nmenge", 1}});
    }
    // Points the context at a file in the test's folder, so it must run before the code that reads
    // the setting. Opening it for writing replaces earlier content, and zeilen must bring its own
    // line ends. A failed ASSERT leaves only this helper; the calling test goes on.
    void globaleEinstellungen(const QByteArray& zeilen) {
        const QString ini = folder.filePath(QStringLiteral("mivoglob.ini"));
        context->context().paths.cmivoglobini = ini;
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Systemeinstellungen]\r\n" + zeilen);
    }

    // Main position 2 (quantity 10) of a source with work steps of its own and the lines
    // 010 (material), 020 (an assembly entered as sub-positions, with a work step of its own and
    // a laser part under it), 030 (an assembly shown in the production proposal list) and 040
    // (an assembly at price 0 whose line goes into its position's calculation).
    void quelle() {
        const qint64 auf = insert("auftrag", "auf_nid", {});
        // The source is a plain article; its own work step from zeit() below becomes the
        // production row 2.000.
        src = artikel({{"art_ckbez", "Maschine"}, {"art_nfert", 1}});
        const qint64 k1 = artikel({{"art_ckbez", "Rohr"}, {"art_nnr", "R-1"}, {"art_cteil", "Z-7"}, {"art_cdatei", "A.DXF"}});
        const qint64 bg = artikel({{"art_ckbez", "Baugruppe"}, {"art_nnr", "BG-1"}, {"art_lstk", true}});
        // art_nfert 5 marks the component that goes through the laser routine; the test without
        // that routine fails on this one.
        const qint64 lt = artikel({{"art_ckbez", "Laserteil"}, {"art_nfert", 5}});
        // Has art_lstk like the assembly above and a child line below, so art_lprodstu alone
        // explains why 2.030 gets no sub-positions.
        const qint64 ps = artikel({{"art_ckbez", "Vorschlag"}, {"art_lstk", true}, {"art_lprodstu", true}});
        // The id is not kept: the fixture's laser routine looks the sheet up by this exact name.
        artikel({{"art_ckbez", "Blech S235"}});
        // Source: 60 minutes at 60 give 60.00, with 10 % 66.00. Assembly: 30 minutes give 30.00,
        // then 33.00.
        zeit(src, 60, 60);
        zeit(bg, 30, 60);
        // The attachments repeat the component's A.DXF in lower case, which lets the first test
        // see that the merged list drops the duplicate.
        l010 = zeile(src, "010", k1, 4, {{"stu_nek", 50}, {"stu_npreis", 50}, {"stu_nkalk1", 1.2}, {"stu_manhang", "a.dxf\rB.DXF"}});
        // This factor has no price of its own to act on; it compounds with the 1.1 of the laser
        // line under it: 200 x 1.10 = 220.00, x 1.05 = 231.00.
        l020 = zeile(src, "020", bg, 3, {{"stu_nkalk1", 1.05}});
        zeile(src, "030", ps, 1);
        laser = zeile(bg, "010", lt, 2, {{"stu_nek", 200}, {"stu_npreis", 200}, {"stu_nkalk1", 1.1}});
        zeile(ps, "010", k1, 1);
        const qint64 gk = artikel({{"art_ckbez", "Gestell"}});
        const qint64 k2 = artikel({{"art_ckbez", "Strebe"}});
        // Has the same pair of factors as 020 and its laser part, but its component lacks
        // art_lstk, so the child goes into a calculation instead of becoming a position.
        l040 = zeile(src, "040", gk, 1, {{"stu_nkalk1", 1.05}});
        // The quantity 2 differs from the 1 expected in the calculation, so a quantity copied over
        // unchanged would be noticed.
        l040010 = zeile(gk, "010", k2, 2, {{"stu_nek", 200}, {"stu_npreis", 200}, {"stu_nkalk1", 1.1}});
        // A calculation that exists before the run. The production test passes it in; the first
        // test leaves it out when it checks the calculations newly made.
        kalk = artikel({{"art_nfert", 4}, {"art_ckbez", "Kalkulation"}});
        // The position number becomes the prefix of the new ones (2.010), and the quantity
        // multiplies those of the lines: 10 x 4 = 40.
        main = insert("auftragdetail", "adt_nid",
                      {{"adt_naufid", auf}, {"adt_npos", "2"}, {"adt_nmenge", 10}, {"adt_cprodukt", "Maschine"},
                       {"adt_cartnr", "M-1"}});
    }
    // The members stand in the order of the columns selected in positionen(), which fills them by
    // place; change both together.
    struct Pos {
        QString npos;
        double menge, vk, vko, ntz, gew;
        QString produkt;
        qint64 nartid;
        bool lprodstu;
    };
    // Ordering by id gives the order in which the run wrote the positions, so the expected lists
    // also fix that order: 2.000 comes last although its number sorts first.
    std::vector<Pos> positionen() {
        std::vector<Pos> out;
        QSqlQuery q = db->exec("SELECT adt_npos, adt_nmenge, adt_nvk, adt_nvko, adt_ntz, adt_ngew, adt_cprodukt, adt_nartid, "
                               "adt_lprodstu FROM auftragdetail WHERE adt_nid <> ? ORDER BY adt_nid",
                               {main});
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                           q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toString(), q.value(7).toLongLong(),
                           q.value(8).toBool()});
        return out;
    }
    qint64 zaehlen(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toLongLong(); }

    // Zero until quelle() sets them. The cycle test does without quelle() and sets only main.
    qint64 stueck = 0, src = 0, l010 = 0, l020 = 0, l040 = 0, l040010 = 0, laser = 0, kalk = 0, main = 0;
};

TEST_P(Unterpositionen, AssemblyBecomesNumberedSubPositionsWithProductionRowsAndPrices) {
    quelle();
    // Two rows for one article, so copying just the first would leave the calculations with one
    // row and fail the count below.
    insert("kalkpara", "kal_nid", {{"kal_nartid", src}, {"kal_npara1", 12.5}});
    insert("kalkpara", "kal_nid", {{"kal_nartid", src}, {"kal_npara1", 3}});
    auto s = session();
    // The arguments are the main position, the source article, an existing calculation (0: none)
    // and the production mode.
    ASSERT_TRUE(sales::stuecklisteAlsUnterpositionen(*s, {main, src, 0, false}))
        << messages.shownTexts().join("; ").toStdString();
    const std::vector<Pos> p = positionen();
    struct Expected {
        const char* npos;
        double menge, vk, vko, ntz;
        const char* produkt;
    };
    const std::vector<Expected> expected = {
        {"2.010", 40, 66, 66, 0, "Rohr"},                    // 50 x 1.2 in its calculation, 10 % on top
        {"2.020", 30, 0, 0, 0, "Baugruppe"},                 // carries sub-positions: no price
        {"2.020.010", 60, 231, 200, 15.5, "Laserteil"},      // 10 x 3 x 2; 200 x 1.10 x 1.05
        {"2.020.000", 10, 33, 33, 0, "Fertigung für Baugruppe"},  // its own 30 minutes at 60
        {"2.030", 10, 0, 0, 0, "Vorschlag"},                 // shown in the proposal list: no children
        {"2.040", 10, 0, 0, 0, "Gestell"},                   // its line priced 0
        {"2.000", 10, 66, 66, 0, "Fertigung für Maschine"},  // the source's own 60 minutes
    };
    // Must stop the test on a mismatch: the loop and the later p[2] and p[4] index without a
    // further check.
    ASSERT_EQ(p.size(), expected.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(expected[i].npos);
        EXPECT_EQ(p[i].npos, QString::fromUtf8(expected[i].npos));
        EXPECT_DOUBLE_EQ(p[i].menge, expected[i].menge);
        EXPECT_DOUBLE_EQ(p[i].vk, expected[i].vk);
        EXPECT_DOUBLE_EQ(p[i].vko, expected[i].vko);
        EXPECT_DOUBLE_EQ(p[i].ntz, expected[i].ntz);
        EXPECT_EQ(p[i].produkt, QString::fromUtf8(expected[i].produkt));
    }
    EXPECT_TRUE(p[4].lprodstu);
    // p[2] is 2.020.010. The weight stays at one piece and is not multiplied by its quantity of
    // 60.
    EXPECT_DOUBLE_EQ(p[2].gew, 1.5) << "the laser part's weight per piece";
    EXPECT_EQ(scalar("SELECT adt_cmaterial FROM auftragdetail WHERE adt_npos = '2.020.010'").toString(), "Blech S235");
    EXPECT_EQ(scalar("SELECT adt_czgnr FROM auftragdetail WHERE adt_npos = '2.010'").toString(), "Z-7");
    EXPECT_EQ(scalar("SELECT adt_mdatei FROM auftragdetail WHERE adt_npos = '2.010'").toString(), "A.DXF\rB.DXF")
        << "the component's files and the line's attachments, each once, case ignored";

    // Every position has its side row; each position without sub-positions its own calculation
    // bound to it, holding its line (quantity 1, compounded factor) or its work steps.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM adtzusatz z JOIN auftragdetail d ON d.adt_nid = z.adz_nadtid"), 7);
    // The source's costing factors go with each calculation made in the run.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM artikel a WHERE a.art_nfert = 4 AND a.art_nid <> ? AND (SELECT COUNT(*) FROM "
                      "kalkpara k WHERE k.kal_nartid = a.art_nid AND k.kal_npara1 IN (12.5, 3)) <> 2",
                      {kalk}),
              0);
    // The factors are copied, not moved: the source keeps its own two rows.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ?", {src}), 2);
    // Asks for the link in both directions. The later queries look into these four: 2.010, 2.040,
    // 2.020.000 and 2.000. The article made by the fixture's laser routine has art_nfert 3 and is
    // left out by the filter.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM artikel a JOIN auftragdetail d ON d.adt_nartid = a.art_nid AND a.art_nadtid = d.adt_nid "
                      "WHERE a.art_nfert = 4"),
              4);
    // A component without sub-positions takes its children into its position's calculation:
    // quantity 1, hung under the copied line, the factor compounded with four decimals (price 0:
    // factor 1).
    const qint64 kalk040 = scalar("SELECT adt_nartid FROM auftragdetail WHERE adt_npos = '2.040'").toLongLong();
    // stu_nstuid2 holds the id of the line above. The copied top line has 0 there, and the child
    // is found below through this line's id.
    const qint64 kopie040 = scalar("SELECT stu_nid FROM stueckliste WHERE stu_nartid = ? AND stu_nstuid2 = 0", {kalk040}).toLongLong();
    EXPECT_EQ(dec(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", {kopie040}).toString().toUtf8().constData()),
              dec("1"));
    // The source line had quantity 2 and factor 1.1. Its copy has quantity 1 and 1.10 x 1.05 =
    // 1.155. A factor cut to two decimals would give 232.00 on 200 instead of 231.00.
    EXPECT_EQ(dec(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nartid = ? AND stu_nstuid2 = ? AND stu_nmenge = 1",
                         {kalk040, kopie040})
                      .toString()
                      .toUtf8()
                      .constData()),
              dec("1.155"))
        << "200 x 1.10 x 1.05 = 231.00: not cut to 1.16";
    // The line's quantity 4 has already gone into the position's 40, so the calculation holds the
    // cost of a single piece.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM stueckliste s JOIN auftragdetail d ON d.adt_nartid = s.stu_nartid "
                      "WHERE d.adt_npos = '2.010' AND s.stu_nmenge = 1 AND s.stu_nkalk1 = 1.2"),
              1);
    // One step each: the assembly's under 2.020.000, the source's under 2.000. A step copied twice
    // would raise the count.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM sollzeit t JOIN auftragdetail d ON d.adt_nartid = t.sol_nartid "
                      "WHERE d.adt_npos IN ('2.020.000', '2.000')"),
              2);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM auftragdetail WHERE adt_lintpos = ? AND adt_neinid = ? AND adt_nid <> ?",
                      {true, stueck, main}),
              7);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join("; ").toStdString();
}

TEST_P(Unterpositionen, ProductionModeWithUnterposGivesQuantitiesWithoutPrices) {
    quelle();
    // Written after the source and before the run, so the run finds the setting.
    globaleEinstellungen("unterpos=1\r\n");
    auto s = session();
    ASSERT_TRUE(sales::stuecklisteAlsUnterpositionen(*s, {main, src, kalk, true}))
        << messages.shownTexts().join("; ").toStdString();
    const std::vector<Pos> p = positionen();
    // In the first test 2.010, 2.020.010, 2.020.000 and 2.000 were written as well; the first two
    // have no children and the others are production rows. The size is asserted because p[0] to
    // p[2] follow.
    ASSERT_EQ(p.size(), 3u) << "lines without children make no positions, no production rows";
    EXPECT_EQ(p[0].npos, QStringLiteral("2.020"));
    EXPECT_EQ(p[1].npos, QStringLiteral("2.030"));
    EXPECT_EQ(p[2].npos, QStringLiteral("2.040"));
    for (const Pos& x : p)
        EXPECT_DOUBLE_EQ(x.vk, 0) << x.npos.toStdString();
    // Looks for the component, not the line id, because the copy in the calculation is a new line
    // with an id of its own.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = "
                      "(SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?)",
                      {kalk, l010}),
              1)
        << "the childless top line goes into the main position's calculation";
    // With no 2.020.000 row in this mode, the step must hang on the article bound to 2.020 itself.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ?", {p[0].nartid}), 1)
        << "the assembly's calculation carries its work step";
}

TEST_P(Unterpositionen, AMissingRoutineMidRunLeavesNothingWritten) {
    quelle();
    articles::KalkDienste ohneLaser = fixtureDienste();
    ohneLaser.laserKalkulation = nullptr;  // met only at 2.020.010, after 2.010 and 2.020
    articles::setKalkDienste(ohneLaser);
    // Registered again after the routines change, in the order SetUp() uses.
    articles::bom::registerBomServices();
    // Counted after quelle() has written its rows, so a later difference can only come from the
    // run.
    const qint64 articles = zaehlen("SELECT COUNT(*) FROM artikel"), lines = zaehlen("SELECT COUNT(*) FROM stueckliste");
    auto s = session();
    EXPECT_FALSE(sales::stuecklisteAlsUnterpositionen(*s, {main, src, 0, false}));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Laserkalkulation nicht verfügbar")});
    // Only the main position is left: 2.010 and 2.020, handled before the failure, must be gone
    // too.
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM auftragdetail"), 1);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM adtzusatz"), 0);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM artikel"), articles);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM stueckliste"), lines);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM histuser"), 0);
    // Nothing may wait in the session either, or a later save could still write half of the run.
    EXPECT_FALSE(s->hasPendingChanges());
}

TEST_P(Unterpositionen, CycleOrMissingExplosionWritesNothing) {
    const qint64 auf = insert("auftrag", "auf_nid", {});
    const qint64 a = artikel({{"art_ckbez", "A"}, {"art_nnr", "A-1"}});
    // Like the assembly in quelle(), B has art_lstk, so the run has to go down into it and meets A
    // again.
    const qint64 b = artikel({{"art_ckbez", "B"}, {"art_nnr", "B-1"}, {"art_lstk", true}});
    zeile(a, "010", b, 1);
    zeile(b, "010", a, 1);
    main = insert("auftragdetail", "adt_nid", {{"adt_naufid", auf}, {"adt_npos", "1"}, {"adt_nmenge", 1}});
    const qint64 articles = zaehlen("SELECT COUNT(*) FROM artikel");
    auto s = session();
    EXPECT_FALSE(sales::stuecklisteAlsUnterpositionen(*s, {main, a, 0, false}));
    // Exactly one message for the cycle; the assertion also makes front() below valid.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shownTexts().front().contains("Kreis")) << messages.shownTexts().front().toStdString();
    // Same session and articles, but no explosion: the message is now about the missing routine
    // and no longer about the cycle.
    frame::setBomExplosion({});
    EXPECT_FALSE(sales::stuecklisteAlsUnterpositionen(*s, {main, a, 0, false}));
    EXPECT_EQ(messages.shownTexts().back(), QStringLiteral("rekursion nicht verfügbar"));
    // Article 0 is refused without a message. The explosion is still unset here, so a run that got
    // as far as asking for it would have added a third message.
    EXPECT_FALSE(sales::stuecklisteAlsUnterpositionen(*s, {main, 0, 0, false})) << "no article";
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM auftragdetail"), 1);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM adtzusatz"), 0);
    EXPECT_EQ(zaehlen("SELECT COUNT(*) FROM artikel"), articles);
    EXPECT_FALSE(s->hasPendingChanges());
}

TEST_P(Unterpositionen, SurchargesCompoundInCentsWithFourDecimals) {
    // Line 3 (200.00, factor 1.10) under line 2 (1.05) under line 1 (no factor).
    const std::vector<articles::ZuschlagGlied> lines = {{1, 0, Decimal()}, {2, 1, dec("1.05")}, {3, 2, dec("1.10")}};
    // Article 77 need not exist, since the factors are looked up by its id alone. The 0 in adt's
    // costing row must yield no factor: kostenfaktoren() returns just 12.5 / 100 = 0.125.
    const qint64 mitFaktoren = insert("kalkpara", "kal_nid", {{"kal_nartid", 77}, {"kal_npara1", 12.5}, {"kal_npara3", 0}});
    struct Case {
        const char* name;
        qint64 line;
        const char* price;
        std::vector<Decimal> factors;
        const char* rate;
    };
    // The rate is the total surcharge relative to the price, with amounts rounded to cents at each
    // step. In the last case 100.00 becomes 105.00, then 118.125 rounds to 118.13, giving 0.1813.
    // At price 0 there is nothing to relate it to, and the rate is 0.
    const std::vector<Case> cases = {
        {"two levels", 3, "200.00", {}, "0.1550"},            // 220.00, then 231.00
        {"price 0", 3, "0", {}, "0"},
        {"no factor on the chain", 1, "200.00", {}, "0"},
        {"costing factor of 12.5 %", 1, "200.00", articles::kostenfaktoren(*db, 77), "0.1250"},  // not 0.13
        {"line and costing factor", 2, "100.00", {dec("0.125")}, "0.1813"},  // 105.00, then 118.13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(articles::calculateAddition(lines, c.line, dec(c.price), c.factors), dec(c.rate));
    }
    std::vector<Decimal> rates;
    articles::getAddition(lines, 3, rates);
    EXPECT_EQ(rates, (std::vector<Decimal>{dec("0.10"), dec("0.05")}));
    EXPECT_EQ(articles::kostenfaktoren(*db, 77), std::vector<Decimal>{dec("0.125")});
    EXPECT_TRUE(articles::kostenfaktoren(*db, 0).empty());
    (void)mitFaktoren;
}

// Value-parameterised tests run only once instantiated; this makes one run of each test per
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, Unterpositionen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
