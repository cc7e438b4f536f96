#pragma once

#include "platform/report/PageSource.h"

#include <QString>
#include <functional>
#include <memory>

namespace mivo::output {

// The run-wide print values the preview reads and sets (fields of the caller's print run).
struct PreviewValues {
    int ngedruckt = 0;  // 1 shown only, 2 printed
    int nkopie = 0;
    QString ckopie;
    int npagecount = 0;
    int npagetotal = 0;
    QString ctitel;  // title and number of the printed document, for the PDF names
    QString cnummer;
};

// The pages of a report run, or the German message why there are none.
struct PreviewPages {
    std::unique_ptr<report::PageSource> pages;
    QString error;
};

// A call of the report runner entry `prg_report`.
struct ReportCall {
    QString report;
    QString cfor;
    int nformat = 0;
    int noutput = 0;
    QString cemail;
    QString coutfile;
};

enum class PrintOutcome { Printed, NotPrinted, NoData };
struct PrintAnswer {
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    QString cursorName;  // caption of "Daten nicht vorhanden"
};

struct MailDraft {
    QString recipient;
    QString subject;
    QString text;
    QString html;
    QString attachment;
};

// What the preview reaches outside itself. A member left empty makes its button say in
// German that the function is not available; nothing is written then.
struct PreviewActions {
    // Renders the report over the caller's current cursor; `cobjekt` selects rich-text mode.
    std::function<PreviewPages(const QString& report, const QString& cfor, const QString& cobjekt)> render;
    // Prints pages first..last after the system's printer dialog.
    std::function<PrintAnswer(const QString& report, const QString& cfor, int firstPage, int lastPage)> print;
    std::function<void(const ReportCall& call)> prgReport;
    // The tender print routine: mode 1 print, 2 PDF into `file` (asking first when `ask`).
    std::function<void(const QString& cfor, int mode, const QString& file, bool ask)> gaeblv;
    // The single-mail form `email1`.
    std::function<void(const MailDraft& draft)> email1;
    // File dialog of "Speichern unter"; empty uses Qt's.
    std::function<QString(const QString& caption, const QString& filter, const QString& defaultName)> saveFile;
};

void setPreviewActions(PreviewActions actions);
const PreviewActions& previewActions();

}  // namespace mivo::output
