#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

class QTabWidget;

namespace mivo::masters {

// "Konditionen": the customer or the supplier side (by the kinds of the folders the address
// is filed in) and one tab "Konto n" per bank connection of the address, kept in the form's
// buffer like every other edit.
class AdrKonditionen : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrKonditionen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    // The supplier side: the address is filed only in folders of kind 2 (type 1).
    static bool lieferantenSeite(AdresseForm& form, qint64 adresse);

    QTabWidget* pageframe1 = nullptr;  // bank tabs
    QTabWidget* pageframe2 = nullptr;  // 1 customer, 2 supplier

private:
    void bankTabs();
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
