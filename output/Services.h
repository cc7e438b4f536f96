#pragma once

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <memory>
#include <optional>

namespace mivo::output {

struct PrintContext;

// What the outputs need from the screen and the machine. Each is registered by the layer that
// can provide it (the widgets layer, a fax or mail subsystem); until then a German message says
// the function is not available and nothing is written or sent.

class PreviewService {
public:
    virtual ~PreviewService() = default;
    // Shows the pages; sets context.copies.ngedruckt to 1, or 2 when the user printed.
    virtual void show(const report::Document& doc, PrintContext& context) = 0;
};

struct PrintJob {
    QString printer;  // empty = the current printer; the system default is never changed
    int copies = 1;   // exemplars; the runner has already laid out one pass per exemplar
    int fromPage = 1, toPage = -1;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The system print dialog: nullopt when cancelled.
    virtual std::optional<PrintJob> askPrintDialog(const report::Document& doc, int copies) = 0;
    virtual bool print(const report::Document& doc, const PrintJob& job, QString& error) = 0;
};

class FaxTransport {
public:
    virtual ~FaxTransport() = default;
    virtual bool send(const QString& tiffFile, const QString& number, QString& error) = 0;
    // A job with the recipient's name and a subject; transports without them send the number only.
    virtual bool sendJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                         QString& error) {
        (void)name;
        (void)subject;
        return send(tiffFile, number, error);
    }
    // Transports with an outbox keep a held job waiting until it is released; others send at once.
    virtual bool canHold() const { return false; }
    // Sends the job, or with `held` leaves it waiting; `jobId` names it for release().
    virtual bool submitJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                           bool held, QString& jobId, QString& error) {
        jobId.clear();
        if (held && !canHold()) {
            error = QStringLiteral("Dieser Faxversand kann Faxe nicht zurückhalten.");
            return false;
        }
        return sendJob(tiffFile, number, name, subject, error);
    }
    virtual bool release(const QString& jobId, QString& error) {
        (void)jobId;
        error = frame::nichtVerfuegbarText("release", QStringLiteral("Freigeben nicht verfügbar"));
        return false;
    }
};

// The shell's "Open" and "Print" actions on a written file, and the save dialog.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& file, QString& error) = 0;
    virtual bool print(const QString& file, QString& error) = 0;
    // Save dialog; nullopt when cancelled.
    virtual std::optional<QString> askSaveFile(const QString& prompt, const QString& defaultName,
                                               const QString& extension) = 0;
};

// The progress window of a page-image run ("wird erstellt").
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setValue(int value) = 0;
};
class ProgressFactory {
public:
    virtual ~ProgressFactory() = default;
    virtual std::unique_ptr<Progress> open(const QString& caption, int maximum) = 0;
};

// Registration (not owned; null restores the answer "nicht verfügbar").
void setPreviewService(PreviewService* service);
void setPrinterService(PrinterService* service);
void setFaxTransport(FaxTransport* transport);
void setShell(Shell* shell);
void setProgressFactory(ProgressFactory* factory);

PreviewService& previewService();
PrinterService& printerService();
FaxTransport& faxTransport();
Shell& shell();
ProgressFactory* progressFactory();  // null: no progress shown
bool hasFaxTransport();  // a fax transport is registered (fax outputs are offered)

}  // namespace mivo::output
