// The window `logi_listen` opened by name: without the program it does not open; with it the
// print variants in the library's order, a double click printing one, "BAZ" and
// "Schnittkonstruktion" running their outputs, "Schließen" the only way out; a picture when
// MIVO_SCREENSHOT_DIR is set.
#include "app/CadForms.h"
#include "exchange/cad/LogikalAufzeichnung.h"
#include "exchange/cad/LogikalLink.h"
#include "exchange/cad/Registration.h"
#include "exchange/forms/LogiListenForm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mivo;
using exchange::forms::LogiListenForm;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class LogiListenFormular : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"uiconfig", "auftrag", "auftragdetail", "adresse"});
        context = std::make_unique<frame::ScopedAppContext>();
        context->context().tenant.database = db.get();
        context->context().paths.cdefpath = home.path();
        exchange::cad::registerLogikalServices();
        app::registerCadForms();
        bib = std::make_shared<exchange::cad::LogikalAufzeichnung>();
        bib->antworten[s("logi_POGetTypeCount")] = {3};
        bib->antworten[s("logi_POGetType")] = {5, 9, 2};
        bib->antworten[s("logi_POGetTypeName")] = {s("5=Stückliste"), s("2=Schnittliste mit Gehrungen")};
    }
    void TearDown() override {
        articles::costing::setKonstruktionsprogramm({});
        context.reset();
        db.reset();
        scratch.reset();
    }
    bool oeffnen(const std::function<void(LogiListenForm&)>& handeln) {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<LogiListenForm*>(w); f && f->isVisible())
                    handeln(*f);
        });
        return nav::openEntryForm({s("logi_listen"), {qint64(12), 1.0}, true, false});
    }

    QTemporaryDir home;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    frame::ScriptedMessageService messages;
    std::shared_ptr<exchange::cad::LogikalAufzeichnung> bib;
};

TEST_P(LogiListenFormular, WithoutTheProgramItDoesNotOpen) {
    EXPECT_FALSE(oeffnen([](LogiListenForm&) { ADD_FAILURE() << "no program"; }));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Logikal Klasse nicht registriert!")});
}

TEST_P(LogiListenFormular, VariantsInOrderAndEachButtonRunsItsOutput) {
    exchange::cad::logikalLink()->setBibliothek(bib);
    bool gesehen = false;
    EXPECT_TRUE(oeffnen([&](LogiListenForm& f) {
        gesehen = true;
        EXPECT_EQ(f.windowTitle(), s("Listen"));
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
        ASSERT_EQ(f.liste->count(), 3);
        EXPECT_EQ(f.liste->item(1)->text(), QString()) << "a variant without a name keeps its place";
        EXPECT_EQ(f.liste->item(2)->text(), s("Schnittliste mit Gehrungen"));
        if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty())
            test::bildschirmfoto(dir + s("/logi_listen.png"));
        bib->aufrufe.clear();
        emit f.liste->itemDoubleClicked(f.liste->item(2));
        EXPECT_EQ(bib->aufrufe.value(1), s("logi_POBegin(2)")) << "the type number of the third variant";
        EXPECT_TRUE(bib->aufrufe.contains(s("logi_POExecute(8, 1)")));
        bib->aufrufe.clear();
        f.baz->click();
        EXPECT_TRUE(bib->aufrufe.contains(s("logi_POExecuteCNC(8, 0)")));
        bib->aufrufe.clear();
        f.schnitt->click();
        EXPECT_TRUE(bib->aufrufe.contains(s("logi_POExecuteIntersection(8, 0)")));
        f.reject();
        EXPECT_TRUE(f.isVisible()) << "Escape does not close it";
        f.schliessen->click();
    }));
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(bib->aufrufe.contains(s("logout()"))) << "the program stays logged in";
}

INSTANTIATE_TEST_SUITE_P(Engines, LogiListenFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
