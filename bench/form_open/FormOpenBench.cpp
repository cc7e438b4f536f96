// Opening each registered entry form offscreen on a new tenant with the main window standing,
// called as the form robot calls it (its caller's values), until its window is shown and closed
// again, against opening an empty standard form the same way (registered, through the same
// opener and window handling) in the same run. The report lists the ten slowest. Goal: none
// above 20x. For comparison it also opens the empty form holding 184 plain Qt controls: what
// Qt alone takes for a first page of that size.
#include "app/EntryFormSetup.h"
#include "app/ProgramRegistration.h"
#include "bench/support/BenchSupport.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/app/program/FormRobot.h"
#include "tests/app/program/RobotMandant.h"
#include "ui/base/ProgramStyle.h"
#include "ui/base/StandardForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mivo;

namespace {

std::unique_ptr<test::RobotMandant> mandant;
test::RobotStamm stamm;

// The shown windows a call left, closed and deleted; modal ones are ended from the timer as
// soon as their loop runs. The program's file dialog is kept hidden between questions: shown by
// the call it is ended like the others, and left, as the program leaves it.
void oeffnenUndSchliessen(const QString& form, const QVariantList& werte, bool modal) {
    QSet<QWidget*> vorher, sichtbar;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        vorher.insert(w);
        if (w->isVisible())
            sichtbar.insert(w);
    }
    QTimer ende;
    ende.setInterval(0);
    QObject::connect(&ende, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !sichtbar.contains(d))
            d->done(QDialog::Rejected);
    });
    ende.start();
    nav::openEntryForm({form, werte, modal, false});
    QApplication::processEvents();
    ende.stop();
    QList<QPointer<QWidget>> neu;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!vorher.contains(w) && w != frame::dateiwahlDialog())
            neu << w;
    for (const QPointer<QWidget>& w : neu)
        if (w && w->isVisible())
            w->hide();
    for (const QPointer<QWidget>& w : neu)
        delete w.data();
}

// The baseline: an empty form registered as the program registers its entry forms and opened
// the same way, so that the registry, the set-up (locks, stored geometry, configuration
// script) and the window handling count on both sides.
const QString kLeer = QStringLiteral("bench_leer");
class LeeresFormular : public ui::StandardForm {
public:
    using StandardForm::StandardForm;
    bool geoeffnet() const { return true; }
};
void leeresFormularAnmelden() {
    nav::registerEntryForm(kLeer, [](const nav::EntryFormCall& call) {
        return app::showEntryForm(std::make_unique<LeeresFormular>(app::entryFormSetup(kLeer, 0)), call.modal);
    });
}

// For comparison, what Qt alone takes: the empty form with as many plain Qt controls as a large
// entry form shows on its first page (54 captions, 41 text boxes, 35 check boxes, 35 buttons,
// 19 tool buttons), in one grid, unbound.
const QString kSchlicht = QStringLiteral("bench_qt_schlicht");
class SchlichtesFormular : public LeeresFormular {
public:
    explicit SchlichtesFormular(const ui::FormSetup& setup) : LeeresFormular(setup) {
        auto* gitter = new QGridLayout(this);
        for (int i = 0; i < 54; ++i)
            gitter->addWidget(new QLabel(QStringLiteral("Beschriftung %1").arg(i)), i % 30, i / 30 * 2);
        for (int i = 0; i < 41; ++i)
            gitter->addWidget(new QLineEdit(QStringLiteral("Wert %1").arg(i)), i % 30, i / 30 * 2 + 1);
        for (int i = 0; i < 35; ++i)
            gitter->addWidget(new QCheckBox(QStringLiteral("Haken %1").arg(i)), i % 30, 5 + i / 30);
        for (int i = 0; i < 35; ++i)
            gitter->addWidget(new QPushButton(QStringLiteral("Knopf %1").arg(i)), i % 30, 7 + i / 30);
        for (int i = 0; i < 19; ++i) {
            auto* knopf = new QToolButton;
            knopf->setText(QStringLiteral("W%1").arg(i));
            gitter->addWidget(knopf, i, 9);
        }
    }
};
void schlichtesFormularAnmelden() {
    nav::registerEntryForm(kSchlicht, [](const nav::EntryFormCall& call) {
        return app::showEntryForm(std::make_unique<SchlichtesFormular>(app::entryFormSetup(kSchlicht, 0)), call.modal);
    });
}

