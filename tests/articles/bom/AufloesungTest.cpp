// The explosion over all levels: rows, quantities, structure positions, set times, cycles.
#include "tests/articles/bom/BomTenant.h"

#include "articles/Unterstueckliste.h"
#include "articles/bom/Aufloesung.h"

namespace mivo::test {
namespace {

using articles::bom::RekursionAufruf;

// Holds a bill of three levels and a helper that explodes it and keeps the session, so that a test
// can read both result cursors afterwards.
class Aufloesung : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        // A holds 2 × B (pos 10), B holds 3 × C (pos 2), C holds 1 × D (pos 1); A also has a
        // free-text line (pos 20) and a stored sub-line that must never show.
        c = artikel("C-1", {{"art_nbestand", 1500000000.0}, {"art_llager", true}});
        d = artikel("D-1");
        // The stock, the store flag and the lot size 4 are set to be found again in the rows for B
        // and in its set times.
        b = artikel("B-1", {{"art_nbestand", 5}, {"art_llager", true}, {"art_nmenge", 4}});
        a = artikel("A-1");
        lB = zeile(a, b, 2, "10", {{"stu_nsort", 1}});
        // Component 0 makes this a free-text line: it is listed, but there is no article to go
        // down into.
        lFrei = zeile(a, 0, 1, "20", {{"stu_nsort", 2}, {"stu_cartbez", "Lackieren"}});
        // `stu_nstuid2` makes it a stored sub-line of the B line. Listing it would show C twice,
        // once from here and once from B's own bill.
        zeile(a, c, 9, "10.1", {{"stu_nstuid2", lB}});
        lC = zeile(b, c, 3, "2");
        lD = zeile(c, d, 1, "1");
        // Tied to no line, so the explosion fills in the line through which B was reached.
        zeitB = zeit(b, 1.5);
        zeit(b, 2, {{"sol_nstuid", 12}});
        zeit(b, 7, {{"sol_nbaugr", a}});  // a copy belonging to an assembly: never taken
        zeit(b, 3, {{"sol_nlasid", 5}});  // a laser time: only when asked for
        zeit(a, 1);
    }
    // Each call works in a new session, which replaces the one before. References got from
    // `stckl()` or `zeiten()` earlier do not outlive the call.
    articles::bom::RekursionErgebnis explodieren(RekursionAufruf aufruf) {
        auto s = session();
        sess = std::move(s);
        return articles::bom::rekursion(*sess, aufruf);
    }
    // Without a quantity the field stays empty, which is not the same as 0: empty counts as 1.
    RekursionAufruf von(qint64 artikelId, std::optional<db::Decimal> menge = std::nullopt) {
        RekursionAufruf r;
        r.artikel = artikelId;
        r.menge = menge;
        return r;
    }
    const db::Cursor& stckl() const { return *sess->cursor("curStckl"); }
    const db::Cursor& zeiten() const { return *sess->cursor("curSollzeit"); }
    QString feld(const db::Cursor& c, int row, const char* name) const { return c.value(row, c.fieldIndex(name)).toString().trimmed(); }
    QString zahl(const db::Cursor& c, int row, const char* name) const { return dtext(c.value(row, c.fieldIndex(name))); }

    // Owns both result cursors, so it has to live as long as they are read.
    std::unique_ptr<db::DataSession> sess;
    qint64 a = 0, b = 0, c = 0, d = 0, lB = 0, lFrei = 0, lC = 0, lD = 0, zeitB = 0;
};

