// Search widening: documents found through their positions (texts, flex values, the source
// order), articles through their suppliers, main addresses through their contacts; each listed
// once, except the lists that keep one row per position.
#include "tests/navigator/lists/SearchFixture.h"
#include "navigator/lists/QuickSearch.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListSearch;
using navigator::lists::SearchFields;

// The type picks the list and also filters the documents by status: type 14 asks for auf_nstatus =
// 14, so an order of type 11 cannot turn up among delivery notes.
navigator::lists::ListRequest salesList(db::Database& db, int type) {
    return request(db, type, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), QStringLiteral("auf_nstatus = %1").arg(type));
}

// The source is the adt_nid of the position this one was taken from, with 0 for none. A deleted
// position keeps its row and just carries the mark.
void position(ListTenant& t, qint64 id, qint64 document, const QString& text, qint64 source = 0, bool deleted = false) {
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", id}, {"adt_naufid", document}, {"adt_mpos", text},
                                               {"adt_nadtid2", source}, {"row_deleted", deleted}});
}

TEST(SearchWideningTest, OrdersAreFoundThroughTheirPositionsOnce) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        t.address(1, QStringLiteral("Kunde"), QStringLiteral("Kunde GmbH"));
        t.document(1, 11, QStringLiteral("A1"), 1, QDate(2024, 5, 1));
        t.document(2, 11, QStringLiteral("A2"), 1, QDate(2024, 5, 2));
        position(t, 10, 1, QStringLiteral("Schraube M8"));
        position(t, 11, 1, QStringLiteral("Schraube M10"));
        position(t, 12, 2, QStringLiteral("Mutter"));
        position(t, 13, 2, QStringLiteral("Bolzen"), 0, true);
        // The two flex fields differ in their name alone: the second has none. Its value hangs on
        // position 10, so a wrong hit for "Geheim" would list order 1. The value of the first
        // field hangs on position 12 and leads to order 2.
        t.insert(QStringLiteral("felder"), {{"fel_nid", 1}, {"fel_ntype", 120}, {"fel_cname", QStringLiteral("Farbe")}});
        t.insert(QStringLiteral("felder"), {{"fel_nid", 2}, {"fel_ntype", 120}, {"fel_cname", QString()}});
        t.insert(QStringLiteral("kdfelder"), {{"kdf_nid", 1}, {"kdf_nfelid", 1}, {"kdf_nadtid", 12}, {"kdf_cvalue", QStringLiteral("Signalrot")}});
        t.insert(QStringLiteral("kdfelder"), {{"kdf_nid", 2}, {"kdf_nfelid", 2}, {"kdf_nadtid", 10}, {"kdf_cvalue", QStringLiteral("Geheim")}});
        const navigator::lists::ListRequest r = salesList(*t.db, 11);
        const ListSearch schraube{QStringLiteral("schraube"), {}};
        // Has to run before the choice is saved below. Each engine gets its own tenant with a
        // fresh settings file, so the choice made for one engine is not yet there for the next.
        EXPECT_TRUE(searchedIds(r, schraube).empty()) << "positions are searched only when chosen";
        // Saved for list type 11 and user 7, the user the fixture logs in; the search has to look
        // up the same pair.
        ASSERT_TRUE(SearchFields::save(11, 7, SearchFields::kPositions, true));
        struct Case {
            QString text;
            std::vector<qint64> ids;
        };
        // A semicolon asks for both words, ">" for either one. In "A2;Mutter" the words may be met
        // in different places: the order's own number gives A2, its position 12 gives Mutter.
        for (const Case& c : std::vector<Case>{
                 {QStringLiteral("schraube"), {1}},           // two matching positions, one row
                 {QStringLiteral("Schraube;Mutter"), {}},     // no order holds both
                 {QStringLiteral("Schraube>Mutter"), {1, 2}},
                 {QStringLiteral("Bolzen"), {}},              // a deleted position
                 {QStringLiteral("signalrot"), {2}},          // a flex value of a position
                 {QStringLiteral("Geheim"), {}},              // a flex field without export name
                 {QStringLiteral("A2;Mutter"), {2}},          // own column and position
             }) {
            SCOPED_TRACE(c.text.toStdString());
            EXPECT_EQ(searchedIds(r, {c.text, {}}), c.ids);
        }
        // A position written after the first search is found by the next one; a removed one no more.
        position(t, 14, 2, QStringLiteral("Scheibe"));
        // Order 2 keeps position 14 with "Scheibe", so it must still be found by that word while
        // "mutter" now finds nothing. The same request is used as before, which shows that
        // positions are looked up anew for each search.
        t.db->exec(QStringLiteral("UPDATE \"auftragdetail\" SET \"row_deleted\" = ? WHERE \"adt_nid\" = ?"), {true, 12});
        EXPECT_EQ(searchedIds(r, {QStringLiteral("scheibe"), {}}), (std::vector<qint64>{2}));
        EXPECT_TRUE(searchedIds(r, {QStringLiteral("mutter"), {}}).empty());
        // The position view is not widened.
        navigator::lists::ListRequest view2 = r;
        view2.view2 = 2;
        navigator::lists::BuiltList built = navigator::lists::buildList(view2, {});
        navigator::lists::narrowList(built, view2, schraube);
        // Checks the SQL text and not the rows, so the result does not depend on the stored data:
        // the alias "wp" must not appear although the position search is still switched on for
        // this list.
        EXPECT_FALSE(built.query->render().text.contains(QStringLiteral("\"wp\"")));
    }
}

