#include "frame/menu/MenuCommands.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "platform/expr/Commands.h"
#include "platform/expr/ExprError.h"

namespace mivo::frame {

bool runMenuCommand(const expr::CommandRegistry& registry, const QString& befehl, expr::Variables* variables,
                    QString* error) {
    if (befehl.trimmed().isEmpty())
        return true;
    QString message;
    int line = 0;
    try {
        const expr::Script script = expr::Script::compile(befehl, registry);
        expr::Variables local;
        const expr::RunResult r = script.run(registry, variables ? *variables : local);
        if (r.ok)
            return true;
        message = r.message;
        line = r.line;
    } catch (const expr::ExprError& e) {
        message = e.text();
    } catch (const std::exception& e) {
        message = userErrorMessage(e);
    }
    ErrorLogEntry entry;
    entry.message = QStringLiteral("Menübefehl \"%1\": %2").arg(befehl.simplified(), message);
    entry.programFile = QStringLiteral("usermenu2");
    entry.line = line;
    appendErrorLog(entry);
    basemsgbox(QStringLiteral("Der Menübefehl konnte nicht ausgeführt werden:\n%1").arg(message), IconExclamation);
    if (error)
        *error = message;
    return false;
}

}  // namespace mivo::frame
