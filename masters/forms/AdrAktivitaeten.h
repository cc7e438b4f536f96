#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

namespace mivo::ui {
class BaseCombo;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::masters {

// "Aktivitäten": the tasks, appointments and follow-ups of the address and of its contacts,
// one line per date and subject, with the done mark the form's save writes back.
class AdrAktivitaeten : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrAktivitaeten(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    ui::BaseCombo* baseCOMBO1 = nullptr;  // the view filter of the list (no choice: all)
    ui::BaseGrid* basegrid1 = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
