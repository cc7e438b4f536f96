#include "DialogDriver.h"
#include "EntryForm.h"

#include "frame/forms/CloseWindows.h"
#include "frame/forms/RunExe.h"
#include "frame/forms/SplashScreen.h"
#include "frame/forms/TenantChoiceDialog.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace mivo::frame;
using mivo::test::click;
using mivo::test::whenModalOpens;
using mivo::test::EntryForm;

namespace {

TEST(SplashScreen, ShowsStatusAndVersion) {
    SplashScreen splash(QStringLiteral("2026.12"));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("mivo"));
    EXPECT_TRUE(splash.isWindow());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.text(), QStringLiteral("Programm wird gestartet"));
    EXPECT_EQ(splash.versionText(), QStringLiteral("Version:"));
    EXPECT_FALSE(splash.isVisible());

    splash.setText(QStringLiteral("Datenbank wird aktualisiert"));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.text(), QStringLiteral("Datenbank wird aktualisiert"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("status"))->text(), splash.text());
    EXPECT_EQ(splash.versionText(), QStringLiteral("Version: 2026.12"));
}

TEST(SplashScreen, InsideTheFrameWindowAndWithoutVersion) {
    QWidget frame;
    auto* splash = new SplashScreen({}, QStringLiteral("/nicht/vorhanden/login.jpg"), &frame);
    EXPECT_FALSE(splash->isWindow());
    splash->setText(QStringLiteral("Navigator wird geöffnet"));
    EXPECT_EQ(splash->versionText(), QString());
    EXPECT_EQ(splash->text(), QStringLiteral("Navigator wird geöffnet"));
}

TEST(TenantChoice, CaptionsFromTheEntrySuffix) {
    const std::pair<const char*, const char*> cases[] = {
        {"daten.muster", "Muster"},   {"daten.zip", "Zip"},       {"DATEN.FIRMA NORD", "Firma Nord"},
        {"daten", ""},                {"daten.", ""},             {"x.y.werk2", "Werk2"}};
    for (const auto& [entry, caption] : cases)
        EXPECT_EQ(tenantCaption(QString::fromUtf8(entry)), QString::fromUtf8(caption)) << entry;
}

TEST(TenantChoice, ReturnsTheEntryOfTheChosenItem) {
    QStringList items;
    QString title;
    whenModalOpens([&](QWidget* dialog) {
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("liste"));
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        QTest::keyClick(dialog, Qt::Key_Escape);  // no way out but OK
        list->setCurrentRow(1);
        click(dialog, "ok");
    });
    const auto chosen = datenauswahl(
        {QStringLiteral("daten.muster"), QStringLiteral("daten"), QStringLiteral("daten.werk")});
    EXPECT_EQ(title, QStringLiteral("Mandant auswählen"));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Muster"), QStringLiteral("Werk")}));
    EXPECT_EQ(chosen, QStringLiteral("daten.werk"));

    whenModalOpens([&](QWidget* dialog) { click(dialog, "ok"); });
    EXPECT_EQ(datenauswahl({QStringLiteral("daten")}), std::nullopt);
}

TEST(CloseWindows, SavesAndReleasesEntryFormsButKeepsTheFirstTwo) {
    QWidget frame, navigator;
    QPointer<EntryForm> saved = new EntryForm(true);
    QPointer<QWidget> plain = new QWidget;
    QPointer<EntryForm> failing = new EntryForm(false);
    QPointer<EntryForm> borderless = new EntryForm(true);
    borderless->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QList<QPointer<QWidget>> open{&frame, &navigator, saved.data(), plain,
                                        failing.data(), borderless.data()};
    for (QWidget* w : open)
        w->show();

    EXPECT_EQ(close_windows(open), 2);
    EXPECT_EQ(saved->saveCalls, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(saved.isNull());
    EXPECT_TRUE(plain.isNull());
    ASSERT_FALSE(failing.isNull());  // its changes could not be saved: it stays open
    EXPECT_TRUE(failing->isVisible());
    EXPECT_EQ(failing->saveCalls, 1);
    ASSERT_FALSE(borderless.isNull());
    EXPECT_EQ(borderless->saveCalls, 0);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(navigator.isVisible());

    EXPECT_EQ(close_windows({&frame, &navigator}), 0);
    delete failing.data();
    delete borderless.data();
}

TEST(RunExe, StartsAProgramWithArgumentsKeptWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("zeige.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s|' \"$@\" > ausgabe.tmp && mv ausgabe.tmp ausgabe.txt\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    ASSERT_TRUE(runexe(script, {QStringLiteral("mit blank"), QStringLiteral("$(kein shell)")},
                       dir.path()));
    QFile out(dir.filePath(QStringLiteral("ausgabe.txt")));
    for (QDeadlineTimer deadline(10000); !out.exists() && !deadline.hasExpired();)
        QThread::msleep(10);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("mit blank|$(kein shell)|"));
    EXPECT_FALSE(runexe(QStringLiteral("  ")));
}

}  // namespace

#include "frame/forms/LoadingWindow.h"

namespace {

TEST(LoadingWindow, ShowsThenClosesAndOpensTheForm) {
    bool opened = false;
    QPointer<QWidget> window = formload([&] { opened = true; });
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("meldung"))->text(),
              QStringLiteral("wird geladen"));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened && window.isNull(); }, 5000));
}

}  // namespace

#include "frame/forms/WidgetStartupUi.h"

namespace {

TEST(WidgetStartupUi, SplashFollowsTheStatusAndTenantChoiceIsModal) {
    WidgetStartupUi ui(QStringLiteral("1.0"), {});
    EXPECT_EQ(ui.splash(), nullptr);
    ui.setStatus(QStringLiteral("Anmeldung"));
    ASSERT_NE(ui.splash(), nullptr);
    EXPECT_TRUE(ui.splash()->isVisible());
    EXPECT_EQ(ui.splash()->text(), QStringLiteral("Anmeldung"));

    whenModalOpens([](QWidget* dialog) { click(dialog, "ok"); });
    EXPECT_EQ(ui.chooseTenant({QStringLiteral("daten.nord"), QStringLiteral("daten.sued")}),
              QStringLiteral("daten.nord"));
    ui.closeSplash();
    EXPECT_EQ(ui.splash(), nullptr);
}

}  // namespace
