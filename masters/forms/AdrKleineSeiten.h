#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

namespace mivo::ui {
class BaseGrid;
class BaseList;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters {

// "Kategorie": the folders the address is filed in (ticks are buffered filings) and their paths.
class AdrKategorie : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrKategorie(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    ui::KatTreeView* kattreeview1 = nullptr;
    ui::BaseList* baselist1 = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

// "Notizen": the notes of the address and of its contacts; a contact's note shows in a colour
// of its own.
class AdrNotizen : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrNotizen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    ui::BaseGrid* grid1 = nullptr;
    static const QColor kEigene;
    static const QColor kVonAnsprechpartner;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

// "Frachtkosten": the freight costs of the address by postcode range and weight.
class AdrFrachtkosten : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrFrachtkosten(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    ui::BaseGrid* Basegrid1 = nullptr;
};

// "Werbematerial": the promotional material sent to the address (listed anew on each visit).
class AdrWerbematerial : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrWerbematerial(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    ui::BaseGrid* basegrid1 = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

// "Stellenbeschreibung" of an employee: the job descriptions (task kinds 901 and 902).
class AdrStellenbeschreibung : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrStellenbeschreibung(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;
    ui::BaseGrid* basegrid1 = nullptr;
    ui::BaseGrid* basegrid2 = nullptr;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

// "Vertreter": five representatives with their commissions.
class AdrVertreter : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrVertreter(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
};

// "Zusatztext": the address's additional text.
class AdrZusatztext : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrZusatztext(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
};

// "Liefertermine": the weekdays the address takes deliveries and the warning for dates.
class AdrLiefertermine : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrLiefertermine(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
};

}  // namespace mivo::masters
