// The post-costing overview: target, actual and difference per cost kind with revenue and
// margin; the routine's period; a missing document or routine; the print as the first report
// of a set.
#include "output/PrintContext.h"
#include "production/costing/Uebersicht.h"
#include "production/costing/forms/NachkalkuebForm.h"
#include "tests/production/costing/ProjektkostenTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QLabel>
#include <QTableWidget>

using namespace mivo;
namespace pc = mivo::production::costing;
namespace nk = mivo::sales::postcosting;

namespace mivo::test {
namespace {

// Fields not set here stay at their defaults, so the total rows can be followed by hand: target
// 450 + 250 = 700 before transport costs, actual 300 + 70 + 30 = 400. The hours are not money and
// do not enter either sum.
nk::Summen summen() {
    nk::Summen s;
    s.nsollzeit = dez("10");
    s.nsolllohn = dez("450");
    s.nsollmat = dez("250");
    s.nistzeit = dez("8.5");
    s.nistlohn = dez("300");
    s.nistmat = dez("70");
    s.nistfremd = dez("30");
    return s;
}

TEST(Uebersicht, TargetActualAndDifferencePerKindWithTheMargin) {
    const pc::Uebersicht u = pc::uebersichtAus(summen(), dez("500"), dez("20"), true);
    ASSERT_EQ(u.zeilen.size(), 8u);
    EXPECT_TRUE(u.zeilen[0].stunden);
    // 10 h target less 8.5 h actual; a positive difference means less was used than planned.
    EXPECT_EQ(u.zeilen[0].differenz, dez("1.5"));
    EXPECT_EQ(u.zeilen[1].kostenart, k("Lohn"));
    EXPECT_EQ(u.zeilen[1].differenz, dez("150"));
    EXPECT_EQ(u.zeilen[3].ist, dez("30"));
    EXPECT_EQ(u.zeilen[6].soll, dez("20")) << "the transport costs among the other target costs";
    const pc::Uebersichtzeile& gesamt = u.zeilen.back();
    EXPECT_EQ(gesamt.kostenart, k("Gesamtkosten"));
    // The 700 from the totals plus the 20 of transport costs passed in.
    EXPECT_EQ(gesamt.soll, dez("720"));
    EXPECT_EQ(gesamt.ist, dez("400"));
    EXPECT_EQ(u.deckungIst, dez("100"));
    // The margin is related to the costs, not to the revenue: 500 − 400 = 100, and 100 of 400 is
    // 25 per cent, where 100 of 500 would be 20.
    EXPECT_EQ(u.prozentIst, dez("25"));
    EXPECT_EQ(u.deckungSoll, dez("-220"));
    // Without costs the percentage would divide by zero, so it is set to 0.
    EXPECT_EQ(pc::uebersichtAus(nk::Summen{}, dez("500"), dez("0"), true).prozentIst, dez("0")) << "no costs, no per cent";
}

class Uebersichtform : public ProjektkostenTenant {
protected:
    // The base class must be set up first, because beleg writes into its database. The 20 in
    // auf_ntk are the transport costs expected later in the form.
    void SetUp() override {
        ProjektkostenTenant::SetUp();
        auf = beleg(11, {{k("auf_cfaufnr"), k("A-4711")}, {k("auf_cbetreff"), k("Geländer")}, {k("auf_ntk"), 20}});
        nk::NachkalkDienste d;
        // The lambda captures this and is stored outside the fixture, so it must be removed before
        // the fixture is destroyed.
        d.nachkalk = [this](db::DataSession&, const nk::NachkalkAufruf& a) -> std::optional<nk::NachkalkErgebnis> {
            aufrufe.push_back(a);
            nk::NachkalkErgebnis e;
            e.summen = summen();
            return e;
        };
        nk::setNachkalkDienste(d);
    }
    void TearDown() override {
        // Clears the registered service, which would otherwise keep pointing to this fixture and
        // reach into the next test.
        nk::setNachkalkDienste({});
        ProjektkostenTenant::TearDown();
    }
    // A position number of 0 asks for the whole document.
    nk::Uebersichtaufruf aufruf(qint64 pos = 0) {
        nk::Uebersichtaufruf a;
        a.naufid = auf;
        a.nposid = pos;
        a.erloes = dez("500");
        a.dvon = QDate(2024, 3, 1);
        a.dbis = QDate(2024, 3, 31);
        a.posnr = k("3");
        a.produkt = k("Handlauf");
        return a;
    }
    qint64 auf = 0;
    std::vector<nk::NachkalkAufruf> aufrufe;
};

TEST_P(Uebersichtform, CostsTheDocumentForThePeriodAndShowsTheRows) {
    pc::forms::NachkalkuebForm f(ui::FormSetup{db.get(), nullptr, k("nachkalkueb")}, aufruf());
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].nid, auf);
    EXPECT_EQ(aufrufe[0].dvon, QDate(2024, 3, 1));
    EXPECT_EQ(aufrufe[0].dbis, QDate(2024, 3, 31));
    EXPECT_EQ(f.tabelle->rowCount(), 8);
    // Row 7 is the total and column 2 the actual amount; column 1 holds the target. The texts use
    // the German decimal comma.
    EXPECT_EQ(f.tabelle->item(7, 2)->text(), k("400,00"));
    EXPECT_EQ(f.tabelle->item(6, 1)->text(), k("20,00"));
    EXPECT_TRUE(f.kopf->text().contains(k("A-4711")));
    EXPECT_EQ(f.deckungIst->text(), k("100,00  (25,00 %)"));

