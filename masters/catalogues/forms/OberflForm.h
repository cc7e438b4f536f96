#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// Entry form `oberfl` of one surface (type 3), with the warnings the bill-of-material import needs.
class OberflForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 3;

    // nid > 0 edits that row (not found: told, and the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    OberflForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
       QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    // After the save: one of the two warnings about the surface 'keine'.
    void afterSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
