/*
 * Checks a user against the person table of a chosen tenant and, on success, points the
 * application context at that tenant. The constructor opens the preselected tenant early to look
 * for a person bound to this workstation; anmelden then opens the tenant actually chosen, finds
 * the user, fills the context and ends in accept. The open database, its folder and its lock
 * service change together in openTenant. Database errors during a login become messages, and the
 * outcome tells the form whether to stay, close or show the change panel.
 */
#include "frame/login/LoginSession.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/MessageService.h"
#include "frame/login/BootLog.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "frame/login/UserAnmelden.h"
#include "platform/os/Workstation.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/RecordLockService.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::frame {

namespace P = mivo::fields::person;

namespace {
const QString kLoginTitle = QStringLiteral("Login");
const QString kChangeTitle = QStringLiteral("Passwortänderung");

// Folders are compared as strings, so they are made absolute and normalised first:
// "/srv/a/../daten/" and "/srv/daten" become equal.
QString cleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }
}  // namespace

LoginSession::LoginSession(AppContext& ctx, const QString& wantedTenant) : ctx_(ctx) {
    appendBootLog(ctx_.paths.logFolder, bootLogStartLine(QDateTime::currentDateTime(), mivo::os::workstationIdentification()));
    const QString base = ctx_.paths.cdefpath2.isEmpty() ? ctx_.paths.cdefpath : ctx_.paths.cdefpath2;
    tenants_ = createcurmandanten(base, ctx_.paths.cdatapath, wantedTenant);
    initialName_ = getsetting(QStringLiteral("Login"), QString()).toString();
    // A negative preselected index means that no list entry was chosen, so the start-up's data
    // folder is used.
    const QString folder = tenants_.preselected >= 0 ? tenants_.entries[tenants_.preselected].cpath : ctx_.paths.cdatapath;
    try {
        if (openTenant(folder))
            findBoundPerson();
    } catch (const db::DbError&) {
        // The check opens the tenant again and tells the user what is wrong.
    }
}

LoginSession::~LoginSession() = default;

// Makes db_, locks_ and openedFolder_ describe the given folder. Asking for the folder already
// open changes nothing; a different one first drops the present tenant, so after a failure no
// database is open. It returns false after telling the user, but a DbError from the lock service
// passes to the caller.
bool LoginSession::openTenant(const QString& folder) {
    const QString wanted = cleanFolder(folder);
    if (db_ && openedFolder_ == wanted)
        return true;
    // db_ may point into ownDb_, so it is cleared before its owner is destroyed.
    db_ = nullptr;
    locks_.reset();
    ownDb_.reset();
    openedFolder_.clear();
    // The start-up's database is reused when it lies in the same folder. ownDb_ then stays empty,
    // and takeOpenedDatabase() hands the caller a null pointer.
    if (ctx_.tenant.database && !ctx_.paths.cdatapath.isEmpty() && cleanFolder(ctx_.paths.cdatapath) == wanted) {
        db_ = ctx_.tenant.database;
    } else {
        db::ConnectionInfo info;
        QString message;
        if (!tenantConnection(wanted, info, message)) {
            basemsgbox(message, IconStop, kLoginTitle);
            return false;
        }
        try {
            ownDb_ = db::Database::open(info);
            applySessionOptions(*ownDb_, ctx_.session);
        } catch (const db::DbError& e) {
            // describe() leaves the password out.
            basemsgbox(QStringLiteral("Die Datenbank des Mandanten (%1) kann nicht geöffnet werden: %2")
                           .arg(info.describe(), e.message()),
                       IconStop, kLoginTitle);
            // The database may already be open when the session options fail, so it is closed here
            // again.
            ownDb_.reset();
            return false;
        }
        db_ = ownDb_.get();
    }
    locks_ = db::RecordLockService::open(db_->connectionInfo());
    // Set last: if opening the lock service throws, the folder stays empty and the next call
    // starts over instead of taking the early return.
    openedFolder_ = wanted;
    return true;
}

