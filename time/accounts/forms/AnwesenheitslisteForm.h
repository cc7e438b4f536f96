#pragma once

#include "time/accounts/Anwesenheitsliste.h"
#include "ui/base/StandardForm.h"

class QCheckBox;
class QDateEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::accounts::forms {

// The attendance list dialog `ausw_druck2` ("Druck Anwesenheitsliste"): month, period and
// options; OK closes the dialog and runs the list for the persons of the selection.
class AnwesenheitslisteForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit AnwesenheitslisteForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The month picker's date; recomputes both period boxes.
    void monatSetzen(const QDate& monat);
    Optionen optionen() const;
    // OK: closes, runs and opens the workbook; the run's result for callers and tests.
    Laufergebnis okClick();
    void cancelClick();

    QDateEdit* basetextbox1 = nullptr;  // period start
    QDateEdit* basetextbox2 = nullptr;  // period end
    QDateEdit* olecontrol2 = nullptr;   // month picker
    QCheckBox* stempelzeiten = nullptr;
    QCheckBox* basecheckbox1 = nullptr;
    QCheckBox* basecheckbox2 = nullptr;
    QCheckBox* basecheckbox3 = nullptr;
    QCheckBox* basecheckbox4 = nullptr;
    QCheckBox* basecheckbox5 = nullptr;
    QCheckBox* basecheckbox6 = nullptr;
    QCheckBox* basecheckbox7 = nullptr;
    QCheckBox* basecheckbox8 = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QList<qint64> personen() const;
    Zeitraum vorschlag_;  // what the boxes were given, so a hand-changed period is kept
};

}  // namespace mivo::time::accounts::forms
