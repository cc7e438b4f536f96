#include "tests/sales/positions/editor/OptionenTenant.h"

#include "sales/positions/editor/KleinePositionsdialoge.h"

namespace mivo::test {
namespace {

using KleineDialoge = OptionenTenant;

TEST_P(KleineDialoge, FurtherPositionNumber) {
    const qint64 leer = dokument(11);
    const qint64 zwoelf = dokument(11);
    for (const char* nr : {"03", "12", "12.001"})
        pos(zwoelf, nr, "1");
    const qint64 gross = dokument(11);
    pos(gross, "99", "1");
    EXPECT_EQ(sales::position4Nummer(*db, leer), s("01"));
    EXPECT_EQ(sales::position4Nummer(*db, zwoelf), s("13"));
    EXPECT_EQ(sales::position4Nummer(*db, gross), s("100"));
}

// A new further position takes quantity, text and prices of the source, but not its number,
// week, year, production start and fix flag; dates and commission come from the document.
TEST_P(KleineDialoge, NewPositionFromTheSource) {
    const qint64 auf = dokument(11, {{s("auf_dldate"), QDate(2024, 6, 3)}, {s("auf_ckonr"), s("K-1")}, {s("auf_nkw"), 23},
                                     {s("auf_njahr"), 2024}});
    const qint64 quelle = position(auf, "3.20", "7", {{s("adt_npos"), s("04")}, {s("adt_mpos"), s("Laserteil")}, {s("adt_nkw"), 9},
                                                {s("adt_lfix"), true}, {s("adt_dfert"), QDate(2020, 1, 1)}});
    db::DataSession session(*db);
    frame::attachStandardHooks(session, kUser);
    sales::Position4Aufruf aufruf{0, auf, 0, quelle};
    ASSERT_TRUE(sales::position4Oeffnen(session, aufruf));
    std::vector<sales::NeuerArtikelAufruf> artikelform;
    dienste([&](sales::PositionDienste& d) {
        d.artikelNeu = [&](const sales::NeuerArtikelAufruf& a) {
            artikelform.push_back(a);
            return std::nullopt;
        };
    });
    aufruf.ncopy = 55;
    ASSERT_TRUE(sales::position4Ok(session, aufruf));
    const qint64 neu = db->scalar(s("SELECT MAX(adt_nid) FROM auftragdetail")).toLongLong();
    ASSERT_NE(neu, quelle);
    EXPECT_EQ(text("auftragdetail", "adt_npos", "adt_nid", neu), s("05"));
    EXPECT_EQ(text("auftragdetail", "adt_mpos", "adt_nid", neu), s("Laserteil"));
    EXPECT_EQ(zahl("auftragdetail", "adt_nmenge", "adt_nid", neu), s("7"));
    EXPECT_EQ(zahl("auftragdetail", "adt_nvk", "adt_nid", neu), s("3.2"));
    EXPECT_EQ(field("auftragdetail", "adt_nkw", "adt_nid", neu).toInt(), 23);
    EXPECT_FALSE(field("auftragdetail", "adt_lfix", "adt_nid", neu).toBool());
    EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", neu).toDate(), QDate(2024, 6, 3));
    EXPECT_EQ(text("auftragdetail", "adt_ckonr", "adt_nid", neu), s("K-1"));
    EXPECT_EQ(field("auftragdetail", "adt_dfert", "adt_nid", neu).toDate(), field("auftrag", "auf_dfert", "auf_nid", auf).toDate());
    ASSERT_EQ(artikelform.size(), 1u);
    EXPECT_EQ(artikelform[0].art, 3);
    EXPECT_EQ(artikelform[0].quelle, 55);
    EXPECT_EQ(artikelform[0].adtid, neu);
}

TEST_P(KleineDialoge, MissingDocumentOpensNothing) {
    db::DataSession session(*db);
    EXPECT_FALSE(sales::position4Oeffnen(session, {0, 4711, 0, 0}));
    EXPECT_EQ(messages.shownTexts().value(0), s("interner Fehler"));
    EXPECT_FALSE(session.hasPendingChanges());
}

// The proposal row and the pick list's search over every text column, ignoring case.
TEST_P(KleineDialoge, ProposalRowAndPickListSearch) {
    db::DataSession session(*db);
    db::Cursor& liste = session.createCursor(s("curplan2"), {{s("lmark"), db::FieldType::Logical},
                                                             {s("interne_id"), db::FieldType::Integer},
                                                             {s("interne_mpos"), db::FieldType::Memo},
                                                             {s("lieferant"), db::FieldType::Character, 30}});
    for (const auto& [id, text, lieferant] : {std::tuple{1, "Rohr ABC", "Meyer"}, {2, "Blech", "abcd GmbH"}, {3, "Welle", "Xyz"}}) {
        liste.append();
        liste.setValue(s("interne_id"), db::Value(id));
        liste.setValue(s("interne_mpos"), db::Value::memo(s(text)));
        liste.setValue(s("lieferant"), db::Value(s(lieferant)));
    }
    EXPECT_EQ(sales::weitereposZeilen(liste, s("abc")), (std::vector<int>{0, 1}));
    EXPECT_EQ(sales::weitereposZeilen(liste, s("")), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(sales::vorschlagszeileOeffnen(liste, 2));
    EXPECT_EQ(liste.value(s("interne_id")).toInt(), 2);
    EXPECT_FALSE(sales::vorschlagszeileOeffnen(liste, 9));
    ASSERT_TRUE(sales::vorschlagszeileOeffnen(liste, 0));
    EXPECT_EQ(liste.rowCount(), 4);
    EXPECT_EQ(liste.value(s("interne_id")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, KleineDialoge, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
