#pragma once

#include "exchange/statistics/UmsatzListe.h"
#include "ui/base/StandardForm.h"

class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// The form `umsatzliste` ("Druck Umsatzliste"): period (this week by default), an optional
// customer and the employees whose offers and orders are listed; OK prints and closes.
class UmsatzlisteForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    UmsatzlisteForm(const ui::FormSetup& setup, const QDate& heute, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    statistics::UmsatzlistenAuswahl auswahl();
    // False when the period is not valid (a German message said why).
    bool okClick();

    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseComboText* kunde = nullptr;
    QTableWidget* mitarbeiter = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
};

}  // namespace mivo::exchange::forms
