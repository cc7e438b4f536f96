#include "tests/app/program/RoadTenant.h"

#include "app/MainWindow.h"
#include "app/NewTenantCommand.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPointer>

namespace mivo::test {

namespace F = mivo::fields;

RoadTenant::RoadTenant() = default;
RoadTenant::~RoadTenant() = default;

QString RoadTenant::programm() const { return home.filePath(QStringLiteral("programm")); }

void RoadTenant::SetUp() {
    // Windows another case left behind belong to its tenant, gone by now: never closed here.
    for (QWidget* w : QApplication::topLevelWidgets())
        vorher_ << w;
    app::registerProgram();
    ASSERT_TRUE(home.isValid());
    // The program folder: the shipped registry, print definitions and layouts beside it.
    ASSERT_TRUE(QDir().mkpath(programm()));
    const QDir quelle(QStringLiteral(MIVO_SOURCE_DIR));
    for (const QString& shipped : {QStringLiteral("menu"), QStringLiteral("reports")})
        ASSERT_TRUE(QFile::link(quelle.filePath(shipped), QDir(programm()).filePath(shipped)));
    // The tables shipped beside the program (material forms, dispatch codes).
    qputenv("MIVO_SHIPPED_DATA_DIR", quelle.filePath(QStringLiteral("shipped/tables")).toUtf8());
    frame::invalidateRights();
}

void RoadTenant::TearDown() {
    // Forms left open belong to this tenant: closed as the user closes them, before the main window.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != hauptfenster_.get() && !vorher_.contains(w))
            fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w)
            w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A closed form that is kept (no delete on close) or one never shown still hears the
    // program's events and would read a tenant that is gone: it goes with this one.
    QList<QPointer<QWidget>> uebrig;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != hauptfenster_.get() && !vorher_.contains(w))
            uebrig << w;
    for (const QPointer<QWidget>& w : uebrig)
        delete w.data();
    hauptfenster_.reset();
    ui::setLookupTypeSource({});
    ui::setLookupPicker({});
    db::DataSession::setSessionSetup({});
    frame::invalidateRights();
    context_.reset();
    settings_.reset();
    tenant.reset();
    scratch_.reset();
}

void RoadTenant::mandantAnlegen(bool mitHauptfenster, bool demo) {
    SCOPED_TRACE("Schritt 1: neuer Mandant");
    const QString ordner = home.filePath(QStringLiteral("daten"));
    if (demo) {
        ASSERT_EQ(GetParam(), db::Engine::SQLite) << "the first start makes the demo tenant as a file";
        const frame::NewTenantResult made = frame::createTenantFolder(home.path(), {}, true);
        ASSERT_TRUE(made.ok) << made.message.toStdString();
    } else if (GetParam() == db::Engine::SQLite) {
        ASSERT_EQ(app::runNewTenantCommand({home.path()}), 0) << "mivo --neuer-mandant refused";
    } else {
        scratch_ = std::make_unique<ScratchDatabase>(GetParam());
        {
            auto leer = scratch_->connect();
            ASSERT_TRUE(frame::tenantDatabaseCreator()) << "the program registers no creator of tenant databases";
            ASSERT_NO_THROW(frame::tenantDatabaseCreator()(*leer));
        }
        ASSERT_TRUE(writeServerConfig(ordner, scratch_->info()));
    }
    ASSERT_TRUE(frame::holdsDatabase(ordner));
    db::ConnectionInfo info;
    QString meldung;
    ASSERT_TRUE(frame::tenantConnection(ordner, info, meldung)) << meldung.toStdString();
    tenant = frame::openExistingTenant(info, meldung);
    ASSERT_TRUE(tenant) << meldung.toStdString();

    // The login's context: the first user of the new tenant, as the start road leaves it.
    context_ = std::make_unique<frame::ScopedAppContext>();
    frame::AppContext& ctx = context_->context();
    frame::applySessionOptions(*tenant, ctx.session);
    ctx.tenant.database = tenant.get();
    ctx.tenant.backend = GetParam() == db::Engine::SQLite ? frame::Backend::SQLite : frame::Backend::PostgreSQL;
    for (const auto& [pfad, name] : {std::pair{&ctx.paths.ctempdir, "tmp"}, std::pair{&ctx.paths.logFolder, "log"},
                                     std::pair{&ctx.paths.documentsRoot, "dokumente"}, std::pair{&ctx.paths.clocaldatapath, "lokal"},
                                     std::pair{&ctx.paths.cprotokollpath, "protokolle"}}) {
        *pfad = home.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(*pfad));
    }
    ctx.paths.cdefpath = programm();
    ctx.paths.capplication = QStringLiteral("mivo");
    ctx.paths.cdatapath = ordner;
    settings_ = frame::LocalSettings::open(home.filePath(QStringLiteral("lokal/settings.db")));
    ctx.services.localSettings = settings_.get();
    frame::setErrorLogLocation(ctx.paths.logFolder, QStringLiteral("mivo"));
    frame::attachStandardHooksToEverySession([] { return frame::appContext().user.nuserlogin; });
    namespace P = F::person;
    ASSERT_EQ(tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1", P::per_cname, P::kTable, P::per_nid)).toString().trimmed(),
              QStringLiteral("ADMIN"))
        << "the new tenant has no first user";
    ctx.user.nuserlogin = 1;
    ctx.user.cuserlogin = QStringLiteral("ADMIN");
    ctx.user.luseradmin = true;
    if (mitHauptfenster) {
        // The main window stands behind every form, with its lookups and pickers, as after a login.
        hauptfenster_ = app::createMainWindow();
        hauptfenster_->show();
    }
}

}  // namespace mivo::test
