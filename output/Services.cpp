#include "output/Services.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/PrintContext.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::output {

namespace {

// The stand-ins below answer for a service nobody set; `hook` names the setter's service.
void unavailable(const char* hook, const QString& what) {
    frame::nichtVerfuegbar(hook, what + QStringLiteral(" ist nicht verfügbar."), frame::IconExclamation);
}

class NoPreview : public PreviewService {
public:
    void show(const report::Document&, PrintContext&) override { unavailable("previewService", QStringLiteral("Die Vorschau")); }
};

class NoPrinter : public PrinterService {
public:
    std::optional<PrintJob> askPrintDialog(const report::Document&, int) override {
        unavailable("printerService", QStringLiteral("Der Druckdialog"));
        return std::nullopt;
    }
    bool print(const report::Document&, const PrintJob&, QString& error) override {
        error = frame::nichtVerfuegbarText("printerService", QStringLiteral("Das Drucken ist nicht verfügbar."));
        return false;
    }
};

class NoFax : public FaxTransport {
public:
    bool send(const QString&, const QString&, QString& error) override {
        error = frame::nichtVerfuegbarText("faxTransport", QStringLiteral("Der Faxversand ist nicht verfügbar."));
        return false;
    }
};

class NoShell : public Shell {
public:
    bool open(const QString&, QString& error) override {
        error = frame::nichtVerfuegbarText("shell", QStringLiteral("Das Öffnen von Dateien ist nicht verfügbar."));
        return false;
    }
    bool print(const QString&, QString& error) override {
        error = frame::nichtVerfuegbarText("shell", QStringLiteral("Das Drucken von Dateien ist nicht verfügbar."));
        return false;
    }
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&) override {
        unavailable("shell", QStringLiteral("Die Dateiauswahl"));
        return std::nullopt;
    }
};

NoPreview noPreview;
NoPrinter noPrinter;
NoFax noFax;
NoShell noShell;
PreviewService* preview = nullptr;
PrinterService* printer = nullptr;
FaxTransport* fax = nullptr;
Shell* theShell = nullptr;
ProgressFactory* progress = nullptr;

}  // namespace

void setPreviewService(PreviewService* s) { preview = s; }
void setPrinterService(PrinterService* s) { printer = s; }
void setFaxTransport(FaxTransport* t) { fax = t; }
void setShell(Shell* s) { theShell = s; }
void setProgressFactory(ProgressFactory* f) { progress = f; }

PreviewService& previewService() { return preview ? *preview : noPreview; }
PrinterService& printerService() { return printer ? *printer : noPrinter; }
FaxTransport& faxTransport() { return fax ? *fax : noFax; }
bool hasFaxTransport() { return fax != nullptr; }
Shell& shell() { return theShell ? *theShell : noShell; }
ProgressFactory* progressFactory() { return progress; }

namespace {
const hooks::Declaration kHooks("output", {{"previewService", [] { return preview != nullptr; }},
                                           {"printerService", [] { return printer != nullptr; }},
                                           {"faxTransport", [] { return hasFaxTransport(); }},
                                           {"shell", [] { return theShell != nullptr; }},
                                           {"progressFactory", [] { return progressFactory() != nullptr; }}});
}  // namespace

}  // namespace mivo::output
