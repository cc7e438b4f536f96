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

// Entry form `kostst` of one cost centre (type 25): number and name; kind, flags, colour, short code
// and wage types in a second group.
class KoststForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 25;

    // nid > 0 edits that row (not found: told, and the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    KoststForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
       QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseCombo* art = nullptr;
    std::vector<ui::BaseTextBox*> weitere;  // colour, short code, wage types
    std::vector<QWidget*> merkmale;          // the flags
    ui::KatTreeView* ordner = nullptr;


private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
