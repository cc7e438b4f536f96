#pragma once

#include "production/calc/Vorkalkulation.h"
#include "sales/receivables/forms/Listendialog.h"

#include <functional>
#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseOptGrp;
}  // namespace mivo::ui

namespace mivo::production::calc::forms {

// The dialog `vorkalk` "Druck Vorkalkulation": period, customer (for "Alle Aufträge" only),
// "pro Position anzeigen" (the workstation's `nkpos`, written back when the box loses focus),
// "Nur ausgewählte Aufträge" / "Alle Aufträge"; "OK" prints to the opener's output values,
// "Excel Export" writes the actual figures into a workbook.
class VorkalkForm : public sales::forms::Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 1111;

    VorkalkForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    VorkalkAuswahl auswahlWerte() const;
    void okClick() override;
    void exportieren();
    // The save dialog of "Excel Export"; empty: nothing happens.
    std::function<QString()> dateiFragen;

    ui::BaseCheckBox* proPosition = nullptr;
    ui::BaseOptGrp* umfang = nullptr;
    ui::BaseButton* excel = nullptr;

private:
    std::optional<output::ReportArgs> ausgabe_;
    QDate heute_;
};

// The setting `nkpos` of the workstation: "1" (the default) lists per position.
bool vorkalkProPosition();

}  // namespace mivo::production::calc::forms
