// The bulk mail and fax sender and the template sending as the program registers them: the
// toolbar's bulk mail with "sendoutlook" = "1" opens the sender over its rows, a fax run without
// numbers stays closed, and the editor's send and the run's log reach their services.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/Email2Form.h"
#include "office/mail/Versandprotokoll.h"
#include "office/mail/Vorlagenversand.h"
#include "tests/app/program/ProgramTenant.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

office::forms::Email2Form* offenerSender() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<office::forms::Email2Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class MailRunCallers : public ProgramTenant {
protected:
    void TearDown() override {
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            if (w && qobject_cast<office::forms::Email2Form*>(w.data()))
                delete w.data();
        ProgramTenant::TearDown();
    }
};

TEST_P(MailRunCallers, SenderOpensOverTheCallersRowsAndTheServicesAreFilled) {
    EXPECT_TRUE(office::mail::vorlagenversand().senden);
    EXPECT_TRUE(office::mail::protokolldienste().wiedervorlage);
    for (const char* form : {"email2", "email4"})
        EXPECT_TRUE(nav::entryFormRegistered(s(form))) << form;

    // What the address list's bulk mail hands over.
    const QVariantList zeilen{QVariantMap{{s("interne_id"), 12}, {s("such"), s("MUELLER")}, {s("email"), s("info@mueller.de")}},
                              QVariantMap{{s("interne_id"), 13}, {s("such"), s("WEISS")}, {s("email"), s("weiss@example.de")}}};
    ASSERT_TRUE(nav::openEntryForm({s("email4"), {zeilen}, false}));
    office::forms::Email2Form* f = offenerSender();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->faxModus());
    ASSERT_EQ(f->empfaenger->rowCount(), 2);
    EXPECT_EQ(f->empfaenger->item(1, 0)->text(), s("WEISS"));
    EXPECT_EQ(f->empfaenger->item(1, 1)->text(), s("weiss@example.de"));
    EXPECT_EQ(f->windowTitle(), s("Emails versenden"));
}

TEST_P(MailRunCallers, FaxRunWithoutNumbersStaysClosed) {
    frame::ScriptedMessageService meldungen;
    QTimer schliesser;
    schliesser.setInterval(5);
    QObject::connect(&schliesser, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible())
            w->close();
    });
    schliesser.start();
    const QVariantList zeilen{QVariantMap{{s("interne_id"), 12}, {s("such"), s("MUELLER")}, {s("fax"), QString()}}};
    EXPECT_FALSE(nav::openEntryForm({s("email2"), {QString(), 2, 0, QString(), zeilen}, false}));
    EXPECT_FALSE(offenerSender());
}

INSTANTIATE_TEST_SUITE_P(Engines, MailRunCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
