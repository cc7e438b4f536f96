// The post-costing run as the program registers it: the shipped print definitions of the case
// list open the dialog `nachkalk` in their mode, modal; "Abbrechen" ends the definition.
#include "frame/dialogs/ScriptedMessageService.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "production/costing/forms/NachkalklaufForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/base/BaseLabel.h"

#include <QApplication>
#include <QTimer>

namespace mivo::test {
namespace {

// Finds four print definitions by text in menu/ausdrucke.csv, executes the `befehl` of each as a
// script with the commands of `druckbefehle()`, and checks the dialog that appears. The modal
// dialog keeps the script call from returning, so a timer ticking in the dialog's event loop reads
// the mode, heading and modality and then cancels. The findings travel through locals captured by
// reference and are asserted after the call is back. One message service spans the four cases; its
// texts are checked once at the end.
QString s(const char* t) { return QString::fromUtf8(t); }

class CostingRunCallers : public ProgramTenant {};

TEST_P(CostingRunCallers, TheCaseListDefinitionsOpenTheRunInTheirMode) {
    frame::ScriptedMessageService messages;
    const auto definitionen = output::ladeStandarddefinitionen(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    const struct {
        const char* text;
        production::costing::Laufmodus modus;
        const char* kopf;
    } faelle[] = {
        {"Nachkalkulation", production::costing::Laufmodus::basis, "Druck Nachkalkulation"},
        {"Soll-Ist Vergleich", production::costing::Laufmodus::sollIst, "Soll-Ist Vergleich"},
        {"Teilfertige Arbeiten", production::costing::Laufmodus::teilfertig, "Druck Nachkalkulation"},
        {"Nachkalkulation pro Kunde", production::costing::Laufmodus::proKunde, "Druck Nachkalkulation"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // Status and text must both match, so a definition with the same text under another status
        // is passed over.
        const auto it = std::find_if(definitionen.begin(), definitionen.end(),
                                     [&](const auto& d) { return d.status == 1111 && d.text == s(f.text); });
        ASSERT_NE(it, definitionen.end());
        std::optional<production::costing::Laufmodus> gesehen;
        QString kopf;
        bool modal = false;
        // A repeating timer, not a single shot: a tick that comes before the form is visible finds
        // nothing and the next one tries again. Once `gesehen` is set, later ticks leave the
        // recorded values alone.
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<production::costing::forms::NachkalklaufForm*>(w); form && form->isVisible() && !gesehen) {
                    gesehen = form->modus();
                    kopf = form->ueberschrift->text();
                    modal = form->isModal();
                    form->abbrechenClick();
                }
        });
        uhr.start();
        expr::Variables werte;
        const expr::RunResult r = expr::Script::execute(it->befehl, sales::print::druckbefehle(), werte);
        uhr.stop();
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(gesehen.has_value());
        // Three of the four cases share the heading "Druck Nachkalkulation", so for them only the
        // mode tells a wrong call from the right one.
        EXPECT_EQ(*gesehen, f.modus);
        EXPECT_EQ(kopf, s(f.kopf));
        EXPECT_TRUE(modal);
        EXPECT_TRUE(werte.get(s("labort")).asBool()) << "cancelled: the print definition ends";
    }
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CostingRunCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
