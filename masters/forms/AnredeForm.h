#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters {

// Entry form of one salutation (type 31): its name, which addresses store, and its letter
// phrase, whose "%" stands for title and last name; filed in folders of type 31.
class AnredeForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 31;

    // nid > 0 edits that salutation, otherwise a new one; nkat is the folder the user came
    // from. A salutation that does not exist is told ("Nicht gefunden") and the form must not
    // be shown.
    AnredeForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);

    // False when the salutation was not found or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* floskel = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
