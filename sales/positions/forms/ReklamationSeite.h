#pragma once

#include "sales/positions/editor/Reklamation.h"
#include "sales/positions/forms/PositionSeite.h"

class QPushButton;
class QTreeWidget;

namespace mivo::ui {
class BaseCombo;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// Page "8D-Report" of a complaint position: date and contact of the complaint, the complaint
// team, causes, corrective, confirming and preventive actions and the closing assessment, all
// in the position's side record and team rows, saved with the editor.
class ReklamationSeite : public PositionSeite {
    Q_OBJECT
public:
    ReklamationSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    void teamZeigen();

    ui::BaseTextBox* kontakt = nullptr;
    ui::BaseCombo* kontakte = nullptr;
    QTreeWidget* team = nullptr;
    QPushButton* hinzufuegen = nullptr;
    QPushButton* entfernen = nullptr;

private:
    PositionSeitenKontext& kontext_;
    QVector<ReklamationKontakt> liste_;
};

}  // namespace mivo::sales::forms
