/*
 * Runs the article master functions in the articles namespace on a tenant database, once per
 * engine from test::engines(): who holds a number, what each kind of article may do, the extension
 * row, and deletion. A test inserts rows through the fixture, calls a function and compares its
 * return value, or reads the tables back with scalar(). Functions that write are given a session,
 * while the number lookup takes the database itself. Expected values stand in tables inside the
 * tests, so a changed rule needs its table row changed as well.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelStamm.h"

using namespace mivo;
using test::dec;

namespace {

// UTF-8 matters here: the number test has umlauts in its literals, which a Latin-1 conversion
// would garble.
QString s(const char* t) { return QString::fromUtf8(t); }

class ArtikelStamm : public test::ArticleTenant {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the next line already uses db.
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artzusatz", "artikellng", "artikel_vpe", "artpreis", "postexte", "kalkpara",
                                       "artikel_aufgaben", "stueckliste", "sollzeit", "kategorie2"});
    }
    // Returns the art_nid of the new row. The defaults give a kind 0 article that is not retired,
    // so a test names only what deviates.
    qint64 artikel(const char* nnr, const char* crev, int art = 0, bool erledigt = false) {
        return insert(s("artikel"), s("art_nid"),
                      {{s("art_nnr"), s(nnr)}, {s("art_crev"), s(crev)}, {s("art_nfert"), art}, {s("art_lerledigt"), erledigt}});
    }
    // True if exactly one row with this key is not marked deleted; a marked row and a physically
    // missing one both give false. Table and key column are pasted into the SQL and must be
    // literals, while the id is bound.
    bool lebt(const char* table, const char* key, qint64 id) {
        return scalar(s("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND row_deleted = %3").arg(s(table), s(key), db->falseLiteral()),
                      {id})
                   .toInt() == 1;
    }
};

TEST_P(ArtikelStamm, NumberRule) {
    const qint64 a1 = artikel("Rohr-ärm", "");
    const qint64 a2 = artikel("B-2", "01");
    artikel("R-1", "", 0, true);
    artikel("K-4", "", 4);
    artikel("K-3", "", 3);
    const qint64 weg = artikel("D-1", "");
    // The mark is set by plain SQL instead of artikelLoeschen(), so this case depends only on the
    // lookup skipping marked rows.
    db->exec(s("UPDATE artikel SET row_deleted = %1 WHERE art_nid = ?").arg(db->trueLiteral()), {weg});
    const qint64 art7 = artikel("S-7", "", 7);
    // ausser is an article id to leave out of the lookup, with 0 leaving none out; erwartet is the
    // id of the holder, or 0 if the number is free. For example "b-2" with revision "01" finds a2,
    // stored as "B-2", but with an empty revision it finds nobody.
    struct { const char* nnr; const char* crev; qint64 ausser; qint64 erwartet; const char* warum; } tabelle[] = {
        {"ROHR-ÄRM", "", 0, a1, "case ignored, umlauts too"},
        {"Rohr-ärm", "02", 0, 0, "another revision is another article"},
        {"b-2", "01", 0, a2, "number and revision"},
        {"B-2", "", 0, 0, "without the revision"},
        {"r-1", "", 0, 0, "retired"},
        {"K-4", "", 0, 0, "calculation of a position"},
        {"K-3", "", 0, 0, "laser calculation of a position"},
        {"D-1", "", 0, 0, "deleted"},
        {"S-7", "", 0, art7, "kind 7 blocks its number"},
        {"Rohr-ärm", "", a1, 0, "the article itself"},
    };
    for (const auto& z : tabelle)
        EXPECT_EQ(articles::nummerVergebenAn(*db, s(z.nnr), s(z.crev), z.ausser), z.erwartet) << z.warum;
}

TEST_P(ArtikelStamm, KindsAndPriceUnit) {
    // The three flags are independent rules. Kinds 3 and 4 are bound and do not count for the
    // number, 99 is bound but counts, and 7 is unbound and counts yet gets no number itself.
    struct { int art; bool gebunden, zaehlt, nummer; } tabelle[] = {
        {0, false, true, true}, {1, false, true, true}, {2, false, true, true},  {3, true, false, false},
        {4, true, false, false}, {5, false, true, true}, {6, false, true, true}, {7, false, true, false},
        {99, true, true, false},
    };
    for (const auto& z : tabelle) {
        EXPECT_EQ(articles::istGebunden(z.art), z.gebunden) << z.art;
        EXPECT_EQ(articles::zaehltFuerNummer(z.art), z.zaehlt) << z.art;
        EXPECT_EQ(articles::bekommtNummer(z.art), z.nummer) << z.art;
    }
    // A price unit of 0 reads as 1; other values keep their fraction, as 2.5 shows.
    EXPECT_EQ(articles::preiseinheit(dec("0")), dec("1"));
    EXPECT_EQ(articles::preiseinheit(dec("2.5")), dec("2.5"));
}

TEST_P(ArtikelStamm, ExtensionRowEnsured) {
    auto s1 = session();
    // The folder id goes into ka2_nkatid, not into the row's own key ka2_nid.
    const qint64 ordner = 5;
    insert(s("kategorie2"), s("ka2_nid"), {{s("ka2_nkatid"), ordner}, {s("ka2_cparam11"), s("Farbe")}, {s("ka2_cparam16"), s("Los")}});
    const qint64 neu = artikel("N-1", "");
    const qint64 alt = artikel("A-1", "");
    const qint64 zusatz = articles::artzusatzSichern(*s1, neu, ordner);
    ASSERT_NE(zusatz, 0);
    EXPECT_EQ(articles::artzusatzSichern(*s1, neu, ordner), zusatz) << "once per article";
    // Folder parameters land ten lower in the extension row: ka2_cparam11 becomes arz_cparam1 and
    // ka2_cparam16 becomes arz_cparam6.
    EXPECT_EQ(scalar(s("SELECT arz_cparam1 || '/' || arz_cparam6 FROM artzusatz WHERE arz_nid = ?"), {zusatz}).toString(),
              s("Farbe/Los"));
    const qint64 ohne = articles::artzusatzSichern(*s1, alt);
    // A NULL and an empty text both pass, since QString treats them as equal in a comparison.
    EXPECT_EQ(scalar(s("SELECT arz_cparam1 FROM artzusatz WHERE arz_nid = ?"), {ohne}).toString(), QString())
        << "an article not new in a folder gets no folder texts";
    // toInt() turns a NULL into 0, so expecting 3 also proves that the column was filled without a
    // folder.
    EXPECT_EQ(scalar(s("SELECT arz_nemissionstatus FROM artzusatz WHERE arz_nid = ?"), {ohne}).toInt(), 3);
    // An unknown article yields 0 instead of an extension row without an owner.
    EXPECT_EQ(articles::artzusatzSichern(*s1, 999999), 0);
}

// Two articles get the same set of dependent rows. Only those of the first may vanish, which
// catches a delete that misses a table as well as one that forgets the owner condition.
TEST_P(ArtikelStamm, DeletionTakesTheArticlesRows) {
    const qint64 a = artikel("X-1", "");
    const qint64 b = artikel("Y-1", "");
    struct Zeile { const char* table; const char* key; const char* owner; };
    // The order counts: ids[] follows it, and index 7 is used below as the stueckliste row.
    const Zeile zeilen[] = {
        {"artzusatz", "arz_nid", "arz_nartid"},   {"artikellng", "ars_nid", "ars_nartid"},
        {"artikel_vpe", "avp_nid", "avp_nartid"}, {"artpreis", "apr_nid", "apr_nartid"},
        {"postexte", "pot_nid", "pot_nartid"},    {"kalkpara", "kal_nid", "kal_nartid"},
        {"artikel_aufgaben", "ara_nid", "ara_nartid"}, {"stueckliste", "stu_nid", "stu_nartid"},
        {"sollzeit", "sol_nid", "sol_nartid"},
    };
    std::vector<std::pair<qint64, qint64>> ids;  // of a, of b
    for (const Zeile& z : zeilen)
        ids.emplace_back(insert(s(z.table), s(z.key), {{s(z.owner), a}}), insert(s(z.table), s(z.key), {{s(z.owner), b}}));
    // A parts list row below another one, linked to its parent through stu_nstuid2. It is not in
    // ids, so it needs its own check after the deletion.
    const qint64 unterzeile = insert(s("stueckliste"), s("stu_nid"), {{s("stu_nartid"), a}, {s("stu_nstuid2"), ids[7].first}});
    auto s1 = session();
    ASSERT_TRUE(articles::artikelLoeschen(*s1, a));
    EXPECT_FALSE(lebt("artikel", "art_nid", a));
    EXPECT_TRUE(lebt("artikel", "art_nid", b));
    EXPECT_FALSE(lebt("stueckliste", "stu_nid", unterzeile));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_FALSE(lebt(zeilen[i].table, zeilen[i].key, ids[i].first)) << zeilen[i].table;
        EXPECT_TRUE(lebt(zeilen[i].table, zeilen[i].key, ids[i].second)) << zeilen[i].table << " of another article";
    }
    EXPECT_GT(scalar(s("SELECT COUNT(*) FROM loeschprotokoll")).toInt(), 0) << "deletions go through the pipeline";
    EXPECT_FALSE(articles::artikelLoeschen(*s1, a)) << "gone already: nothing to do";
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelStamm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
