#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseComboText;
class BaseButton;
class BaseCheckBox;
class BaseLabel;
}

namespace mivo::purchase::positions::forms {

// `position3` (position, folder): a purchase position of no document tied to a sales position;
// its document id is minus the type code it was made under. Under type code 17 it is a price
// request ("Preisanfrage", "angefragt", no delivery fields).
class Position3Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    ui::BaseComboText *zustaendig = nullptr, *lagerort = nullptr;
    Position3Form(const ui::FormSetup& setup, qint64 id, int typ, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // The link button: the sales orders (offers for a price request) of the linked customer.
    void verknuepfen();
    void verknuepfungZeigen();

    ui::BaseCheckBox* erledigt = nullptr;
    ui::BaseLabel *auftragsnr = nullptr, *positionsnr = nullptr;
    ui::BaseButton* link = nullptr;
    QWidget* lieferung = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
