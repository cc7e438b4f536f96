// Every entry form the program registers, opened as the navigator opens it on a new tenant, and
// driven as a user drives it: each enabled box typed into through key events and left with Tab,
// then the form's own OK. A form fails when it says "nicht verfügbar" on opening, loses what was
// typed, shows an English caption, or is laid out so that a user cannot use it on a 1366×768 screen
// (a window larger than that, a control outside its window, a caption wider than its control, a
// command button without action). What else a user would notice (messages on typing or OK,
// windows a button opened) is listed per form. With MIVO_ROBOT_BILDER set, a screenshot of each
// form lands there.

#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/hooks/HookCatalog.h"
#include "tests/app/program/FormRobot.h"
#include "tests/app/program/RobotMandant.h"
#include "tests/support/InjectedStandIn.h"
#include "ui/base/ProgramStyle.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable form names in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo {
namespace {

class FormRobot : public ::testing::TestWithParam<QString> {
protected:
    // Drawn in the program's style, as the program draws its forms (the screenshots too).
    static void SetUpTestSuite() {
        ui::installProgramStyle();
        app::registerProgram();
    }
    void SetUp() override {
        ASSERT_NO_THROW(mandant = std::make_unique<test::RobotMandant>(QStringLiteral(MIVO_SOURCE_DIR)));
        for (QWidget* w : QApplication::topLevelWidgets())
            vorher.insert(w);
    }
    // What a call left open (the document form a dialog is opened over) goes before its tenant:
    // a window of a closed tenant must not be activated by the next case.
    void TearDown() override {
        QList<QPointer<QWidget>> offen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!vorher.contains(w))
                offen << w;
        for (const QPointer<QWidget>& w : offen)
            delete w.data();
        mandant.reset();
    }

    std::unique_ptr<test::RobotMandant> mandant;
    QSet<QWidget*> vorher;
};

// The registered names, gathered once the program has registered itself.
std::vector<QString> registrierteFormulare() {
    app::registerProgram();
    const QStringList namen = nav::registeredEntryForms();
    return {namen.begin(), namen.end()};
}

std::string testname(const ::testing::TestParamInfo<QString>& info) {
    QString name = info.param;
    name.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"));
    name.replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("ß"), QStringLiteral("ss"));
    std::string out;
    for (const QChar c : name)
        out += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return out + "_" + std::to_string(info.index);
}

// The form's call from its table (none for a form opened without values), its caller values
// made on the robot's master rows, and the form driven; the hints are printed.
struct Fahrt {
    const test::RobotAufruf* aufruf = nullptr;
    test::RobotBefund befund;
};
void fahren(test::RobotMandant& mandant, const QString& name, test::RobotArt art, const QString& bilder, Fahrt& fahrt) {
    test::RobotStamm stamm;
    stamm.db = &mandant.db();
    ASSERT_NO_THROW(test::stammAnlegen(stamm));
    QVariantList werte;
    bool modal = false;
    if (fahrt.aufruf) {
        ASSERT_NO_THROW(werte = fahrt.aufruf->werte ? fahrt.aufruf->werte(stamm) : QVariantList{});
        modal = fahrt.aufruf->modal;
    }
    fahrt.befund = test::formularFahren(name, werte, modal, bilder, fahrt.aufruf, art, &mandant.db());
    if (!fahrt.befund.hinweise.isEmpty())
        std::printf("Hinweise zu %s:\n  %s\n", qPrintable(name), qPrintable(fahrt.befund.hinweise.join(QStringLiteral("\n  "))));
}

const test::RobotAufruf* aufrufVon(const QString& name) {
    const auto a = test::robotAufrufe().find(name);
    return a == test::robotAufrufe().end() ? nullptr : &a->second;
}

TEST_P(FormRobot, HaeltWasGetipptWird) {
    Fahrt fahrt{aufrufVon(GetParam())};
    if (fahrt.aufruf && fahrt.aufruf->nichtFahrbar)
        GTEST_SKIP() << fahrt.aufruf->nichtFahrbar;
    ASSERT_NO_FATAL_FAILURE(fahren(*mandant, GetParam(), test::RobotArt::Tippen, qEnvironmentVariable("MIVO_ROBOT_BILDER"), fahrt));
    if (!(fahrt.aufruf && fahrt.aufruf->ohneFenster)) {
        EXPECT_TRUE(fahrt.befund.geoeffnet) << "öffnet kein Fenster: " << fahrt.befund.grund.toStdString();
    }
    EXPECT_TRUE(fahrt.befund.fehler.isEmpty()) << fahrt.befund.fehler.join(QStringLiteral("\n")).toStdString();
}

// Every lookup box of the form on a new tenant: enabled, its type has a registry row, and the
// first row of its list, picked by typing, fills the box and its id.
TEST_P(FormRobot, NachschlagefelderWaehlenIhreErsteZeile) {
    Fahrt fahrt{aufrufVon(GetParam())};
    if (fahrt.aufruf && fahrt.aufruf->nichtFahrbar)
        GTEST_SKIP() << fahrt.aufruf->nichtFahrbar;
    if (fahrt.aufruf && fahrt.aufruf->ohneFenster)
        GTEST_SKIP() << "ohne Fenster";
    frame::appContext().options.pnbasecombotimerintervall = 20;
    ASSERT_NO_FATAL_FAILURE(fahren(*mandant, GetParam(), test::RobotArt::Nachschlagen, {}, fahrt));
    EXPECT_TRUE(fahrt.befund.fehler.isEmpty()) << fahrt.befund.fehler.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formulare, FormRobot, ::testing::ValuesIn(registrierteFormulare()), testname);

