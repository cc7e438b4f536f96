// Every entry form the program registers, opened as the navigator opens it on a new tenant, and
// driven as a user drives it: each enabled box typed into through key events and left with Tab,
// then the form's own OK. A form fails when it says "nicht verfügbar" on opening, loses what was
// typed, or shows an English caption. What else a user would see (cut captions, buttons without
// action) is listed per form. With MIVO_ROBOT_BILDER set, a screenshot of each form lands there.

#include "app/ProgramRegistration.h"
#include "frame/nav/EntryForms.h"
#include "tests/app/program/FormRobot.h"
#include "tests/app/program/RobotMandant.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable form names in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo {
namespace {

class FormRobot : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override { ASSERT_NO_THROW(mandant = std::make_unique<test::RobotMandant>(QStringLiteral(MIVO_SOURCE_DIR))); }
    void TearDown() override { mandant.reset(); }

    std::unique_ptr<test::RobotMandant> mandant;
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

TEST_P(FormRobot, HaeltWasGetipptWird) {
    const QString name = GetParam();
    const auto aufruf = test::robotAufrufe().find(name);
    const bool bekannt = aufruf != test::robotAufrufe().end();
    if (bekannt && aufruf->second.nichtFahrbar)
        GTEST_SKIP() << aufruf->second.nichtFahrbar;
    test::RobotStamm stamm;
    stamm.db = &mandant->db();
    ASSERT_NO_THROW(test::stammAnlegen(stamm));
    QVariantList werte;
    bool modal = false;
    if (bekannt) {
        ASSERT_NO_THROW(werte = aufruf->second.werte ? aufruf->second.werte(stamm) : QVariantList{});
        modal = aufruf->second.modal;
    }
    const test::RobotBefund befund =
        test::formularFahren(name, werte, modal, qEnvironmentVariable("MIVO_ROBOT_BILDER"), bekannt ? &aufruf->second : nullptr);
    if (!befund.hinweise.isEmpty())
        std::printf("Hinweise zu %s:\n  %s\n", qPrintable(name), qPrintable(befund.hinweise.join(QStringLiteral("\n  "))));
    const bool ohneFenster = bekannt && aufruf->second.ohneFenster;
    if (!ohneFenster)
        EXPECT_TRUE(befund.geoeffnet) << "öffnet kein Fenster: " << befund.grund.toStdString();
    EXPECT_TRUE(befund.fehler.isEmpty()) << befund.fehler.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formulare, FormRobot, ::testing::ValuesIn(registrierteFormulare()), testname);

}  // namespace
}  // namespace mivo
