#pragma once

#include <QDialog>

namespace mivo::navigator {

// The colour legend of the main list, one sample line per colour the list paints.
class LegendeDialog : public QDialog {
public:
    LegendeDialog(bool personen, bool durchstreichen, QWidget* parent = nullptr);
};

}  // namespace mivo::navigator
