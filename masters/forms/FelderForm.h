#pragma once

#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters {

// The box "Name für Export": a name refused by the export-name check keeps the focus.
class ExportNameBox : public ui::BaseTextBox {
    Q_OBJECT
public:
    using BaseTextBox::BaseTextBox;
    // Checks the name (message "Zusatzfelder" when refused), then takes it like any box.
    bool verlassen();

protected:
    bool entryAccepted(const QString& typed) override;
};

// The definition of one custom field (felder): caption, export name, kind and the folders of
// its type it is filed in. Kind 5 has a choice list of its own ("Auswahl bearbeiten").
class FelderForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // nid > 0 edits that definition ("nicht gefunden" when missing, the form is not shown);
    // 0 a new one of kind 1 and of the type akt_ntyp (20 when none). nkat > 0 files it there.
    FelderForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    int typ() const { return typ_; }
    // Opens the choice list of this field (minus its id, false).
    void auswahlBearbeiten();

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ExportNameBox* exportName = nullptr;
    ui::BaseCombo* feldart = nullptr;
    ui::BaseButton* auswahl = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    void artGeaendert();

    int typ_ = 20;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
