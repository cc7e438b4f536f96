#pragma once

#include "output/Services.h"

namespace mivo::output {

// The outputs' screen side: the system print dialog and printers (never changing the system
// default), the save dialog, the shell's open and print actions, the progress window.
class QtPrinterService : public PrinterService {
public:
    std::optional<PrintJob> askPrintDialog(const report::Document& doc, int copies) override;
    bool print(const report::Document& doc, const PrintJob& job, QString& error) override;
};

class DesktopShell : public Shell {
public:
    bool open(const QString& file, QString& error) override;
    bool print(const QString& file, QString& error) override;
    std::optional<QString> askSaveFile(const QString& prompt, const QString& defaultName, const QString& extension) override;
};

class FortschrittProgressFactory : public ProgressFactory {
public:
    std::unique_ptr<Progress> open(const QString& caption, int maximum) override;
};

// Registers the services above (the program's start calls it once).
void registerDesktopOutputs();

}  // namespace mivo::output
