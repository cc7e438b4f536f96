/*
 * Builds the position tree of seeded sales documents and checks its levels, columns, texts,
 * colours and expansion flags, then the group sums and the commands that write to a document's
 * positions. A typical test inserts a document with groups and positions, builds the tree or runs
 * a command, and compares the result with literal values or with rows read back from the database.
 * In the tree a position is found by its id, a group by its negated id and the placeholder by 0.
 * Saving works on the fixture's open document, so a test builds the tree or opens the document
 * before it saves.
 */
#include "tests/sales/documents/editor/BaumTenant.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Gruppensummen.h"
#include "sales/documents/editor/PositionsbaumBefehle.h"

namespace mivo {
namespace {

using sales::BaumFeld;
using test::s;

class Positionsbaum : public test::BaumTenant {
protected:
    // One "number:level" string per node in tree order, so a single list comparison checks
    // sequence and nesting together. A top group "01" gives "01:1", a position "001.001" inside it
    // "001.001:3".
    QStringList ebenen(const sales::Positionsbaum& b) {
        QStringList e;
        for (const sales::BaumKnoten& k : b.knoten)
            e << QStringLiteral("%1:%2").arg(k.nummerText).arg(k.ebene);
        return e;
    }
    // Reads the sum from the group's database row, not from the tree, so the text carries a
    // decimal point ("40.00") where the tree shows a comma ("40,00").
    QString preis(qint64 gruppe) { return amount("posgruppen", "pog_npreis", "pog_nid", gruppe); }
    // Needs doc to be set, that is, a preceding baum() or oeffnen() in the same test. It returns
    // the save's own success flag, so callers assert it before they look at stored values.
    bool speichern() { return sales::speichern(doc->session(), doc->auftrag(), doc->stand); }
};

// Positions outside groups by their dots; inside a top group one level further down, after the
// positions outside groups.
TEST_P(Positionsbaum, LevelsFollowThePositionNumbers) {
    const qint64 auf = beleg(11);
    const char* const nummern[] = {"001", "001.001", "001.001.001", "002"};
    const qint64 g = gruppe(auf, "01", "Treppe");
    // Each number is stored twice, once outside groups and once in g. The level is the count of
    // dotted parts, plus the group's level when inside one: "001.001" is at 2 outside and at 2 + 1
    // = 3 in the group of level 1.
    for (const char* n : nummern) {
        pos(auf, n);
        pos(auf, n, "10", "1", {{s("adt_npogid"), g}});
    }
    const sales::Positionsbaum b = baum(auf);
    EXPECT_TRUE(b.gebaut);
    EXPECT_EQ(ebenen(b), QStringList({"001:1", "001.001:2", "001.001.001:3", "002:1", "01:1", "001:2", "001.001:3",
                                      "001.001.001:4", "002:2"}));
}

// With the level switch only the prefixes that are positions of the document count.
TEST_P(Positionsbaum, LevelSwitchCountsExistingParentsOnly) {
    // vorhanden lists the position numbers the document is taken to have, pruefen is the level
    // switch. With the switch, "001.001.001" starts at 1 and gains one level for each prefix
    // found: "001" alone gives 2, "001" and "001.001" give 3, none gives 1. Without it the dots
    // alone give 3. Blanks around the number do not change the level.
    struct Fall {
        const char* nummer;
        QStringList vorhanden;
        bool pruefen;
        int ebene;
    } const faelle[] = {
        {"001", {}, false, 1},
        {"001.001.001", {}, false, 3},
        {"001.001.001", {"001", "001.001"}, true, 3},
        {"001.001.001", {"001"}, true, 2},
        {"001.001.001", {"001.001"}, true, 2},
        {"001.001.001", {}, true, 1},
        {" 002 ", {}, true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QSet<QString> vorhanden(f.vorhanden.begin(), f.vorhanden.end());
        EXPECT_EQ(sales::positionsEbene(s(f.nummer), vorhanden, f.pruefen), f.ebene);
    }
    // The build reads the switch: 1.1.1 without 1.1 below 1 at level 2.
    const qint64 auf = beleg(11);
    pos(auf, "001");
    pos(auf, "001.001.001");
    sales::BaumSchalter schalter;
    schalter.ebenePruefen = true;
    EXPECT_EQ(ebenen(baum(auf, schalter)), QStringList({"001:1", "001.001.001:2"}));
}

// Three levels deep, listed in reverse: sums bottom-up with the totals' rule (optional,
// internal, cancelled, intermediate-sum and without-charge positions do not count); the build
// writes nothing, the save stores the sums.
TEST_P(Positionsbaum, GroupSumsBottomUpWithTheCountingRule) {
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-1")}});
    // The groups are inserted deepest first, so their row order runs against the nesting. The
    // parent links follow by UPDATE because a parent's id is not known until its own row exists.
    const qint64 c = gruppe(auf, "01.01.01", "Stufen");
    const qint64 b = gruppe(auf, "01.01", "Podest");
    const qint64 a = gruppe(auf, "01", "Treppe");
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_npogid\" = ? WHERE \"pog_nid\" = ?"), {b, c});
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_npogid\" = ? WHERE \"pog_nid\" = ?"), {a, b});
    // Expected sums: the innermost group has 1.25 x 4 = 5.00, the middle one 5 x 3 + 5.00 = 20.00,
    // the top one 10 x 2 + 20.00 = 40.00. The flagged positions have prices of 7 to 100, so
    // counting one of them by mistake would change at least one sum.
    pos(auf, "001", "10", "2", {{s("adt_npogid"), a}});
    pos(auf, "002", "100", "1", {{s("adt_npogid"), a}, {s("adt_laktiv"), true}});
    pos(auf, "001", "5", "3", {{s("adt_npogid"), b}});
    pos(auf, "002", "7", "1", {{s("adt_npogid"), b}, {s("adt_lintpos"), true}});
    pos(auf, "003", "9", "1", {{s("adt_npogid"), b}, {s("adt_lstorno"), true}});
    pos(auf, "004", "11", "1", {{s("adt_npogid"), b}, {s("adt_lober"), true}});
    pos(auf, "005", "13", "1", {{s("adt_npogid"), b}, {s("adt_lzwischen2"), true}});
    pos(auf, "001", "1.25", "4", {{s("adt_npogid"), c}});
    // Contents of both tables before the build. They are compared again after it, which shows that
    // building the tree calculates sums without storing them.
    const QString gruppenVorher = stand("posgruppen"), positionenVorher = stand("auftragdetail");

    const sales::Positionsbaum bm = baum(auf);
    EXPECT_EQ(text(bm, -a, BaumFeld::Gp), s("40,00"));
    EXPECT_EQ(text(bm, -b, BaumFeld::Gp), s("20,00"));
    EXPECT_EQ(text(bm, -c, BaumFeld::Gp), s("5,00"));
    EXPECT_EQ(text(bm, -a, BaumFeld::Kurztext), s("Treppe"));
    // Nested by the parent links whatever the list order.
    EXPECT_EQ(knoten(bm, -a)->ebene, 1);
    EXPECT_EQ(knoten(bm, -b)->ebene, 2);
    EXPECT_EQ(knoten(bm, -c)->ebene, 3);
    // All positions lie in groups here, so the top group is the first node. The last node is the
    // position of the innermost group, one level below that group's level 3.
    EXPECT_EQ(bm.knoten.front().nummer, -a);
    EXPECT_EQ(bm.knoten.back().ebene, 4);
    EXPECT_EQ(stand("posgruppen"), gruppenVorher);
    EXPECT_EQ(stand("auftragdetail"), positionenVorher);

    ASSERT_TRUE(speichern());
    EXPECT_EQ(preis(a), s("40.00"));
    EXPECT_EQ(preis(b), s("20.00"));
    EXPECT_EQ(preis(c), s("5.00"));
    // The form's group rows were read again: an edit after the save is no conflict.
    db::Cursor& gruppen = doc->cursor(sales::SalesDocument::kGruppen);
    ASSERT_TRUE(gruppen.locateById(b));
    EXPECT_EQ(gruppen.value(s("pog_npreis")).toDecimal(), db::Decimal(20));
    gruppen.setValue(s("pog_cgrp"), s("Podest oben"));
    EXPECT_TRUE(doc->session().commit(gruppen).ok);
    // A second save with nothing changed writes no group.
    const QString nachher = stand("posgruppen");
    ASSERT_TRUE(speichern());
    EXPECT_EQ(stand("posgruppen"), nachher);
}

