#pragma once

#include "articles/KalkRefresh.h"
#include "articles/forms/ArtikelSeite.h"
#include "ui/base/Binder.h"

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::articles::costing {

// Page "Kalkulation" (`kalkulation2`): how the article's calculated sales price arises from its
// material, labour and six surcharges, the batch-size column, and "Übernehmen" of the price
// into the article and its bound position. The roll-up (`KostenKalkulation`) works on the
// form's buffers; the page shows each result and recomputes the prices after a surcharge edit.
class KalkulationSeite : public ArtikelSeite, public KalkSeite {
    Q_OBJECT
public:
    KalkulationSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    ~KalkulationSeite() override;

    void aktivieren(bool erstes) override;
    void auffrischen() override;
    void anzeigen(const KalkErgebnis& ergebnis) override;

    // `kalkrefresh` with the detail mode of the check box.
    void neuRechnen();
    // Steps 2 and 3: the calculated prices from the shown manufacturing costs.
    void preiseRechnen();
    void uebernehmen();
    void alsDefault();
    void details(bool an);

    KostenKalkulation& kalkulation() { return *kalk_; }
    Decimal kalkpreisWert() const { return kalkpreisWert_; }
    Decimal losKalkpreisWert() const { return losKalkpreisWert_; }

    QTableWidget* material = nullptr;   // Basegrid1
    QTableWidget* lohn = nullptr;       // Basegrid2
    QLabel* ekpreis = nullptr;
    QLabel* vkpreis = nullptr;
    QLabel* gewicht = nullptr;
    QLabel* beschicht = nullptr;
    QLabel* lohnkosten = nullptr;
    QLabel* gewpreis = nullptr;
    QLabel* summeStd = nullptr;      // Basetextbox9
    QLabel* fracht = nullptr;
    QLabel* summeMaterial = nullptr; // Basetextbox4
    QLabel* summeLohn = nullptr;     // Basetextbox1
    QLabel* herstellkosten = nullptr;  // vkpreis1
    std::array<ui::BaseTextBox*, 6> zuschlagName{};
    std::array<ui::BaseTextBox*, 6> zuschlagSatz{};
    std::array<QButtonGroup*, 6> zuschlagArt{};
    std::array<QGroupBox*, 6> zuschlagArtBox{};
    std::array<QLabel*, 6> p{};
    QLabel* kalkpreis = nullptr;
    ui::BaseTextBox* vkPreis = nullptr;   // txtArt_nvk
    ui::BaseTextBox* teilung = nullptr;   // Basetextbox10
    QLabel* teilungLabel = nullptr;
    ui::BaseTextBox* db = nullptr;
    QGroupBox* dbsatz = nullptr;          // Optiongroup7
    std::vector<QPushButton*> dbKnoepfe;
    QGroupBox* position = nullptr;
    QLabel* mengePosition = nullptr;
    QLabel* wertPosition = nullptr;
    QLabel* gesamtwert = nullptr;
    QLabel* proKg = nullptr;
    QCheckBox* detailsBox = nullptr;      // Basecheckbox1
    QGroupBox* losgroessen = nullptr;
    ui::BaseTextBox* losgroesse = nullptr;
    QLabel* losLohn = nullptr;
    QLabel* losLohnGesamt = nullptr;
    QLabel* losMaterial = nullptr;
    QLabel* losMaterialGesamt = nullptr;
    QLabel* losHerstell = nullptr;
    QLabel* losHerstellGesamt = nullptr;
    std::array<QLabel*, 6> losP{};
    std::array<QLabel*, 6> losPGesamt{};
    QLabel* losKalkpreis = nullptr;
    QLabel* losKalkpreisGesamt = nullptr;
    QPushButton* uebernehmenKnopf = nullptr;   // Basebutton1
    QPushButton* defaultKnopf = nullptr;       // Basebutton4
    QPushButton* fertigungsliste = nullptr;    // Basebutton3
    QPushButton* druckenKnopf = nullptr;       // drucken
    QPushButton* uebersicht = nullptr;         // Basebutton2

private:
    // The build steps of the page, in their order.
    void tabellenAnlegen(QVBoxLayout& links);
    void zuschlaegeAnlegen(QVBoxLayout& links);
    void zuschlagAnlegen(QGridLayout& zeilen, int r, int i);
    void preiseAnlegen(QVBoxLayout& rechts);
    void positionAnlegen(QVBoxLayout& rechts);
    void losgroessenAnlegen(QVBoxLayout& rechts);
    void knoepfeAnlegen(QVBoxLayout& rechts);
    void verbinden();

    void regelnAnwenden();
    void positionZeigen();
    void stand();
    qint64 nadtid() const;

    ArtikelSeitenKontext& kontext_;
    ui::Binder binder_;
    std::unique_ptr<KostenKalkulation> kalk_;
    Decimal kalkpreisWert_, losKalkpreisWert_;
    bool fuellen_ = false;
};

}  // namespace mivo::articles::costing
