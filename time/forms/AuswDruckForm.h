#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "time/lists/Auswahl.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::forms {

// The four time evaluations' selection form (`ausw_druck4`, `ausw_druck9`, `ausw_druck3`,
// `ausw_druck`): one employee or group, a period or a year, OK runs the evaluation and closes.
class AuswDruckForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    AuswDruckForm(const ui::FormSetup& setup, lists::Auswertung auswertung, QWidget* parent = nullptr);
    lists::Auswertung auswertung() const { return auswertung_; }
    bool geoeffnet() const { return true; }

    using Personenwahl = std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)>;
    Personenwahl personenwahl;  // default: `userauswahl` over the tenant

    void pickerClick();
    // Runs the evaluation with the form's values; false when an input was refused (the form
    // stays open). The workbook written, if any, is `datei()`.
    bool okClick();
    void cancelClick();
    const QString& datei() const { return datei_; }

    lists::Wahl wahl;
    QLineEdit* user = nullptr;
    ui::BaseButton* suchen = nullptr;
    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    QSpinBox* jahr = nullptr;
    QCheckBox* details = nullptr;
    QCheckBox* ohneFehlzeiten = nullptr;
    QComboBox* kostVon = nullptr;
    QComboBox* kostBis = nullptr;
    QRadioButton* alle = nullptr;
    QRadioButton* ohneWeiterbelastung = nullptr;
    QRadioButton* mitWeiterbelastung = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    lists::Personenkreis kreis() const;
    static lists::Angemeldeter angemeldeter();
    bool mappeSchreiben();
    lists::Auswertung auswertung_;
    QString datei_;
};

}  // namespace mivo::time::forms
