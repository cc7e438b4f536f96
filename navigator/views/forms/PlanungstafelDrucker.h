#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace mivo::navigator::views {

// The print dialog of the planning views (`GetPrnDC`): the properties are the dialog's start
// values and hold the user's choice afterwards.
class GetPrnDC {
public:
    QString cprinter;        // printer to preselect; the chosen one afterwards
    bool lall = false;       // all pages preselected instead of the page range
    bool lquiet = false;     // no dialog: the default (or named) printer as it is set up
    bool lreturndc = false;  // kept for callers that ask for it; the printer is always answered
    int ncopies = 1;
    int npagefrom = 1, npageto = 1, npagemin = 1, npagemax = 1;

    // Shows the dialog and answers the chosen printer, none when the user cancels.
    std::unique_ptr<QPrinter> getdc(QWidget* parent = nullptr);
};

}  // namespace mivo::navigator::views
