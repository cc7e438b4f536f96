#pragma once

#include "sales/receivables/Rechnungsausgang.h"
#include "sales/receivables/forms/Listendialog.h"

class QComboBox;

namespace mivo::ui {
class BaseOptGrp;
}

namespace mivo::sales::forms {

// The dialog `rechnungsausgang(nart)` "Druck Rechnungsausgang": the selection of the
// invoice-out list, account statement or open-items list. Each option group and remembered
// check box writes its workstation setting on every click; OK prints into the preview and
// keeps the dialog open, "Keine Daten" closes it.
class RechnungsausgangForm : public Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 13;
    static inline const char* const kUeberschrift = "Druck Rechnungsausgang";

    RechnungsausgangForm(const ui::FormSetup& setup, int nart, const QDate& heute = QDate::currentDate(),
                         QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    int nart() const { return nart_; }
    // The choices as the run takes them (after eingabenPruefen and a valid level box).
    rechnungsausgang::Auswahl auswahlWerte() const;
    // The main window's selection: folder name and plant of the navigator, and whether the
    // workspace holds several folders (`curkategor`).
    rechnungsausgang::Bereich bereich();
    void okClick() override;

    ui::BaseComboText* zentrale = nullptr;
    ui::BaseComboText* vertreter = nullptr;
    ui::BaseOptGrp* intern = nullptr;
    ui::BaseOptGrp* bezahlt = nullptr;
    ui::BaseOptGrp* titel = nullptr;
    ui::BaseOptGrp* sortierung = nullptr;
    ui::BaseOptGrp* rechnungsauswahl = nullptr;
    ui::BaseCheckBox* mitMahnstufe = nullptr;
    ui::BaseTextBox* mahnstufe = nullptr;
    ui::BaseCheckBox* keineFertigen = nullptr;
    ui::BaseCheckBox* rechnungsBemerkungen = nullptr;
    ui::BaseCheckBox* zahlungsBemerkungen = nullptr;
    ui::BaseCheckBox* detailsFertige = nullptr;
    ui::BaseCheckBox* zahlungen = nullptr;
    ui::BaseCheckBox* zusammenfassung = nullptr;
    ui::BaseCheckBox* fertarb = nullptr;
    ui::BaseCheckBox* offquot = nullptr;
    ui::BaseCheckBox* fertarb2 = nullptr;
    ui::BaseCheckBox* offquot2 = nullptr;
    ui::BaseCheckBox* nachBuchungsdatum = nullptr;
    ui::BaseCheckBox* buchungUngleich = nullptr;
    ui::BaseCheckBox* nachSparte = nullptr;
    QComboBox* sparte = nullptr;

private:
    ui::BaseCheckBox* merkbar(const QString& text, const char* schluessel);
    ui::BaseOptGrp* gruppe(const QString& titel, const QStringList& optionen, const char* schluessel, int vorgabe,
                           bool sofortMerken = true);

    int nart_ = rechnungsausgang::kRechnungen;
};

}  // namespace mivo::sales::forms