// The quantities multiply down the path: 5 × 2 = 10 for B, 10 × 3 = 30 for C, 30 × 1 = 30 for D.
// The positions are joined with dots in the same way, 10, then 10.2, then 10.2.1.
TEST_P(Aufloesung, RowsFollowTheStructureDepthFirstWithCumulatedQuantities) {
    ASSERT_TRUE(explodieren(von(a, dec("5"))).ok);
    const db::Cursor& st = stckl();
    // `parent` is the line one level up, `mainparent` the level-0 line of the branch and `baugr`
    // the article whose bill holds the line. On level 0 the parent is 0 and the line is its own
    // `mainparent`.
    struct Erwartet {
        qint64 nid;
        const char *stufe, *menge, *struktpos;
        qint64 parent, mainparent, baugr;
        const char* bestand;
        bool lager;
    };
    const Erwartet rows[] = {
        {lB, "0", "10", "10", 0, lB, a, "5", true},
        {lC, "1", "30", "10.2", lB, lB, b, "0", true},  // stock above 999,999,999 counts 0
        {lD, "2", "30", "10.2.1", lC, lB, c, "0", false},
        {lFrei, "0", "5", "20", 0, lFrei, a, "0", false},
    };
    ASSERT_EQ(st.rowCount(), 4) << "sub-lines never appear, free-text lines have no rows beneath";
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(st.value(r, st.fieldIndex("stu_nid")).toInt(), rows[r].nid);
        EXPECT_EQ(zahl(st, r, "stufe"), rows[r].stufe);
        // The level stands in two columns, which must agree.
        EXPECT_EQ(zahl(st, r, "stu_nstufe"), rows[r].stufe);
        EXPECT_EQ(zahl(st, r, "stu_nmenge"), rows[r].menge);
        EXPECT_EQ(feld(st, r, "struktpos"), rows[r].struktpos);
        EXPECT_EQ(st.value(r, st.fieldIndex("parent")).toInt(), rows[r].parent);
        EXPECT_EQ(st.value(r, st.fieldIndex("mainparent")).toInt(), rows[r].mainparent);
        EXPECT_EQ(st.value(r, st.fieldIndex("stu_nbaugr")).toInt(), rows[r].baugr);
        EXPECT_EQ(zahl(st, r, "bestand"), rows[r].bestand);
        EXPECT_EQ(st.value(r, st.fieldIndex("lager")).toBool(), rows[r].lager);
    }
    // The C line was stored without a sort value; the 1 comes from the B line above it.
    EXPECT_EQ(st.value(1, st.fieldIndex("stu_nsort")).toInt(), 1) << "rows beneath carry their level-0 line's sort value";

    const db::Cursor& t = zeiten();
    ASSERT_EQ(t.rowCount(), 3) << "the assembly copy and the laser time are left out";
    EXPECT_EQ(t.value(0, t.fieldIndex("sol_nartid")).toInt(), a) << "the article's own set times come first";
    EXPECT_EQ(zahl(t, 0, "sol_nmenge"), "5");
    // The article itself was not reached through a line, so its own time names none.
    EXPECT_EQ(t.value(0, t.fieldIndex("sol_nstuid")).toInt(), 0);
    EXPECT_EQ(t.value(1, t.fieldIndex("sol_nid")).toInt(), zeitB);
    // 1.5 per piece times the 10 pieces of B.
    EXPECT_EQ(zahl(t, 1, "sol_nmenge"), "15");
    EXPECT_EQ(t.value(1, t.fieldIndex("sol_nstuid")).toInt(), lB) << "an unbound set time takes the line it was reached through";
    EXPECT_EQ(t.value(1, t.fieldIndex("sol_nbaugr")).toInt(), b);
    // The lot size is taken from B's `art_nmenge` and does not change the quantity.
    EXPECT_EQ(zahl(t, 1, "losgroesse"), "4");
    EXPECT_EQ(t.value(1, t.fieldIndex("parent")).toInt(), lB);
    EXPECT_EQ(t.value(1, t.fieldIndex("mainparent")).toInt(), lB);
    EXPECT_EQ(t.value(2, t.fieldIndex("sol_nstuid")).toInt(), 12) << "a bound set time keeps its line";
    EXPECT_EQ(zahl(t, 0, "losgroesse"), "1") << "a lot size of 0 counts 1";
}

