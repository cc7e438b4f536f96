#pragma once

#include "masters/Freifelder.h"
#include "ui/base/StandardForm2.h"

#include <array>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters {

// The bulk editor of the nine free fields of the marked addresses: per field its caption,
// an apply box, the value (typed, or picked from the field's choice list) and the list's
// editor. OK writes the ticked fields (Freifelder.h) and the captions in one save.
class FreifelderForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // Without marked addresses the form says so and is not shown.
    FreifelderForm(const ui::FormSetup& setup, const QVector<qint64>& adressen, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    // "Abbrechen": nothing is saved, no question.
    void abbrechenClick();
    // The value box of field n shows unless its choice list admits only its entries.
    bool checkauswahl(int n);
    // Edits the choice list of field n, then shows the field as the list now says.
    void opendialog(int n);
    // The last OK's addresses with a changed free field.
    int aktualisiert() const { return aktualisiert_; }

    struct Zeile {
        ui::BaseTextBox* caption = nullptr;
        ui::BaseCheckBox* uebernehmen = nullptr;
        ui::BaseTextBox* wert = nullptr;
        ui::BaseCombo* liste = nullptr;
        ui::BaseButton* bearbeiten = nullptr;
    };
    std::array<Zeile, kFreifelder> zeilen;

    static const QString kArbeitskopie;  // curkdzusatz

protected:
    bool beforeSave() override;
    void afterSave() override;

private:
    void combosource(int n);

    QVector<qint64> adressen_;
    int aktualisiert_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
