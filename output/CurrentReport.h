#pragma once

#include "output/ReportRun.h"

namespace mivo::output {

// The report of the calling chain: what a preview's buttons print again, over the same rows
// and run-wide values. Set for the length of a runner call; nested calls restore the outer one.
struct CurrentReport {
    PrintContext& context;
    const ReportData& data;
    ReportArgs args;
};

class CurrentReportScope {
public:
    CurrentReportScope(PrintContext& context, const ReportData& data, const ReportArgs& args);
    ~CurrentReportScope();
    CurrentReportScope(const CurrentReportScope&) = delete;
    CurrentReportScope& operator=(const CurrentReportScope&) = delete;

private:
    CurrentReport current_;
    const CurrentReport* outer_;
};

// Null when no report runs.
const CurrentReport* currentReport();

}  // namespace mivo::output