TEST(SearchWideningTest, DeliveryNoteIsFoundThroughItsSourceOrder) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        t.address(1, QStringLiteral("Kunde"), QStringLiteral("Kunde GmbH"));
        // The chain under test runs from note 50 over its position 500 and source position 400 to
        // order 40, whose number is 4711. Note 51 has the same position text but no source, so it
        // must stay out when the order's number is searched.
        t.document(40, 11, QStringLiteral("4711"), 1, QDate(2024, 5, 1));
        position(t, 400, 40, QStringLiteral("Welle"));
        t.document(50, 14, QStringLiteral("LS-9"), 1, QDate(2024, 5, 3));
        position(t, 500, 50, QStringLiteral("Welle"), 400);
        t.document(51, 14, QStringLiteral("LS-10"), 1, QDate(2024, 5, 4));
        position(t, 501, 51, QStringLiteral("Welle"));
        ASSERT_TRUE(SearchFields::save(14, 7, SearchFields::kPositions, true));
        EXPECT_EQ(searchedIds(salesList(*t.db, 14), {QStringLiteral("4711"), {}}), (std::vector<qint64>{50}));
        // Both notes hold "Welle" in their own positions. Note 50 also has it in its source
        // position and must still be listed once.
        EXPECT_EQ(searchedIds(salesList(*t.db, 14), {QStringLiteral("welle"), {}}), (std::vector<qint64>{50, 51}));
    }
}

TEST(SearchWideningTest, CoatingDeliveryNotesKeepTheirPositions) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        t.address(1, QStringLiteral("Kunde"), QStringLiteral("Kunde GmbH"));
        t.document(60, 114, QStringLiteral("BL-1"), 1, QDate(2024, 5, 1));
        position(t, 600, 60, QStringLiteral("Pulver grau"));
        position(t, 601, 60, QStringLiteral("Pulver rot"));
        position(t, 602, 60, QStringLiteral("Schraube"));
        t.document(61, 114, QStringLiteral("BL-2"), 1, QDate(2024, 5, 2));
        position(t, 610, 61, QStringLiteral("Blech"));
        ASSERT_TRUE(SearchFields::save(114, 7, SearchFields::kPositions, true));
        const navigator::lists::ListRequest r = salesList(*t.db, 114);
        // Done step by step instead of through searchedIds, because the check needs the position
        // texts and not just the ids.
        navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
        navigator::lists::narrowList(built, r, {QStringLiteral("pulver"), {}});
        navigator::lists::ResultSet rows(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
        rows.setRows(navigator::lists::ResultSet::fetch(*t.db, built.query->render(), built.query->resultKinds()));
        const int text = rows.column(QStringLiteral("adt_mpos"));
        // Guards the reads below: a missing column gives a negative index.
        ASSERT_GE(text, 0);
        QStringList texts;
        for (int i = 0; i < rows.rowCount(); ++i) {
            // Both rows carry the id of their document, so in this list an id does not identify a
            // row.
            EXPECT_EQ(rows.id(i), 60);
            texts << rows.value(i, text).toString();
        }
        texts.sort();
        // The third position of document 60, "Schraube", is left out: the search narrows the
        // single positions, not just the documents. The texts are sorted because the row order is
        // not part of the check.
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Pulver grau"), QStringLiteral("Pulver rot")}));
        // A hit on the document's own number works as well; document 61 has one position and so
        // gives one row.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("BL-2"), {}}), (std::vector<qint64>{61}));
    }
}