// Calls gruppenSummen() directly with lists made by hand, so neither the database nor the tree
// takes part. A group is given as id and parent id, with 0 for no parent; a position as group id,
// amount and kind flags.
TEST_P(Positionsbaum, GroupSumsOverAnyDepthAndLoops) {
    using sales::PositionsArt;
    // The parse result is dereferenced without a check, so each literal passed in has to be a
    // valid decimal number.
    auto betrag = [](const char* t) { return *db::Decimal::parse(s(t)); };
    // A group's sum is its own positions plus those of all groups below it. In the chain, 4 has 8,
    // 3 has 4 + 8 = 12, 2 has 2 + 12 = 14 and 1 has 1 + 14 = 15. In the loop each group reaches
    // the other once, so both end at 1 + 2 = 3. The fifth flag of PositionsArt marks a position
    // without charge, which counts when mitOhne is set.
    struct Fall {
        const char* name;
        std::vector<sales::SummenGruppe> gruppen;
        std::vector<sales::SummenPosten> posten;
        bool mitOhne;
        std::vector<std::pair<qint64, const char*>> summen;
    } const faelle[] = {
        {"chain of four listed leaf first",
         {{4, 3}, {3, 2}, {2, 1}, {1, 0}},
         {{1, betrag("1"), {}}, {2, betrag("2"), {}}, {3, betrag("4"), {}}, {4, betrag("8"), {}}},
         false,
         {{1, "15"}, {2, "14"}, {3, "12"}, {4, "8"}}},
        {"siblings",
         {{1, 0}, {2, 1}, {3, 1}},
         {{2, betrag("2.50"), {}}, {3, betrag("3.25"), {}}},
         false,
         {{1, "5.75"}, {2, "2.50"}, {3, "3.25"}}},
        {"without charge counts with the setting",
         {{1, 0}},
         {{1, betrag("2"), {}}, {1, betrag("3"), PositionsArt{false, false, false, false, true}}},
         true,
         {{1, "5"}}},
        {"without charge left out",
         {{1, 0}},
         {{1, betrag("2"), {}}, {1, betrag("3"), PositionsArt{false, false, false, false, true}}},
         false,
         {{1, "2"}}},
        {"a loop is cut, each position counted once per group",
         {{1, 2}, {2, 1}},
         {{1, betrag("1"), {}}, {2, betrag("2"), {}}},
         false,
         {{1, "3"}, {2, "3"}}},
        {"parent outside the document",
         {{1, 99}},
         {{1, betrag("1"), {}}, {99, betrag("50"), {}}},
         false,
         {{1, "1"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QHash<qint64, db::Decimal> summen = sales::gruppenSummen(f.gruppen, f.posten, f.mitOhne);
        for (const auto& [id, erwartet] : f.summen)
            EXPECT_EQ(summen.value(id), betrag(erwartet)) << id;
        // No case lists 99 as a group, though one uses it as a parent and as a position's group.
        // The check uses contains() because value() would return a default for a missing key and
        // hide the difference.
        EXPECT_FALSE(summen.contains(99));
    }
}

// A position naming a group the document does not have: shown outside groups, the save stores
// group 0.
TEST_P(Positionsbaum, PositionOfAMissingGroupShowsUngroupedAndTheSaveRepairsIt) {
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-1")}});
    const qint64 g = gruppe(auf, "01", "Treppe");
    // This group does exist in the table but belongs to another order, so a check for the row
    // alone would not notice the wrong link.
    const qint64 fremd = gruppe(beleg(11), "09", "fremd");
    const qint64 p = pos(auf, "001", "10", "1", {{s("adt_npogid"), fremd}});
    const qint64 q = pos(auf, "002", "10", "1", {{s("adt_npogid"), g}});
    const sales::Positionsbaum b = baum(auf);
    // The position with the foreign group comes first and at level 1, like any position outside
    // groups. The one in the document's own group sits below that group at level 2.
    EXPECT_EQ(knoten(b, p)->ebene, 1);
    EXPECT_EQ(b.knoten.front().nummer, p);
    EXPECT_EQ(knoten(b, q)->ebene, 2);
    // The build leaves the stored link as it was; the row changes to 0 only with the save below.
    EXPECT_EQ(field("auftragdetail", "adt_npogid", "adt_nid", p).toLongLong(), fremd);
    ASSERT_TRUE(speichern());
    EXPECT_EQ(field("auftragdetail", "adt_npogid", "adt_nid", p).toLongLong(), 0);
    EXPECT_EQ(field("auftragdetail", "adt_npogid", "adt_nid", q).toLongLong(), g);
    // The repaired row is edited and committed after the save. The commit succeeds only if the
    // cursor's copy of the row agrees with what the save wrote.
    db::Cursor& positionen = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(positionen.locateById(p));
    positionen.setValue(s("adt_cprodukt"), s("Geländer"));
    EXPECT_TRUE(doc->session().commit(positionen).ok);
}

// Columns depend on the switches, the document kind and whether the document is a production
// order. "Prod.-menge" needs both the production switch and a production order, "ME" needs the
// unit switch, and "L" and "R" need the new-columns switch together with kind 11, since the offer
// of kind 10 goes without them.
TEST_P(Positionsbaum, ColumnsBySwitches) {
    struct Fall {
        const char* name;
        bool einheit, produktion, neueSpalten;
        int art;
        bool fertigung;
        const char* spalten;
    } const faelle[] = {
        {"standard", true, false, false, 11, false, "Pos.75 Menge50 ME50 Art.-Nr.95 Kurztext250 Lieferdatum64 EP70 GP70"},
        {"production order", true, true, false, 11, true,
         "Pos.50 Menge40 Prod.-menge45 ME30 Art.-Nr.85 Kurztext220 Lieferdatum64 EP70 GP70"},
        {"production layout, plain order", true, true, false, 11, false,
         "Pos.50 Menge40 ME30 Art.-Nr.85 Kurztext220 Lieferdatum64 EP70 GP70"},
        {"no unit, production order", false, true, false, 11, true,
         "Pos.75 Menge50 Prod.-menge50 Art.-Nr.75 Kurztext250 Lieferdatum64 EP70 GP70"},
        {"neither", false, false, false, 10, false, "Pos.75 Menge50 Art.-Nr.95 Kurztext250 Lieferdatum64 EP70 GP70"},
        {"delivered and invoiced, order", true, false, true, 11, false,
         "Pos.75 Menge50 ME50 Art.-Nr.95 Kurztext250 Lieferdatum64 EP70 GP70 L20 R20"},
        {"delivered and invoiced, offer", true, false, true, 10, false,
         "Pos.75 Menge50 ME50 Art.-Nr.95 Kurztext250 Lieferdatum64 EP70 GP70"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sales::BaumSchalter schalter;
        schalter.einheit = f.einheit;
        schalter.produktion = f.produktion;
        schalter.neueSpalten = f.neueSpalten;
        QStringList t;
        // Title and width are joined into one word, for example "Pos.75", so the one string
        // comparison covers order, titles and widths.
        for (const sales::BaumSpalte& sp : sales::baumSpalten(schalter, f.art, f.fertigung))
            t << sp.titel + QString::number(sp.breite);
        EXPECT_EQ(t.join(u' '), s(f.spalten));
    }
}

// No article number, no delivery date: those columns go and their neighbours widen by the
// columns before "Art.-Nr."; with the delivered and invoiced columns nothing is hidden.
TEST_P(Positionsbaum, EmptyArticleAndDateColumnsAreHidden) {
    // The last four numbers are expected widths, with 0 for a hidden column. Without an article
    // number "Pos." is 195 wide: the 120 of the "article only" case plus the 75 that the article
    // column takes there. In the case with delivered and invoiced columns the standard widths 75,
    // 95, 250 and 64 remain although both values are empty.
    struct Fall {
        const char* name;
        bool artikel, datum, produktion, neueSpalten;
        int pos, art, kurz, lief;
    } const faelle[] = {
        {"neither", false, false, false, false, 195, 0, 239, 0},
        {"both, production order", true, true, true, false, 120, 75, 125, 64},
        {"article only", true, false, false, false, 120, 75, 239, 0},
        {"delivered and invoiced", false, false, false, true, 75, 95, 250, 64},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // auf_lprod is set in each case, so the production layout depends on the switch alone.
        const qint64 auf = beleg(11, {{s("auf_lprod"), true}});
        QVariantMap v;
        if (f.artikel)
            v.insert(s("adt_cartnr"), s("A-4711"));
        if (f.datum)
            v.insert(s("adt_dldate"), QDate(2024, 3, 5));
        // The document's single position decides about the columns: they count as empty when v has
        // no article number or no delivery date.
        pos(auf, "001", "10", "1", v);
        sales::BaumSchalter schalter;
        schalter.produktion = f.produktion;
        schalter.neueSpalten = f.neueSpalten;
        const sales::Positionsbaum b = baum(auf, schalter);
        EXPECT_EQ(spalte(b, BaumFeld::Pos)->breite, f.pos);
        EXPECT_EQ(spalte(b, BaumFeld::Artikel)->breite, f.art);
        EXPECT_EQ(spalte(b, BaumFeld::Kurztext)->breite, f.kurz);
        EXPECT_EQ(spalte(b, BaumFeld::Lieferdatum)->breite, f.lief);
        // A hidden column stays in the list with width 0 and an empty title, so spalte() still
        // finds it. Code that looks at the columns therefore has to go by the width or title, not
        // by presence.
        EXPECT_EQ(spalte(b, BaumFeld::Artikel)->titel.isEmpty(), f.art == 0);
        EXPECT_EQ(spalte(b, BaumFeld::Lieferdatum)->titel.isEmpty(), f.lief == 0);
    }
}

// One position per kind of mark, each checked for its eight texts, its colour and its
// strike-through. The texts also show the formatting: comma as decimal sign, point for thousands,
// day first in dates.
TEST_P(Positionsbaum, PositionTextsAndMarks) {
    const qint64 auf = beleg(11);
    // Semicolons in the article number and the product text come out as commas: "A;1" is shown as
    // "A,1". The total is 1234.5 x 2 = 2.469,00.
    const qint64 normal = pos(auf, "001", "1234.5", "2", {{s("adt_cartnr"), s("A;1")}, {s("adt_cprodukt"), s("Rohr; verzinkt")},
                                                          {s("adt_dldate"), QDate(2024, 3, 5)}});
    const qint64 optional = pos(auf, "002", "10", "1", {{s("adt_laktiv"), true}});
    const qint64 ohne = pos(auf, "003", "10", "1", {{s("adt_lober"), true}});
    // A cancelled position still shows its total, 10 x 2.5 = 25,00, although it does not count in
    // sums. With adt_neinid 0 its unit reads "Stk." where the other rows show "Stk".
    const qint64 storno = pos(auf, "004", "10", "2.5", {{s("adt_lstorno"), true}, {s("adt_neinid"), 0}});
    // The tender number "01.02" takes the place of the position number "005" as long as keinePosLv
    // is off. This row carries adt_lprodstu and is expected struck through without being
    // cancelled.
    const qint64 lv = pos(auf, "005", "0", "1", {{s("adt_cposlv"), s("01.02")}, {s("adt_lprodstu"), true}});
    const qint64 intern = pos(auf, "006", "10", "1", {{s("adt_lintpos"), true}});
    // Expected texts in column order, then the red and strike-through marks. An optional position
    // keeps its unit price but has "nur EP" as total, and one without charge shows "o.B." for
    // both. An internal one keeps its prices and is marked by red alone.
    struct Fall {
        qint64 id;
        const char *pos, *menge, *me, *artikel, *kurz, *datum, *ep, *gp;
        bool rot, durch;
    } const faelle[] = {
        {normal, "001", "2", "Stk", "A,1", "Rohr, verzinkt", "05.03.2024", "1.234,50", "2.469,00", false, false},
        {optional, "002", "1", "Stk", "", "", "", "10,00", "nur EP", true, false},
        {ohne, "003", "1", "Stk", "", "", "", "o.B.", "o.B.", true, false},
        {storno, "004", "2,5", "Stk.", "", "", "", "10,00", "25,00", false, true},
        {lv, "01.02", "1", "Stk", "", "", "", "0,00", "0,00", false, true},
        {intern, "006", "1", "Stk", "", "", "", "10,00", "10,00", true, false},
    };
    const sales::Positionsbaum b = baum(auf);
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pos);
        const sales::BaumKnoten* k = knoten(b, f.id);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(sales::baumTexte(b, *k), QStringList({s(f.pos), s(f.menge), s(f.me), s(f.artikel), s(f.kurz), s(f.datum), s(f.ep), s(f.gp)}));
        EXPECT_EQ(k->rot, f.rot);
        EXPECT_EQ(k->durchgestrichen, f.durch);
        // Rows outside groups alternate, beginning with light grey: the first has i = 1 and is
        // grey, the second i = 2 and is white. This holds only while faelle lists the positions in
        // tree order.
        EXPECT_EQ(k->hintergrund, ++i % 2 == 0 ? sales::BaumHintergrund::Weiss : sales::BaumHintergrund::Hellgrau);
    }
    // Settings: the position number instead of the tender's, the quantity with its decimals.
    sales::BaumSchalter schalter;
    schalter.keinePosLv = true;
    schalter.posMenge = true;
    const sales::Positionsbaum c = baum(auf, schalter);
    EXPECT_EQ(text(c, lv, BaumFeld::Pos), s("005"));
    EXPECT_EQ(text(c, storno, BaumFeld::Menge), s("2,500"));
    // A packing list shows no prices.
    const qint64 pack = beleg(sales::belegart::kPackzettel);
    const qint64 p = pos(pack, "001", "10", "1");
    const sales::Positionsbaum d = baum(pack);
    EXPECT_EQ(text(d, p, BaumFeld::Ep), QString());
    EXPECT_EQ(text(d, p, BaumFeld::Gp), QString());
}

// Groups: dark-blue bold, kind 1 and 2 larger; backgrounds alternate white and light blue with
// their positions, counting on from the positions outside groups.
TEST_P(Positionsbaum, GroupRowsAndTheirBackgrounds) {
    const qint64 auf = beleg(11);
    const qint64 aussen = pos(auf, "001");
    // pog_nstatus 1 makes this group's row larger; the second group is created without that value
    // and stays at normal size.
    const qint64 g1 = gruppe(auf, "01", "kaufmännisch", 0, {{s("pog_nstatus"), 1}});
    const qint64 p1 = pos(auf, "001", "10", "1", {{s("adt_npogid"), g1}});
    const qint64 g2 = gruppe(auf, "02", "schlicht");
    const sales::Positionsbaum b = baum(auf);
    ASSERT_EQ(b.knoten.size(), 4u);
    // One counter runs through all rows: position 1 light grey, group 2 white, its position 3
    // light blue, group 4 white. Even rows are white, odd ones grey outside groups and blue
    // inside. A counter restarted at each group would give other colours here.
    EXPECT_EQ(knoten(b, aussen)->hintergrund, sales::BaumHintergrund::Hellgrau);
    EXPECT_EQ(knoten(b, -g1)->hintergrund, sales::BaumHintergrund::Weiss);
    EXPECT_EQ(knoten(b, p1)->hintergrund, sales::BaumHintergrund::Hellblau);
    EXPECT_EQ(knoten(b, -g2)->hintergrund, sales::BaumHintergrund::Weiss);
    EXPECT_TRUE(knoten(b, -g1)->gruppe && knoten(b, -g1)->gross);
    EXPECT_TRUE(knoten(b, -g2)->gruppe && !knoten(b, -g2)->gross);
    // A group row fills the number, the short text and the total; the remaining columns are empty
    // strings. The total 10,00 comes from its one position.
    EXPECT_EQ(sales::baumTexte(b, *knoten(b, -g1)), QStringList({"01", "", "", "", "kaufmännisch", "", "", "10,00"}));
}

// Without the sales-price right: prices 0 and no group sums; the stored sums stay the real ones.
TEST_P(Positionsbaum, WithoutPriceRightPricesShowZeroAndTheSaveStoresRealSums) {
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-1")}});
    const qint64 g = gruppe(auf, "01", "Treppe");
    const qint64 p = pos(auf, "001", "12.5", "2", {{s("adt_npogid"), g}});
    sales::BaumSchalter schalter;
    // For the build the missing right is passed in by this switch. Positions then show "0,00",
    // while a group's total is empty and not zero.
    schalter.darfNichtPreis = true;
    const sales::Positionsbaum b = baum(auf, schalter);
    EXPECT_EQ(text(b, p, BaumFeld::Ep), s("0,00"));
    EXPECT_EQ(text(b, p, BaumFeld::Gp), s("0,00"));
    EXPECT_EQ(text(b, -g, BaumFeld::Gp), QString());
    // The save gets no switches, so the right is withdrawn from the logged-in user as well. The
    // stored sum must still be 12.5 x 2 = 25.00, or a save by such a user would overwrite real
    // sums with zeros.
    frame::appContext().user.ldarfnichtpreis = true;
    ASSERT_TRUE(speichern());
    EXPECT_EQ(preis(g), s("25.00"));
}

TEST_P(Positionsbaum, NewDocumentShowsOnlyThePlaceholder) {
    const qint64 auf = beleg(11);
    pos(auf, "001");
    sales::SalesDocument& d = oeffnen(auf);
    // With id 0 the document counts as new. Its stored position 001 must then not appear, and
    // gebaut stays false.
    d.stand.nid = 0;
    const sales::Positionsbaum b = sales::positionsbaum(d, {}, nullptr);
    EXPECT_FALSE(b.gebaut);
    ASSERT_EQ(b.knoten.size(), 1u);
    EXPECT_EQ(b.knoten[0].nummer, 0);
    // The placeholder node has number 0 and shows its text in the first column; the next column is
    // empty.
    EXPECT_EQ(sales::baumText(b, b.knoten[0], 0), sales::kKeinePositionen);
    EXPECT_EQ(sales::baumText(b, b.knoten[0], 1), QString());
    // A stored document without positions keeps the placeholder above its groups.
    const qint64 leer = beleg(11);
    const qint64 g = gruppe(leer, "01", "Treppe");
    const sales::Positionsbaum c = baum(leer);
    EXPECT_TRUE(c.gebaut);
    ASSERT_EQ(c.knoten.size(), 2u);
    EXPECT_EQ(c.knoten[0].nummer, 0);
    EXPECT_EQ(c.knoten[1].nummer, -g);
}

// First build: a group filed in a folder opens only for users assigned to it; later builds keep
// the recorded flags; "expa_all" opens what was not recorded.
TEST_P(Positionsbaum, ExpansionByFolderRuleThenKept) {
    const qint64 auf = beleg(11);
    // Three groups for the three outcomes: in no folder, in folder 5 and in folder 6. The first is
    // open from the start because no folder restricts it.
    const qint64 frei = gruppe(auf, "01", "frei");
    const qint64 meins = gruppe(auf, "02", "meins", 0, {{s("pog_nkat"), 5}});
    const qint64 fremd = gruppe(auf, "03", "fremd", 0, {{s("pog_nkat"), 6}});
    const qint64 p = pos(auf, "001");
    pos(auf, "001.001");
    // For this rule an assignment is a katzuordnung row with the user in akt_nzuord and
    // akt_nstatus 8. Folder 6 has a row for this user with status 1 and one with status 8 for
    // another user; neither may open the group, so both columns have to be compared.
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), kUser}, {s("akt_nkatid"), 5}, {s("akt_nstatus"), 8}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), kUser}, {s("akt_nkatid"), 6}, {s("akt_nstatus"), 1}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), kUser + 1}, {s("akt_nkatid"), 6}, {s("akt_nstatus"), 8}});
    sales::BaumSchalter schalter;
    schalter.benutzer = kUser;
    const sales::Positionsbaum erster = baum(auf, schalter);
    EXPECT_TRUE(knoten(erster, -frei)->aufgeklappt);
    EXPECT_TRUE(knoten(erster, -meins)->aufgeklappt);
    EXPECT_FALSE(knoten(erster, -fremd)->aufgeklappt);
    // A position with positions below it starts closed, unlike a group.
    EXPECT_FALSE(knoten(erster, p)->aufgeklappt);

    // The recorded flags are keyed by node number, so groups appear with a minus sign. They
    // reverse the first build's result for three nodes, which shows that a record wins over the
    // folder rule. The group "meins" has no entry and is open as in the first build.
    const sales::BaumZustand vorher{{-frei, false}, {-fremd, true}, {p, true}};
    const sales::Positionsbaum spaeter = baum(auf, schalter, &vorher);
    EXPECT_FALSE(knoten(spaeter, -frei)->aufgeklappt);
    EXPECT_TRUE(knoten(spaeter, -meins)->aufgeklappt);  // not recorded
    EXPECT_TRUE(knoten(spaeter, -fremd)->aufgeklappt);
    EXPECT_TRUE(knoten(spaeter, p)->aufgeklappt);

    // No recorded state is passed here, so nothing can hold a node closed: the group of the
    // foreign folder opens too.
    schalter.alleAufklappen = true;
    const sales::Positionsbaum alle = baum(auf, schalter);
    for (const sales::BaumKnoten& k : alle.knoten)
        EXPECT_TRUE(k.aufgeklappt) << k.nummer;
}

