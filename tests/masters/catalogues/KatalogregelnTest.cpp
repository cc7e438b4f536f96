// The small rules of the catalogues: the surface 'keine', the currency factor's entry and the
// constants of a field mapping.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "masters/catalogues/Feldzuordnung.h"
#include "masters/catalogues/Oberflaeche.h"
#include "masters/catalogues/Waehrung.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class Katalogregeln : public test::CatalogueTenant {};

TEST_P(Katalogregeln, TheSurfaceKeineMustBeThereExactlyOnce) {
    struct Fall {
        const char* name;
        std::vector<const char*> namen;
        int keine;
    };
    const Fall faelle[] = {
        {"no 'keine'", {"rot", "keine rot", "ohne"}, 0},
        {"'keine' and 'KEINE '", {"keine", "KEINE "}, 2},
        {"exactly one", {"Keine", "blau"}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"oberfläche\""));
        for (const char* n : f.namen)
            insert("oberfläche", "obf_nid", {{s("obf_cbez"), s(n)}});
        insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("keine")}, {s("row_deleted"), true}});
        EXPECT_EQ(mc::keineOberflaechen(*db), f.keine) << "deleted rows do not count";
        const mc::Oberflaechenmeldung m = mc::oberflaecheOkMeldung(f.keine);
        EXPECT_EQ(m.text, f.keine == 1 ? mc::kUmbenennenWarnung : mc::kKeineGenauEinmal);
        EXPECT_EQ(m.titel, f.keine == 1 ? QString() : s("Warnung"));
    }
    EXPECT_TRUE(mc::oberflaecheOeffnenWarnen(s("ohne")));
    EXPECT_TRUE(mc::oberflaecheOeffnenWarnen(s("keine rot")));
    EXPECT_FALSE(mc::oberflaecheOeffnenWarnen(s("Keine"))) << "case as written";
    EXPECT_FALSE(mc::oberflaecheOeffnenWarnen(s("rot ohne")));
}

TEST_P(Katalogregeln, TheSchemaUpdateBringsBackTheMarkingWithoutColour) {
    const auto& reg = schema::Registry::instance();
    db->exec(s("DROP TABLE \"kennzeichen\""));
    ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({*reg.spec(s("kennzeichen"))}, s("a"))).run().ok());
    EXPECT_EQ(scalar(s("SELECT \"ken_cbez\" FROM \"kennzeichen\" WHERE \"ken_nid\" = 0")).toString(), s("Ohne Kennzeichnung"));
    EXPECT_EQ(scalar(s("SELECT \"ken_ncolor\" FROM \"kennzeichen\" WHERE \"ken_nid\" = 0")).toInt(), 16777215);
    db->exec(s("DELETE FROM \"kennzeichen\""));
    ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({*reg.spec(s("kennzeichen"))}, s("b"))).run().ok());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kennzeichen\" WHERE \"ken_nid\" = 0")), 1) << "deleted, then made again";
}

TEST(Waehrungsfaktor, SixDecimalsAtMost) {
    EXPECT_TRUE(mc::waehrungFaktorFehler(s("1,123456")).isEmpty());
    EXPECT_TRUE(mc::waehrungFaktorFehler(s("12.345.678,5")).isEmpty());
    EXPECT_TRUE(mc::waehrungFaktorFehler(s("0")).isEmpty());
    EXPECT_EQ(mc::waehrungFaktorFehler(s("1,1234567")), s("Der Umrechnungsfaktor darf höchstens 6 Nachkommastellen haben."));
    EXPECT_EQ(mc::waehrungFaktorFehler(s("123456789")), s("Der Umrechnungsfaktor ist zu groß."));
    EXPECT_EQ(mc::waehrungFaktorFehler(s("zwei")), s("Der Umrechnungsfaktor ist keine Zahl."));
}

TEST(Feldzuordnung, ConstantsAreLiteralsOnly) {
    EXPECT_EQ(mc::feldzuordnungKonstante(s("5"))->toInt(), 5);
    EXPECT_EQ(mc::feldzuordnungKonstante(s("-1.25"))->toDouble(), -1.25);
    EXPECT_EQ(mc::feldzuordnungKonstante(s("'abc'"))->toString(), s("abc"));
    EXPECT_EQ(mc::feldzuordnungKonstante(s("\"x y\""))->toString(), s("x y"));
    EXPECT_TRUE(mc::feldzuordnungKonstante(s(".T."))->toBool());
    EXPECT_FALSE(mc::feldzuordnungKonstante(s(".f."))->toBool());
    EXPECT_FALSE(mc::feldzuordnungKonstante(s("date()")).has_value()) << "a function call is passed over";
    EXPECT_FALSE(mc::feldzuordnungKonstante(s("name")).has_value());
    EXPECT_FALSE(mc::feldzuordnungKonstante(s("'a'b'")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, Katalogregeln, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
