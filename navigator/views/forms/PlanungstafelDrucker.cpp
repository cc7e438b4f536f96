/*
 * Carries the print settings into a QPrinter, lets the user change them in a dialog unless lquiet
 * is set, and writes the outcome back to the same properties.
 */
#include "navigator/views/forms/PlanungstafelDrucker.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace mivo::navigator::views {

std::unique_ptr<QPrinter> GetPrnDC::getdc(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>();
    if (!cprinter.isEmpty())
        printer->setPrinterName(cprinter);
    printer->setCopyCount(std::max(ncopies, 1));
    printer->setFromTo(npagefrom, npageto);
    if (!lquiet) {
        QPrintDialog dialog(printer.get(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(npagemin, npagemax);
        dialog.setPrintRange(lall ? QAbstractPrintDialog::AllPages : QAbstractPrintDialog::PageRange);
        // Cancelling leaves before the write-back, so the properties keep the values they had.
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        // Without a page range the limits themselves are reported: with npagemin 1 and npagemax 4,
        // choosing all pages gives 1 to 4.
        if (dialog.printRange() != QAbstractPrintDialog::PageRange) {
            npagefrom = npagemin;
            npageto = npagemax;
        } else {
            npagefrom = printer->fromPage();
            npageto = printer->toPage();
        }
    }
    ncopies = printer->copyCount();
    cprinter = printer->printerName();
    return printer;
}

}  // namespace mivo::navigator::views
