#pragma once

#include "frame/procs/ReportCopies.h"
#include "platform/expr/Scope.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mivo::output {

// The run-wide print values that callers, the runner, the layouts and the preview share.
struct PrintContext {
    bool lfirstreportinset = true;  // this report starts a new output
    bool lnopreview = false;        // more reports of the same set follow: hold the output back
    int npagecount = 0;             // pages of the run
    int ncopies = 1;
    bool lkopf = false, lfuss = false;
    QString fusstext;
    frame::ReportCopies copies;     // ngedruckt, nkopie, ckopie of the caller's print run
    int pageNumber = 1;             // after a run: the last page printed
    int pageTotal = 1;
    // After a file output (PDF, RTF, TIFF): the file it wrote, the name chosen in the save
    // dialog when one was asked; empty when the last report wrote no file.
    QString writtenFile;

    // The caller's own values (titles, dates, sums, firm data) that layouts read.
    expr::Variables values;

    // Where layouts are found and which variant applies.
    QString programFolder;
    QString firm;        // firm name: "reports.<firm>" replaces "reports" when it exists
    QString firmLogin;   // `cfirmalogin`: variant "<name>_<firmlogin>"
    bool ldarfnichtpreis = false;  // the user may not see sales prices
    // Global settings (`getglobsetting`); unset = every switch "0".
    std::function<QString(const QString&)> globalSetting;

    // Pages of a set whose output is held back until its last report.
    std::optional<report::Document> pendingSet;

    QString setting(const QString& key) const { return globalSetting ? globalSetting(key) : QStringLiteral("0"); }
};

// The print values as names the layouts read (lkopf, ckopie, ngedruckt, ...).
class PrintValues : public expr::Variables {
public:
    explicit PrintValues(const PrintContext& context);
};

}  // namespace mivo::output
