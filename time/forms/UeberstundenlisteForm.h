#pragma once

#include "time/lists/Ueberstundenliste.h"
#include "ui/base/StandardForm.h"

class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}

namespace mivo::time::forms {

// `ueberstundenliste` "Druck Überstundenliste" over the navigator's person list; with
// `geplant` the vacation planning layout. OK closes the dialog and writes the workbook.
class UeberstundenlisteForm : public ui::StandardForm {
    Q_OBJECT
public:
    // `personenliste` false: the navigator shows no person list, so OK only says so.
    UeberstundenlisteForm(const ui::FormSetup& setup, std::vector<lists::Listenperson> liste, bool geplant,
                          bool personenliste = true, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void monatSetzen(const QDate& tag);
    lists::Ueberstundenauftrag auftrag() const;
    // OK: closes, writes and opens the workbook; the run's result for callers and tests.
    lists::Ueberstundenergebnis okClick(const QString& datei = {});

    QDateEdit* olecontrol2 = nullptr;
    QDateEdit* basetextbox1 = nullptr;  // hidden: first and last day of the month
    QDateEdit* basetextbox2 = nullptr;
    QCheckBox* check1 = nullptr;  // "Gesamte Überstunden und Resturlaub drucken"
    QCheckBox* check2 = nullptr;  // "Spesen drucken"
    QCheckBox* check3 = nullptr;  // "Lohn drucken"
    QRadioButton* alle = nullptr;
    QRadioButton* ausgewaehlte = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    std::vector<lists::Listenperson> liste_;
    bool geplant_ = false;
    bool personenliste_ = true;
};

}  // namespace mivo::time::forms