    // No position 99 is created; the test checks that the number is passed on to the costing and
    // that the transport costs then fall away.
    pc::forms::NachkalkuebForm position(ui::FormSetup{db.get(), nullptr, k("nachkalkueb")}, aufruf(99));
    EXPECT_EQ(aufrufe.back().nadtid, 99);
    EXPECT_EQ(position.tabelle->item(6, 1)->text(), k("0,00")) << "a position carries no transport costs";
}

TEST_P(Uebersichtform, AMissingDocumentOrRoutineShowsAMessageAndNoForm) {
    nk::Uebersichtaufruf a = aufruf();
    a.naufid = 999999;
    pc::forms::NachkalkuebForm f(ui::FormSetup{db.get(), nullptr, k("nachkalkueb")}, a);
    EXPECT_FALSE(f.geoeffnet());
    // The document is looked up before the costing runs, so a missing one causes no call.
    EXPECT_TRUE(aufrufe.empty());
    nk::setNachkalkDienste({});
    pc::forms::NachkalkuebForm g(ui::FormSetup{db.get(), nullptr, k("nachkalkueb")}, aufruf());
    EXPECT_FALSE(g.geoeffnet());
    // The texts are compared in the order they appeared: first the missing document, then the
    // missing routine.
    EXPECT_EQ(messages.shownTexts(), (QStringList{k("Auftrag nicht gefunden"), k("Die Nachkalkulation ist nicht verfügbar.")}));
}

TEST_P(Uebersichtform, PrintedAsTheFirstReportOfASetItsPagesWaitForTheRest) {
    auto s = session();
    const auto u = pc::uebersichtRechnen(*s, aufruf());
    ASSERT_TRUE(u);
    output::PrintContext druck;
    druck.programFolder = k(MIVO_SOURCE_DIR);
    ASSERT_TRUE(pc::uebersichtDrucken(*u, aufruf(), druck, true));
    // The pages stay in the print context instead of being put out at once, so that later reports
    // can join the same set.
    ASSERT_TRUE(druck.pendingSet.has_value()) << "held back for the lists that follow";
    const QString text = druck.pendingSet->dump();
    for (const char* erwartet : {"Nachkalkulation - Übersicht", "A-4711", "Handlauf", "Gesamtkosten", "Deckungsbeitrag (Ist)"})
        EXPECT_TRUE(text.contains(k(erwartet))) << erwartet;
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A picture of the window (MIVO_SHOT_NACHKALKUEB names the file; under Xvfb).
TEST_P(Uebersichtform, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_NACHKALKUEB");
    // Limited to one engine, since each further run would write to the same file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    pc::forms::NachkalkuebForm f(ui::FormSetup{db.get(), nullptr, k("nachkalkueb")}, aufruf());
    f.move(0, 0);
    f.show();
    bildschirmfoto(datei);
}

INSTANTIATE_TEST_SUITE_P(Engines, Uebersichtform, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
