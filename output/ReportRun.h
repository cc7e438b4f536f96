#pragma once

#include "output/PrintContext.h"
#include "platform/report/Rows.h"

#include <QString>
#include <map>
#include <optional>

namespace mivo::db { class Database; }

namespace mivo::output {

// The rows a report prints: the caller's current cursor (read into rows), or a registered
// source read through the data engine. Subreports take named row sets.
struct ReportData {
    const report::Rows* rows = nullptr;
    db::Database* database = nullptr;
    QString source;  // registered row source, used when `rows` is null
    std::map<QString, const report::Rows*> sets;
};

// Arguments of the runner entry, in their order; a caller may stop after any of them.
struct ReportArgs {
    QString creport;       // one layout, or several separated by line breaks (a set)
    QString cfor;          // record condition without "FOR"; empty or 0 = every record
    int nformat = 0;       // 0 preview, 1/8 PDF, 2 RTF, 3 TIFF, 6/-3 printer, -2 print dialog, -1 fax, 7 preview
    int noutput = 0;       // 0/1 open, 2 print, 4 silent, 5 PDF shown without asking
    QString cemail;
    QString coutfile;
    QString cfax;
    int ncopies = 1;
    bool lKeineVKUeberpruefung = false;  // sales-price elements print even for users who may not see them
};

// `prg_report`: splits a set at its line breaks and runs each report with the set flags. True
// when the output was made (a failure was reported to the user).
bool prg_report(PrintContext& context, const ReportData& data, const ReportArgs& args);

// `prg_report2`: one report. Reports its own failures; true when the output was made (or held
// back for the rest of its set).
bool ReportRun(PrintContext& context, const ReportData& data, const ReportArgs& args);

// The pages a preview of the report shows: laid out once over its rows, continuing a pending
// set. A report without records gives no pages and no message. Nullopt with the message when
// the report cannot be made.
std::optional<report::Document> renderPreview(PrintContext& context, const ReportData& data, const ReportArgs& args,
                                              QString& error);

// "Drucken" of a preview: the report (or set) laid out for print, the system print dialog, then
// at most pages firstPage..lastPage of it (lastPage -1: to the end). True when it was printed.
bool printReport(PrintContext& context, const ReportData& data, const ReportArgs& args, int firstPage, int lastPage);

// The layout file a report name means: relative names in the program folder's "reports"
// (replaced by "reports.<firm>" when that exists), the extension optional, and the firm
// variant "<name>_<firmlogin>" when the plain file is missing. Empty when neither exists.
QString resolveLayout(const PrintContext& context, const QString& report);
// Where a report name would lie (the plain name with its extension), for messages.
QString layoutPath(const PrintContext& context, const QString& report);

}  // namespace mivo::output
