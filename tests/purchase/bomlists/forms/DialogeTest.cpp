// The dialogs offscreen: the weight per grade's period and its stay on "Keine Daten", the print
// list's cost-type picker, and the print command outside a print run.
#include "platform/expr/Commands.h"
#include "purchase/bomlists/Druckbefehl.h"
#include "purchase/bomlists/Gewicht.h"
#include "purchase/bomlists/forms/GewichtForm.h"
#include "purchase/bomlists/forms/KostenartDialog.h"
#include "purchase/bomlists/forms/Kostenartwahl.h"
#include "tests/purchase/bomlists/BomListTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace mivo {
namespace {

using namespace purchase::bomlists;
using test::BomListTest;

class Dialoge : public BomListTest {};

TEST_P(Dialoge, WeightDialogOffersTheMonthAndStaysOpenWithoutData) {
    GewichtForm f(db());
    EXPECT_EQ(f.windowTitle(), s("Gewicht pro Werkstoff"));
    const Zeitraum z = standardZeitraum(QDate::currentDate());
    EXPECT_EQ(f.von->date(), z.von);
    EXPECT_EQ(f.bis->date(), z.bis);
    EXPECT_EQ(f.nurSummen->text(), s("Nur Summen drucken"));
    EXPECT_EQ(f.ohneGewicht->text(), s("auch Artikel ohne Gewicht drucken"));
    f.show();
    f.ok();
    EXPECT_EQ(meldungen->shown().back().text, s("Keine Daten"));
    EXPECT_TRUE(f.isVisible()) << "the choices stay for another try";
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_P(Dialoge, CostTypePickerGivesTheTickedTypesAndTheSort) {
    std::optional<Kostenartwahl> wahl;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<KostenartDialog*>(w)) {
                EXPECT_TRUE(d->nachKategorie->isChecked()) << "preset from the workstation";
                d->liste->item(0)->setCheckState(Qt::Unchecked);
                d->nachListe->setChecked(true);
                d->accept();
            }
    });
    wahl = kostenartpicker(nullptr)({s("Blech"), s("Kaufteile")}, 2);
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->kostenarten, QSet<QString>{s("Kaufteile")});
    EXPECT_EQ(wahl->sortierung, 1);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<KostenartDialog*>(w))
                d->reject();
    });
    EXPECT_FALSE(kostenartpicker(nullptr)({s("Blech")}, 1));
}

TEST_P(Dialoge, PrintCommandOutsideAPrintRunIsNotAvailable) {
    expr::Variables v;
    const std::vector<expr::Value> args{expr::Value(qint64(1))};
    const expr::CallContext call{args, v, v};
    EXPECT_FALSE(stuecklistenbefehl(call, {}).asBool());
    EXPECT_TRUE(meldungen->shown().back().text.contains(s("nicht verfügbar"))) << meldungen->shown().back().text.toStdString();
}

// Pictures of the weight dialog and the cost-type picker (MIVO_PANEL_SHOT_BOMLISTS names the
// file prefix; under Xvfb).
TEST_P(Dialoge, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_BOMLISTS");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    {
        GewichtForm f(db());
        f.move(40, 40);
        f.show();
        test::bildschirmfoto(datei + s("_gewicht.png"));
    }
    KostenartDialog d({s("Blechteile"), s("Kaufteile"), s("sonstiges")}, 1);
    d.liste->item(1)->setCheckState(Qt::Unchecked);
    d.move(40, 40);
    d.show();
    test::bildschirmfoto(datei + s("_kostenarten.png"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dialoge, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
