#pragma once

#include "ui/base/StandardForm2.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace mivo::production::calc {
class KalkGesamt;
}

namespace mivo::production::calc::forms {

// `kalkgesamt(document id)`: the whole-order calculation. Material grid (grouped or per line,
// "Zuschlag %" editable) with its sums, wage grid (rate editable), freight, the manufacturing
// cost and the six surcharges up to the calculated sales price; "Übernehmen" puts that price
// into the document as its fixed price, "Als Default speichern" (user 1) stores the surcharges
// as defaults, "Kalkulation drucken" saves and prints. OK copies the surcharges to every
// calculation article and saves; no record lock is taken.
class KalkgesamtForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    KalkgesamtForm(const ui::FormSetup& setup, qint64 auftrag, QWidget* parent = nullptr);
    ~KalkgesamtForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    KalkGesamt& kalkulation() { return *k_; }

    // `kalkrefresh` in the view the check box shows, then the controls.
    void neuRechnen();
    void drucken();

    QCheckBox* details = nullptr;
    QTableWidget* material = nullptr;
    QTableWidget* summen = nullptr;
    QTableWidget* lohn = nullptr;
    QLabel *summeLohn = nullptr, *summeStunden = nullptr, *fracht = nullptr, *summeMaterial = nullptr, *herstellkosten = nullptr,
           *verkaufspreis = nullptr, *vkCaption = nullptr;
    std::array<QLineEdit*, 6> zuschlagName{};
    std::array<QLineEdit*, 6> zuschlagProzent{};
    std::array<QComboBox*, 6> zuschlagArt{};
    std::array<QLabel*, 6> zuschlagBetrag{};
    QLineEdit* vkPreis = nullptr;  // "VerkaufsPreis", the document's `auf_nwert`
    QPushButton *alsDefault = nullptr, *uebernehmen = nullptr, *druckKnopf = nullptr;
    QTimer* nachrechnen = nullptr;  // the one-shot recalculation after a factor or rate edit

protected:
    bool beforeSave() override;

private:
    void anzeigen();
    void ketteAnzeigen();
    void materialBearbeitet(int zeile, int spalte);
    void lohnBearbeitet(int zeile, int spalte);
    void prozentVerlassen(int i);
    void artGewaehlt(int i);

    std::unique_ptr<KalkGesamt> k_;
    bool geoeffnet_ = false;
    bool fuellen_ = false;
};

}  // namespace mivo::production::calc::forms
