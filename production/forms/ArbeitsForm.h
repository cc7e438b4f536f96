#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <functional>
#include <vector>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

class ArblohnDialog;

// The work-step form `arbeits(id, folder)` (type 4): names, links, planning figures, the four
// rates with the history ("bisherige Löhne") and the flags other parts read. The id is changed
// by administrators only, never onto another step's number.
class ArbeitsForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 4;
    ArbeitsForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* kurzbezeichnung = nullptr;
    ui::BaseTextBox* beschreibung = nullptr;
    ui::BaseEdit* bemerkung = nullptr;
    ui::BaseTextBox* kuerzel = nullptr;
    ui::BaseComboText* lieferant = nullptr;
    ui::BaseComboText* artikel = nullptr;
    std::vector<ui::BaseComboText*> verweise;  // stage, workplace, cost centre, capacity group, person
    ui::BaseTextBox* reihenfolge = nullptr;
    ui::BaseTextBox* anzahlWerker = nullptr;
    ui::BaseTextBox* puffertage = nullptr;
    ui::BaseTextBox* satz[2][2] = {};  // [charge, internal][calculation, post-costing]
    ui::BaseButton* bisherigeLoehne = nullptr;
    std::vector<ui::BaseCheckBox*> merkmale;
    ui::KatTreeView* ordner = nullptr;

    // Leaving the id box: false (told) when another step has the number; the focus stays.
    bool nummerPruefen();
    // "bisherige Löhne": opens the history and takes the rates of the chosen period.
    void bisherigeLoehneClick();
    // How the history dialog is shown (tests answer it without a window).
    std::function<void(ArblohnDialog&)> zeigeVerlauf;

protected:
    bool beforeSave() override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 eingegebeneNummer() const;

    qint64 id_ = 0;
    qint64 neueNummer_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
