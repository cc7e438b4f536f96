#pragma once

#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "platform/expr/Functions.h"
#include "platform/expr/Scope.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace mivo::expr {

// What a registered routine or form receives: the evaluated WITH arguments, the run's
// variables (a routine may set e.g. `labort`) and the whole scope of the run.
struct CallContext {
    const std::vector<Value>& args;
    Variables& variables;
    const Scope& scope;
};

// `REPORT FORM <layout> [FOR <condition>] [TO PRINTER [PROMPT] | TO FILE <f>] [PREVIEW] ...`
struct ReportRequest {
    QString layout;           // as written, path and extension included
    Expression condition;     // null without FOR
    QString conditionText;    // the FOR text as written
    bool toPrinter = false;
    bool prompt = false;
    bool preview = false;
    QString toFile;
    QStringList otherClauses;  // further words, upper case (NOCONSOLE, NOWAIT, ...)
};

// The statements stored commands may use call only what subsystems registered here. Names
// compare without regard to case and without folder or extension (`forms\x.scx` = `x`).
class CommandRegistry {
public:
    using Handler = std::function<Value(const CallContext&)>;
    using ReportHandler = std::function<void(const ReportRequest&, const CallContext&)>;
    // Receives every failure of a run (unknown command, evaluation error); the frame
    // connects its error log here.
    using Reporter = std::function<void(const QString& message)>;

    void registerRoutine(const QString& name, Handler handler);
    void registerForm(const QString& name, Handler handler);
    // Forms not registered here: the program opens them by name (its entry forms), so a
    // menu row needs no registration of its own. `known` answers for a normalized name.
    using FormFallback = std::function<Value(const QString& name, const CallContext&)>;
    void setFormFallback(std::function<bool(const QString& name)> known, FormFallback open) {
        formKnown_ = std::move(known);
        formFallback_ = std::move(open);
    }
    // Registered or reached through the fallback.
    bool hasForm(const QString& name) const;
    Value runForm(const QString& name, const CallContext& call) const;
    void setReportHandler(ReportHandler handler) { report_ = std::move(handler); }
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    // Functions that expressions of commands may call (default: the built-ins).
    void setFunctions(const FunctionLibrary& functions) { functions_ = functions; }
    const FunctionLibrary& functions() const { return functions_; }

    const Handler* routine(const QString& name) const;
    const Handler* form(const QString& name) const;
    const ReportHandler* reportHandler() const { return report_ ? &report_ : nullptr; }
    void report(const QString& message) const {
        if (reporter_)
            reporter_(message);
    }

    static QString normalizedName(const QString& written);

private:
    QHash<QString, Handler> routines_;
    QHash<QString, Handler> forms_;
    std::function<bool(const QString&)> formKnown_;
    FormFallback formFallback_;
    ReportHandler report_;
    Reporter reporter_;
    FunctionLibrary functions_ = FunctionLibrary::builtins();
};

// A stored command text that does not compile: the line it failed in and why.
class ScriptError : public ExprError {
public:
    ScriptError(int line, const QString& message)
        : ExprError(QStringLiteral("Zeile %1: %2").arg(line).arg(message)), line_(line), reason_(message) {}
    int line() const { return line_; }
    const QString& reason() const { return reason_; }

private:
    int line_;
    QString reason_;
};

struct RunResult {
    bool ok = true;
    int line = 0;        // 1-based line of the failing statement
    QString message;     // German, for the user and the log
};

// A stored command text: one statement per line (`;` at the end continues a line, `*` and
// `&&` start comments). Statements: DO <routine> [WITH ...], DO FORM <form> [WITH ...]
// [TO <var>], REPORT FORM ..., =<expr>, <var> = <expr>, STORE <expr> TO <var>[, ...],
// IF/ELSE/ENDIF and RETURN. The first failing statement ends the run.
class Script {
public:
    // Throws ScriptError.
    static Script compile(const QString& text, const CommandRegistry& registry, const CompileOptions& options = {});

    // Runs against `variables` (assignments to new names create them there) and then
    // `outer` (fields, globals). Failures are returned and passed to the registry's reporter.
    RunResult run(const CommandRegistry& registry, Variables& variables, Scope* outer = nullptr) const;

    // Compiles and runs; a text that does not compile fails like a failing statement
    // (result and reporter), so that callers handle one outcome.
    static RunResult execute(const QString& text, const CommandRegistry& registry, Variables& variables,
                             Scope* outer = nullptr, const CompileOptions& options = {});

    // Routines and forms the script names that the registry does not know (for checking
    // stored texts ahead of running them).
    QStringList unknownNames(const CommandRegistry& registry) const;

    struct Statement;
    struct Unit;

private:
    std::shared_ptr<const Unit> unit_;
};

}  // namespace mivo::expr