TEST_P(Aufloesung, EdgeCasesOfTheCall) {
    struct Fall {
        const char* name;
        // A function and not a finished call, so that a case can set its flags in place.
        std::function<RekursionAufruf()> aufruf;
        bool ok;
        int zeilen, zeitenAnzahl;
        // Null where no row is expected, so that row 0 is not read.
        const char* ersteMenge;
    };
    const qint64 leer = artikel("E-1");
    zeit(leer, 2);
    // Row counts for the bill stay the same across the flags; the set times tell them apart.
    // `laserzeiten` alone covers level 0, where A has no laser time, so 3 remain. With
    // `laserWeitergeben` B's laser time is reached too, which makes 4.
    const Fall faelle[] = {
        {"omitted quantity is 1", [&] { return von(a); }, true, 4, 3, "2"},
        {"quantity 0 gives 0", [&] { return von(a, dec("0")); }, true, 4, 3, "0"},
        {"without set times", [&] { auto r = von(a, dec("1")); r.ohneZeiten = true; return r; }, true, 4, 0, "2"},
        {"laser times asked for", [&] { auto r = von(a, dec("1")); r.laserzeiten = true; return r; }, true, 4, 3, "2"},
        {"laser times passed one level down", [&] { auto r = von(a, dec("1")); r.laserzeiten = true; r.laserWeitergeben = true; return r; }, true, 4, 4, "2"},
        {"an empty bill keeps its own set times", [&] { return von(leer, dec("3")); }, true, 0, 1, nullptr},
        {"article 0 without header", [&] { return von(0, dec("1")); }, false, 0, 0, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(explodieren(f.aufruf()).ok, f.ok);
        // Must hold for the failing call as well, since callers read the cursors without a further
        // test.
        ASSERT_NE(sess->cursor("curStckl"), nullptr) << "both cursors are made in any case";
        EXPECT_EQ(stckl().rowCount(), f.zeilen);
        EXPECT_EQ(zeiten().rowCount(), f.zeitenAnzahl);
        if (f.ersteMenge) {
            EXPECT_EQ(zahl(stckl(), 0, "stu_nmenge"), f.ersteMenge);
        }
    }
    // Run once more, because the last case of the loop has left another session behind. The own
    // time of 2 is multiplied by the quantity, 2 × 3 = 6.
    explodieren(von(leer, dec("3")));
    EXPECT_EQ(zahl(zeiten(), 0, "sol_nmenge"), "6");
}

// With nothing to put in front, the child keeps "2" and not ".2", and the level below goes on from
// there with "2.1".
TEST_P(Aufloesung, AnEmptyLevelZeroPositionLeavesTheChildrenTheirOwn) {
    const qint64 x = artikel("X-1");
    zeile(x, b, 1, "");
    ASSERT_TRUE(explodieren(von(x, dec("1"))).ok);
    EXPECT_EQ(feld(stckl(), 0, "struktpos"), "");
    EXPECT_EQ(feld(stckl(), 1, "struktpos"), "2");
    EXPECT_EQ(feld(stckl(), 2, "struktpos"), "2.1");
}

// The guard against cycles looks at the path down to a line and not at all the articles seen so
// far. B ends its first branch before the second begins, so it is exploded again, with 1 × 3 = 3
// and 2 × 3 = 6 pieces of C.
TEST_P(Aufloesung, ASharedAssemblyIsExplodedAtEveryPlace) {
    const qint64 x = artikel("X-1");
    zeile(x, b, 1, "1", {{"stu_nsort", 1}});
    zeile(x, b, 2, "2", {{"stu_nsort", 2}});
    ASSERT_TRUE(explodieren(von(x, dec("1"))).ok);
    ASSERT_EQ(stckl().rowCount(), 6);
    EXPECT_EQ(zahl(stckl(), 1, "stu_nmenge"), "3");
    EXPECT_EQ(zahl(stckl(), 4, "stu_nmenge"), "6");
    EXPECT_EQ(feld(stckl(), 5, "struktpos"), "2.2.1");
    EXPECT_EQ(zeiten().rowCount(), 4) << "B's two set times at each place";
}

TEST_P(Aufloesung, AnOrderHeaderTakesItsOwnLinesOnLevelZero) {
    // An order header has lines of its own. They are stored with article 0 and refer to the header
    // through `stu_nst2id`.
    const qint64 kopf = insert("stueckliste2", "st2_nid", {{"st2_cbez", "Auftrag 7"}});
    const qint64 l = zeile(0, b, 2, "5", {{"stu_nst2id", kopf}});
    // The set time names article A but belongs to the header, and is found through the header.
    zeit(a, 4, {{"sol_nst2id", kopf}});
    // The article stays 0. That fails without a header, as the edge cases show, but is valid here.
    RekursionAufruf r;
    r.kopf = kopf;
    ASSERT_TRUE(explodieren(r).ok);
    ASSERT_EQ(stckl().rowCount(), 3);
    EXPECT_EQ(stckl().value(0, stckl().fieldIndex("stu_nid")).toInt(), l);
    EXPECT_EQ(feld(stckl(), 2, "struktpos"), "5.2.1") << "deeper levels read the components' own bills";
    EXPECT_EQ(zeiten().rowCount(), 3) << "the header's set time, then B's two";
    // An empty header is no error: the call succeeds and the list has no rows.
    const qint64 leer = insert("stueckliste2", "st2_nid", {{"st2_cbez", "leer"}});
    r.kopf = leer;
    ASSERT_TRUE(explodieren(r).ok);
    EXPECT_EQ(stckl().rowCount(), 0);
}

TEST_P(Aufloesung, UnsavedSetTimesOfTheCallerAreReadOnLevelZero) {
    // Opens the session itself, because `explodieren()` would make a new one in which the unsaved
    // row does not exist.
    auto s = session();
    db::Cursor& puffer = s->openTable("sollzeit", "sollzeit", db::OpenSpec::byKey("sol_nartid", a));
    // The row stays in the buffer and is not saved, so reading the table cannot find it.
    puffer.appendWithDefaults();
    puffer.setValue("sol_nartid", db::Value(a));
    puffer.setValue("sol_nmenge", db::Value::numeric(dec("2"), 2));
    RekursionAufruf r = von(a, dec("1"));
    r.ungespeicherteZeiten = true;
    ASSERT_TRUE(articles::bom::rekursion(*s, r).ok);
    // A's stored time, the unsaved one and the two of B.
    EXPECT_EQ(s->cursor("curSollzeit")->rowCount(), 4);
    // The same session and the same buffer; with the flag off, the stored rows alone count.
    r.ungespeicherteZeiten = false;
    ASSERT_TRUE(articles::bom::rekursion(*s, r).ok);
    EXPECT_EQ(s->cursor("curSollzeit")->rowCount(), 3);
}

TEST_P(Aufloesung, CyclesAreListedButNotDescendedInto) {
    struct Fall {
        const char* name;
        int laenge;
    };
    for (const Fall& f : {Fall{"A→B→A", 2}, Fall{"a ring of five", 5}}) {
        SCOPED_TRACE(f.name);
        std::vector<qint64> ring;
        for (int i = 0; i < f.laenge; ++i)
            ring.push_back(artikel(QStringLiteral("%1-R%2").arg(f.laenge).arg(i)));
        // The modulo makes the last article hold the first, which closes the ring.
        for (int i = 0; i < f.laenge; ++i)
            zeile(ring[std::size_t(i)], ring[std::size_t((i + 1) % f.laenge)], 2, "1");
        // The shown messages add up over the cases, so the count before the call is the base for
        // exactly one new message.
        const std::size_t vorher = messages.shown().size();
        const auto e = explodieren(von(ring[0], dec("1")));
        ASSERT_TRUE(e.ok);
        // In A→B→A the line to B is on level 0 and the line back to A on level 1. That second line
        // is listed and the descent stops there, which gives 2 rows.
        EXPECT_EQ(stckl().rowCount(), f.laenge) << "each line once, the closing line listed";
        EXPECT_EQ(zahl(stckl(), f.laenge - 1, "stufe"), QString::number(f.laenge - 1));
        ASSERT_EQ(e.kreise.size(), 1);
        QStringList kette;
        // Runs up to and including the length, so the chain ends with the article it began with,
        // such as "2-R0 → 2-R1 → 2-R0".
        for (int i = 0; i <= f.laenge; ++i)
            kette << QStringLiteral("%1-R%2").arg(f.laenge).arg(i % f.laenge);
        EXPECT_EQ(e.kreise.front(), kette.join(QStringLiteral(" → ")));
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, "Stückliste enthält einen Kreis: " + kette.join(QStringLiteral(" → ")));
        EXPECT_TRUE(errorLogText().contains(kette.join(QStringLiteral(" → "))));
    }
    // A line whose component is the article itself is listed, without a cycle to tell.
    const qint64 selbst = artikel("S-1");
    zeile(selbst, selbst, 1, "1");
    const std::size_t vorher = messages.shown().size();
    // The one line is on level 0 and is not gone into, and neither a chain nor a message results.
    const auto e = explodieren(von(selbst, dec("1")));
    EXPECT_EQ(stckl().rowCount(), 1);
    EXPECT_TRUE(e.kreise.isEmpty());
    EXPECT_EQ(messages.shown().size(), vorher);
}

