#pragma once

#include "production/weekplan/Wochenplanform.h"
#include "ui/base/StandardForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::production::weekplan::forms {

class Gruppenwahl;

// The form `planung`: one planning row of one position with the position's dates and flags,
// the row's quantities, shares and values, the month split, the position's totals in the
// group and the production-group tree "Planungsstand". Opened with (row id, folder, position
// id, auto-close); without a row id and position the order picker chooses the position.
class PlanungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 40;
    PlanungForm(const ui::FormSetup& setup, qint64 plaid, qint64 adtid, bool autoSchliessen, QWidget* parent = nullptr);
    bool geoeffnet() const { return form_ != nullptr; }
    Wochenplanform* logik() { return form_.get(); }

    bool okClick();
    void cancelClick();
    // Shows the row's values again. Without `eingaben` the dates and marks that OK takes over
    // keep what the user entered: leaving another box must not put the stored ones back.
    void anzeigen(bool eingaben = true);

    QLineEdit *positionsNr = nullptr, *positionsText = nullptr, *vkPreis = nullptr, *gesamtmenge = nullptr, *bemerkung = nullptr,
              *kommission = nullptr;
    QLineEdit *lieferdatum = nullptr, *lieferdatum2 = nullptr, *fertigungstermin = nullptr;
    QCheckBox *fix = nullptr, *freigabe = nullptr, *erledigt = nullptr;
    ui::BaseComboText* bearbeiter = nullptr;
    QLineEdit *woche = nullptr, *jahr = nullptr;
    Gruppenwahl* gruppe = nullptr;
    QLineEdit *menge = nullptr, *anteil = nullptr, *wert = nullptr, *ist = nullptr, *istAnteil = nullptr, *istWert = nullptr,
              *naechsterMonat = nullptr;
    QLabel* monatLabel = nullptr;
    QLineEdit *gesamtIst = nullptr, *gesamtAnteil = nullptr, *gesamtWert = nullptr;
    QLabel* status = nullptr;
    QTreeWidget* baum = nullptr;
    ui::BaseButton *auftragKnopf = nullptr, *positionKnopf = nullptr, *ok = nullptr, *abbrechen = nullptr;

protected:
    // The close box runs "Abbrechen".
    void closeBoxRequested() override { cancelClick(); }

private:
    void bauen();
    void baumZeigen();
    void baumGeklickt(QTreeWidgetItem* item);
    bool datumUebernehmen(QLineEdit* box, QDate& ziel);
    bool allesUebernehmen();
    void zwischenspeichern();

    std::unique_ptr<Wochenplanform> form_;
    bool imAufbau_ = false;
};

}  // namespace mivo::production::weekplan::forms
