#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// Entry form of one cost type (type 99): number, name, surcharge rate, cost centre and the kind
// under which post-costing sums its lines; filed in folders of type 99.
class Stugrp : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 99;

    // nid > 0 edits that cost type, otherwise a new one; nkat is the navigator's current folder.
    // One that does not exist is told ("nicht gefunden") and the form must not be shown.
    Stugrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
           QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* satz = nullptr;
    ui::BaseComboText* kostenstelle = nullptr;
    // "Lohn" (1) has no option: a cost type of kind 1 shows none selected.
    ui::BaseOptGrp* art = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles::bom
