#pragma once

#include "exchange/cad/LogikalZeilendaten.h"
#include "ui/base/StandardForm.h"

class QFormLayout;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::exchange::forms {

// `logikal_zusatz`(line id): what the construction program gave a bill-of-material line, to
// read only. A line without such data says so and does not open.
class LogikalZusatzForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    LogikalZusatzForm(const ui::FormSetup& setup, qint64 stuid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // The shown values, label by label.
    const cad::LogikalZeilendaten& daten() const { return daten_; }
    QFormLayout* felder = nullptr;
    ui::BaseButton* schliessen = nullptr;

private:
    cad::LogikalZeilendaten daten_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::exchange::forms
