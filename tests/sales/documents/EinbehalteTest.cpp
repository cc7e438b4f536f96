/*
 * Checks how retentions are read from a document's positions and turned into the texts that
 * describe them. A retention is an ordinary row of auftragdetail with adt_labzugpos set, so the
 * reader has to pick those rows out from the others. The text function works on plain values and
 * is tested without a database.
 */
#include "sales/documents/Einbehalte.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {
namespace {

class Einbehalte : public BelegTenant {
public:
    // The rate goes into adt_nparam1 and the purpose into adt_cprodukt. Price 0 with quantity 1
    // keeps the row's own amount at nothing.
    qint64 einbehalt(qint64 auf, const char* satz, const char* zweck, QVariantMap v = {}) {
        v.insert(s("adt_labzugpos"), true);
        v.insert(s("adt_nparam1"), s(satz));
        v.insert(s("adt_cprodukt"), s(zweck));
        return position(auf, "0", "1", v);
    }
};

// The document's stored retentions, in the order they were made: its ordinary positions, deleted
// rows and other documents' retentions are none of them.
TEST_P(Einbehalte, TheStoredRetentionsOfTheDocument) {
    const qint64 auf = beleg(13), andere = beleg(13);
    position(auf, "100", "1", {{s("adt_cprodukt"), s("Welle")}});
    // The blanks around the purpose are deliberate: the reader is expected to return it trimmed.
    const qint64 a = einbehalt(auf, "5", " Gewährleistung ");
    einbehalt(auf, "1", "gelöscht", {{s("row_deleted"), true}});
    einbehalt(andere, "3", "fremd");
    // A retention without a purpose is still a retention and must be listed.
    const qint64 b = einbehalt(auf, "2.5", "");
    const std::vector<sales::EinbehaltZeile> z = sales::gespeicherteEinbehalte(*db, auf);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].id, a);
    EXPECT_EQ(z[0].satz, db::Decimal(5));
    EXPECT_EQ(z[0].zweck, s("Gewährleistung"));
    EXPECT_EQ(z[1].id, b);
    EXPECT_EQ(z[1].satz, *db::Decimal::parse(u"2.5"));
    EXPECT_TRUE(sales::gespeicherteEinbehalte(*db, beleg(13)).empty());
}

// The result has four entries for each number of retentions tried, with empty texts filling the
// unused places. From the fourth retention on, the lines share the last text, separated by a line
// break. Rates lose trailing zeros and use a decimal comma, so 2.50 becomes "2,5 %", and a missing
// purpose is replaced by the word Einbehalt.
TEST(EinbehaltTexte, FourTextsWhateverTheNumberOfRetentions) {
    // Dereferences the parse result directly, so it suits only literals that are valid numbers.
    auto d = [](const char* t) { return *db::Decimal::parse(QString::fromLatin1(t)); };
    using Z = sales::EinbehaltZeile;
    struct Fall {
        const char* name;
        std::vector<Z> einbehalte;
        QStringList texte;
    };
    const Fall faelle[] = {
        {"none", {}, {s(""), s(""), s(""), s("")}},
        {"two, one without purpose",
         {Z{1, d("5"), s("Gewährleistungseinbehalt")}, Z{2, d("2.50"), {}}},
         {s("5 % Gewährleistungseinbehalt"), s("2,5 % Einbehalt"), s(""), s("")}},
        {"five: the last two share the fourth text",
         {Z{1, d("1"), s("A")}, Z{2, d("2"), s("B")}, Z{3, d("3"), s("C")}, Z{4, d("4"), s("D")}, Z{5, d("5"), s("E")}},
         {s("1 % A"), s("2 % B"), s("3 % C"), s("4 % D\n5 % E")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(sales::einbehaltTexte(f.einbehalte), f.texte);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Einbehalte, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
