#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <functional>
#include <optional>

namespace mivo::output {

struct PrintContext;

// One report to be written as a file. `render` lays the report out (the runner's work: rows,
// condition, set); it answers nullopt with a German message when the report cannot be made.
struct FileOutputRequest {
    QString report;     // layout path as the caller gave it
    QString condition;  // record condition without "FOR"
    int noutput = 1;    // 0 = 1; 1 open, 2 print, 4 silent, 5 (PDF) show without asking
    QString cemail;     // handed on, not used
    QString cfname;     // target; empty = ask. The routines hand the chosen name back here
    QString cobjekt;    // tiffoutput: non-empty = rich-text mode, quiet
    std::function<std::optional<report::Document>(QString& error)> render;
    // True when the layout file exists (pdfoutput and tiffoutput test it first).
    std::function<bool()> reportExists;
};

// Where a save dialog starts: a name with a folder of its own keeps it; a bare name (or none)
// goes to the folder the user last saved into, else to the documents folder, never to the
// program's working folder. `rememberSaveFolder` notes the folder of a chosen file.
QString saveDialogStart(const QString& name);
void rememberSaveFolder(const QString& file);

// Each routine writes the whole file or none: true only for a complete file.
bool pdfoutput(FileOutputRequest& request, PrintContext& context);
bool tiffoutput(FileOutputRequest& request, PrintContext& context);
bool htmloutput(FileOutputRequest& request, PrintContext& context);
bool jpgoutput(FileOutputRequest& request, PrintContext& context);
bool rtfoutput(FileOutputRequest& request, PrintContext& context);

}  // namespace mivo::output