void BM_Open(benchmark::State& state, const QString& form, const std::string& key) {
    frame::ScriptedMessageService meldungen;
    const auto aufruf = test::robotAufrufe().find(form);
    const bool bekannt = aufruf != test::robotAufrufe().end();
    bool modal = bekannt && aufruf->second.modal;
    QVariantList werte;
    bench::Side ours{[&] {
                         if (bekannt && aufruf->second.antworten)
                             aufruf->second.antworten(meldungen);
                         werte = bekannt && aufruf->second.werte ? aufruf->second.werte(stamm) : QVariantList{};
                     },
                     [&] { oeffnenUndSchliessen(form, werte, modal); }, {}};
    // Opened as the form is (a modal one waits in its own loop and blocks the other windows).
    bench::Side bare{{}, [modal] { oeffnenUndSchliessen(kLeer, {}, modal); }, {}};
    bench::compare(state, key, ours, bare);
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installProgramStyle();  // as the program does at start
    app::registerProgram();
    mandant = std::make_unique<test::RobotMandant>(QStringLiteral(MIVO_SOURCE_DIR));
    stamm.db = &mandant->db();
    test::stammAnlegen(stamm);
    std::vector<std::pair<QString, std::string>> faelle;
    for (const QString& form : nav::registeredEntryForms()) {
        const auto aufruf = test::robotAufrufe().find(form);
        if (aufruf != test::robotAufrufe().end() && (aufruf->second.nichtFahrbar || aufruf->second.ohneFenster))
            continue;
        const std::string key = "form_open/" + form.toStdString();
        faelle.emplace_back(form, key);
        benchmark::RegisterBenchmark(key.c_str(), [form, key](benchmark::State& s) { BM_Open(s, form, key); })
            ->Iterations(7)  // the median of seven: a busy machine moves single openings by a factor of two
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    leeresFormularAnmelden();
    schlichtesFormularAnmelden();
    const std::string schlicht = "form_open/" + kSchlicht.toStdString();
    for (bool modal : {false, true}) {
        const std::string key = schlicht + (modal ? "_modal" : "");
        benchmark::RegisterBenchmark(key.c_str(), [key, modal](benchmark::State& s) {
            bench::Side ours{{}, [modal] { oeffnenUndSchliessen(kSchlicht, {}, modal); }, {}};
            bench::Side bare{{}, [modal] { oeffnenUndSchliessen(kLeer, {}, modal); }, {}};
            bench::compare(s, key, ours, bare);
        })
            ->Iterations(7)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    bench::run(argc, argv);
    std::vector<std::pair<double, std::string>> quoten;
    for (const auto& [form, key] : faelle)
        if (const auto r = bench::results().find(key); r != bench::results().end())
            quoten.emplace_back(r->second.ratio, key);
    std::sort(quoten.rbegin(), quoten.rend());
    std::printf("\nOpening a registered form against an empty standard form (median of ours/bare), the ten slowest of %zu:\n",
                quoten.size());
    for (std::size_t i = 0; i < quoten.size() && i < 10; ++i)
        bench::printRatio("SQLite", quoten[i].second.substr(10).c_str(), quoten[i].second, "<= 20x");
    std::printf("For comparison, Qt alone (the empty form with 184 plain controls in one grid):\n");
    bench::printRatio("SQLite", "qt_schlicht", schlicht, "(reference)");
    bench::printRatio("SQLite", "qt_schlicht modal", schlicht + "_modal", "(reference)");
    mandant.reset();
    return bench::finish();
}
