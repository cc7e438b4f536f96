#pragma once

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>


namespace mivo::frame {

class LoginSession;
class OnlineInstance;
class RecordLocks;

// What a logged-in instance holds for the life of the process: the tenant database when the
// login opened another one than the start-up, the lock service, the online row and the
// logical record locks.
struct InstanceState {
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::RecordLockService> locks;
    std::unique_ptr<OnlineInstance> online;
    std::unique_ptr<RecordLocks> recordLocks;
    InstanceState();
    ~InstanceState();
};

// Shows the login form and returns when it closed (the widget form, or a script in tests).
using LoginFormRunner = std::function<void(LoginSession&)>;

struct AnmeldungEnvironment {
    LoginFormRunner showForm;
    QString wantedTenant;
    // Development mode: whether the schema update is to run (Yes/No question). Unset: ask
    // through the message box.
    std::function<bool()> askForUpdate;
    std::function<void(const QString&)> status;  // splash and status bar texts
    QDateTime now;                               // invalid = the current time
};

// The login sequence: the form, the option flags, the schema update when the program is
// newer than the tenant's stamp (or the tenant's schema is behind; through the registered
// SchemaUpdate), and the instance's online row, held for the life of the process. False when
// nobody logged in, the update could not run or the instance could not be registered (the
// user was told why in German, nothing of the instance is held); the start then ends. Never
// throws.
bool anmeldung(AppContext& ctx, InstanceState& state, const AnmeldungEnvironment& env);

// Start-up's instance check: removes this workstation's ended online rows; with at most one
// tenant, a user running on this workstation already is taken over without a password
// (ninstanz = the live instances + 1, one new online row). True when a user was taken over.
// Throws DbError or RegistrationRefused when the tenant cannot be used.
bool takeOverRunningUser(AppContext& ctx, InstanceState& state);

// The option flags of the login, read from the global settings and the feature switches.
void readLoginOptionsGroup1(Options& options);
void readLoginOptionsGroup2(Options& options);

// Section of the data folder in its mivo.ini: the network form, upper-cased, with a trailing
// backslash, from the last "\DATEN" on.
QString dataFolderSection(const QString& dataFolder);

// The login hook for StartupSequence: the take-over, else the login sequence. A tenant that
// cannot be used (tables missing, damaged files) ends the login with a German message; no
// exception leaves the hook.
std::function<bool(AppContext&)> makeLoginHook(InstanceState& state, AnmeldungEnvironment env);

// Shutdown of the logged-in instance (see shutdownInstance); safe when nobody logged in.
void shutdownLoggedIn(AppContext& ctx, InstanceState& state, const std::function<void(const QString&)>& wait = {});

}  // namespace mivo::frame
