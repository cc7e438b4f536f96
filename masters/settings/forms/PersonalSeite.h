#pragma once

#include "masters/settings/Zuschlagbaender.h"
#include "masters/settings/forms/SyseinstSeiten.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::masters::settings::forms {

// "Personal": the time-recording and payroll options (default section) and the night-surcharge
// bands per day kind (section "Zuschlag"). A day-kind switch writes the bands of the day left,
// all five checked first; a refused time writes none of them and keeps the day kind.
class PersonalSeite : public SyseinstSeite {
    Q_OBJECT
public:
    PersonalSeite(SyseinstKontext& kontext, QWidget* parent = nullptr);
    void laden() override;
    QString pruefen() override;
    QString schreiben() override;

    // The user picks a day kind (1..12); false when the bands shown were refused.
    bool tagWaehlen(int tagart);
    void refreshpage2();
    // Writes the bands of the day kind shown; empty or the message of the refused time.
    QString savepage2();
    int dayvalue = kAlleTage;

    QRadioButton* letzterTag = nullptr;  // "der letzte Tag des Monats"
    QRadioButton* stichtag = nullptr;    // "der "
    QSpinBox* letzttag = nullptr;
    QCheckBox* ueberstunden = nullptr;
    QCheckBox* zuschlaegeAnzeigen = nullptr;
    QDoubleSpinBox* kalklohn = nullptr;
    QCheckBox* pausenManuell = nullptr;
    QCheckBox* autoPause = nullptr;
    QSpinBox* nachbearbeitung = nullptr;
    QDoubleSpinBox* toleranz = nullptr;
    QLineEdit* lohnbeginn = nullptr;
    QComboBox* tage = nullptr;
    std::array<QLineEdit*, kBaender> von{};
    std::array<QLineEdit*, kBaender> bis{};
    std::array<QDoubleSpinBox*, kBaender> zuschlag{};
    ui::BaseButton* rundungen = nullptr;
    // Opens the rounding rules of working times; the settings form closes unsaved after it.
    std::function<void()> rundungenOeffnen;

private:
    Baender gezeigt() const;
    void stichtagAnzeigen();
    SyseinstKontext& kontext_;
};

}  // namespace mivo::masters::settings::forms
