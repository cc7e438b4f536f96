#pragma once

#include "purchase/lists/OffeneBeschichtung.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::ui {
class BaseCheckBox;
}

namespace mivo::purchase::forms {

// The dialog `offenebliefer` "Druck Offene Beschichtungslieferscheine": period on the document
// date, customer and "Werte drucken" (ticked); OK prints the coating delivery notes' positions
// not fully delivered through the open sales lists' layout (to the opener's output values, else
// the preview), also when none is found, and closes.
class OffeneBeschichtungForm : public sales::forms::Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 114;

    OffeneBeschichtungForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                           const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    lists::BeschichtungAuswahl auswahlWerte() const;
    void okClick() override;

    ui::BaseCheckBox* werte = nullptr;

private:
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::purchase::forms
