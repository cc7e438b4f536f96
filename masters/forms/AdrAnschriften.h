#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

class QLabel;
class QLineEdit;

namespace mivo::ui {
class BaseEdit;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::masters {

// "Anschriften": the postal block of the address (built again on request after an address
// change) and the customer's delivery addresses.
class AdrAnschriften : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrAnschriften(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    // Lists the delivery addresses again (search text applied).
    void lieferans();

    static const QString kNeuFrage;

    ui::BaseEdit* block = nullptr;
    QLineEdit* suche = nullptr;
    ui::BaseGrid* grid = nullptr;
    QLabel* anzahl = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
