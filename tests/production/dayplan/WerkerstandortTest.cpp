// The engine site of the positions the board plans: the first position with an extension
// record decides, its engine's flex value 62 names the site address, whose state is shown.
#include "production/Werkerauswahl.h"
#include "production/dayplan/Werkerstandort.h"
#include "production/dayplan/forms/WerkerForm.h"
#include "production/forms/Werkerbaum.h"

#include <QLabel>
#include "tests/production/dayplan/BoardTenant.h"

namespace mivo::test {
namespace {

using production::dayplan::motorStandort;

// Adds the tables that lead from a position to its engine's site and from a worker to a state. The
// tests fill the chain themselves: adtzusatz ties a position to an engine, zwerte holds the
// engine's values, and one of them is the key of an address.
class Werkerstandort : public BoardTenant {
protected:
    // The base has to run first, because the tables are created through the db it sets up.
    void SetUp() override {
        BoardTenant::SetUp();
        createSchemaTables(*db, {"zpositionen", "zwerte", "bundesland", "bundesland_person"});
    }
};

TEST_P(Werkerstandort, FirstPositionWithAnExtensionDecides) {
    const qint64 auf = auftrag();
    const qint64 ohneZusatz = pos(auf, "1"), mitSitz = pos(auf, "1"), ohneSitz = pos(auf, "1"), zweiter = pos(auf, "1");
    const qint64 sitz = insert("adresse", "adr_nid", {{s("adr_cbland"), s("Bayern")}});
    const qint64 motor = insert("zpositionen", "zpo_nid", {});
    insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), motor}, {s("zwe_nzfeid"), 62}, {s("zwe_cwert"), QString::number(sitz)}});
    // A value of the same engine under another field number. Picking the site without regard to
    // zwe_nzfeid could return 999 instead of the address.
    insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), motor}, {s("zwe_nzfeid"), 61}, {s("zwe_cwert"), s("999")}});
    const qint64 motorOhne = insert("zpositionen", "zpo_nid", {});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), mitSitz}, {s("adz_nmotorid"), motor}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), ohneSitz}, {s("adz_nmotorid"), motorOhne}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), zweiter}, {s("adz_nmotorid"), motor}});
    struct Fall {
        const char* name;
        std::vector<qint64> positionen;
        bool gefunden;
        qint64 adrid;
        const char* text;
    };
    // gefunden reports that an extension was found, not that a site was. In the third case the
    // engine of ohneSitz has no value 62; the search stops there with an address of 0 and does not
    // move on to zweiter, whose engine has a site.
    const Fall faelle[] = {{"no extension", {ohneZusatz}, false, 0, "Bundesland"},
                           {"site after a position without extension", {ohneZusatz, mitSitz}, true, sitz, "Bayern"},
                           {"first with extension has no site", {ohneSitz, zweiter}, true, 0, "Kein Standort"},
                           {"nothing", {}, false, 0, "Bundesland"}};
    for (const Fall& f : faelle) {
        const auto ort = motorStandort(*db, f.positionen);
        EXPECT_EQ(ort.gefunden, f.gefunden) << f.name;
        EXPECT_EQ(ort.adrid, f.adrid) << f.name;
        EXPECT_EQ(ort.text, s(f.text)) << f.name;
    }
}

TEST_P(Werkerstandort, TheBoardOnThePositionsListOffersTheSitesWorkersOnly) {
    const qint64 m = modell(8);
    const qint64 hier = werker("Hier", m), dort = werker("Dort", m);
    // The worker is tied to the state's record while the address holds the state as text, so
    // bun_cland and adr_cbland must carry the same name for the worker to be offered.
    const qint64 bayern = insert("bundesland", "bun_nid", {{s("bun_cland"), s("Bayern")}});
    insert("bundesland_person", "bup_nid", {{s("bup_nperid"), hier}, {s("bup_nbunid"), bayern}});
    const qint64 adt = pos(auftrag(), "1");
    const qint64 sitz = insert("adresse", "adr_nid", {{s("adr_cbland"), s("Bayern")}});
    const qint64 motor = insert("zpositionen", "zpo_nid", {});
    insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), motor}, {s("zwe_nzfeid"), 62}, {s("zwe_cwert"), QString::number(sitz)}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}, {s("adz_nmotorid"), motor}});
    production::dayplan::forms::Boardliste liste{40, {}, {}, {{0, adt, 0, 0, 0, 0, 1, 10, 0}}};
    // The form fetches its list through the lambda, which refers to liste; liste is declared
    // before the form and therefore outlives it.
    production::dayplan::forms::WerkerForm f({db.get(), nullptr, s("werker"), 40, nullptr, nullptr}, 40, [&] { return liste; }, kMontag);
    EXPECT_EQ(f.datum(), kMontag) << "the positions list's date";
    EXPECT_EQ(f.bundesland->text(), s("Bayern"));
    QList<qint64> angeboten;
    for (const auto& k : f.werker->auswahl().knoten())
        angeboten << k.person;
    EXPECT_TRUE(angeboten.contains(hier));
    // dort differs from hier in having no state assigned, which is enough to be left out.
    EXPECT_FALSE(angeboten.contains(dort));
}

INSTANTIATE_TEST_SUITE_P(Engines, Werkerstandort, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
