// Template positions: the pseudo document, the pages of pictures, deleting a template.
#include "tests/sales/positions/LoeschTenant.h"

#include "sales/positions/Musterpos.h"
#include "sales/positions/PositionLoeschen.h"

namespace mivo::test {
namespace {

class Musterpos : public LoeschTenant {};

// 15 per page: the page sizes and which arrows lead anywhere.
TEST_P(Musterpos, PagesOfFifteen) {
    struct Fall {
        int anzahl, seite;
        std::size_t bilder;
        int letzte;
        bool hoch, runter;
    };
    const Fall faelle[] = {
        {0, 0, 0, 0, false, false},  {15, 0, 15, 0, false, false}, {16, 0, 15, 1, false, true},
        {16, 1, 1, 1, true, false},  {16, 5, 1, 1, true, false},   {31, 1, 15, 2, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.anzahl << " templates, page " << f.seite);
        std::vector<sales::Muster> alle;
        for (int i = 0; i < f.anzahl; ++i)
            alle.push_back({100 + i, {}});
        const sales::MusterSeite s = sales::musterSeite(alle, f.seite);
        EXPECT_EQ(s.bilder.size(), f.bilder);
        EXPECT_EQ(s.letzteSeite, f.letzte);
        EXPECT_EQ(s.hoch, f.hoch);
        EXPECT_EQ(s.runter, f.runter);
        if (!s.bilder.empty()) {
            EXPECT_EQ(s.bilder.front().id, 100 + s.seite * 15);
        }
    }
}

// The pseudo document is made once (a deleted one is taken back); templates are its live
// positions; deleting one goes through the position deletion and the rest move up.
TEST_P(Musterpos, PseudoDocumentTemplatesAndDelete) {
    auto s1 = session();
    sales::pseudoauftragSichern(*s1);
    sales::pseudoauftragSichern(*s1);
    const QString zahl = s("SELECT COUNT(*) FROM auftrag WHERE auf_nid = -1 AND auf_nstatus = 77");
    EXPECT_EQ(count(zahl), 1);
    EXPECT_EQ(field("auftrag", "auf_mans", "auf_nid", -1).toString(), s("Pseudoauftrag für Musterpositionen"));
    alsGeloescht("auftrag", "auf_nid", -1);
    sales::pseudoauftragSichern(*s1);
    EXPECT_EQ(count(zahl + s(" AND row_deleted = ") + db->falseLiteral()), 1);
    EXPECT_EQ(count(zahl), 1);

    std::vector<qint64> ids;
    for (int i = 0; i < 16; ++i)
        ids.push_back(pos(-1, "001", {{s("adt_mpos"), s("Fenster %1").arg(i)}}));
    pos(beleg(11), "001");  // a real document's position is no template
    const qint64 zusatz = row("adtzusatz", "adz_nid", {{s("adz_nadtid"), ids[3]}});
    ASSERT_EQ(sales::musterpositionen(*db).size(), 16u);
    EXPECT_EQ(sales::musterSeite(sales::musterpositionen(*db), 1).bilder.front().id, ids[15]);
    ASSERT_TRUE(sales::pos_loeschen(*s1, 0, ids[3]));
    EXPECT_TRUE(geloescht("adtzusatz", "adz_nid", zusatz));
    const std::vector<sales::Muster> danach = sales::musterpositionen(*db);
    ASSERT_EQ(danach.size(), 15u);
    EXPECT_EQ(danach[3].id, ids[4]);
    EXPECT_EQ(danach[3].text, s("Fenster 4"));
    EXPECT_FALSE(sales::musterSeite(danach, 0).runter);
    EXPECT_TRUE(sales::musterBild(ids[0]).endsWith(s("logikal/bild%1.emf").arg(ids[0])));
}

INSTANTIATE_TEST_SUITE_P(Engines, Musterpos, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
