// The worker board offscreen: its date, the load after a change of view (stored for the
// workstation), ticks of the tree assigned on OK and the load shown again; a picture under Xvfb.
#include "frame/core/LocalSettings.h"
#include "production/dayplan/forms/WerkerForm.h"
#include "production/forms/Werkerbaum.h"
#include "tests/production/dayplan/BoardTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

using production::dayplan::Lastansicht;
using production::dayplan::forms::Boardliste;
using production::dayplan::forms::WerkerForm;

class WerkerFormTest : public BoardTenant {
public:
    ui::FormSetup setup() { return {db.get(), nullptr, s("werker"), 41, nullptr, nullptr}; }
};

TEST(WerkerFormDatum, NextWorkingDay) {
    const std::pair<QDate, QDate> faelle[] = {{QDate(2026, 3, 6), QDate(2026, 3, 9)},   // Friday -> Monday
                                              {QDate(2026, 3, 7), QDate(2026, 3, 9)},   // Saturday -> Monday
                                              {QDate(2026, 3, 8), QDate(2026, 3, 9)},   // Sunday -> Monday
                                              {QDate(2026, 3, 3), QDate(2026, 3, 4)}};
    for (const auto& [heute, erwartet] : faelle)
        EXPECT_EQ(WerkerForm::naechsterArbeitstag(heute), erwartet) << heute.toString(Qt::ISODate).toStdString();
}

TEST_P(WerkerFormTest, TicksAreAssignedOnOkAndTheLoadShowsThemWhenOpenedAgain) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m), b = werker("Bert", m);
    const qint64 adt = pos(auftrag(), "1");
    const qint64 id = tagplan(adt, {{s("tag_nsoll"), 120}, {s("tag_dfert"), QDate(2026, 2, 27)}});
    Boardliste liste{41, {id}, {}, {}};
    {
        WerkerForm f(setup(), 41, [&] { return liste; });
        EXPECT_EQ(f.datum(), WerkerForm::naechsterArbeitstag(QDate::currentDate()));
        f.setDatum(kMontag);
        ASSERT_TRUE(f.werker->ankreuzen(s("_%1").arg(a), true));
        ASSERT_TRUE(f.werker->ankreuzen(s("_%1").arg(b), true));
        EXPECT_EQ(f.angehakt(), (std::vector<qint64>{a, b}));
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(tp(id, "tag_nperid1").toLongLong(), a);
    EXPECT_EQ(tp(id, "tag_nperid2").toLongLong(), b);
    EXPECT_DOUBLE_EQ(tp(id, "tag_nsoll2").toDouble(), 60);
    WerkerForm wieder(setup(), 41, [&] { return liste; });
    wieder.setDatum(kMontag);
    ASSERT_EQ(wieder.lastGrid->rowCount(), 2);
    EXPECT_EQ(wieder.lastGrid->item(0, 0)->text(), s("Anna, M"));
    EXPECT_EQ(wieder.lastGrid->item(0, 3)->text(), s("  12.50 %"));
    EXPECT_EQ(wieder.detailGrid->rowCount(), 1);
    // Leaving the date box lists the tree anew: no worker ticked.
    wieder.setDatum(kMontag.addDays(1));
    EXPECT_TRUE(wieder.angehakt().empty());
    EXPECT_EQ(wieder.lastGrid->rowCount(), 0);
}

TEST_P(WerkerFormTest, ViewOptionRebuildsTheLoadAndIsKeptForTheWorkstation) {
    const qint64 m = modell(8);
    const qint64 laser = maschine("Laser", m);
    tagplan(pos(auftrag(), "1"), {{s("tag_nmasid"), laser}, {s("tag_tstart"), s("14:30")}, {s("tag_nsoll2"), 90}});
    {
        WerkerForm f(setup(), 41, {});
        f.setDatum(kMontag);
        EXPECT_TRUE(f.personen->isChecked());
        EXPECT_EQ(f.lastGrid->rowCount(), 0);
        f.setAnsicht(Lastansicht::Maschine);
        ASSERT_EQ(f.lastGrid->rowCount(), 1);
        EXPECT_EQ(f.lastGrid->item(0, 0)->text(), s("Laser"));
        EXPECT_EQ(f.lastGrid->item(0, 2)->text(), s("6.50"));
        EXPECT_EQ(f.detailGrid->item(0, 5)->text(), s("16:00"));
    }
    EXPECT_EQ(frame::getsetting(s("planung")).toString(), s("2"));
    WerkerForm wieder(setup(), 41, {});
    EXPECT_TRUE(wieder.maschinen->isChecked());
}

// A picture of the board (MIVO_PANEL_SHOT_WERKER names the file's stem).
TEST_P(WerkerFormTest, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_PANEL_SHOT_WERKER");
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 m = modell(8);
    const qint64 a = werker("Albers", m), b = werker("Brandt", m);
    werker("Claasen", m);
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahlbau Nord")}});
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-2417")}, {s("auf_nadrid"), kunde}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    const qint64 adt = position(auf, "245.00", "12", {{s("adt_npos"), s("3")}, {s("adt_mpos"), s("Treppengeländer verzinkt")}});
    tagplan(adt, {{s("tag_nperid1"), a}, {s("tag_narbid"), schritt}, {s("tag_nsoll"), 540}, {s("tag_nsoll2"), 300}, {s("tag_tstart"), s("07:00")}});
    tagplan(adt, {{s("tag_nperid1"), a}, {s("tag_nperid2"), b}, {s("tag_narbid"), schritt}, {s("tag_nsoll"), 480}, {s("tag_nsoll2"), 240}});
    WerkerForm f(setup(), 41, {});
    f.setDatum(kMontag);
    f.move(0, 0);
    f.show();
    bildschirmfoto(stamm + s("-werker.png"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WerkerFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
