#include "DialogDriver.h"

#include "frame/forms/Checkboxen.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace mivo::frame;
using mivo::test::click;
using mivo::test::whenModalOpens;

namespace {

struct CheckboxenFall {
    const char* name;
    QVector<bool> vorher;     // the caller's presets (may be shorter than the captions)
    QVector<int> umschalten;  // boxes the user clicks (1-based)
    const char* knopf;
    QVector<bool> nachher;
    bool labort;
};

class CheckboxenTest : public ::testing::TestWithParam<CheckboxenFall> {};

TEST_P(CheckboxenTest, TicksComeBackOnlyOnOk) {
    const CheckboxenFall& f = GetParam();
    QVector<bool> werte = f.vorher;
    bool labort = !f.labort;  // the opposite, so that the dialog must set it
    QString titel;
    QStringList beschriftungen;
    QVector<bool> anfangs;
    whenModalOpens([&](QWidget* dialog) {
        titel = dialog->windowTitle();
        for (QCheckBox* box : static_cast<CheckboxenDialog*>(dialog)->boxen()) {
            beschriftungen << box->text();
            anfangs << box->isChecked();
        }
        for (int n : f.umschalten)
            dialog->findChild<QCheckBox*>(QStringLiteral("check%1").arg(n))->click();
        click(dialog, f.knopf);
    });
    checkboxen(QStringLiteral("Dokumentart"), {QStringLiteral("Kunde"), QStringLiteral("Lieferant"), QStringLiteral("Sonstige")},
               werte, labort);
    EXPECT_EQ(titel, QStringLiteral("Dokumentart"));
    EXPECT_EQ(beschriftungen, (QStringList{QStringLiteral("Kunde"), QStringLiteral("Lieferant"), QStringLiteral("Sonstige")}));
    QVector<bool> erwartetAnfangs = f.vorher;
    erwartetAnfangs.resize(3);
    EXPECT_EQ(anfangs, erwartetAnfangs);
    EXPECT_EQ(werte, f.nachher);
    EXPECT_EQ(labort, f.labort);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, CheckboxenTest,
    ::testing::Values(CheckboxenFall{"OkUnveraendert", {true, false, true}, {}, "ok", {true, false, true}, false},
                      CheckboxenFall{"OkUmgeschaltet", {true, false, false}, {1, 2}, "ok", {false, true, false}, false},
                      CheckboxenFall{"KurzeVorgabe", {true}, {3}, "ok", {true, false, true}, false},
                      CheckboxenFall{"AbbruchBehaeltWerte", {true, false}, {1, 2}, "abbrechen", {true, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
