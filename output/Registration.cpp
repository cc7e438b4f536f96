/*
 * Lets the error handler ask which report is being printed.
 */
#include "output/Registration.h"

#include "frame/errors/ErrorHandler.h"
#include "output/CurrentReport.h"

namespace mivo::output {

void registerOutputServices() {
    // Starts from the hooks already set, so that only `currentReport` is replaced.
    frame::ErrorHandlerHooks errors = frame::errorHandlerHooks();
    errors.currentReport = [] {
        const CurrentReport* report = currentReport();
        return report ? report->args.creport.trimmed() : QString();
    };
    frame::setErrorHandlerHooks(std::move(errors));
}

}  // namespace mivo::output
