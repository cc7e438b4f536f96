#pragma once

#include "office/forms/ProjektSeite.h"
#include "office/projects/ProjektNachkalkulation.h"

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::office::forms {

// The page "Nachkalkulation" (tab 9): target against actual costs of the project and its
// sub-projects, the value and the invoices, the margins and the cost types; recomputed on each
// showing and after each change of "Erlös", "Berechnung" or the sub-project box.
class ProjektNachkalkSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektNachkalkSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    projects::ProjektNachkalkulation& rechnung() { return nk_; }
    // The box of a caption ("soll:Lohn", "ist:Gesamtkosten", "Erlös", ...).
    QLineEdit* feld(const QString& name) const;
    QCheckBox* ohneUnterprojekte = nullptr;
    QRadioButton* kalkLohn = nullptr;
    QRadioButton* stundenlohn = nullptr;
    QTableWidget* kostenarten = nullptr;
    ui::BaseButton* drucken = nullptr;

private:
    void anzeigen();
    void erloesVerlassen();
    void wageHours(int zeile);
    void druckenKlick();

    projects::ProjektNachkalkulation nk_;
    std::map<QString, QLineEdit*> felder_;
};

}  // namespace mivo::office::forms
