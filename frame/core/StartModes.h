#pragma once

#include "frame/core/AppContext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace mivo::os {
class PathMapper;
}

namespace mivo::frame {

struct StartArguments;

// How the first start value is compared with a mode word.
enum class ModeMatch {
    Exact,          // equal after lower-casing
    Prefix,         // the value, as written, begins with the word
    PrefixAnyCase,  // the same after lower-casing
    AsWritten,      // equal without lower-casing
};

// Where a mode takes its data folder from.
enum class ModeFolder {
    Own,             // the mode's routine finds its own folders
    Resolved,        // the data folder and tenant of the interactive start
    Value3,          // the third value when given, else as resolved
    Value2AsFolder,  // the second value, else <program folder>/daten
    Value2AsTenant,  // <program folder>/daten.<second value>, else <program folder>/daten
    ProgramDaten,    // daten of the program folder
    None,            // no tenant at all
    Interactive,     // as the interactive start
};

// Who a mode runs as.
enum class ModeUser {
    Own,           // the mode's routine logs in itself (or needs no user)
    Fixed,         // the fixed id of the table
    Value2Number,  // the second value as a number, else the fixed id
    Value3Number,  // the third value as a number, else the fixed id
    Login,         // the login of the interactive start
};

enum class ModeKind {
    Batch,        // runs one routine without a user at the screen and ends
    Kiosk,        // shows one form and runs until it closes
    Interactive,  // changes one detail of the interactive start
};

// One row of the start-mode table.
struct StartModeSpec {
    QString word;
    ModeMatch match = ModeMatch::Exact;
    // The step of the start-up where the mode leaves it (5, 20 or 22); for an interactive
    // mode the step where it acts (26 or 42). `goesOn`: after its routine the interactive
    // start continues.
    int step = 0;
    bool goesOn = false;
    ModeKind kind = ModeKind::Batch;
    ModeFolder folder = ModeFolder::Resolved;
    ModeUser user = ModeUser::Own;
    int userId = 0;        // the fixed id for Fixed, the fallback for Value2/3Number
    QString loginName;     // cuserlogin while the mode runs
    QString errorLog;      // name of the yearly error log; empty = none of its own
    QString runs;          // the form or routine the mode runs
    QString subsystem;     // the subsystem that brings it, in German
    bool autoLogoff = false;  // lautoabmelden: closing the frame asks nothing
    // The start values the mode cannot do without (2 = the second, 3 = the second and the
    // third) and how it is called, for the message when one is missing.
    int requiredValues = 0;
    QString usage;
    bool unattended() const { return kind == ModeKind::Batch; }
};

// Everything a mode's handler gets: its row, the start values and the process state (the
// tenant database is open when the mode leaves at step 22).
struct ModeRun {
    const StartModeSpec& spec;
    const StartArguments& arguments;
    AppContext& context;
};

// A mode's form or routine; returns the process's exit code (0 = done).
using ModeHandler = std::function<int(ModeRun&)>;

// The table of start modes in the order in which the start-up tests them. Every row is there
// from the start; the subsystems that bring a mode's form or routine register its handler.
// A mode without one answers that its function is not available.
class StartModes {
public:
    static StartModes& instance();

    const std::vector<StartModeSpec>& table() const { return table_; }
    // The first mode the value names, or null (interactive road). `excelAllowed`: the global
    // setting "adressliste" is set, without which "excel" names no mode.
    const StartModeSpec* match(const QString& ctyp, bool excelAllowed = true) const;
    const StartModeSpec* find(const QString& word) const;

    // Registers (or, with an empty handler, removes) the handler of a mode of the table;
    // false for a word the table does not have.
    bool registerHandler(const QString& word, ModeHandler handler);
    const ModeHandler* handler(const QString& word) const;

private:
    StartModes();
    std::vector<StartModeSpec> table_;
    std::map<QString, ModeHandler> handlers_;
};

// True when the value names the mode by the mode's match rule.
bool modeMatches(const StartModeSpec& spec, const QString& ctyp);

// The user id a mode runs as; nullopt when it keeps the login (or logs in itself).
std::optional<int> modeUserId(const StartModeSpec& spec, const StartArguments& arguments);

// The data folder the mode's rule names; empty for the resolved one (or none).
QString modeDataFolder(const StartModeSpec& spec, const StartArguments& arguments, const QString& programFolder);

// The fixed tenant of the barcode hand-over (terminal2 with a fourth value), reached through
// the path mapper: "O:\mivo\daten.Wesgo" when that folder exists, else "O:\mivo\daten".
QString barcodeDataFolder(const os::PathMapper& mapper);

// "Die Funktion ... ist nicht verfügbar" for a mode without a handler.
QString modeNotAvailableText(const StartModeSpec& spec);
// The message for a call that lacks a required value; empty when the call is complete.
QString modeMissingValuesText(const StartModeSpec& spec, const StartArguments& arguments);

// Sets user, login name and error log as the mode's row says (steps 1 and 4 of the kiosk
// pattern and of the batch runs).
void applyModeIdentity(const StartModeSpec& spec, const StartArguments& arguments, AppContext& context);

// Exit codes of a mode run beyond 0 (done) and 1 (ended with a message).
inline constexpr int kExitWrongCall = 2;        // values missing or unusable
inline constexpr int kExitNotAvailable = 4;     // the mode's function is not available

}  // namespace mivo::frame
