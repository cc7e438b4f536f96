#include "frame/errors/FatalError.h"

#include "frame/errors/UserError.h"

#include <cstdio>

namespace mivo::frame {

int reportFatalError(const std::exception_ptr& error) noexcept {
    try {
        reportError(QStringLiteral("Das Programm wird wegen eines unerwarteten Fehlers beendet."), error,
                    QStringLiteral("main"), QStringLiteral("Programmende"));
    } catch (...) {
        // Not even the message could be shown (no memory, a broken message service).
        std::fputs("Das Programm wird wegen eines unerwarteten Fehlers beendet.\n", stderr);
    }
    return fatalExitCode;
}

int runGuarded(const std::function<int()>& body) noexcept {
    try {
        return body();
    } catch (...) {
        return reportFatalError(std::current_exception());
    }
}

}  // namespace mivo::frame
