// The quick position entry as the program registers it: opened by name it reports whether a
// window came up, so a caller is not told of a form that never showed.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "schema/Fields.h"
#include "sales/positions/forms/SchnellerfassungForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace A = mivo::fields::auftrag;
QString n(const char* name) { return QString::fromUtf8(name); }

class QuickEntryCallers : public ProgramTenant {
protected:
    QPointer<sales::forms::SchnellerfassungForm> offenesFenster() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<sales::forms::SchnellerfassungForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
};

TEST_P(QuickEntryCallers, OpensOnAStoredDocumentAndSaysSoOnlyThen) {
    const qint64 beleg = insertKeyedRow(*db, n(A::kTable), n(A::auf_nid),
                                        {{n(A::auf_nstatus), 11}, {n(A::auf_cfaufnr), QStringLiteral("AU-0001")},
                                         {n(A::auf_derst), QDate::currentDate()}});
    frame::ScriptedMessageService meldungen;
    // A document that is not there: told, and the call does not claim an open form.
    for (const QVariantList& args : {QVariantList{}, QVariantList{beleg + 100, 0}}) {
        const std::size_t vorher = meldungen.shown().size();
        EXPECT_FALSE(nav::openEntryForm({QStringLiteral("position_schnell"), args, false, false}));
        EXPECT_FALSE(offenesFenster());
        ASSERT_EQ(meldungen.shown().size(), vorher + 1);
        EXPECT_EQ(meldungen.shown().back().text, QStringLiteral("interner Fehler"));
    }
    // The stored document: the form stands beside the caller.
    EXPECT_TRUE(nav::openEntryForm({QStringLiteral("position_schnell"), {beleg, 0}, false, false}));
    QPointer<sales::forms::SchnellerfassungForm> form = offenesFenster();
    ASSERT_TRUE(form);
    delete form.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, QuickEntryCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