// Scans the undeleted persons in id order and stops at the first one whose per_csys equals this
// workstation's identification. A match replaces the name remembered in the settings. An empty
// identification matches nobody, otherwise it would hit persons with an empty per_csys.
void LoginSession::findBoundPerson() {
    boundPersonId_ = 0;
    const QString ws = mivo::os::workstationIdentification().trimmed();
    QSqlQuery q = db_->exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", P::per_nid,
                                        P::per_cname, P::per_csys, P::kTable, P::per_nid)
                                .arg(db_->falseLiteral()));
    while (q.next()) {
        if (!ws.isEmpty() && q.value(2).toString().trimmed() == ws) {
            boundPersonId_ = q.value(0).toInt();
            initialName_ = q.value(1).toString().trimmed();
            return;
        }
    }
}

// Expects the name trimmed and in upper case, as anmelden passes it. Several persons may share a
// name: a wrong password moves on to the next row, and the lowest id whose password fits wins. A
// bound workstation returns its person without reading the name or password.
std::optional<int> LoginSession::findUser(const QString& name, const QString& password) {
    if (boundPersonId_)
        return boundPersonId_;
    QSqlQuery q = db_->exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", P::per_nid,
                                        P::per_cname, P::per_cpass, P::kTable, P::per_nid)
                                .arg(db_->falseLiteral()));
    while (q.next()) {
        if (q.value(1).toString().trimmed().toUpper() != name)
            continue;
        const PasswordCheck check = verifyPassword(password, q.value(2).toString());
        if (!check.ok)
            continue;
        const int id = q.value(0).toInt();
        // The plain password is at hand here, so a stored value that verifyPassword marks as
        // outdated is replaced during the login.
        if (check.needsRehash)
            db_->exec(db::sqlText(u"UPDATE {} SET {} = ?, row_version = row_version + 1 WHERE {} = ?", P::kTable,
                                  P::per_cpass, P::per_nid),
                      {hashPassword(password), id});
        return id;
    }
    return std::nullopt;
}

LoginSession::Outcome LoginSession::anmelden(const QString& tenant, const QString& name, const QString& password,
                                             int nstatus) {
    // The tenant of a failed attempt is remembered, so a retry that passes no tenant goes to the
    // same one.
    const QString choice = tenant.isEmpty() ? rememberedTenant_ : tenant;
    QString folder;
    QString cmandant;
    // The folder comes from the tenant list, else from the start-up, else from "daten" below
    // cdefpath; in the last case the tenant name stays empty.
    if (const TenantEntry* entry = tenants_.find(choice)) {
        folder = entry->cpath;
        cmandant = entry->cname;
    } else if (!ctx_.paths.cdatapath.isEmpty()) {
        folder = ctx_.paths.cdatapath;  // the start-up's data folder
        cmandant = ctx_.tenant.cmandant;
    } else {
        folder = QDir(ctx_.paths.cdefpath).filePath(QStringLiteral("daten"));
    }
    const QString enteredName = name.trimmed().toUpper();
    // Cleared before the checks, so an exit ahead of user_anmelden leaves nobody logged in from an
    // earlier attempt.
    ctx_.user.nuserlogin = 0;
    try {
        if (!openTenant(folder))
            return Outcome::StayOpen;
        if (!boundPersonId_ && (enteredName.isEmpty() || password.trimmed().isEmpty())) {
            basemsgbox(QStringLiteral("Geben Sie bitte den Namen und das Paßwort ein !"), IconQuestion,
                       QStringLiteral("Sicherheitsverletzung"));
            return Outcome::StayOpen;
        }
        const std::optional<int> user = findUser(enteredName, password);
        if (!user) {
            // Failed attempts add up over the session and across tenants: the first and second
            // keep the form open, the third returns Refused. Missing input returned earlier and
            // does not count.
            ++versuche_;
            rememberedTenant_ = choice;
            if (versuche_ < 3) {
                basemsgbox(QStringLiteral("Sie haben keine Zugangsberechtigung"), IconExclamation, kLoginTitle);
                return Outcome::StayOpen;
            }
            basemsgbox(QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Mal verletzt"), IconExclamation,
                       kLoginTitle);
            ctx_.user.nuserlogin = 0;
            return Outcome::Refused;
        }
        const QString ws = mivo::os::workstationIdentification();
        // This check comes before the context is filled. It takes no lock for the user;
        // OnlineInstance::registerInstance repeats it under one when the online row is written.
        if (const auto elsewhere = liveAtOtherWorkstation(*db_, *locks_, *user, ws)) {
            basemsgbox(alreadyLoggedInText(*user, elsewhere->workstation), IconQuestion, QString());
            return Outcome::StayOpen;
        }
        if (!user_anmelden(*db_, *user, ctx_.user)) {
            basemsgbox(QStringLiteral("interner Fehler"), IconStop, kLoginTitle);
            return Outcome::StayOpen;
        }
        appendBootLog(ctx_.paths.logFolder,
                      bootLogLoginLine(ctx_.user.nuserlogin, ctx_.user.cusername, QDateTime::currentDateTime(), ws));
        ctx_.session.lockIntervalMs = 333;
        typedName_ = name;
        savesetting(QStringLiteral("mivodatapath"), QDir::toNativeSeparators(folder));
        savesetting(QStringLiteral("Login"), name);
        // Must precede accept(), which saves this name to the settings.
        ctx_.tenant.cmandant = cmandant;
    } catch (const db::DbError& e) {
        ctx_.user.nuserlogin = 0;
        basemsgbox(QStringLiteral("Die Anmeldung ist fehlgeschlagen: ") + e.message(), IconStop, kLoginTitle);
        return Outcome::StayOpen;
    }
    // The user is already in the context here, which changePassword needs, but the tenant is not
    // taken over: accept() runs on a later call with nstatus 0.
    if (nstatus == 1)
        return Outcome::ChangePassword;
    accept();
    return Outcome::Accepted;
}

