#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class KatTreeView;
}

namespace mivo::purchase::positions::forms {

// The serial-number entry form `seriennr` (id, folder, sales document, position): one serial
// number with its end customer, motor and gear numbers; a new one is filed in the folder and
// linked to the document and the position.
class SeriennrForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 5001;
    SeriennrForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, qint64 naufid, qint64 nadtid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    ui::KatTreeView* ordner = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
