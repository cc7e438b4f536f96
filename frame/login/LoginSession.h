#pragma once

#include "frame/login/TenantList.h"

#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QString>
#include <memory>
#include <optional>


namespace mivo::frame {

struct AppContext;

// What the login form holds while it is open: the tenant list, the attempts, the opened
// tenant database with its lock service, and the workstation binding. The widget form shows
// it; tests drive it directly.
class LoginSession {
public:
    // Writes the start line of the login log, builds the tenant list and fills the name from
    // the workstation setting "Login".
    explicit LoginSession(AppContext& ctx, const QString& wantedTenant = {});
    ~LoginSession();
    LoginSession(const LoginSession&) = delete;
    LoginSession& operator=(const LoginSession&) = delete;

    enum class Outcome {
        StayOpen,        // a message was shown; the form stays
        Accepted,        // logged in; the form closes
        Refused,         // third failed attempt; the form closes and the program ends
        ChangePassword,  // the present password was verified: show the change panel
    };

    const TenantList& tenants() const { return tenants_; }
    bool tenantChoiceVisible() const { return tenants_.entries.size() > 1; }
    QString initialName() const { return initialName_; }
    // The workstation is bound to a person (per_csys): name fixed, no password, no change.
    bool boundWorkstation() const { return boundPersonId_ != 0; }
    int attempts() const { return versuche_; }

    // anmelden(nstatus): 0 logs in, 1 verifies the present password before a change.
    Outcome anmelden(const QString& tenant, const QString& name, const QString& password, int nstatus = 0);
    // The change panel: true when stored (the form then logs in with the new password).
    bool changePassword(const QString& newPassword, const QString& repeat);
    // "Abbrechen": nobody logged in.
    void cancel();

    // After Accepted: the tenant database and its lock service; the caller takes them over
    // when the login opened another tenant than the start-up.
    db::Database* database() const { return db_; }
    std::unique_ptr<db::Database> takeOpenedDatabase() { return std::move(ownDb_); }
    std::unique_ptr<db::RecordLockService> takeLockService() { return std::move(locks_); }

private:
    bool openTenant(const QString& folder);
    void findBoundPerson();
    std::optional<int> findUser(const QString& name, const QString& password);
    void accept();

    AppContext& ctx_;
    TenantList tenants_;
    QString initialName_;
    QString rememberedTenant_;
    QString typedName_;
    int versuche_ = 0;
    int boundPersonId_ = 0;
    QString openedFolder_;
    db::Database* db_ = nullptr;
    std::unique_ptr<db::Database> ownDb_;
    std::unique_ptr<db::RecordLockService> locks_;
};

}  // namespace mivo::frame
