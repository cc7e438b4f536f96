#pragma once

#include <QMainWindow>

namespace mivo::app {

// Stands where the main window will come: carries the menu bar and names the user and the
// data folder.
class PlaceholderWindow : public QMainWindow {
public:
    PlaceholderWindow();
};

}  // namespace mivo::app
