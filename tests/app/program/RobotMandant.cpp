#include "tests/app/program/RobotMandant.h"

#include "app/MainWindow.h"
#include "app/NewTenantCommand.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>

#include <stdexcept>

namespace mivo::test {

namespace {
void pruefen(bool ok, const QString& was) {
    if (!ok)
        throw std::runtime_error(was.toStdString());
}
}  // namespace

RobotMandant::RobotMandant(const QString& quelle) {
    pruefen(home_.isValid(), QStringLiteral("kein temporärer Ordner"));
    const QString programm = home_.filePath(QStringLiteral("programm"));
    pruefen(QDir().mkpath(programm), programm);
    for (const QString& shipped : {QStringLiteral("menu"), QStringLiteral("reports")})
        pruefen(QFile::link(QDir(quelle).filePath(shipped), QDir(programm).filePath(shipped)), shipped);
    // The tables shipped beside the program (material forms, dispatch codes).
    qputenv("MIVO_SHIPPED_DATA_DIR", QDir(quelle).filePath(QStringLiteral("shipped/tables")).toUtf8());
    frame::invalidateRights();
    pruefen(app::runNewTenantCommand({home_.path()}) == 0, QStringLiteral("mivo --neuer-mandant refused"));
    const QString ordner = home_.filePath(QStringLiteral("daten"));
    db::ConnectionInfo info;
    QString meldung;
    pruefen(frame::tenantConnection(ordner, info, meldung), meldung);
    tenant_ = frame::openExistingTenant(info, meldung);
    pruefen(tenant_ != nullptr, meldung);
    context_ = std::make_unique<frame::ScopedAppContext>();
    frame::AppContext& ctx = context_->context();
    frame::applySessionOptions(*tenant_, ctx.session);
    ctx.tenant.database = tenant_.get();
    ctx.tenant.backend = frame::Backend::SQLite;
    for (const auto& [pfad, name] : {std::pair{&ctx.paths.ctempdir, "tmp"}, std::pair{&ctx.paths.logFolder, "log"},
                                     std::pair{&ctx.paths.documentsRoot, "dokumente"}, std::pair{&ctx.paths.clocaldatapath, "lokal"},
                                     std::pair{&ctx.paths.cprotokollpath, "protokolle"}}) {
        *pfad = home_.filePath(QString::fromUtf8(name));
        pruefen(QDir().mkpath(*pfad), *pfad);
    }
    ctx.paths.cdefpath = programm;
    ctx.paths.capplication = QStringLiteral("mivo");
    ctx.paths.cdatapath = ordner;
    settings_ = frame::LocalSettings::open(home_.filePath(QStringLiteral("lokal/settings.db")));
    ctx.services.localSettings = settings_.get();
    frame::setErrorLogLocation(ctx.paths.logFolder, QStringLiteral("mivo"));
    frame::attachStandardHooksToEverySession([] { return frame::appContext().user.nuserlogin; });
    ctx.user.nuserlogin = 1;
    ctx.user.cuserlogin = QStringLiteral("ADMIN");
    ctx.user.luseradmin = true;
    // The main window stands behind every form, with its lookups and pickers, as after a login.
    hauptfenster_ = app::createMainWindow();
    hauptfenster_->show();
}

RobotMandant::~RobotMandant() {
    hauptfenster_.reset();
    ui::setLookupTypeSource({});
    ui::setLookupPicker({});
    db::DataSession::setSessionSetup({});
    frame::invalidateRights();
    context_.reset();
    settings_.reset();
    tenant_.reset();
}

}  // namespace mivo::test
