#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/FrmMessageWindows.h"
#include "tests/frame/reminders/TasksTenant.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace mivo;
using namespace mivo::frame;
using test::TasksTenant;

namespace {

class FrmMessageWindowsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    TasksTenant& t = TasksTenant::forEngine(GetParam());
    ScriptedMessageService messages;
    QList<QPair<QString, QVariant>> opened;
    PopupFormOpener opener = [this](const QString& f, const QVariant& a) { opened.append({f, a}); };
};

TEST_P(FrmMessageWindowsTest, ReminderWindowSnoozesAndOpensTheLinkedForm) {
    const QDateTime soon = QDateTime::currentDateTime().addSecs(-60);
    t.insert(QStringLiteral("aufgaben"), {{"auf_nid", 100}, {"auf_cbetreff", "Rückruf Meyer"}, {"auf_tnotify", soon}});
    t.insert(QStringLiteral("auferinner"), {{"eri_nid", 200}, {"eri_naufid", 100}, {"eri_nperid", 7}, {"eri_tnotify", soon}});
    FrmMessageWindow w(std::make_unique<ReminderPopup>(t.db(), 100, 200, QDateTime::currentDateTime()), opener);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Erinnerung"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("subject"))->text(), QStringLiteral("Rückruf Meyer"));
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("adresse"))->isEnabled());
    ASSERT_EQ(w.snooze()->count(), 6);
    qint64 done = 0;
    QObject::connect(&w, &FrmMessageWindow::dismissed, [&](qint64 id) { done = id; });
    w.snooze()->setCurrentIndex(1);  // in 5 Minuten
    w.findChild<QPushButton*>(QStringLiteral("termin"))->click();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, QStringLiteral("aufgab"));
    EXPECT_EQ(done, 200);
    EXPECT_GT(t.value(QStringLiteral("auferinner"), 200, QStringLiteral("eri_tnotify")).toDateTime(),
              QDateTime::currentDateTime().addSecs(200));
}

TEST_P(FrmMessageWindowsTest, MessageWindowDeclinesAndSendsTheReply) {
    t.insert(QStringLiteral("person"), {{"per_nid", 3}, {"per_cname", "Anna"}});
    t.insert(QStringLiteral("aufgaben"), {{"auf_nid", 100}, {"auf_nuser", 7}});
    t.insert(QStringLiteral("messages"), {{"mes_nid", 500}, {"mes_text", "Neue Aufgabe"}, {"mes_nvon", 3}, {"mes_nan", 7},
                                          {"mes_ntyp", 2}, {"mes_naufid", 100}, {"mes_cnumber", "0731 4711"}});
    FrmMessage2Window w(MessagePopup::open(t.db(), 500), 7, opener);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nachricht"));
    ASSERT_NE(w.findChild<QLabel*>(QStringLiteral("von")), nullptr);
    auto* second = w.findChild<QPushButton*>(QStringLiteral("second"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("Ablehnen"));
    w.findChild<QPushButton*>(QStringLiteral("rueckruf"))->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.toString(), QStringLiteral("0731 4711"));
    w.replyBox()->setPlainText(QStringLiteral("Keine Zeit"));
    second->click();
    EXPECT_EQ(t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_nuser")).toInt(), 3);
    EXPECT_EQ(t.count(QStringLiteral("messages"), QStringLiteral("mes_nan = 3 AND mes_ntyp = 999")), 1);
    EXPECT_EQ(t.count(QStringLiteral("messages"), QStringLiteral("mes_nid = 500")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmMessageWindowsTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