// `rekursion_stl` lists what is stored beneath a single line and does not read the component's own
// bill, which would bring B's line for C.
TEST_P(Aufloesung, TheStoredSubLinesOfOneLine) {
    const qint64 kalk = artikel("K-1", {{"art_nfert", 4}});
    const qint64 top = zeile(kalk, b, 3, "10");
    const qint64 u1 = zeile(kalk, c, 2, "10.2", {{"stu_nstuid2", top}, {"stu_nmenge2", 3}, {"stu_nsort", 2}});
    // Stored second but sorted first, so it must be row 0. Its position lacks the prefix of the
    // upper line, and "7" becomes "10.7".
    const qint64 u2 = zeile(kalk, d, 1, "7", {{"stu_nstuid2", top}, {"stu_nmenge2", 3}, {"stu_nsort", 1}});
    sess = session();
    ASSERT_TRUE(articles::bom::rekursion_stl(*sess, 1, top, "10"));
    ASSERT_EQ(stckl().rowCount(), 2);
    EXPECT_EQ(stckl().value(0, stckl().fieldIndex("stu_nid")).toInt(), u2);
    EXPECT_EQ(feld(stckl(), 0, "struktpos"), "10.7");
    EXPECT_EQ(stckl().value(1, stckl().fieldIndex("stu_nid")).toInt(), u1);
    EXPECT_EQ(feld(stckl(), 1, "struktpos"), "10.2") << "a position that already carries the prefix keeps it once";
    // The stored `stu_nmenge` is taken as it is, without the 3 of the line above.
    EXPECT_EQ(zahl(stckl(), 1, "stu_nmenge"), "2") << "per unit of the top-level line";
    EXPECT_EQ(zahl(stckl(), 1, "stufe"), "1");
    EXPECT_EQ(stckl().value(1, stckl().fieldIndex("parent")).toInt(), top);
    // An unknown line fails, and it also clears the rows of the call before.
    EXPECT_FALSE(articles::bom::rekursion_stl(*sess, 1, 999999, ""));
    EXPECT_EQ(stckl().rowCount(), 0);
}

