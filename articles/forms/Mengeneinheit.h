#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles {

// Entry form of one unit of measure (type 29): name, packing unit, UN/ECE code, the kind of
// price it stands for, and the unit and language it translates; filed in folders of type 29.
class Mengeneinheit : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 29;
    static constexpr int kTypSprache = 93;

    // id > 0 edits that unit, otherwise a new one; nkat is the navigator's current folder.
    // A unit that does not exist is told ("Mengeneinheit nicht gefunden") and the form must not
    // be shown.
    Mengeneinheit(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);

    // False when the unit was not found or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* vpe = nullptr;
    ui::BaseTextBox* unece = nullptr;
    ui::BaseOptGrp* preisart = nullptr;
    ui::BaseComboText* uebersetzungFuer = nullptr;
    ui::BaseComboText* sprache = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    // A changed kind of price is saved only with the user's consent; No keeps the stored one.
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles
