#pragma once

#include "sales/documents/editor/PosGruppe.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <memory>

namespace mivo::ui {
class BaseCombo;
class BaseEdit;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The dialog `posgrp`: one position group of a sales or purchase document, in the session of
// the headless `PosGruppe` it owns. OK is the group's OK (checks, then one commit).
class PosgrpForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    static constexpr int kOrdnerTyp = 8;  // the folders of user groups

    PosgrpForm(const ui::FormSetup& setup, db::Database& database, const PosgrpAufruf& aufruf,
               ui::RightsCheck rights = ui::loggedInUserRights(), QWidget* parent = nullptr);
    ~PosgrpForm() override;

    // False when the group was not found, had no document or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }
    PosGruppe& gruppe() { return *gruppe_; }
    // Keys of the ticked folders in tree order.
    QStringList angehakteOrdner() const;

    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* position = nullptr;
    ui::BaseTextBox* positionLv = nullptr;
    ui::BaseEdit* langtext = nullptr;
    ui::BaseLabel* gruppeLabel = nullptr;
    ui::BaseCombo* eltern = nullptr;
    ui::BaseOptGrp* art = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    PosgrpForm(const ui::FormSetup& setup, std::unique_ptr<PosGruppe> gruppe, QWidget* parent);
    void aufbauen(ui::RightsCheck rights);
    void buffern(const char* feld, int wert);

    std::unique_ptr<PosGruppe> gruppe_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