TEST_P(Aufloesung, TheRegisteredHooksRunTheSameExplosion) {
    sess = session();
    // Called without a quantity, so the first line shows its own 2; the call below with 5 gives
    // 10.
    ASSERT_TRUE(frame::explodeBom(*sess, a));
    EXPECT_EQ(stckl().rowCount(), 4);
    EXPECT_EQ(zahl(stckl(), 0, "stu_nmenge"), "2");
    EXPECT_EQ(zeiten().rowCount(), 3);
    ASSERT_TRUE(articles::rekursion(*sess, 0, a, dec("5")));
    EXPECT_EQ(zahl(stckl(), 0, "stu_nmenge"), "10");
}

TEST_P(Aufloesung, TheSubAssemblyCopyOfAnEmptyComponentLeavesEmptyLists) {
    const qint64 kalk = artikel("K-1", {{"art_nfert", 4}});
    const qint64 leer = artikel("L-1");
    const qint64 linie = zeile(kalk, leer, 2, "10");
    sess = session();
    // The component has neither lines nor set times, so nothing is copied and both cursors exist
    // without rows.
    ASSERT_TRUE(articles::unterstckl(*sess, leer, dec("2"), linie, kalk));
    ASSERT_NE(sess->cursor("curStckl"), nullptr);
    EXPECT_EQ(stckl().rowCount(), 0);
    EXPECT_EQ(zeiten().rowCount(), 0);
    // A component with lines is copied beneath the line, the explosion not being needed.
    ASSERT_TRUE(articles::unterstckl(*sess, b, dec("2"), linie, kalk));
    // The one line of B is copied, and its position "2" is put behind the "10" of the line it now
    // lies under.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nstuid2 = ?", {linie}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT stu_cpos FROM stueckliste WHERE stu_nstuid2 = ?", {linie}).toString().trimmed(), "10.2");
}

