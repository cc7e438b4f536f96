#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseComboText;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// Entry form `werk` of one plant (folders of type 81); after the save it offers to create or
// rename the plant's document folders.
class WerkForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 81;

    // nid > 0 edits that row (not found: told, and the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    WerkForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
       QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* kurzbezeichnung = nullptr;
    ui::BaseTextBox* steuernummer = nullptr;
    ui::BaseTextBox* ustId = nullptr;
    ui::BaseComboText* kostenstelle = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    // After the save: the question about the plant's document folders.
    void afterSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
