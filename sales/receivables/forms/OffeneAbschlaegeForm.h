#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Abschlaege.h"
#include "ui/base/StandardForm.h"

#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The dialog `offeneabschlaege(type code, title)`: key date and customer, then OK prints the
// down-payment slots due and not yet invoiced and closes. Without the print run's output values
// the list goes to the screen preview.
class OffeneAbschlaegeForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 11;
    static constexpr int kTypKunde = 1;
    static inline const char* const kUeberschrift = "Druck Offene Abschlagsrechnungen";

    OffeneAbschlaegeForm(const ui::FormSetup& setup, int ntyp, const QString& titel,
                         std::optional<output::ReportArgs> ausgabe = std::nullopt, const QDate& heute = QDate::currentDate(),
                         QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The values OK works with (key date, customer, the current plant).
    abschlag::OffeneFilter filter() const;
    // OK: prints the list and closes.
    void okClick();

    ui::BaseLabel* ueberschrift = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseComboText* kunde = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    int ntyp_ = 0;
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::sales::forms
