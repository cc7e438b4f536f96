#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/login/Awh.h"
#include "frame/login/Passwort2Check.h"
#include "frame/login/PasswordHash.h"
#include "tests/frame/login/TestTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;
using Step = Passwort2Check::Step;

namespace {

class AdminPromptTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        setPasswordHashIterations(1000);
        tenant = &TestTenant::forEngine(GetParam());
        tenant->addPerson(QStringLiteral(" admin "), hashPassword(QStringLiteral("chef")));
        tenant->addPerson(QStringLiteral("berta"), QStringLiteral("Plain"), QStringLiteral("per_ladmin = ?"), {true});
        tenant->addPerson(QStringLiteral("carl"), hashPassword(QStringLiteral("carl")));
    }
    TestTenant* tenant = nullptr;
    ScriptedMessageService messages;
};

TEST_P(AdminPromptTest, AnyAdministratorsPasswordInAnyCase) {
    for (const char* entry : {"CHEF", " plain "}) {
        Passwort2Check check(&tenant->db(), false);
        EXPECT_EQ(check.confirm(QString::fromLatin1(entry)), Step::Accepted) << entry;
        EXPECT_TRUE(check.lpasswd());
    }
    Passwort2Check check(&tenant->db(), false);
    EXPECT_EQ(check.confirm(QStringLiteral("carl")), Step::TryAgain);  // not an administrator
    EXPECT_EQ(check.confirm(QString()), Step::TryAgain);               // empty: not counted
    EXPECT_EQ(check.confirm(QStringLiteral("falsch")), Step::TryAgain);
    EXPECT_EQ(check.confirm(QStringLiteral("chef")), Step::Closed);     // third confirmation
    EXPECT_FALSE(check.lpasswd());
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{QStringLiteral("Sie haben keine Berechtigung"), QStringLiteral("Bitte geben Sie ein Passwort ein"),
                           QStringLiteral("Sie haben keine Berechtigung"),
                           QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Male verletzt")}));
}

TEST_P(AdminPromptTest, SystemModeTakesTheAccessWordPlainOrAsItsHash) {
    const struct {
        QString word;
        const char* entry;
        Step step;
    } faelle[] = {{QStringLiteral("Zugang"), " zugang ", Step::Accepted},
                  {hashPassword(QStringLiteral("Zugang")), "ZUGANG", Step::Accepted},
                  {hashPassword(QStringLiteral("Zugang")), "falsch", Step::ClearAndTry},
                  {QString(), "irgendwas", Step::ClearAndTry}};
    for (const auto& f : faelle) {
        Passwort2Check check(&tenant->db(), true, f.word);
        EXPECT_EQ(check.confirm(QString::fromLatin1(f.entry)), f.step) << f.entry;
    }
}

TEST_P(AdminPromptTest, PresenceLookupEncodesTheNameAndAsksOnlyForKnownPersons) {
    const qint64 id = tenant->addPerson(QStringLiteral("M&M Ü"));
    QStringList requested;
    const AwhFetcher fetch = [&](const QUrl& url) {
        requested << url.toString(QUrl::FullyEncoded);
        return QStringLiteral("2;anwesend");
    };
    EXPECT_EQ(awh(tenant->db(), int(id), fetch, QStringLiteral("http://intranet/awh.php")), 2);
    EXPECT_EQ(requested, QStringList{QStringLiteral("http://intranet/awh.php?kuerzel=M%26M%20%C3%9C")});
    EXPECT_EQ(awh(tenant->db(), 99999, fetch, QStringLiteral("http://intranet/awh.php")), 0);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(awh(tenant->db(), int(id), [](const QUrl&) { return QString(); }, QStringLiteral("http://x/")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminPromptTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
