// The mail editor as the program registers it: the toolbar's bulk mail opens it by name with the
// recipient rows as its one argument.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/Email3Form.h"
#include "tests/app/program/ProgramTenant.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class Email3Callers : public ProgramTenant {};

TEST_P(Email3Callers, TheBulkMailOpensTheEditorWithItsRecipients) {
    frame::ScriptedMessageService m;
    const QVariantList zeilen{QVariantMap{{s("interne_id"), 1}, {s("such"), s("BAU")}, {s("email"), s("info@bau.example")}},
                              QVariantMap{{s("interne_id"), 2}, {s("such"), s("ALBERS")}, {s("email"), s("a@albers.example")}}};
    ASSERT_TRUE(nav::openEntryForm({s("email3"), {zeilen}, true, false})) << m.shownTexts().join(u'|').toStdString();
    QPointer<office::forms::Email3Form> f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<office::forms::Email3Form*>(w); e && e->isVisible())
            f = e;
    ASSERT_TRUE(f);
    EXPECT_EQ(f->anzahl->text(), s("2 Empfänger"));
    EXPECT_TRUE(m.shown().empty()) << "valid addresses: no error list";
    delete f.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, Email3Callers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
