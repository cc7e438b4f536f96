#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::masters {

// "Reklamationen": the address's sales positions (curreklam1) and purchase positions
// (curreklam2) with a complained quantity, listed anew on each visit.
class AdrReklamationen : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrReklamationen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    ui::BaseGrid* basegrid1 = nullptr;
    ui::BaseGrid* basegrid2 = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
