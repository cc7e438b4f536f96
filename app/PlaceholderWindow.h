#pragma once

#include <QWidget>

namespace mivo::app {

// Stands where the login and the main window will come: says so and closes on any key.
class PlaceholderWindow : public QWidget {
public:
    PlaceholderWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mivo::app
