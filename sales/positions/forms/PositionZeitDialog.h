#pragma once

#include "ui/base/StandardForm2.h"

class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace mivo::ui {
class BaseCombo;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The dialog `position_zeit(nid, nfarid, nadtid)` ("Arbeitsschritt erfassen"), modal: one
// planned work step of a production order with count, unit and set-up time, hourly rate and
// remark. The times are stored in minutes and shown in the unit chosen on this workstation.
class PositionZeitDialog : public ui::StandardForm2 {
    Q_OBJECT
public:
    PositionZeitDialog(const ui::FormSetup& setup, qint64 nid, qint64 nfarid, qint64 nadtid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseCombo* arbeitsschritt = nullptr;
    ui::BaseTextBox* anzahl = nullptr;
    QDoubleSpinBox* te = nullptr;  // "TE "
    QDoubleSpinBox* ruestzeit = nullptr;  // "TR "
    QRadioButton* minuten = nullptr;
    QRadioButton* stunden = nullptr;
    ui::BaseTextBox* satz = nullptr;
    QLabel* vorgabe = nullptr;
    ui::BaseEdit* bemerkung = nullptr;

    // Shows both times in the chosen unit again.
    void zeitenZeigen();

private:
    void zeitGetippt(QDoubleSpinBox* box, const char* feld);
    void arbeitsschrittGewaehlt();

    bool zeigend_ = false;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
