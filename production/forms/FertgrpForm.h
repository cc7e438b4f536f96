#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

class Werkerbaum;

// The production-group form `fertgrp(id, folder)` (type 33): name, the display number of the
// planning list, the group's workers; its save also brings the plant and the planning folders
// of all groups up to date.
class FertgrpForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 33;
    FertgrpForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* anzeige = nullptr;
    Werkerbaum* werker = nullptr;
    ui::KatTreeView* ordner = nullptr;

    // Leaving the display number: a value above 5 (or no number) is refused, the focus stays.
    bool anzeigePruefen();

protected:
    bool beforeSave() override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