// The settings are found by their literal names, umlauts and blanks included. A changed key in
// lesen() would fall back to the default without an error, and this test would show it.
TEST_P(Positionsbaum, SettingsAreReadByTheirNames) {
    // Before anything is stored the unit column is on. Its setting works the other way round: the
    // value "1" switches the column off.
    EXPECT_TRUE(sales::BaumSchalter::lesen().einheit);
    // The keys are written through three different setters, for test, global and plain settings.
    // lesen() has to look for each one as the kind of setting it was saved as.
    ASSERT_TRUE(frame::savetestsetting(s("SpalteMEinAuftrag"), s("1")));
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen Produktion"), s("1")));
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen an pos_prüfen für nLevel"), s("1")));
    ASSERT_TRUE(frame::saveglobsetting(s("auftragkeinePosLv"), s("1")));
    ASSERT_TRUE(frame::savesetting(s("PosMenge"), s("1")));
    ASSERT_TRUE(frame::savesetting(s("expa_all"), s("1")));
    frame::appContext().user.ldarfnichtpreis = true;
    const sales::BaumSchalter b = sales::BaumSchalter::lesen();
    EXPECT_FALSE(b.einheit);
    EXPECT_TRUE(b.produktion);
    // No setting for the new columns is stored, so this switch must stay off while the others
    // change.
    EXPECT_FALSE(b.neueSpalten);
    EXPECT_TRUE(b.ebenePruefen);
    EXPECT_TRUE(b.keinePosLv);
    EXPECT_TRUE(b.posMenge);
    EXPECT_TRUE(b.alleAufklappen);
    EXPECT_TRUE(b.darfNichtPreis);
    EXPECT_EQ(b.benutzer, kUser);
}