// Needs a preceding anmelden that verified the present password, since the user id and the open
// database come from there. Returns true once the new hash is stored; the refusals show a message
// first.
bool LoginSession::changePassword(const QString& newPassword, const QString& repeat) {
    // Trailing white space does not count as a difference: "abc " and "abc" match.
    const auto rtrim = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    };
    if (rtrim(newPassword) != rtrim(repeat)) {
        basemsgbox(QStringLiteral("Sie haben zwei verschiedene Eingaben gemacht! Passwort wurde nicht geändert"), IconStop,
                   kChangeTitle);
        return false;
    }
    // The order matters: db_ is tested before it is used. The query makes sure that the person row
    // still exists, as an UPDATE without a match would change nothing and raise no error.
    if (!db_ || ctx_.user.nuserlogin == 0 ||
        !db_->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_nid, P::kTable, P::per_nid),
                     {ctx_.user.nuserlogin})
             .isValid()) {
        basemsgbox(QStringLiteral("interner Fehler"), IconStop, kChangeTitle);
        return false;
    }
    db_->exec(db::sqlText(u"UPDATE {} SET {} = ?, row_version = row_version + 1 WHERE {} = ?", P::kTable, P::per_cpass,
                          P::per_nid),
              {hashPassword(newPassword), ctx_.user.nuserlogin});
    basemsgbox(QStringLiteral("Passwort erfolgreich geändert"), IconInformation, kChangeTitle);
    return true;
}

// Also takes back the user that a verified password change has already put into the context.
void LoginSession::cancel() {
    ctx_.user.nuserlogin = 0;
    ctx_.run.lautoabmelden = true;
}

// Needs a successful openTenant, because db_ is used unchecked.
void LoginSession::accept() {
    savesetting(QStringLiteral("cmandant"), ctx_.tenant.cmandant);
    ctx_.paths.cdatapath = openedFolder_;
    ctx_.paths.cnetdatapath = openedFolder_;
    ctx_.paths.cdatabase = QDir(openedFolder_).filePath(kTenantDatabaseFile);
    ctx_.paths.cnetdatabase = ctx_.paths.cdatabase;
    // A plain pointer: when the database belongs to ownDb_, the caller must fetch it with
    // takeOpenedDatabase() before the session is destroyed, or the context points to a deleted
    // object. Moving the owner leaves the address unchanged.
    ctx_.tenant.database = db_;
    ctx_.tenant.backend = db_->engine() == db::Engine::PostgreSQL ? Backend::PostgreSQL : Backend::SQLite;
}

}  // namespace mivo::frame
