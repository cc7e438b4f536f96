#pragma once

#include "sales/receivables/OffeneAuftraege.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::ui {
class BaseCheckBox;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The dialog `offeneauftraege(nstatus, ctitel)` "Druck Offene Aufträge": period (entry date or
// delivery date), customer, key date "Stichtag" (today; before today the list shows the state
// of then) and the switches; OK prints the open orders or, with kind 1, the remaining-stock
// list (to the opener's output values, else the preview) and closes. "Nach Datum filtern",
// the date kind, "Rechnungsstatus nicht prüfen" and "Nur Nullpreise ausweisen" are remembered
// per workstation. A user who may not see sales prices gets "Werte drucken" unticked and off.
class OffeneAuftraegeForm : public Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 11;
    static inline const char* const kSchluesselDatumFiltern = "oa_datumfiltern";
    static inline const char* const kSchluesselDatumsart = "oa_welchesDatum";
    static inline const char* const kSchluesselRechnungsstatus = "rgpruefen";
    static inline const char* const kSchluesselNullpreise = "nullpreise";

    OffeneAuftraegeForm(const ui::FormSetup& setup, int nstatus = 0, const QString& titel = {},
                        std::optional<output::ReportArgs> ausgabe = std::nullopt, const QDate& heute = QDate::currentDate(),
                        QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The choices with the main window's plant.
    offene::AuftragsAuswahl auswahlWerte() const;
    void okClick() override;

    ui::BaseOptGrp* datumsart = nullptr;
    ui::BaseTextBox* stichtag = nullptr;
    ui::BaseCheckBox* werte = nullptr;
    ui::BaseCheckBox* erledigte = nullptr;
    ui::BaseCheckBox* nachLiefertermin = nullptr;
    ui::BaseCheckBox* produktion = nullptr;
    ui::BaseCheckBox* rechnungsstatus = nullptr;
    ui::BaseCheckBox* nullpreise = nullptr;

private:
    void datumFiltern(bool an);

    int nstatus_ = 0;
    QDate heute_;
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::sales::forms
