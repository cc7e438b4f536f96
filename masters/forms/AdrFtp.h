#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

class QLineEdit;

namespace mivo::masters {

// "FTP": the address's transfer settings and its row of zorder_settings (created in the
// form's buffer on the first visit). The password is shown masked and stored sealed.
class AdrFtp : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrFtp(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    QLineEdit* passwort = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
