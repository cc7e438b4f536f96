#pragma once

#include "ui/base/StandardForm2.h"

class QComboBox;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::masters::properties::forms {

// The editor `nummern` of one number range: key, mask, first and last number and the restart
// rule; a new range is marked as made here (`num_nnr` -1).
class NummernForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    // nid > 0 edits that range ("nicht gefunden" when it is missing), otherwise a new one.
    NummernForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat = 0, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* schluessel = nullptr;
    ui::BaseTextBox* maske = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    QComboBox* ruecksetzen = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::properties::forms