// ---- commands ------------------------------------------------------------------------------

TEST_P(Positionsbaum, CheckorderRefusesDoneLockedAndAsksForQuotas) {
    // antwort 0 means that no question is expected and no answer is prepared; meldung is nullptr
    // when nothing may be shown. The quota question comes for kind 11 and not for the offer, and
    // it comes from a quota row with position id 0. A quota on a single position does not raise
    // it.
    struct Fall {
        const char* name;
        int art;
        bool ber, sperre, quote, quotePosition;
        int antwort;
        bool ergebnis;
        const char* meldung;
    } const faelle[] = {
        {"plain order", 11, false, false, false, false, 0, true, nullptr},
        {"done", 11, true, false, false, false, 0, false, "Der Vorgang ist bereits abgeschlossen!"},
        {"locked", 10, false, true, false, false, 0, false, "Der Vorgang ist gesperrt!"},
        {"quota, No", 11, false, false, true, false, frame::ResultNo, false, "Dieser Auftrag wurde bereits quotiert!"},
        {"quota, Yes", 11, false, false, true, false, frame::ResultYes, true, "Dieser Auftrag wurde bereits quotiert!"},
        {"position quota only", 11, false, false, false, true, 0, true, nullptr},
        {"quota on an offer", 10, false, false, true, false, 0, true, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = beleg(f.art, {{s("auf_cfaufnr"), s("A-1")}, {s("auf_lber"), f.ber}, {s("auf_lsperre"), f.sperre}});
        if (f.quote)
            insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), 0}});
        if (f.quotePosition)
            insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), pos(auf, "001")}});
        sales::SalesDocument& d = oeffnen(auf);
        // The header is changed but not saved, so the new subject can reach the database only
        // through checkorder() itself. It is expected there even when the document is refused as
        // done or locked.
        d.auftrag().setValue(s("auf_cbetreff"), s("Geländer"));
        // The answer is queued before the call because the question is raised and answered inside
        // checkorder().
        if (f.antwort)
            messages.answerMessage(f.antwort);
        // Shown messages pile up over the cases of this loop. The count taken here lets mid() cut
        // off those of earlier cases.
        const int vorher = int(messages.shown().size());
        EXPECT_EQ(sales::checkorder(d), f.ergebnis);
        // The save ran first.
        EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", auf).toString().trimmed(), s("Geländer"));
        const QStringList texte = messages.shownTexts().mid(vorher);
        if (f.meldung) {
            ASSERT_EQ(texte.size(), 1);
            // Compares the beginning only, so text that follows the first sentence of a message
            // does not matter.
            EXPECT_TRUE(texte[0].startsWith(s(f.meldung))) << texte[0].toStdString();
        } else {
            EXPECT_TRUE(texte.isEmpty()) << texte.join(u'/').toStdString();
        }
    }
}

