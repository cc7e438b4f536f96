#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::masters {

// The modal form of the six customer states' names (kundenstati): one grid, one column
// "Bezeichnung", edited in place. Missing states 1 to 6 are added, with empty names, when
// the table holds none of them.
class StatiForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    explicit StatiForm(const ui::FormSetup& setup, QWidget* parent = nullptr);

    // False when the lock of the current row was refused.
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseGrid* grid = nullptr;

private:
    void fehlendeStatiAnlegen();
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
