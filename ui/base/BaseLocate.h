#pragma once

#include <QWidget>

class QLineEdit;

namespace mivo::ui {

class BaseButton;
class GridExtra;

// Search box with its button "Suchen" for the bound grid (`boundctrl`).
class BaseLocate : public QWidget {
    Q_OBJECT
public:
    explicit BaseLocate(QWidget* parent = nullptr);
    void setBoundCtrl(GridExtra* grid) { bound_ = grid; }
    QLineEdit* entry() const { return entry_; }
    // Runs the search; false when nothing was found (or no grid is bound).
    bool locate();

private:
    QLineEdit* entry_;
    BaseButton* button_;
    GridExtra* bound_ = nullptr;
};

}  // namespace mivo::ui
