// The shipped menu bar as the program builds it: every row's command names a form or routine
// the program registers, and every form row, run on a new tenant, opens its window (or tells
// the user why it cannot).
#include "app/ProgramCommands.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuBarModel.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "platform/expr/Commands.h"
#include "tests/support/TestDatabases.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace mivo {
namespace {

QString menuFile() { return QStringLiteral(MIVO_SOURCE_DIR "/menu/tb_menu.csv"); }

// "DO FORM artikelimport WITH 2" -> "artikelimport"; empty for other commands.
QString formOf(const QString& befehl) {
    const QStringList words = befehl.simplified().split(QLatin1Char(' '));
    return words.size() >= 3 && words[0].compare(u"DO", Qt::CaseInsensitive) == 0 && words[1].compare(u"FORM", Qt::CaseInsensitive) == 0
               ? words[2]
               : QString();
}

class MenuTable : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        app::registerProgram();
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
        frame::invalidateRights();
        ASSERT_TRUE(home.isValid());
        db = scratch.connect();
        frame::tenantDatabaseCreator()(*db);
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.tenant.backend = GetParam() == db::Engine::SQLite ? frame::Backend::SQLite : frame::Backend::PostgreSQL;
        for (QString* pfad : {&ctx.paths.ctempdir, &ctx.paths.logFolder, &ctx.paths.documentsRoot, &ctx.paths.clocaldatapath,
                              &ctx.paths.cprotokollpath, &ctx.paths.cdatapath}) {
            *pfad = home.path();
        }
        ctx.paths.cdefpath = QStringLiteral(MIVO_SOURCE_DIR);
        ctx.user.nuserlogin = 1;
        ctx.user.cuserlogin = QStringLiteral("ADMIN");
        ctx.user.luseradmin = true;
        app::registerProgramCommands(commands, nullptr, menuFile());
    }
    void TearDown() override { frame::invalidateRights(); }

    QTemporaryDir home;
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    expr::CommandRegistry commands;
};

TEST_P(MenuTable, EveryCommandIsRegistered) {
    for (const frame::MenuTableRow& row : frame::readMenuTable(menuFile())) {
        if (row.befehl.trimmed().isEmpty())
            continue;
        const QString form = formOf(row.befehl);
        if (!form.isEmpty()) {
            EXPECT_TRUE(commands.hasForm(form)) << row.nr.toStdString() << ": " << row.befehl.toStdString();
        } else {
            const QString routine = row.befehl.simplified().section(QLatin1Char(' '), 1, 1);
            EXPECT_TRUE(commands.routine(routine)) << row.nr.toStdString() << ": " << row.befehl.toStdString();
        }
    }
}

// An item's access key becomes its Ctrl shortcut when the row names no key: no two items of the
// shipped bar may share one, and none may take the editing keys a text box needs.
TEST(MenuTableKeys, NoTwoItemsShareAShortcutAndNoneTakesTheEditingKeys) {
    frame::MenuUser admin;
    admin.berechtigung = QStringLiteral("ADMIN");
    const frame::MenuBarModel bar = frame::buildMenuBar(frame::readMenuTable(menuFile()), {}, admin);
    const QStringList editing = {QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"), QStringLiteral("Ctrl+X"),
                                 QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+A")};
    QMap<QString, QString> taken;
    for (const auto& [name, popup] : bar.popups)
        for (const frame::MenuEntry& e : popup.entries) {
            if (e.shortcut.isEmpty() || !e.builtin.isEmpty())
                continue;
            EXPECT_FALSE(editing.contains(e.shortcut)) << e.nr.toStdString() << " takes " << e.shortcut.toStdString();
            EXPECT_FALSE(taken.contains(e.shortcut))
                << e.nr.toStdString() << " and " << taken.value(e.shortcut).toStdString() << " share " << e.shortcut.toStdString();
            taken.insert(e.shortcut, e.nr);
        }
}

TEST_P(MenuTable, EveryFormRowOpensItsWindow) {
    frame::ScriptedMessageService boxes;
    for (const frame::MenuTableRow& row : frame::readMenuTable(menuFile())) {
        if (formOf(row.befehl).isEmpty())
            continue;
        SCOPED_TRACE(row.nr.toStdString() + ": " + row.befehl.toStdString());
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            before.insert(w);
        QStringList opened;
        QSet<QWidget*> seen;
        // Closes what the command opened, modal or not, as soon as it shows; a window that
        // asks before closing is hidden at the next tick.
        auto closeNew = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (before.contains(w) || !w->isVisible())
                    continue;
                if (seen.contains(w)) {
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->reject();
                    w->hide();
                    continue;
                }
                seen.insert(w);
                opened << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
                w->close();
            }
        };
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, closeNew);
        timer.start();
        const std::size_t boxesBefore = boxes.shown().size();
        QString fehler;
        const bool ran = frame::runMenuCommand(commands, row.befehl, nullptr, &fehler);
        // A window that asks something once it shows asks it now.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
            closeNew();
        }
        timer.stop();
        EXPECT_TRUE(ran) << fehler.toStdString();
        EXPECT_TRUE(!opened.isEmpty() || boxes.shown().size() > boxesBefore) << "nothing opened and nothing said";
        for (std::size_t i = boxesBefore; i < boxes.shown().size(); ++i)
            EXPECT_FALSE(boxes.shown()[i].text.contains(QStringLiteral("nicht verfügbar"))) << boxes.shown()[i].text.toStdString();
        for (QWidget* w : seen)
            if (QApplication::topLevelWidgets().contains(w) && !w->testAttribute(Qt::WA_DeleteOnClose))
                w->deleteLater();
        // processEvents alone leaves deferred deletes outside an event loop: a window kept
        // alive would outlive this case's database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuTable, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
