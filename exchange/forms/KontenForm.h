#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <functional>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// Entry form `konten` of one ledger account (type 3001), with the import of account numbers and
// names from a file.
class KontenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 3001;

    // nid > 0 edits that account ("nicht gefunden": the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    KontenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // "Importieren": the file chosen (empty: nothing happens), imported, the result told.
    void importieren();
    // The file dialog; tests replace it.
    std::function<QString()> dateiWaehlen;

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseOptGrp* art = nullptr;
    ui::BaseTextBox* steuercode = nullptr;
    ui::BaseTextBox* konto = nullptr;
    ui::BaseComboText* kostenart = nullptr;
    ui::BaseCheckBox* automatik = nullptr;
    ui::BaseCombo* steuerart = nullptr;
    ui::BaseButton* importButton = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::exchange::forms
