#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobDoku.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/ProgramFolder.h"
#include "frame/core/SettingsCache.h"
#include "platform/os/PathMapper.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace mivo::frame {

class StartupUi;

// The five positional start values; a missing value is an empty text.
struct StartArguments {
    QString ctyp;    // mode; empty = interactive start
    QString s;       // second value: user, tenant, file ...
    QString cdpath;  // a data folder, a user id or a flag, by mode
    QString ctext;
    QString nmodul;  // accepted, not evaluated
    static StartArguments fromList(const QStringList& values);
    QStringList toList() const { return {ctyp, s, cdpath, ctext, nmodul}; }
};

// Where the start-up finds the machine: everything that differs between the installed program
// and a test.
struct StartEnvironment {
    QString runningFile;     // the running program file
    QString vendorDataRoot;  // per-user root of the per-workstation folders
    QString userDataRoot;    // per-user folder for logs and documents when the program folder
                             // is not writable
    QString tempRoot;        // the system's temporary folder; the program uses its own subfolder
    QString demoFolder;      // demo tenant used (and created) when no tenant exists; optional
    os::PathMapper pathMapper;
    QDateTime now;           // invalid = the current time
    // Starts the program file a launcher hands the start to; true when it started.
    std::function<bool(const LaunchRequest&)> launch;
    // The per-workstation pre-update after a program change; false = cancelled.
    std::function<bool(AppContext&)> preUpdate;
    // Whether a folder can be written; the platform's probe unless replaced.
    std::function<bool(const QString&)> isWritableFolder;
};

// Runs the login; true when a user is logged in (or the start may go on).
using LoginHook = std::function<bool(AppContext&)>;

enum class StartOutcome {
    LoginReached,  // the login hook accepted; the main window comes next
    LoginRefused,  // the login hook declined; the program ends
    HandedOver,    // the launcher started another program file; this one ends
    Aborted,       // the start cannot go on; the user has been told why
    ModeEnded,     // a start mode ran its form or routine (or could not); see exitCode()
};

struct StartModeSpec;

// The interactive start up to the login: process state, per-workstation folder and local
// settings with their backups, program folder and launcher, components, temporary files,
// data folder and tenant, tenant database, per-workstation pre-update and error log.
// Writes the process state into appContext() and owns the opened resources.
class StartupSequence {
public:
    StartupSequence(StartEnvironment environment, StartupUi& ui, LoginHook login);
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    StartOutcome run(const StartArguments& arguments);

    LocalSettings* localSettings() { return settings_.get(); }
    db::Database* tenantDatabase() { return tenantDb_.get(); }
    // The start mode the first value named (null: the interactive road) and, after
    // ModeEnded, the process's exit code.
    const StartModeSpec* mode() const { return mode_; }
    int exitCode() const { return exitCode_; }

private:
    bool prepareWorkstation(AppContext& ctx, bool interactive);
    bool prepareProgramFolder(AppContext& ctx, const StartArguments& arguments);
    void checkComponents();
    void cleanTemporaryFiles(AppContext& ctx);
    bool resolveTenant(AppContext& ctx);
    void placeWritableFolders(AppContext& ctx);
    bool openTenantDatabase(AppContext& ctx);
    bool runPreUpdate(AppContext& ctx);
    void afterLogin(AppContext& ctx);
    // Runs the mode's handler when the mode leaves (or acts) at this step; true when the
    // start ends here.
    bool leavesAt(int step, AppContext& ctx, const StartArguments& arguments);
    bool refuseMode(const StartArguments& arguments);
    QDateTime now() const;
    void status(const QString& text);

    StartEnvironment env_;
    StartupUi& ui_;
    LoginHook login_;
    std::unique_ptr<LocalSettings> settings_;
    std::unique_ptr<db::Database> tenantDb_;
    std::unique_ptr<GlobDokuSink> globDoku_;
    SettingsCache cache_;
    bool splashOpen_ = false;
    const StartModeSpec* mode_ = nullptr;
    const StartArguments* arguments_ = nullptr;
    bool excelDecided_ = false;
    int exitCode_ = 0;
};

}  // namespace mivo::frame