TEST(SearchWideningTest, ArticlesAreFoundThroughTheirSuppliersOnce) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        createSchemaTables(*t.db, {"artikel", "artlief", "oberfläche"});
        t.insert(QStringLiteral("artikel"), {{"art_nid", 1}, {"art_nnr", QStringLiteral("ART-1")}});
        t.insert(QStringLiteral("artikel"), {{"art_nid", 2}, {"art_nnr", QStringLiteral("ART-2")}});
        t.address(100, QStringLiteral("Stahl Nord"), QStringLiteral("Nord"));
        t.address(101, QStringLiteral("Stahl Süd"), QStringLiteral("Süd"));
        t.address(102, QStringLiteral("Holz"), QStringLiteral("Holz"));
        int id = 0;
        // Article 1 gets two suppliers whose match names both begin with "Stahl", so a plain join
        // would list it twice for that word. Article 2 gets a supplier that does not match.
        for (const auto& [article, supplier, number] : std::vector<std::tuple<int, int, const char*>>{{1, 100, "N-1"}, {1, 101, "S-1"}, {2, 102, "H-1"}})
            t.insert(QStringLiteral("artlief"), {{"arl_nid", ++id}, {"arl_nartid", article}, {"arl_nadrid", supplier},
                                                 {"arl_cartnr", QString::fromLatin1(number)}});
        // No search field is saved in this test; suppliers are searched without having been
        // chosen.
        const navigator::lists::ListRequest r = request(*t.db, 2, QStringLiteral("artikel"), QStringLiteral("art_nid"));
        EXPECT_EQ(searchedIds(r, {QStringLiteral("stahl"), {}}), (std::vector<qint64>{1}));
        // Found by the number the supplier uses for the article, again regardless of case.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("h-1"), {}}), (std::vector<qint64>{2}));
        // "Süd" leads to article 1 and "ART-2" is article 2, so no single article meets both
        // words.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("Süd;ART-2"), {}}), (std::vector<qint64>{}));
    }
}

TEST(SearchWideningTest, MainAddressesAreFoundThroughAnyNumberOfContacts) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        t.address(1, QStringLiteral("Zentrale"), QStringLiteral("Zentrale AG"));
        t.address(2, QStringLiteral("Andere"), QStringLiteral("Andere AG"));
        // A contact is an address row whose adr_nadrid names its main address; this first one
        // belongs to address 1.
        std::vector<QVariantList> contacts{{1000, 1, QStringLiteral("Chef"), QStringLiteral("111")}};
        // Gives ids 1001 to 2000, so address 1 ends up with 1001 contacts, and 3000 below is free
        // for the contact of address 2.
        for (int i = 0; i < 1000; ++i)  // more than the thousand where contacts were once dropped
            contacts.push_back({1001 + i, 1, QStringLiteral("Mitarbeiter %1").arg(i), QStringLiteral("0815-%1").arg(i)});
        contacts.push_back({3000, 2, QStringLiteral("Fremd"), QStringLiteral("999")});
        t.insertRows(QStringLiteral("adresse"), {QStringLiteral("adr_nid"), QStringLiteral("adr_nadrid"), QStringLiteral("adr_cmatch"),
                                                 QStringLiteral("adr_ctel1")},
                     contacts);
        navigator::lists::ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        // With this box set the contacts themselves are not listed, so a hit can show up only as
        // the main address.
        r.box[1] = true;  // "keine Ansprechpartner"
        // A thousand contacts match by telephone number, yet their address appears once.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("0815"), {}}), (std::vector<qint64>{1}));
        // This contact was inserted last, after more than a thousand others, and must still lead
        // to its address.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("fremd"), {}}), (std::vector<qint64>{2}));
    }
}

TEST(SearchWideningTest, BillsOfMaterialAreFoundThroughTheirDrawingNumbers) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        SearchTenant t(engine);
        createSchemaTables(*t.db, {"stueckliste", "stueckliste2"});
        t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 1}, {"st2_cbez", QStringLiteral("Baugruppe A")}});
        t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 2}, {"st2_cbez", QStringLiteral("Baugruppe B")}});
        int id = 0;
        // Each pair is a header id and a drawing number. Two drawings of header 1 contain
        // "ZG-4711", so the search must fold them into one row.
        for (const auto& [header, drawing] : std::vector<std::pair<int, const char*>>{{1, "ZG-4711-1"}, {1, "ZG-4711-2"}, {2, "ZG-9"}})
            t.insert(QStringLiteral("stueckliste"), {{"stu_nid", ++id}, {"stu_nst2id", header}, {"stu_cteil", QString::fromLatin1(drawing)}});
        const navigator::lists::ListRequest r = request(*t.db, 9500, QStringLiteral("stueckliste2"), QStringLiteral("st2_nid"));
        // Needs to come before the save below, while the drawing numbers are not yet chosen for
        // list 9500.
        EXPECT_TRUE(searchedIds(r, {QStringLiteral("zg-4711"), {}}).empty()) << "drawing numbers only when chosen";
        ASSERT_TRUE(SearchFields::save(9500, 7, SearchFields::kBomDrawings, true));
        EXPECT_EQ(searchedIds(r, {QStringLiteral("zg-4711"), {}}), (std::vector<qint64>{1}));
        // Searching the drawings adds to the list's own columns and does not replace them: both
        // headers are found by their name, though no drawing holds that word.
        EXPECT_EQ(searchedIds(r, {QStringLiteral("Baugruppe"), {}}), (std::vector<qint64>{1, 2}));
    }
}

}  // namespace
}  // namespace mivo::test
