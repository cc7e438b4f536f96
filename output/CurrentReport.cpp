/*
 * Keeps one pointer to the running report; each scope saves the previous pointer and restores it,
 * so scopes must end in reverse order.
 */
#include "output/CurrentReport.h"

namespace mivo::output {

namespace {
const CurrentReport* current = nullptr;
}

CurrentReportScope::CurrentReportScope(PrintContext& context, const ReportData& data, const ReportArgs& args)
    : current_{context, data, args}, outer_(current) {
    current = &current_;
}

CurrentReportScope::~CurrentReportScope() { current = outer_; }

const CurrentReport* currentReport() { return current; }

}  // namespace mivo::output
