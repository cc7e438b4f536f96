#pragma once

#include "masters/AdresseFormStand.h"
#include "ui/base/StandardForm2.h"

class QLabel;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::masters {

class AdrKopf;
class AdressSeitenrahmen;

// The form `adresse`: one entry form for main addresses, contacts, branches, employees' and
// the own firm's addresses, its pages in a frame that fills each page when first reached.
class AdresseForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 1;
    static constexpr int kHilfeThema = 73;

    AdresseForm(const ui::FormSetup& setup, const AdresseAufruf& aufruf, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    AdresseFormStand& stand() { return stand_; }
    AdressSeitenrahmen* seiten() const { return seiten_; }
    AdrKopf* kopf() const { return kopf_; }

    // `speichern`: the address with its side rows and buffers, the form stays open.
    bool speichern();

    // An address field changed since the postal block was built: the caption gets " *" once.
    void setAddressChanged(bool changed);
    // The important notes of the address over the lower edge of the page frame (none: no
    // window); the click on "Adressdaten".
    void wichtigeHinweise();
    void hinweiseSchliessen() { setSubform(nullptr); }
    // Search term - street - postcode city.
    void titelSetzen();

    ui::BaseTextBox* kundenNr = nullptr;
    QLabel* kundenNrLabel = nullptr;
    QLabel* zahlungLabel = nullptr;
    QLabel* zahlungWert = nullptr;

    static const QColor kAnsprechpartnerFarbe;
    static const QColor kZentraleFarbe;

protected:
    bool beforeSave() override;
    void showEvent(QShowEvent* event) override;
    void afterSave() override;

private:
    bool oeffnen(const AdresseAufruf& aufruf);

    AdresseFormStand stand_;
    bool neu_ = false;  // the save under way stores a new address
    AdressSeitenrahmen* seiten_ = nullptr;
    AdrKopf* kopf_ = nullptr;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
