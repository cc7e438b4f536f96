#include "output/forms/DesktopOutputs.h"

#include "frame/forms/Dateiwahl.h"
#include "ui/base/Fortschritt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace mivo::output {

std::optional<PrintJob> QtPrinterService::askPrintDialog(const report::Document& doc, int copies) {
    QPrinter printer;
    printer.setCopyCount(copies);
    printer.setFromTo(1, doc.pageCount());
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintJob job;
    job.printer = printer.printerName();
    job.copies = printer.copyCount();
    if (printer.printRange() == QPrinter::PageRange) {
        job.fromPage = printer.fromPage();
        job.toPage = printer.toPage();
    }
    return job;
}

bool QtPrinterService::print(const report::Document& doc, const PrintJob& job, QString& error) {
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printer.isEmpty())
        printer.setPrinterName(job.printer);  // this job only; the system default stays
    if (!printer.isValid()) {
        error = QStringLiteral("Der Drucker „%1“ ist nicht verfügbar.").arg(job.printer);
        return false;
    }
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("Der Drucker „%1“ kann nicht drucken.").arg(printer.printerName());
        return false;
    }
    const int from = std::max(1, job.fromPage);
    const int to = job.toPage < 0 ? doc.pageCount() : std::min(job.toPage, doc.pageCount());
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        doc.paintPage(painter, p - 1, printer.pageRect(QPrinter::DevicePixel));
    }
    painter.end();
    return true;
}

bool DesktopShell::open(const QString& file, QString& error) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()))) {
        error = QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.").arg(file);
        return false;
    }
    return true;
}

bool DesktopShell::print(const QString& file, QString& error) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty() || !QProcess::startDetached(lp, {QStringLiteral("--"), QFileInfo(file).absoluteFilePath()})) {
        error = QStringLiteral("Die Datei „%1“ kann nicht gedruckt werden.").arg(file);
        return false;
    }
    return true;
}

std::optional<QString> DesktopShell::askSaveFile(const QString& prompt, const QString& defaultName, const QString& extension) {
    const QString filter = QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension.toLower());
    const QString name = frame::dateiSpeichern(nullptr, prompt, defaultName, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

namespace {
class FortschrittProgress : public Progress {
public:
    FortschrittProgress(const QString& caption, int maximum) {
        window_.setCaption(caption);
        window_.setMax(maximum);
    }
    void setValue(int value) override { window_.setValue(std::min(value, window_.max())); }

private:
    ui::Fortschritt window_;
};
}  // namespace

std::unique_ptr<Progress> FortschrittProgressFactory::open(const QString& caption, int maximum) {
    return std::make_unique<FortschrittProgress>(caption, maximum);
}

void registerDesktopOutputs() {
    static QtPrinterService printer;
    static DesktopShell shell;
    static FortschrittProgressFactory progress;
    setPrinterService(&printer);
    setShell(&shell);
    setProgressFactory(&progress);
}

}  // namespace mivo::output
