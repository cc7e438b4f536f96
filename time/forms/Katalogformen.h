/*
 * Declares three record forms with a common shape: a type number, a constructor taking record and
 * folder, and public widget pointers that callers can reach directly. The constructor does all the
 * building, so `geoeffnet()` has to be asked before the widgets are used. `FerienForm` alone adds
 * a check before saving.
 */
#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::time::forms {

// The holiday form `feiert(id, folder)`: date and name, filed in folders of type 5.
class FeiertForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // Handed to the folder tree as its type, so it decides which folders the record is filed in.
    static constexpr int kTyp = 5;
    FeiertForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);
    // True only if the record was opened and `init()` succeeded. After a failed open the widget
    // pointers below are still null.
    bool geoeffnet() const { return geoeffnet_; }
    // The id of the opened row as read from the cursor; 0 if the record could not be opened.
    qint64 id() const { return id_; }

    ui::BaseTextBox* datum = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

// The school-holiday form `ferien(id, folder)`, "Ferientermine": name, from and to (type 2005).
class FerienForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 2005;
    FerienForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    // Returns false, after a message, when both dates are valid and the end lies before the start.
    bool beforeSave() override;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

// The wage-type form `lohnart(id, folder)` (type 3008).
class LohnartForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // Serves twice: as the type of the folder tree and as the lookup type of `zuschlagLohnart`,
    // which refers to another wage type.
    static constexpr int kTyp = 3008;
    LohnartForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* kurzbezeichnung = nullptr;
    ui::BaseTextBox* sortierung = nullptr;
    ui::BaseTextBox* satz = nullptr;
    ui::BaseTextBox* betrag = nullptr;
    ui::BaseCheckBox* zuschlag = nullptr;
    // Stays unbound and disabled when no lookup entry exists for the wage types.
    ui::BaseComboText* zuschlagLohnart = nullptr;
    ui::BaseCheckBox* summe = nullptr;
    ui::BaseOptGrp* konto = nullptr;
    ui::BaseCheckBox* abziehen = nullptr;
    ui::BaseCheckBox* nichtDrucken = nullptr;
    ui::BaseTextBox* sbs1 = nullptr;
    ui::BaseTextBox* sbs2 = nullptr;
    // Kept as members because the captions are shown and hidden together with `sbs1` and `sbs2`.
    ui::BaseLabel* sbs1Label = nullptr;
    ui::BaseLabel* sbs2Label = nullptr;
    ui::BaseCheckBox* zusatz = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
