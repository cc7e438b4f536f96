#include "tests/sales/followup/TakeOverTenant.h"

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::Ergebnis;
using sales::followup::TakeOver;

class LeereQuelle : public TakeOverTenant {
protected:
    Ergebnis uebernehmen(qint64 quelle, int ziel, bool nichtsWaehlen = false) {
        TakeOver t(*db);
        Aufruf a;
        a.nid = quelle;
        a.nstatus = ziel;
        a.ddatum = QDate(2026, 3, 10);
        EXPECT_TRUE(t.starten(a));
        if (nichtsWaehlen)
            for (auto& z : t.liste())
                z.auswahl = false;
        return t.ok();
    }
};

// An inquiry begun by its header becomes an offer or an order without positions; an order
// without positions, or a source whose positions are all left out, is still refused.
TEST_P(LeereQuelle, SourceWithoutPositionsStillMakesItsSuccessor) {
    for (int ziel : {10, 11}) {
        SCOPED_TRACE(ziel);
        const qint64 anfrage = beleg(9, "AF-1");
        const int vorher = count(s("SELECT COUNT(*) FROM \"auftrag\""));
        const Ergebnis e = uebernehmen(anfrage, ziel);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), vorher + 1);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ? AND \"auf_ndach\" = ? AND \"auf_nstatus\" = ?"),
                        {e.nauftrag, anfrage, ziel}),
                  1);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {e.nauftrag}), 0);
    }
    // An order without positions makes no delivery note.
    const qint64 leer = beleg(11, "A-1");
    EXPECT_FALSE(uebernehmen(leer, 14).ok);
    const qint64 mit = beleg(9, "AF-2");
    position(mit, "001", "1");
    const int vorher = count(s("SELECT COUNT(*) FROM \"auftrag\""));
    EXPECT_FALSE(uebernehmen(mit, 10, true).ok);
    EXPECT_EQ(messages.shown().back().text, s("Es wurde keine Position zum Übernehmen ausgewählt."));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), vorher);
}

INSTANTIATE_TEST_SUITE_P(Engines, LeereQuelle, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