// The order is already done and also lacks the mandatory subject. Only the message about the
// subject may appear: a failed save ends the check before the document's state is looked at.
TEST_P(Positionsbaum, CheckorderStopsWhenTheSaveFails) {
    ASSERT_TRUE(frame::saveglobsetting(s("Pflichteingabe Betreff"), s("1")));
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-1")}, {s("auf_lber"), true}});
    EXPECT_FALSE(sales::checkorder(oeffnen(auf)));
    EXPECT_EQ(messages.shownTexts(), QStringList({s("Bitte geben Sie einen Betreff ein")}));
}

TEST_P(Positionsbaum, HeaderDateIntoAllPositions) {
    const QDate neu(2024, 4, 2), alt(2024, 1, 1);
    // quelle names the header field, with or without the table in front; the return value tells
    // whether the positions took the date. No question may come for a recurring-invoice template,
    // an unchanged date, a switched-off question or a field such as auf_dlief.
    struct Fall {
        const char* name;
        const char* quelle;
        int art;
        bool geaendert;
        const char* keineAbfrage;
        int antwort;  // 0: nothing asked
        bool uebernommen;
    } const faelle[] = {
        {"Yes", "auftrag.auf_dvon", 11, true, "0", frame::ResultYes, true},
        {"No", "auf_dvon", 11, true, "0", frame::ResultNo, false},
        {"recurring-invoice template", "auf_dvon", sales::belegart::kWiederkehrend, true, "0", 0, false},
        {"not changed", "auf_dvon", 11, false, "0", 0, false},
        {"question switched off", "auf_dvon", 11, true, "1", 0, false},
        {"no header date", "auf_dlief", 11, true, "0", 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(frame::savesetting(s("Keine Abfrage für Positionen"), s(f.keineAbfrage)));
        const qint64 auf = beleg(f.art);
        const qint64 p1 = pos(auf, "001", "10", "1", {{s("adt_dvon"), alt}});
        const qint64 p2 = pos(auf, "002");
        // A position of another order with the same old date. It must keep that date in each case,
        // which shows that the update is limited to the open document.
        const qint64 anderer = pos(beleg(11), "001", "10", "1", {{s("adt_dvon"), alt}});
        sales::SalesDocument& d = oeffnen(auf);
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const int vorher = int(messages.shown().size());
        EXPECT_EQ(sales::fuerallepositionen(d, neu, s(f.quelle), f.geaendert), f.uebernommen);
        // Exactly one question where an answer is prepared and none otherwise; a second prompt for
        // the second position would fail here.
        EXPECT_EQ(int(messages.shown().size()) - vorher, f.antwort ? 1 : 0);
        for (qint64 p : {p1, p2}) {
            const QVariant v = field("auftragdetail", "adt_dvon", "adt_nid", p);
            // The date may come back as a QDate or as text, so both are brought to a QDate. The
            // second position starts without a date; its empty value gives an invalid QDate, which
            // is not equal to neu.
            const QDate gespeichert = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
            EXPECT_EQ(gespeichert == neu, f.uebernommen) << p;
        }
        EXPECT_EQ(field("auftragdetail", "adt_dvon", "adt_nid", anderer).toString().left(10), s("2024-01-01"));
        // Whether the date was taken over or not, the call leaves no unsaved change behind in the
        // session.
        EXPECT_FALSE(d.session().hasPendingChanges());
    }
    // The header field maps to the position field of the same name with "adt" in front. The table
    // name is dropped and capitals do not matter; a field that has no matching position date gives
    // an empty string.
    EXPECT_EQ(sales::positionsDatumsfeld(s("auftrag.AUF_DABNAHME")), s("adt_dabnahme"));
    EXPECT_EQ(sales::positionsDatumsfeld(s("auf_cbetreff")), QString());
}

// The free marker goes to every position's side row; missing side rows are made.
TEST_P(Positionsbaum, FreeMarkerIntoEverySideRow) {
    const qint64 auf = beleg(11, {{s("auf_lf3"), true}});
    const qint64 p1 = pos(auf, "001"), p2 = pos(auf, "002"), p3 = pos(auf, "003");
    // One position has its side row already and two have none, so the same call has to update one
    // row and create two.
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p1}});
    const qint64 fremd = pos(beleg(11), "001");
    sales::SalesDocument& d = oeffnen(auf);
    // Marker numbers 0 and 7 are refused before anything is written: the count below still finds
    // the one row inserted above.
    EXPECT_FALSE(sales::freiekugelklick(d, 0));
    EXPECT_FALSE(sales::freiekugelklick(d, 7));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\"")), 1);

    // Marker 3 copies the header's auf_lf3 into adz_lf3 of each position. adz_lf2 is read as well
    // to show that the neighbouring marker stays off.
    ASSERT_TRUE(sales::freiekugelklick(d, 3));
    for (qint64 p : {p1, p2, p3}) {
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p}), 1) << p;
        EXPECT_TRUE(db::storedBool(db->scalar(s("SELECT \"adz_lf3\" FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p}))) << p;
        EXPECT_FALSE(db::storedBool(db->scalar(s("SELECT \"adz_lf2\" FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p}))) << p;
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {fremd}), 0);

    // Cleared again; no second side row.
    d.auftrag().setValue(s("auf_lf3"), false);
    // The header value was changed just before and not saved, so the call has to go by the edited
    // value. Three rows in total prove that it updated the existing side rows.
    ASSERT_TRUE(sales::freiekugelklick(d, 3));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\"")), 3);
    EXPECT_FALSE(db::storedBool(db->scalar(s("SELECT \"adz_lf3\" FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p2})));
}

// Runs each test once for every engine that test::engines() returns, with the engine's name in the
// test name.
INSTANTIATE_TEST_SUITE_P(Engines, Positionsbaum, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
