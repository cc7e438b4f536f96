#pragma once

#include "masters/catalogues/Ustkonten.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseCombo;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// Entry form `ust` of one VAT rate (type 6): rate, valid-from date, tax kind, the revenue
// accounts and, under the setting "skontibeikonten", the deduction accounts. Saving makes sure
// the kind accounts exist in the ledger, inside the save's transaction.
class UstForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 6;

    UstForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
            QWidget* parent = nullptr);
    ~UstForm() override;

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* satz = nullptr;
    ui::BaseTextBox* gueltigAb = nullptr;
    ui::BaseCombo* steuerart = nullptr;
    ui::BaseTextBox* erloeskonto = nullptr;
    ui::BaseTextBox* steuercode = nullptr;
    ui::BaseEdit* zusatztext = nullptr;
    ui::BaseTextBox* schlussrechnung = nullptr;
    ui::BaseTextBox* abschlagsrechnung = nullptr;
    ui::BaseTextBox* zahlungAufAbschlag = nullptr;
    ui::BaseTextBox* frachtkonto = nullptr;
    std::vector<ui::BaseTextBox*> abzugsfelder;  // the six deduction fields
    std::vector<ui::BaseLabel*> abzugslabels;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    UstKontenSchritt konten_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
