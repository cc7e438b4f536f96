#pragma once

#include <QWidget>

namespace mivo::app {

// Stands where the main window will come: names the user and the data folder, closes on any key.
class PlaceholderWindow : public QWidget {
public:
    PlaceholderWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mivo::app