// A tree with levels, a component used at two places, a cycle closed twice and set times of
// every kind, exploded with and without the laser flags: every row of both cursors, in order.
class AufloesungsBaum : public BomTenant {
protected:
    // An expected bill row; the fields have the order of the columns in the table of the test.
    struct Zeile {
        qint64 nid;
        int stufe;
        const char* menge;
        qint64 parent, mainparent, baugr, sort;
        const char* struktpos;
    };
    // An expected set time. `stuid` is the line that the time itself names, `parent` the line
    // through which its article was reached; they differ for a time bound elsewhere.
    struct Zeit {
        qint64 nid, baugr;
        const char* menge;
        qint64 stuid;
        const char* los;
        qint64 parent, mainparent;
    };
    void SetUp() override {
        BomTenant::SetUp();
        // T: 2 (sort 1) × B, 1 (sort 2) × A... see the rows below; D holds B again (a cycle).
        l = artikel("L-1");
        c = artikel("C-1", {{"art_nmenge", 5}});
        d = artikel("D-1");
        b = artikel("B-1");
        a = artikel("A-1");
        t = artikel("T-1");
        // A has position 1 but sort value 2, B the other way round. B therefore comes first, which
        // shows that the sort value goes before the position.
        tA = zeile(t, a, 2, "1", {{"stu_nsort", 2}});
        tB = zeile(t, b, 1, "2", {{"stu_nsort", 1}});
        tFrei = zeile(t, 0, 1, "3", {{"stu_nsort", 3}});
        // Stored before the line for C although it is listed after it, so the order of storing
        // cannot pass for the right one.
        aB = zeile(a, b, 2, "2", {{"stu_nsort", 5}});
        aC = zeile(a, c, 3, "1", {{"stu_nsort", 5}});  // same sort: the position decides
        bC = zeile(b, c, 1, "1");
        bD = zeile(b, d, 2, "2");
        cL = zeile(c, l, 4, "1");
        // Closes the cycle B → D → B. As T holds B directly and also through A, the cycle is met
        // on two branches.
        dB = zeile(d, b, 1, "1");
        zeile(a, c, 7, "1.1", {{"stu_nstuid2", aC}});  // a stored sub-line: never listed
        zeitT = zeit(t, 1);
        zeitTLaser = zeit(t, 1, {{"sol_nlasid", 2}});
        zeitA = zeit(a, 2);
        zeitALaser = zeit(a, 1, {{"sol_nlasid", 3}});
        zeitASchritt = zeit(a, 1, {{"sol_nlasarbid", 4}});
        // The 99 must come back unchanged at both places where B is exploded, while `parent`
        // changes with the place.
        zeitB = zeit(b, 0.5, {{"sol_nstuid", 99}});
        // Stored before position 1 and expected after it, so the set times have to be sorted by
        // `sol_npos`.
        zeitC2 = zeit(c, 1, {{"sol_npos", 2}});
        zeitC1 = zeit(c, 3, {{"sol_npos", 1}});
        // D is first reached two levels below T. Flags that are passed down one level do not get
        // there, so this time is expected in none of the cases.
        zeitDLaser = zeit(d, 1, {{"sol_nlasid", 4}});
        // Tied to an assembly through `sol_nbaugr`, so it must be left out even where B is reached
        // through that very assembly.
        zeit(b, 9, {{"sol_nbaugr", a}});
    }
    std::unique_ptr<db::DataSession> sess;
    qint64 t = 0, a = 0, b = 0, c = 0, d = 0, l = 0;
    qint64 tA = 0, tB = 0, tFrei = 0, aB = 0, aC = 0, bC = 0, bD = 0, cL = 0, dB = 0;
    qint64 zeitT = 0, zeitTLaser = 0, zeitA = 0, zeitALaser = 0, zeitASchritt = 0, zeitB = 0, zeitC1 = 0, zeitC2 = 0, zeitDLaser = 0;
};

