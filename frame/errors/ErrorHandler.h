#pragma once

#include "frame/errors/ErrorLog.h"

#include <QString>

#include <exception>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// Error numbers the handler reacts to; the values are those stored logs have always carried.
enum ErrorNumber : int {
    ErrorUnknown = 0,
    ErrorFileInUse = 108,
    ErrorRecordLocked = 109,
    ErrorNetwork = 1104,
    ErrorAccessDenied = 1705,
    ErrorComponentMissing = 1733,
    ErrorTableLocked = 2005,
};

struct ErrorInfo {
    int number = ErrorUnknown;
    QString routine;
    int line = 0;
    QString message;
    QString programFile;
    QString logName;       // empty = the one set by setErrorLogLocation
    QString currentTable;
    bool retryAllowed = true;  // false: log and report, but offer no repeat
    QString detail;            // technical detail below the message (a database engine's text)
};

// What the caller does after the handler: repeat the failed step, or give the operation up.
// There is no "go on after the failing step": that would leave half-done work looking done.
enum class ErrorReaction { Retry, Abort };

// Hooks the data layer and the settings give the handler. All optional.
struct ErrorHandlerHooks {
    // Feature switch "aenderungErrorhand": a lock error first raises the lock retries to
    // lockRetryTarget seconds and repeats without asking.
    std::function<bool()> quietLockRetry;
    std::function<int()> lockRetrySeconds;
    std::function<void(int)> setLockRetrySeconds;
    // Reopens the connection after a network failure before the retry; false = still down.
    std::function<bool()> reconnect;

    // Development mode: details go to "mivoerror.log" as well, the user may mail them to the
    // support address and chooses between repeating the step and giving the operation up.
    std::function<bool()> developmentMode;
    std::function<QString()> activeForm;     // file or class of the active form
    std::function<QString()> activeControl;  // object path of the focused control
    std::function<QString()> currentReport;  // report being printed, if any
    std::function<QString()> supportAddress;
    std::function<bool(const QString& mailtoUrl)> openMail;
};
inline constexpr int lockRetryTarget = 10;
inline constexpr int maxOperationAttempts = 10;

void setErrorHandlerHooks(ErrorHandlerHooks hooks);
const ErrorHandlerHooks& errorHandlerHooks();

// Logs the error, asks the user where a retry makes sense, otherwise tells the user that the
// operation was cancelled.
ErrorReaction errhand(const ErrorInfo& error);

// Maps an exception (a database error by its kind) to the handler's error numbers, with the
// German lead as the message and the engine's text as the detail (userErrorText).
ErrorInfo errorInfoFrom(const std::exception& error);

// Runs one user operation: an error is logged and shown, lock and network errors may be
// retried (the whole operation runs again, so it must clean up after itself on throw, e.g. by
// a transaction), and any other error ends the operation. True when it completed. After
// maxOperationAttempts failed attempts the operation is given up, so that an unattended process
// (whose dialogs answer "Wiederholen") cannot loop for ever on a lock that stays.
bool runOperation(const QString& name, const std::function<void()>& operation);
// The same, each attempt in its own transaction of db that commits only when the attempt
// completes: a failed operation leaves no partial writes. Use it at the outermost level (an
// inner transaction cannot be retried on its own).
bool runOperation(const QString& name, db::Database& db, const std::function<void()>& operation);

// The mail that offers the development details to the support: line ends as %0D%0A.
QString supportMailUrl(const QString& address, const QString& text);

// The answer to an interruption by the Escape key.
enum class EscapeReaction { Abort, Retry, Ignore };
EscapeReaction eschandler();

}  // namespace mivo::frame
