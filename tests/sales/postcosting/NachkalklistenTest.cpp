#include "output/PrintContext.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "sales/postcosting/Nachkalklisten.h"
#include "tests/sales/postcosting/NachkalkTenant.h"

namespace mivo::test {
namespace {

namespace nk = sales::postcosting;

report::Rows kopie(const report::Rows& r) {
    report::Rows c(r.alias(), r.columns());
    for (int i = 0; i < r.count(); ++i)
        c.addRow(r.row(i));
    return c;
}

class Nachkalklisten : public NachkalkTenant {
protected:
    void SetUp() override {
        NachkalkTenant::SetUp();
        auf = dokument(11, {{s("auf_nwert"), s("900")}, {s("auf_deing"), QDate(2026, 3, 1)}, {s("auf_nbearb"), kUser}});
        position(auf, "450", "2", {{s("adt_npos"), s("1")}});
        nk::NachkalkErgebnis& e = antworten[0];
        e.summen.nistlohn = d("150");
        for (const auto& [name, tag, stunden] : {std::tuple{"Zorn", QDate(2026, 2, 3), "2"}, std::tuple{"Abel", QDate(2026, 2, 3), "1"},
                                                 std::tuple{"Abel", QDate(2025, 6, 1), "9"}}) {
            nk::Zeitzeile z;
            z.name = s(name);
            z.werker = s(name);
            z.arbeitsschritt = s("Schweißen");
            z.datum = tag;
            z.istzeit = d(stunden);
            z.lohn = d(stunden);
            e.curplanung.push_back(z);
        }
        nk::Kostenzeile k;
        k.lieferant = s("Stahl AG");
        k.vorgang = s("Eingangsrechnung");
        k.datum = QDate(2026, 2, 10);
        k.wert = d("80");
        e.kalkdetails = {k};

        nk::NachkalkDienste dienste = nk::nachkalkDienste();
        dienste.zeitraum = [this](const nk::Zeitraumfrage& f) -> std::optional<nk::Zeitraumantwort> {
            frage = f;
            if (abbrechen)
                return std::nullopt;
            return nk::Zeitraumantwort{QDate(2026, 1, 1), QDate(2026, 12, 31), true, true, true, true, 2};
        };
        dienste.excelExport = [this](const report::Rows& r) { listen.push_back(kopie(r)); };
        dienste.nachkalkueb = [this](const nk::Uebersichtaufruf& u, output::PrintContext&) { uebersicht = u; };
        nk::setNachkalkDienste(std::move(dienste));
        druck.programFolder = s(MIVO_SOURCE_DIR);
    }

public:
    bool drucken() {
        doc = geoeffnet(auf);
        page = std::make_unique<nk::Nachkalkulation>(doc->session());
        page->setNaufid(auf);
        page->aktualisieren();
        return nk::nachkalkDrucken(*page, {[this] { ++gespeichert; }}, true, druck, QDate(2026, 3, 10));
    }

    qint64 auf = 0;
    std::unique_ptr<sales::SalesDocument> doc;
    std::unique_ptr<nk::Nachkalkulation> page;
    output::PrintContext druck;
    nk::Zeitraumfrage frage;
    bool abbrechen = false;
    std::vector<report::Rows> listen;
    std::optional<nk::Uebersichtaufruf> uebersicht;
    int gespeichert = 0;
};

// The export asks for the period from 90 days before the entry date (1 March of a year that is
// not a leap year: 1 December) to today plus 10 days with the last check boxes, keeps the new
// ones, recomputes for the period without storing, and hands every list apart since the
// separate layouts exist, the overview first.
TEST_P(Nachkalklisten, ExportHandsEachListOfThePeriodApart) {
    ASSERT_TRUE(drucken());
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(frage.dvon, QDate(2025, 12, 1));
    EXPECT_EQ(frage.dbis, QDate(2026, 3, 20));
    EXPECT_TRUE(frage.l1 && frage.l2 && frage.l3);
    EXPECT_FALSE(frage.l4);
    EXPECT_EQ(frame::getsetting(s("l4"), s("0")).toString(), s("1"));
    EXPECT_EQ(aufrufe.back().dvon, QDate(2026, 1, 1));
    EXPECT_FALSE(page->gespeichert());
    ASSERT_TRUE(uebersicht);
    EXPECT_TRUE(uebersicht->drucken);
    EXPECT_EQ(uebersicht->erloes, d("900"));

    ASSERT_EQ(listen.size(), 3u);
    EXPECT_EQ(listen[0].alias(), s("curbericht"));
    ASSERT_EQ(listen[0].count(), 2);  // the line of 2025 lies outside the period
    const int name = int(listen[0].columns().indexOf(s("name")));
    EXPECT_EQ(listen[0].row(0)[std::size_t(name)].asText(), s("Abel"));  // by name
    EXPECT_EQ(listen[1].alias(), s("cureing"));
    EXPECT_EQ(listen[1].count(), 1);
    EXPECT_EQ(listen[2].alias(), s("curbericht2"));
    EXPECT_EQ(listen[2].count(), 2);
    EXPECT_EQ(druck.values.get(s("bearbeiter")).asText(), s("Meyer"));

    // Each layout lays its list out with the print values.
    const std::pair<const char*, int> layouts[] = {{"nachkalklohn", 0}, {"nachkalkmat", 1}, {"nachkalkulation3", 2}};
    for (const auto& [layoutName, liste] : layouts) {
        SCOPED_TRACE(layoutName);
        QString fehler;
        const auto layout = report::readLayout(s(MIVO_SOURCE_DIR "/reports/") + s(layoutName) + s(".report.json"), fehler);
        ASSERT_TRUE(layout) << fehler.toStdString();
        report::RenderOptions o;
        o.values = {&druck.values};
        const auto dokument = report::render(*layout, listen[std::size_t(liste)], o, fehler);
        ASSERT_TRUE(dokument) << fehler.toStdString();
        EXPECT_EQ(dokument->pages.size(), 1u);
    }
}

// Cancelling the period dialog exports nothing and keeps the check boxes; the save came first.
TEST_P(Nachkalklisten, CancelledPeriodExportsNothing) {
    abbrechen = true;
    EXPECT_FALSE(drucken());
    EXPECT_EQ(gespeichert, 1);
    EXPECT_TRUE(listen.empty());
    EXPECT_EQ(frame::getsetting(s("l4"), s("0")).toString(), s("0"));
    EXPECT_TRUE(page->gespeichert());  // the figures of the whole time stay
}

INSTANTIATE_TEST_SUITE_P(Engines, Nachkalklisten, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
