#pragma once

#include "time/payroll/Lohnzeilen.h"
#include "ui/base/StandardForm.h"

#include <QVector>

class QDateEdit;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::payroll::forms {

// The dialog `dataline`: a month picker sets the payroll period; OK asks for the file and
// writes `lohn.txt` for the given persons, closing the dialog in any case.
class DatalineForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    DatalineForm(const ui::FormSetup& setup, QVector<qint64> personen, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    Zeitraum zeitraum() const { return zeitraum_; }
    void monatWaehlen(const QDate& tag);
    // True when a file was written.
    bool okClick();
    void cancelClick();

    QLineEdit* basetextbox1 = nullptr;
    QLineEdit* basetextbox2 = nullptr;
    QDateEdit* olecontrol2 = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QVector<qint64> personen_;
    Zeitraum zeitraum_;
};

}  // namespace mivo::time::payroll::forms
