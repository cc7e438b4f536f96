#pragma once

#include "sales/projectcalc/Kalkulationsuebersicht.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace mivo::ui {
class BaseButton;
class BaseGrid;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::sales::projectcalc {
class Projektkalkulation;
}

namespace mivo::sales::projectcalc::forms {

// The tab "Kalkulation": the sums by category (`curartgrp`) with their row "Summen", the
// calculated price, the three surcharges with the value after each, the final value, the
// position's price and the buttons "Übernehmen" and "Als Default speichern".
class KalkulationsSeite : public QWidget {
    Q_OBJECT
public:
    KalkulationsSeite(ui::StandardForm2& form, Projektkalkulation& kalkulation, QWidget* parent = nullptr);

    // On every activation: save, recalculate, sum, show.
    void aktivieren();
    // The surcharge chain over the shown price and percentages.
    void ketteZeigen();
    const std::optional<Kalkulationsuebersicht>& uebersicht() const { return uebersicht_; }

    ui::BaseGrid* grid = nullptr;
    std::array<QLabel*, 4> summen{};  // purchase value, sales value, weight, hours
    ui::BaseTextBox* kalkPreis = nullptr;
    std::array<ui::BaseTextBox*, 3> texte{}, prozente{};
    std::array<QLabel*, 3> werte{};
    QLabel* kalkulationswert = nullptr;
    ui::BaseTextBox* vkPreis = nullptr;
    ui::BaseButton *uebernehmen = nullptr, *alsDefault = nullptr;

private:
    void gridFuellen();
    void summenAusrichten();

    ui::StandardForm2& form_;
    Projektkalkulation& kalk_;
    std::optional<Kalkulationsuebersicht> uebersicht_;
    QLabel* summenText_ = nullptr;
};

}  // namespace mivo::sales::projectcalc::forms
