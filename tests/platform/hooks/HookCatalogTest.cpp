#include "platform/hooks/HookCatalog.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

namespace hooks = mivo::hooks;

namespace {

// A registry of two services, kept the way the libraries keep theirs: behind an accessor.
struct Dienste {
    std::function<int()> zaehlen;
    std::function<void(const QString&)> melden;
};
Dienste& dienste() {
    static Dienste d;
    return d;
}

QSet<QString>& seiten() {
    static QSet<QString> s;
    return s;
}

const hooks::Declaration kDienste("test::dienste", {MIVO_HOOK(dienste(), zaehlen), MIVO_HOOK(dienste(), melden)});
const hooks::Declaration kEinzeln("test", {{"einzeln", [] { return false; }}});
const hooks::Declaration kSeiten("test::seite", [](const QString& name) { return seiten().contains(name); });

const hooks::Hook* gefunden(const std::vector<hooks::Hook>& alle, const QString& key) {
    const auto it = std::find_if(alle.begin(), alle.end(), [&](const hooks::Hook& h) { return h.key() == key; });
    return it == alle.end() ? nullptr : &*it;
}

bool gefuellt(const QString& key) {
    const std::vector<hooks::Hook> alle = hooks::declaredHooks();
    const hooks::Hook* h = gefunden(alle, key);
    return h && h->filled();
}

TEST(HookCatalog, HoldsTheHooksOfEveryDeclarationUnderRegistryAndName) {
    const std::vector<hooks::Hook> alle = hooks::declaredHooks();
    for (const char* key : {"test::dienste/zaehlen", "test::dienste/melden", "test/einzeln"}) {
        const hooks::Hook* h = gefunden(alle, QString::fromLatin1(key));
        ASSERT_NE(h, nullptr) << key;
        EXPECT_EQ(h->key(), h->registry + QLatin1Char('/') + h->name);
    }
    const std::vector<hooks::KeyedRegistry> keyed = hooks::keyedRegistries();
    EXPECT_TRUE(std::any_of(keyed.begin(), keyed.end(), [](const hooks::KeyedRegistry& r) { return r.registry == u"test::seite"; }));
    // A keyed registry is no hook of its own.
    EXPECT_EQ(gefunden(alle, QStringLiteral("test::seite/")), nullptr);
}

struct SetzFall {
    const char* name;
    std::function<void(Dienste&)> setzen;
    bool zaehlen;
    bool melden;
};

class StructHook : public ::testing::TestWithParam<SetzFall> {
protected:
    void TearDown() override { dienste() = {}; }
};

TEST_P(StructHook, ReportsFilledOnlyForTheMembersSetAndEmptyAfterTheReset) {
    const SetzFall& c = GetParam();
    EXPECT_FALSE(gefuellt(QStringLiteral("test::dienste/zaehlen")));
    EXPECT_FALSE(gefuellt(QStringLiteral("test::dienste/melden")));
    c.setzen(dienste());
    EXPECT_EQ(gefuellt(QStringLiteral("test::dienste/zaehlen")), c.zaehlen);
    EXPECT_EQ(gefuellt(QStringLiteral("test::dienste/melden")), c.melden);
    dienste() = {};
    EXPECT_FALSE(gefuellt(QStringLiteral("test::dienste/zaehlen")));
    EXPECT_FALSE(gefuellt(QStringLiteral("test::dienste/melden")));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StructHook,
    ::testing::Values(SetzFall{"eines", [](Dienste& d) { d.zaehlen = [] { return 1; }; }, true, false},
                      SetzFall{"beide",
                               [](Dienste& d) {
                                   d.zaehlen = [] { return 1; };
                                   d.melden = [](const QString&) {};
                               },
                               true, true},
                      SetzFall{"leer_gesetzt", [](Dienste& d) { d.melden = nullptr; }, false, false}),
    [](const ::testing::TestParamInfo<SetzFall>& info) { return std::string(info.param.name); });

TEST(HookCatalog, KeyedRegistryAnswersPerName) {
    const auto gefuelltSeite = hooks::keyedRegistry(QStringLiteral("test::seite"));
    ASSERT_TRUE(gefuelltSeite);
    seiten() = {QStringLiteral("kopf")};
    EXPECT_TRUE(gefuelltSeite(QStringLiteral("kopf")));
    EXPECT_FALSE(gefuelltSeite(QStringLiteral("fuss")));
    seiten().clear();
    EXPECT_FALSE(gefuelltSeite(QStringLiteral("kopf")));
    EXPECT_FALSE(hooks::keyedRegistry(QStringLiteral("test::unbekannt")));
}

}  // namespace