// The robot's layout checks on two windows made for them: one with each fault a user meets on a
// 1366×768 screen, one with what only looks like a fault.
// They need no tenant: the windows hold no data.
class FormRobotLayout : public ::testing::Test {
protected:
    void SetUp() override { ohneDienst = !dienstGesetzt(); }
    void TearDown() override {
        probe.reset();
        // The robot's scripted answers hand back to the headless service when none was set; the
        // program is left as found.
        if (ohneDienst)
            frame::setMessageService(nullptr);
    }
    static bool dienstGesetzt() {
        for (const hooks::Hook& h : hooks::declaredHooks())
            if (h.key() == QStringLiteral("frame/messageService"))
                return h.filled();
        return false;
    }
    // Injects `bauen` as a form of its own, opens it through the robot and returns its findings.
    test::RobotBefund fahren(const std::function<void(QDialog&)>& bauen) {
        probe.reset();
        probe.emplace(name, [bauen](const nav::EntryFormCall&) {
            auto* d = new QDialog;
            d->setWindowTitle(QStringLiteral("Probe"));
            bauen(*d);
            d->show();
            return true;
        });
        return test::formularFahren(name, {}, false);
    }

    const QString name = QStringLiteral("robotprobe");
    std::optional<test::InjectedEntryForm> probe;
    bool ohneDienst = false;
};

TEST_F(FormRobotLayout, FindetWasEinNutzerNichtBedienenKann) {
    const test::RobotBefund befund = fahren([](QDialog& d) {
        auto* layout = new QVBoxLayout(&d);
        auto* schmal = new QPushButton(QStringLiteral("Alle Positionen übernehmen"), &d);
        schmal->setFixedWidth(40);
        QObject::connect(schmal, &QPushButton::clicked, &d, [] {});
        layout->addWidget(schmal);
        auto* seiten = new QTabWidget(&d);  // the dead button waits on the page not shown first
        seiten->addTab(new QLabel(QStringLiteral("Erste Seite")), QStringLiteral("Erste"));
        seiten->addTab(new QPushButton(QStringLiteral("Nichts")), QStringLiteral("Zweite"));
        layout->addWidget(seiten);
        auto* beschriftung = new QLabel(QStringLiteral("Eine lange Beschriftung"), &d);
        beschriftung->setFixedWidth(30);
        layout->addWidget(beschriftung);
        auto* halter = new QWidget(&d);  // places its box by hand, partly beyond its right edge
        halter->setFixedSize(100, 30);
        auto* box = new QLineEdit(halter);
        box->setObjectName(QStringLiteral("draussen"));
        box->setGeometry(80, 0, 60, 22);
        layout->addWidget(halter);
        d.resize(1400, 500);
    });
    ASSERT_TRUE(befund.geoeffnet);
    for (const QString& erwartet : {QStringLiteral("größer als 1366×768"), QStringLiteral("Knopf abgeschnitten: „Alle Positionen übernehmen“"),
                                    QStringLiteral("Knopf ohne Wirkung: „Nichts“"), QStringLiteral("Beschriftung abgeschnitten: „Eine lange Beschriftung“"),
                                    QStringLiteral("draussen liegt außerhalb des Fensters")})
        EXPECT_TRUE(befund.fehler.filter(erwartet).size() == 1) << erwartet.toStdString() << " in\n"
                                                                 << befund.fehler.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(befund.fehler.size(), 5) << befund.fehler.join(QStringLiteral("\n")).toStdString();
}

// A narrow button whose caption fits, choices read when the form acts, a button acting through its
// menu, a caption of several short lines, a box reached by scrolling, a maximised window that can
// become small: none is a fault.
TEST_F(FormRobotLayout, LaesstGelten) {
    const test::RobotBefund befund = fahren([](QDialog& d) {
        auto* layout = new QVBoxLayout(&d);
        auto* zeile = new QHBoxLayout;
        auto* punkte = new QPushButton(QStringLiteral("..."), &d);
        punkte->setFixedWidth(28);
        QObject::connect(punkte, &QPushButton::clicked, &d, [] {});
        zeile->addWidget(punkte);
        zeile->addWidget(new QCheckBox(QStringLiteral("Nur Summen drucken"), &d));
        zeile->addWidget(new QRadioButton(QStringLiteral("Alle Artikel"), &d));
        auto* mitMenue = new QToolButton(&d);
        mitMenue->setText(QStringLiteral("Weitere"));
        auto* menue = new QMenu(mitMenue);
        menue->addAction(QStringLiteral("Kopieren"));
        mitMenue->setMenu(menue);
        zeile->addWidget(mitMenue);
        layout->addLayout(zeile);
        layout->addWidget(new QLabel(QStringLiteral("#### = lfd. Nr.\nMM = Monat"), &d));
        auto* rolle = new QScrollArea(&d);
        auto* inhalt = new QWidget;
        inhalt->setFixedSize(200, 900);
        auto* unten = new QLineEdit(inhalt);
        unten->setGeometry(0, 860, 120, 22);
        rolle->setWidget(inhalt);
        rolle->setFixedHeight(150);
        layout->addWidget(rolle);
        d.setWindowState(Qt::WindowMaximized);
    });
    ASSERT_TRUE(befund.geoeffnet);
    EXPECT_TRUE(befund.fehler.isEmpty()) << befund.fehler.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
}  // namespace mivo
