#pragma once

#include "frame/forms/UserauswahlTree.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseCombo;
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters {

class AdresseForm;
struct AdresseFormStand;

// The header of the address form beside its pages: new documents, appointment and follow-up,
// the history window, the state group with its journal, priority, the dates, the responsible
// users, the linked "Tos Adresse" and the flags. Only the lookup box is in the tab order.
class AdrKopf : public QWidget {
    Q_OBJECT
public:
    AdrKopf(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);

    // "Anfrage", "Angebot", "Auftrag": the address is saved first; a failed save stops.
    bool belegNeu(int nstatus);
    void terminNeu();
    void wiedervorlageNeu();
    void historieZeigen();
    void zustaendigeWaehlen();
    // The employee captions of the contact dates, on every refresh.
    void auffrischen();

    // The user picker (default: `userauswahl` over the tenant); tests answer it.
    std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)> userPicker;

    QPushButton* anfrage = nullptr;
    QPushButton* angebot = nullptr;
    QPushButton* auftrag = nullptr;
    QPushButton* termin = nullptr;
    QPushButton* wiedervorlage = nullptr;
    QPushButton* historie = nullptr;
    QPushButton* anpassen = nullptr;
    QPushButton* zustaendigWahl = nullptr;
    ui::BaseOptGrp* status = nullptr;
    ui::BaseCombo* prioritaet = nullptr;
    ui::BaseTextBox* dtermin = nullptr;
    ui::BaseTextBox* dwvl = nullptr;
    ui::BaseTextBox* czustaendig = nullptr;
    ui::BaseTextBox* dekont = nullptr;
    ui::BaseTextBox* dlkont = nullptr;
    ui::BaseTextBox* lieferzeit = nullptr;
    ui::BaseTextBox* dlumsatz = nullptr;
    ui::BaseComboText* tosadr = nullptr;  // "Tos Adresse"
    QLabel* dekontLabel = nullptr;
    QLabel* dlkontLabel = nullptr;
    QHash<QString, ui::BaseCheckBox*> schalter;  // by caption
    QWidget* historieFenster() const { return historieFenster_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
    QWidget* historieFenster_ = nullptr;
};

}  // namespace mivo::masters
