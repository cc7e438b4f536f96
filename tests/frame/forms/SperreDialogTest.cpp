#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/Passwort2Dialog.h"
#include "frame/forms/SperreDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }

TEST(SperreDialog, ReadOnlyAndGiveUp) {
    SperreContext c;
    c.text = QStringLiteral("Datensatz ist von User bert gesperrt");
    c.poll = [] { return false; };
    {
        SperreDialog d(c, 10);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("text"))->text(), c.text);
        EXPECT_FALSE(button(d, "uebergehen")->isEnabled());  // no administrator prompt given
        button(d, "schreibgeschuetzt")->click();
        EXPECT_EQ(d.result_(), SperreReadOnly);
    }
    SperreDialog d(c, 10);
    button(d, "abbrechen")->click();
    EXPECT_EQ(d.result_(), SperreGiveUp);
}

TEST(SperreDialog, WaitPollsUntilFreeAndStoppingOpensReadOnly) {
    int polls = 0;
    SperreContext c;
    c.text = QStringLiteral("gesperrt");
    c.poll = [&] { return ++polls >= 3; };
    SperreDialog d(c, 5);
    QTimer::singleShot(0, &d, [&] { button(d, "warten")->click(); });
    EXPECT_EQ(d.exec(), SperreAcquired);
    EXPECT_EQ(polls, 3);  // one at once, then on the timer

    bool stopped = false;
    c.poll = [] { return false; };
    c.stoppedWaiting = &stopped;
    SperreDialog waiting(c, 5);
    button(waiting, "warten")->click();
    EXPECT_EQ(button(waiting, "warten")->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(button(waiting, "schreibgeschuetzt")->isEnabled());
    EXPECT_EQ(waiting.findChild<QLabel*>(QStringLiteral("text"))->text(), QStringLiteral("Warte auf Freigabe"));
    button(waiting, "warten")->click();
    EXPECT_EQ(waiting.result_(), SperreReadOnly);
    EXPECT_TRUE(stopped);
}

TEST(SperreDialog, OwnLockOffersNoWaitAndOverrideNeedsThePassword) {
    SperreContext c;
    c.text = QStringLiteral("Der Datensatz wird bereits von Ihnen benutzt");
    c.waitAllowed = false;
    c.poll = [] { return true; };
    bool accepted = false;
    c.adminPassword = [&] { return accepted; };
    SperreDialog d(c, 10);
    EXPECT_FALSE(button(d, "warten")->isEnabled());
    button(d, "uebergehen")->click();
    EXPECT_TRUE(d.isVisible() || d.result_() == SperreGiveUp);  // refused password: the dialog stays
    accepted = true;
    button(d, "uebergehen")->click();
    EXPECT_EQ(d.result_(), SperreOverride);
}

TEST(Passwort2Dialog, SystemModeComparesWithoutCaseAndThirdConfirmationCloses) {
    ScriptedMessageService messages;
    Passwort2Dialog d(nullptr, QStringLiteral("Passwort eingeben"), true, QStringLiteral("Zugang"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Passwort eingeben"));
    auto* entry = d.findChild<QLineEdit*>(QStringLiteral("passwort"));
    auto* confirm = button(d, "bestaetigen");
    entry->setText(QString());
    confirm->click();  // empty: not counted
    entry->setText(QStringLiteral("falsch"));
    confirm->click();
    EXPECT_TRUE(entry->text().isEmpty());
    entry->setText(QStringLiteral(" ZUGANG "));
    confirm->click();
    EXPECT_TRUE(d.lpasswd());

    Passwort2Dialog again(nullptr, {}, true, QStringLiteral("zugang"));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Passworteingabe"));
    auto* e2 = again.findChild<QLineEdit*>(QStringLiteral("passwort"));
    for (const char* text : {"a", "b", "zugang"}) {
        e2->setText(QString::fromLatin1(text));
        button(again, "bestaetigen")->click();
    }
    EXPECT_FALSE(again.lpasswd());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Male verletzt"));
}

}  // namespace
