#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::purchase::positions::forms {

// `serials` (position, quantity): the serial numbers of a purchase position, one row per unit
// up to the quantity, typed in a one-column grid; OK stores them.
class SerialsForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    SerialsForm(const ui::FormSetup& setup, qint64 nid, const db::Decimal& nmenge, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    ui::BaseGrid* grid = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