TEST_P(AufloesungsBaum, EveryRowOfBothCursorsInOrder) {
    // T is exploded 3 times. The path over A gives 3 × 2 = 6 of A, 6 × 3 = 18 of C and 18 × 4 = 72
    // of the article below it, and 6 × 2 = 12 of B. A line can occur more than once, with a level,
    // parent and quantity for each place.
    const std::vector<Zeile> zeilen = {
        {tB, 0, "3", 0, tB, t, 1, "2"},
        {bC, 1, "3", tB, tB, b, 1, "2.1"},
        {cL, 2, "12", bC, tB, c, 1, "2.1.1"},
        {bD, 1, "6", tB, tB, b, 1, "2.2"},
        {dB, 2, "6", bD, tB, d, 1, "2.2.1"},  // B stands on the path: listed, not descended
        {tA, 0, "6", 0, tA, t, 2, "1"},
        {aC, 1, "18", tA, tA, a, 2, "1.1"},
        {cL, 2, "72", aC, tA, c, 2, "1.1.1"},
        {aB, 1, "12", tA, tA, a, 2, "1.2"},
        {bC, 2, "12", aB, tA, b, 2, "1.2.1"},
        {cL, 3, "48", bC, tA, c, 2, "1.2.1.1"},
        {bD, 2, "24", aB, tA, b, 2, "1.2.2"},
        {dB, 3, "24", bD, tA, d, 2, "1.2.2.1"},
        {tFrei, 0, "3", 0, tFrei, t, 3, "3"},
    };
    struct Fall {
        const char* name;
        bool ohneZeiten, laser;
        std::vector<Zeit> zeiten;
    };
    // A time is multiplied by the pieces of its article at that place: B's 0.5 gives 1.5 for 3
    // pieces and 6 for 12, C's 3 gives 9, 54 and 36. Their order follows the descent, the
    // article's own times coming before those of its components.
    const Fall faelle[] = {
        {"plain",
         false,
         false,
         {
             {zeitT, t, "3", 0, "1", 0, 0},
             {zeitB, b, "1.5", 99, "1", tB, tB},
             {zeitC1, c, "9", bC, "5", bC, tB},
             {zeitC2, c, "3", bC, "5", bC, tB},
             {zeitA, a, "12", tA, "1", tA, tA},
             {zeitC1, c, "54", aC, "5", aC, tA},
             {zeitC2, c, "18", aC, "5", aC, tA},
             {zeitB, b, "6", 99, "1", aB, tA},
             {zeitC1, c, "36", bC, "5", bC, tA},
             {zeitC2, c, "12", bC, "5", bC, tA},
         }},
        {"laser flags passed one level down",
         false,
         true,
         {
             {zeitT, t, "3", 0, "1", 0, 0},
             {zeitTLaser, t, "3", 0, "1", 0, 0},
             {zeitB, b, "1.5", 99, "1", tB, tB},
             {zeitC1, c, "9", bC, "5", bC, tB},
             {zeitC2, c, "3", bC, "5", bC, tB},
             {zeitA, a, "12", tA, "1", tA, tA},
             {zeitALaser, a, "6", tA, "1", tA, tA},
             {zeitASchritt, a, "6", tA, "1", tA, tA},
             {zeitC1, c, "54", aC, "5", aC, tA},
             {zeitC2, c, "18", aC, "5", aC, tA},
             {zeitB, b, "6", 99, "1", aB, tA},
             {zeitC1, c, "36", bC, "5", bC, tA},
             {zeitC2, c, "12", bC, "5", bC, tA},
         }},
        {"without set times", true, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sess = session();
        RekursionAufruf r;
        r.artikel = t;
        r.menge = dec("3");
        r.ohneZeiten = f.ohneZeiten;
        // The three flags go together: the first lets in times with `sol_nlasid`, the second those
        // with `sol_nlasarbid`, and the third carries both one level down to A.
        r.laserzeiten = r.laserschritte = r.laserWeitergeben = f.laser;
        // Turns off the message to the user alone; the result and the error log still name the
        // cycle.
        r.kreisMelden = false;
        const std::size_t gemeldet = messages.shown().size();
        const auto e = articles::bom::rekursion(*sess, r);
        ASSERT_TRUE(e.ok);
        // One entry for each place where the cycle closes, once beneath B and once beneath A. The
        // chain begins at the repeated article, so T and A are not part of it.
        EXPECT_EQ(e.kreise, QStringList({"B-1 → D-1 → B-1", "B-1 → D-1 → B-1"}));
        EXPECT_EQ(messages.shown().size(), gemeldet) << "a caller that does not tell the user is not told";
        EXPECT_TRUE(errorLogText().contains("Stückliste enthält einen Kreis: B-1 → D-1 → B-1; B-1 → D-1 → B-1"));
        const db::Cursor& st = *sess->cursor("curStckl");
        ASSERT_EQ(st.rowCount(), int(zeilen.size()));
        for (int i = 0; i < st.rowCount(); ++i) {
            SCOPED_TRACE(i);
            const Zeile& z = zeilen[std::size_t(i)];
            // Reads by row index, which leaves the current row alone; its position is checked
            // after the loop.
            const auto v = [&](const char* name) { return st.value(i, st.fieldIndex(name)); };
            EXPECT_EQ(v("stu_nid").toInt(), z.nid);
            EXPECT_EQ(v("stufe").toInt(), z.stufe);
            EXPECT_EQ(v("stu_nstufe").toInt(), z.stufe);
            EXPECT_EQ(dtext(v("stu_nmenge")), z.menge);
            EXPECT_EQ(v("parent").toInt(), z.parent);
            EXPECT_EQ(v("mainparent").toInt(), z.mainparent);
            EXPECT_EQ(v("stu_nbaugr").toInt(), z.baugr);
            EXPECT_EQ(v("stu_nsort").toInt(), z.sort);
            EXPECT_EQ(v("struktpos").toString().trimmed(), z.struktpos);
        }
        EXPECT_EQ(st.position(), 0) << "the first row is current";
        const db::Cursor& zt = *sess->cursor("curSollzeit");
        ASSERT_EQ(zt.rowCount(), int(f.zeiten.size()));
        for (int i = 0; i < zt.rowCount(); ++i) {
            SCOPED_TRACE(i);
            const Zeit& z = f.zeiten[std::size_t(i)];
            const auto v = [&](const char* name) { return zt.value(i, zt.fieldIndex(name)); };
            EXPECT_EQ(v("sol_nid").toInt(), z.nid);
            EXPECT_EQ(v("sol_nbaugr").toInt(), z.baugr);
            EXPECT_EQ(dtext(v("sol_nmenge")), z.menge);
            EXPECT_EQ(v("sol_nstuid").toInt(), z.stuid);
            EXPECT_EQ(dtext(v("losgroesse")), z.los);
            EXPECT_EQ(v("parent").toInt(), z.parent);
            EXPECT_EQ(v("mainparent").toInt(), z.mainparent);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AufloesungsBaum, ::testing::ValuesIn(engines()), EngineParamName());

INSTANTIATE_TEST_SUITE_P(Engines, Aufloesung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
